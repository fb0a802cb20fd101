#include "IniFile.h"

#include "platform/os/FileLock.h"
#include "platform/os/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QThread>
#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// The file as lines, with what is needed to write it back the way it was found.
struct IniText {
    QStringList lines;
    QString lineEnd = QStringLiteral("\n");
    bool byteOrderMark = false;
    bool windowsText = false; // not UTF-8: read (and written back) as Windows-1252
};

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five codes it leaves
// unassigned keep their Latin-1 (control character) meaning.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes[i]);
        text[i] = b >= 0x80 && b < 0xA0 ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

// False when a character has no Windows-1252 byte.
bool toWindows1252(const QString& text, QByteArray& bytes) {
    bytes.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            bytes[i] = char(c);
            continue;
        }
        const auto* hit = std::find(std::begin(kCp1252High), std::end(kCp1252High), c);
        if (hit == std::end(kCp1252High))
            return false;
        bytes[i] = char(0x80 + (hit - std::begin(kCp1252High)));
    }
    return true;
}

// False when the file exists but cannot be read: such a file is never rewritten,
// as a rewrite would keep nothing of it. A missing file is an empty one.
bool load(const QString& path, IniText& text) {
    text = IniText();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    // The byte order mark goes before the text is decoded: a UTF-8 file with one
    // stray Windows byte in it must not read its first line as "ï»¿[Section]".
    if (bytes.startsWith(kUtf8Bom)) {
        text.byteOrderMark = true;
        bytes.remove(0, qsizetype(sizeof kUtf8Bom) - 1);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString content = utf8.decode(bytes);
    if (utf8.hasError()) {
        text.windowsText = true;
        content = fromWindows1252(bytes);
    }
    if (content.contains(QLatin1String("\r\n")))
        text.lineEnd = QStringLiteral("\r\n");
    content.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (content.endsWith(QLatin1Char('\n')))
        content.chop(1);
    if (!content.isEmpty())
        text.lines = content.split(QLatin1Char('\n'));
    return true;
}

IniText load(const QString& path) {
    IniText text;
    load(path, text);
    return text;
}

bool save(const QString& path, const IniText& text) {
    QString content = text.lines.join(text.lineEnd);
    if (!text.lines.isEmpty())
        content += text.lineEnd;
    // A Windows text file stays one, unless a new value has no Windows-1252 form.
    QByteArray bytes;
    if (!text.windowsText || !toWindows1252(content, bytes))
        bytes = content.toUtf8();
    if (text.byteOrderMark)
        bytes.prepend(kUtf8Bom);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return CommitSaveFile(file);
}

// Holds the advisory lock on the file's folder while one read-modify-write runs, so
// that two programs saving at once do not lose each other's keys. (The file itself
// is replaced by each save, so its folder carries the lock.) Waits a little for
// another writer; false when the lock cannot be had.
class WriteLock {
public:
    explicit WriteLock(const QString& path) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!QFileInfo(folder).isDir())
            return;
        for (int tries = 0; tries < 300; ++tries) {
            lock_.emplace(folder, FileLock::Mode::Exclusive);
            if (lock_->isLocked())
                return;
            lock_.reset();
            QThread::msleep(10);
        }
    }
    bool isLocked() const { return lock_.has_value(); }

private:
    std::optional<FileLock> lock_;
};

// Loads the file, lets `change` edit its lines and saves it when `change` says it
// changed something, all under the write lock. False when nothing was written.
template <typename Change> bool modify(const QString& path, Change change) {
    WriteLock lock(path);
    IniText text;
    if (!lock.isLocked() || !load(path, text) || !change(text))
        return false;
    return save(path, text);
}

// The name of a "[Section]" line, or a null string for any other line.
QString sectionName(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return {};
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return {};
    return trimmed.mid(1, close - 1).trimmed();
}

