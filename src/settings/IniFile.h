#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// One ini file on disk, read and rewritten whole on every call: nothing is kept in
// memory between calls, so every reader sees the last write at once.
//
// Layout: "[Section]" lines open a section, "Key=Value" lines are its entries.
// Section and key names match without regard to letter case; blanks around names
// and values are ignored. Lines that are neither (comments, anything unknown) are
// kept as they are when the file is rewritten. A rewrite goes to a temporary file
// in the same folder that then replaces the old one, so a failed write leaves the
// old file untouched.
//
// A file that is not valid UTF-8 (an ini written as Windows text) is read as
// Windows-1252 and written back in it. A file that exists but cannot be read is
// never rewritten: writes then fail. Every rewrite holds the advisory lock that
// other writers honour, so two programs saving at once keep each other's keys.
//
// Booleans are stored as "True"/"False"; see boolText() and boolFromText().
class IniFile {
public:
    explicit IniFile(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }

    // The value of the key, or `fallback` when the file, section or key is missing
    // (or the section or key name is empty). A key stored with an empty value reads
    // as the empty text.
    QString readString(const QString& section, const QString& key, const QString& fallback) const;
    // Stores the value under the key, creating the key, the section and the file as
    // needed; an empty value is stored as an empty entry. Returns false when nothing
    // was written: empty section or key, a name or value that cannot be stored on one
    // line (a line break, '=' in a key, ']' in a section), or a failed file access.
    bool writeString(const QString& section, const QString& key, const QString& value);
    // Replaces the whole section by these entries, in this order, with one rewrite.
    // False, and nothing written, when an entry cannot be stored.
    bool writeSection(const QString& section, const QList<QPair<QString, QString>>& entries);

    // The shared text form of booleans, see boolFromText().
    bool readBool(const QString& section, const QString& key, bool fallback) const;
    bool writeBool(const QString& section, const QString& key, bool value);

    // Removes every entry of that key from the section. True when the file was
    // rewritten; false when there was nothing to remove or the write failed.
    bool deleteKey(const QString& section, const QString& key);
    // Removes the section with all its lines (every section of that name).
    bool eraseSection(const QString& section);

    // The key names of the section, in file order; empty when there is no such
    // section or no file.
    QStringList keyNames(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;

    // "True" or "False".
    static QString boolText(bool value);
    // True for "TRUE" and "YES" in any letter case and for exactly "1"; anything else
    // (the empty text included) is false.
    static bool boolFromText(const QString& text);

private:
    QString path_;
};
