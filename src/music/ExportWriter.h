#pragma once
#include "GridExportOptions.h"

#include <QByteArray>
#include <QStringConverter>
#include <QStringList>
#include <memory>

class QIODevice;

// What goes around the rows of an export.
struct ExportLayout {
    QString title;        // written only when showTitle is set
    QStringList headings; // the column titles, in column order
    bool showTitle = false;
    bool showHeader = false;
    bool showRecordNo = false;
    qint64 records = 0; // the rows to come, set for a writer that needsRecordCount()
};

// Writes an export in one format to a device: begin, one record() a row, end. Output
// collects as text in a buffer that flush() encodes as UTF-8 in one go and hands to
// the device, whatever the format.
class ExportWriter {
public:
    explicit ExportWriter(QIODevice& device) : device_(device) {}
    virtual ~ExportWriter() = default;
    ExportWriter(const ExportWriter&) = delete;
    ExportWriter& operator=(const ExportWriter&) = delete;

    // Whether begin() must be told how many records follow (ExportLayout::records).
    virtual bool needsRecordCount() const { return false; }
    virtual void begin(const ExportLayout& layout) = 0;
    // One row; `number` counts from 1.
    virtual void record(qint64 number, const QStringList& values) = 0;
    virtual void end() = 0;
    // Hands what is buffered to the device; false when it refuses.
    bool flush();

    // Whether a value that begins with `c` may be taken for a formula: "=", "+", "-",
    // "@", a tab or a carriage return.
    static bool formulaStart(QChar c);
    // Whether a spreadsheet opening the value would take it for a formula: it begins
    // with a formula character and is not a plain number.
    static bool looksLikeFormula(QStringView text);
    // Whether a text export marks the value with an apostrophe, so that a spreadsheet
    // takes it for text: it looks like a formula once the apostrophes it begins with
    // are set aside. So "'=x" goes out as "''=x", and an import that takes one
    // apostrophe off a value that needs the mark once it is off gets back what was
    // stored, a real leading apostrophe included.
    static bool needsFormulaMark(QStringView text);

    // The writer for the options' format.
    static std::unique_ptr<ExportWriter> create(const GridExportOptions& options,
                                                QIODevice& device);

protected:
    // Appends the number's decimal digits to out_.
    void appendNumber(qint64 n);
    // Room for up to `most` more characters at the end of out_, written through the
    // pointer returned; settle() then ends out_ where the writing stopped. A value goes
    // in this way in one pass, each character copied once.
    QChar* room(qsizetype most) {
        const qsizetype at = out_.size();
        out_.resize(at + most);
        return out_.data() + at;
    }
    void settle(const QChar* end) { out_.truncate(end - out_.constData()); }
    // Writes the text at `out` (inside room()) and returns the end of what it wrote.
    static QChar* put(QChar* out, QLatin1String text) {
        for (const char c : text)
            *out++ = QLatin1Char(c);
        return out;
    }
    // The same for the number's decimal digits (at most kMostDigits of them).
    static QChar* putNumber(QChar* out, qint64 n);
    static constexpr qsizetype kMostDigits = 20;

    QString out_;

private:
    QIODevice& device_;
    QStringEncoder utf8_{QStringEncoder::Utf8};
    QByteArray bytes_; // out_ encoded, kept for its capacity
};

// The record-number column's heading.
inline const QString kRecordNumberHeading = QStringLiteral("Rec No");
