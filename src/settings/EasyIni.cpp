/*
 * Keeps typed settings as text in an INI file. Single values pass through ReadStr and WriteStr,
 * while whole sections go to the file directly. Each operation builds its own IniFile from
 * FilePath, so a changed name or location applies from the next call. Numbers and dates that
 * cannot be parsed give the caller's fallback. Writing an empty value removes the entry instead of
 * storing it, and the erase methods rely on that.
 */
#include "EasyIni.h"

#include "IniFile.h"
#include "platform/os/ProgramFolder.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

// Names, values and the composed path pass through buffers of this many characters.
constexpr qsizetype kMaxText = 2047;
// The key names of one section are listed through a buffer of this size; each name
// takes its length plus one terminator, and the list ends with one more.
constexpr qsizetype kSectionListBuffer = 16384;

// The system-wide folder that plays the part of the Windows folder.
const QString kSystemFolder = QStringLiteral("/etc/");

QString limited(const QString& text) {
    return text.left(kMaxText);
}

// Without group separators 1234567 is written as plain digits, while the decimal sign still
// follows the user's locale.
QLocale numberLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString realText(double value) {
    return numberLocale().toString(value, 'g', 15);
}

// Tries the user's locale first, then the C locale, so "0.5" can also be read where the decimal
// sign is a comma. Infinity and NaN count as failures. The caller must use *value only when this
// returns true.
bool parseReal(const QString& text, double* value) {
    bool ok = false;
    *value = numberLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        *value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(*value);
}

const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

} // namespace

TIniEditor::TIniEditor(QObject* parent) : QObject(parent) {}

TIniEditor::~TIniEditor() = default;

// The folder is fixed at the time of the call; an empty base tells FilePath to take the file name
// as the whole path.
void TIniEditor::SetFileLocation(TFileLocation location) {
    fileLocation_ = location;
    switch (location) {
    case ApplicationPath:
        baseFolder_ = SettingsFolder();
        break;
    case WindowsPath:
        baseFolder_ = kSystemFolder;
        break;
    case PathInFileName:
        baseFolder_.clear();
        break;
    }
}

// With the base "/etc/", both "sub\main" and "\sub\main" give "/etc/sub/main.ini". A name starting
// with "/" or having ":" as its second character ignores the base. No slash is added at the join,
// so the base has to end with one.
QString TIniEditor::FilePath() const {
    const bool wholePath = baseFolder_.isEmpty() || fileName_.startsWith(QLatin1Char('/')) ||
                           (fileName_.size() > 1 && fileName_[1] == QLatin1Char(':'));
    QString path;
    if (wholePath)
        path = fileName_;
    else if (fileName_.startsWith(QLatin1Char('\\')))
        path = baseFolder_ + fileName_.mid(1);
    else
        path = baseFolder_ + fileName_;
    // Backslashes in the name are folder separators, as they are where the name came from.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.contains(QLatin1Char('.')))
        path += QLatin1String(".ini");
    return limited(path);
}

IniFile TIniEditor::file() const {
    return IniFile(FilePath());
}

QString TIniEditor::ReadStr(const QString& section, const QString& key,
                            const QString& fallback) const {
    if (section.isEmpty() || key.isEmpty() || fileName_.isEmpty())
        return limited(fallback);
    return limited(file().readString(limited(section), limited(key), limited(fallback)));
}

// An empty value deletes the key, and an empty key along with it erases the whole section.
void TIniEditor::WriteStr(const QString& section, const QString& key, const QString& value) {
    if (section.isEmpty() || fileName_.isEmpty())
        return;
    IniFile ini = file();
    if (!value.isEmpty())
        ini.writeString(limited(section), limited(key), limited(value));
    else if (!key.isEmpty())
        ini.deleteKey(limited(section), limited(key));
    else
        ini.eraseSection(limited(section));
}

void TIniEditor::WriteSection(const QString& section,
                              const QList<QPair<QString, QString>>& entries) {
    if (section.isEmpty() || fileName_.isEmpty())
        return;
    // Empty values are left out, as WriteStr would remove them.
    QList<QPair<QString, QString>> stored;
    for (const auto& [key, value] : entries)
        if (!key.isEmpty() && !value.isEmpty())
            stored.append({limited(key), limited(value)});
    file().writeSection(limited(section), stored);
}