bool isComment(const QString& trimmed) {
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// Splits an entry line into key and value; false for comments and other lines.
bool splitEntry(const QString& line, QString* key, QString* value) {
    const QString trimmed = line.trimmed();
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (equals <= 0 || isComment(trimmed))
        return false;
    *key = trimmed.left(equals).trimmed();
    if (value)
        *value = trimmed.mid(equals + 1).trimmed();
    return !key->isEmpty();
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Calls visit(lineIndex, key, value) for every entry of every section of that name,
// in file order, until visit returns false.
template <typename Visit>
void forEachEntry(const QStringList& lines, const QString& section, Visit visit) {
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionName(lines[i]);
        if (!name.isNull()) {
            inSection = sameName(name, section);
            continue;
        }
        QString key, value;
        if (inSection && splitEntry(lines[i], &key, &value) && !visit(i, key, value))
            return;
    }
}

bool hasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// Names and values that would read back differently, or spill into other lines.
bool storable(const QString& section, const QString& key, const QString& value) {
    return !section.trimmed().isEmpty() && !key.trimmed().isEmpty() && !hasLineBreak(section) &&
           !hasLineBreak(key) && !hasLineBreak(value) && !section.contains(QLatin1Char(']')) &&
           !key.contains(QLatin1Char('=')) && !key.trimmed().startsWith(QLatin1Char('[')) &&
           !isComment(key.trimmed());
}

// Stores key=value in the section: an existing key keeps its spelling and place, a
// new key goes after the last non-blank line of the first section of that name, and
// a new section at the end.
void setEntry(IniText& text, const QString& section, const QString& key, const QString& value) {
    const QString entryValue = QLatin1Char('=') + value;
    bool found = false;
    forEachEntry(text.lines, section, [&](qsizetype i, const QString& k, const QString&) {
        if (!sameName(k, key))
            return true;
        text.lines[i] = k + entryValue;
        found = true;
        return false;
    });
    if (found)
        return;
    const QString entry = key + entryValue;
    qsizetype insertAt = -1;
    bool inSection = false;
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        const QString name = sectionName(text.lines[i]);
        if (!name.isNull()) {
            if (inSection)
                break;
            inSection = sameName(name, section);
            if (inSection)
                insertAt = i + 1;
        } else if (inSection && !text.lines[i].trimmed().isEmpty()) {
            insertAt = i + 1;
        }
    }
    if (insertAt >= 0) {
        text.lines.insert(insertAt, entry);
    } else {
        text.lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        text.lines.append(entry);
    }
}

// Removes every section of that name with all its lines; false when there was none.
bool removeSection(IniText& text, const QString& section) {
    QStringList kept;
    bool inSection = false;
    for (const QString& line : std::as_const(text.lines)) {
        const QString name = sectionName(line);
        if (!name.isNull())
            inSection = sameName(name, section);
        if (!inSection)
            kept.append(line);
    }
    if (kept.size() == text.lines.size())
        return false;
    text.lines = kept;
    return true;
}

} // namespace

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& fallback) const {
    if (section.isEmpty() || key.isEmpty())
        return fallback;
    QString result = fallback;
    const QString wantedKey = key.trimmed();
    forEachEntry(load(path_).lines, section.trimmed(),
                 [&](qsizetype, const QString& k, const QString& v) {
                     if (!sameName(k, wantedKey))
                         return true;
                     result = v;
                     return false;
                 });
    return result;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    if (!storable(section, key, value))
        return false;
    return modify(path_, [&](IniText& text) {
        setEntry(text, section.trimmed(), key.trimmed(), value.trimmed());
        return true;
    });
}

bool IniFile::writeSection(const QString& section, const QList<QPair<QString, QString>>& entries) {
    for (const auto& [key, value] : entries)
        if (!storable(section, key, value))
            return false;
    return modify(path_, [&](IniText& text) {
        removeSection(text, section.trimmed());
        for (const auto& [key, value] : entries)
            setEntry(text, section.trimmed(), key.trimmed(), value.trimmed());
        return true;
    });
}

bool IniFile::readBool(const QString& section, const QString& key, bool fallback) const {
    return boolFromText(readString(section, key, boolText(fallback)));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value) {
    return writeString(section, key, boolText(value));
}

bool IniFile::deleteKey(const QString& section, const QString& key) {
    if (section.isEmpty() || key.isEmpty())
        return false;
    return modify(path_, [&](IniText& text) {
        QList<qsizetype> doomed;
        const QString keyTrimmed = key.trimmed();
        forEachEntry(text.lines, section.trimmed(),
                     [&](qsizetype i, const QString& k, const QString&) {
                         if (sameName(k, keyTrimmed))
                             doomed.prepend(i);
                         return true;
                     });
        for (qsizetype i : doomed)
            text.lines.removeAt(i);
        return !doomed.isEmpty();
    });
}

bool IniFile::eraseSection(const QString& section) {
    if (section.isEmpty())
        return false;
    return modify(path_, [&](IniText& text) { return removeSection(text, section.trimmed()); });
}

QStringList IniFile::keyNames(const QString& section) const {
    QStringList names;
    if (section.isEmpty())
        return names;
    forEachEntry(load(path_).lines, section.trimmed(),
                 [&](qsizetype, const QString& k, const QString&) {
                     names.append(k);
                     return true;
                 });
    return names;
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return keyNames(section).contains(key.trimmed(), Qt::CaseInsensitive);
}

QString IniFile::boolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool IniFile::boolFromText(const QString& text) {
    const QString upper = text.toUpper();
    return upper == QLatin1String("TRUE") || upper == QLatin1String("YES") ||
           text == QLatin1String("1");
}
