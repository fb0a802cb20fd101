#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// The encoding of the texts of a file being imported. Scheduling systems write
// Windows-1252, which stays the default; a file with a UTF-8 byte-order mark, or whose
// texts are all valid UTF-8 with at least one character of several bytes, is read as
// UTF-8. UTF-16 is recognised (by its byte-order mark or its zero bytes) so that the
// import can refuse it. Decoded text never holds a control character other than tab:
// each becomes a space, as neither the music table nor a report line can carry it.
class ImportTextEncoding {
public:
    enum class Kind { Windows1252, Utf8, Utf16 };

    // The file's first bytes: a byte-order mark, or text in UTF-16.
    void scanStart(const QByteArray& firstBytes);
    // One piece of the file's text (a line, a field); a character never spans two.
    void scan(const char* data, qsizetype size);
    void scan(const QByteArray& bytes) { scan(bytes.constData(), bytes.size()); }

    // Reads the texts as `kind` whatever the scans found (the user's choice).
    void choose(Kind kind) { chosen_ = kind; }

    Kind kind() const;
    // "UTF-8", "UTF-16" or "Windows-1252".
    QString name() const;

    // The bytes as text of this encoding, control characters as spaces. A UTF-8
    // byte-order mark at their start is dropped.
    QString decode(const char* data, qsizetype size) const;
    QString decode(const QByteArray& bytes) const {
        return decode(bytes.constData(), bytes.size());
    }

    // The text with each control character other than tab replaced by a space.
    static QString withoutControls(QString text);

private:
    std::optional<Kind> chosen_;
    bool utf8Mark_ = false;
    bool utf16_ = false;
    bool invalidUtf8_ = false;
    bool multibyte_ = false;
};