// The fallback travels as text, so stored and default values go through the same conversion.
bool TIniEditor::ReadBool(const QString& section, const QString& key, bool fallback) const {
    return IniFile::boolFromText(ReadStr(section, key, IniFile::boolText(fallback)));
}

void TIniEditor::WriteBool(const QString& section, const QString& key, bool value) {
    WriteStr(section, key, IniFile::boolText(value));
}

// The fraction is cut off towards zero: "12.9" gives 12 and "-12.9" gives -12. The range is
// checked before the cast, so "3000000000" gives the fallback.
qint32 TIniEditor::ReadInt(const QString& section, const QString& key, qint32 fallback) const {
    const long double value = std::trunc(ReadReal(section, key, fallback));
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return fallback;
    return static_cast<qint32>(value);
}

void TIniEditor::WriteInt(const QString& section, const QString& key, qint32 value) {
    WriteStr(section, key, QString::number(value));
}

// The fallback also passes through text, so when it comes back that way it is rounded to 15
// significant digits.
long double TIniEditor::ReadReal(const QString& section, const QString& key,
                                 long double fallback) const {
    double value = 0;
    if (!parseReal(ReadStr(section, key, realText(static_cast<double>(fallback))), &value))
        return fallback;
    return value;
}

void TIniEditor::WriteReal(const QString& section, const QString& key, long double value) {
    WriteStr(section, key, realText(static_cast<double>(value)));
}

// An empty default text fails to parse, so the caller's fallback is returned exactly, without that
// rounding.
double TIniEditor::ReadFloat(const QString& section, const QString& key, double fallback) const {
    double value = 0;
    return parseReal(ReadStr(section, key, QString()), &value) ? value : fallback;
}

void TIniEditor::WriteFloat(const QString& section, const QString& key, double value) {
    WriteStr(section, key, realText(value));
}

QDateTime TIniEditor::ReadDateTime(const QString& section, const QString& key,
                                   const QDateTime& fallback) const {
    const QString text = ReadStr(section, key, QString()).trimmed();
    if (text.isEmpty())
        return fallback;
    QDateTime value = QDateTime::fromString(text, kDateTimeFormat);
    // A bare ISO day is taken as midnight. An unreadable one leaves the value invalid, which lets
    // the locale's short format have its turn.
    if (!value.isValid())
        value = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
    if (!value.isValid())
        value = QLocale().toDateTime(text, QLocale::ShortFormat);
    return value.isValid() ? value : fallback;
}

// An invalid date turns into empty text, so writing it deletes the key. Fractions of a second are
// dropped.
void TIniEditor::WriteDateTime(const QString& section, const QString& key, const QDateTime& value) {
    WriteStr(section, key, value.toString(kDateTimeFormat));
}

QChar TIniEditor::ReadChar(const QString& section, const QString& key, QChar fallback) const {
    const QString text = ReadStr(section, key, QString(fallback));
    return text.isEmpty() ? fallback : text[0];
}

void TIniEditor::WriteChar(const QString& section, const QString& key, QChar value) {
    WriteStr(section, key, QString(value));
}

void TIniEditor::ReadSection(const QString& section, QStringList& names) const {
    names.clear();
    if (section.isEmpty() || fileName_.isEmpty())
        return;
    // Names of 7 characters take 8 each, so 2047 of them fit (16377 in all) and the next would
    // make 16385. The list stops at the first name that does not fit.
    qsizetype used = 1; // the list's closing terminator
    for (const QString& name : file().keyNames(limited(section))) {
        used += name.size() + 1;
        if (used > kSectionListBuffer)
            break;
        names.append(name);
    }
}

// A section without keys counts as missing.
bool TIniEditor::SectionExists(const QString& section) const {
    QStringList names;
    ReadSection(section, names);
    return !names.isEmpty();
}

// Searches the list from ReadSection, so a key beyond its size limit is not seen.
bool TIniEditor::ValueExists(const QString& section, const QString& key) const {
    QStringList names;
    ReadSection(section, names);
    return names.contains(key, Qt::CaseInsensitive);
}

// The key must not be empty, or WriteStr erases the whole section.
void TIniEditor::EraseEntry(const QString& section, const QString& key) {
    WriteStr(section, key, QString());
}

void TIniEditor::EraseSection(const QString& section) {
    WriteStr(section, QString(), QString());
}
