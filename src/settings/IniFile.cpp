#include "IniFile.h"

#include <QFile>
#include <QSaveFile>

namespace {

// The file as lines, with what is needed to write it back the way it was found.
struct IniText {
    QStringList lines;
    QString lineEnd = QStringLiteral("\n");
    bool byteOrderMark = false;
};

constexpr QChar kBom(0xFEFF);

IniText load(const QString& path) {
    IniText text;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return text;
    QString content = QString::fromUtf8(file.readAll());
    if (content.startsWith(kBom)) {
        text.byteOrderMark = true;
        content.remove(0, 1);
    }
    if (content.contains(QLatin1String("\r\n")))
        text.lineEnd = QStringLiteral("\r\n");
    content.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (content.endsWith(QLatin1Char('\n')))
        content.chop(1);
    if (!content.isEmpty())
        text.lines = content.split(QLatin1Char('\n'));
    return text;
}

bool save(const QString& path, const IniText& text) {
    QString content = text.lines.join(text.lineEnd);
    if (!text.lines.isEmpty())
        content += text.lineEnd;
    if (text.byteOrderMark)
        content.prepend(kBom);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content.toUtf8());
    return file.commit();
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
    const QString sectionTrimmed = section.trimmed();
    const QString keyTrimmed = key.trimmed();
    const QString entryValue = QLatin1Char('=') + value.trimmed();
    IniText text = load(path_);

    // An existing key keeps its spelling.
    bool found = false;
    forEachEntry(text.lines, sectionTrimmed, [&](qsizetype i, const QString& k, const QString&) {
        if (!sameName(k, keyTrimmed))
            return true;
        text.lines[i] = k + entryValue;
        found = true;
        return false;
    });
    if (found)
        return save(path_, text);
    const QString entry = keyTrimmed + entryValue;

    // A new key goes after the last non-blank line of the first section of that name.
    qsizetype insertAt = -1;
    bool inSection = false;
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        const QString name = sectionName(text.lines[i]);
        if (!name.isNull()) {
            if (inSection)
                break;
            inSection = sameName(name, sectionTrimmed);
            if (inSection)
                insertAt = i + 1;
        } else if (inSection && !text.lines[i].trimmed().isEmpty()) {
            insertAt = i + 1;
        }
    }
    if (insertAt >= 0) {
        text.lines.insert(insertAt, entry);
    } else {
        text.lines.append(QLatin1Char('[') + sectionTrimmed + QLatin1Char(']'));
        text.lines.append(entry);
    }
    return save(path_, text);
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
    IniText text = load(path_);
    QList<qsizetype> doomed;
    const QString keyTrimmed = key.trimmed();
    forEachEntry(text.lines, section.trimmed(), [&](qsizetype i, const QString& k, const QString&) {
        if (sameName(k, keyTrimmed))
            doomed.prepend(i);
        return true;
    });
    if (doomed.isEmpty())
        return false;
    for (qsizetype i : doomed)
        text.lines.removeAt(i);
    return save(path_, text);
}

bool IniFile::eraseSection(const QString& section) {
    if (section.isEmpty())
        return false;
    IniText text = load(path_);
    QStringList kept;
    bool inSection = false;
    for (const QString& line : text.lines) {
        const QString name = sectionName(line);
        if (!name.isNull())
            inSection = sameName(name, section.trimmed());
        if (!inSection)
            kept.append(line);
    }
    if (kept.size() == text.lines.size())
        return false;
    text.lines = kept;
    return save(path_, text);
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
