/*
 * Moves the user's export choices between the settings file and the options a grid exports with.
 * One table row per export type holds its label, format, delimiter, quoting and extension, and the
 * row's index is the number kept as LastType, so the table ties the type list, the file picker and
 * the export together. The index is not checked when it is read; lookups by type test it first,
 * and one outside the table gives an empty extension, filter index 0 or an unchanged format.
 */
#include "ExportSettings.h"

#include "settings/EasyIni.h"

#include <QDir>

namespace {
const QString& S = kExportSettingsSection;

struct TypeRow {
    const char* item;
    GridExportOptions::Type type;
    char delimiter; // text types only
    bool quoted;    // text types only
    const char* extension;
};

// The row order is part of the stored data: moving a row would give a saved LastType another
// meaning. It must also match the order of the picker's filter, since filterIndex() only adds one.
const TypeRow kTypes[ExportTypes::kCount] = {
    {"HTML Document (*.HTML)", GridExportOptions::Type::Html, 0, false, "HTML"},
    {"Excel Spreadsheet (*.SYLK)", GridExportOptions::Type::Sylk, 0, false, "SLK"},
    {"Text, Comma-Separated (*.CSV)", GridExportOptions::Type::Text, ',', true, "CSV"},
    {"Text, Tab-Separated (*.TXT)", GridExportOptions::Type::Text, '\t', false, "TXT"},
};

bool validType(int type) {
    return type >= 0 && type < ExportTypes::kCount;
}

// The folder without a trailing separator; a root keeps its own.
QString withoutTrailingSeparator(const QString& folder) {
    // cleanPath() works on forward slashes and drops a trailing one except at a root, so "/music/"
    // becomes "/music" while "/" stays.
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    return QDir::toNativeSeparators(clean);
}
} // namespace

QStringList ExportTypes::items() {
    QStringList result;
    for (const TypeRow& row : kTypes)
        result.append(QString::fromLatin1(row.item));
    return result;
}

QString ExportTypes::defaultExtension(int type) {
    return validType(type) ? QString::fromLatin1(kTypes[type].extension) : QString();
}

// Type 2, comma-separated, gives 3, the third pair of the picker's filter; 0 stands for an index
// outside the table.
int ExportTypes::filterIndex(int type) {
    return validType(type) ? type + 1 : 0;
}

ExportSettings ExportSettings::read(const TIniEditor& ini, const QString& programFolder) {
    ExportSettings s;
    s.LastType = ini.ReadInt(S, QStringLiteral("LastType"), 0);
    // Only the default loses its trailing separator here; a stored folder is not passed through
    // that step.
    s.InitialDir =
        ini.ReadStr(S, QStringLiteral("InitialDir"), withoutTrailingSeparator(programFolder));
    s.DefExt = ini.ReadStr(S, QStringLiteral("DefExt"), QStringLiteral("HTML"));
    s.LastFile = ini.ReadStr(S, QStringLiteral("LastFile"), QString());
    s.LastTitle = ini.ReadStr(S, QStringLiteral("LastTitle"), QString());
    s.ExportTitle = ini.ReadBool(S, QStringLiteral("ExportTitle"), false);
    s.ExportColumns = ini.ReadBool(S, QStringLiteral("ExportColumns"), false);
    s.ShowRecNo = ini.ReadBool(S, QStringLiteral("ShowRecNo"), false);
    s.AltRowColor = ini.ReadBool(S, QStringLiteral("AltRowColor"), false);
    s.TransparentGrid = ini.ReadBool(S, QStringLiteral("TransparentGrid"), false);
    s.NoGridLines = ini.ReadBool(S, QStringLiteral("NoGridLines"), false);
    s.ClipBrd = ini.ReadBool(S, QStringLiteral("ClipBrd"), false);
    return s;
}

void ExportSettings::write(TIniEditor& ini) const {
    ini.WriteInt(S, QStringLiteral("LastType"), LastType);
    ini.WriteStr(S, QStringLiteral("InitialDir"), InitialDir);
    ini.WriteStr(S, QStringLiteral("DefExt"), DefExt);
    ini.WriteStr(S, QStringLiteral("LastFile"), LastFile);
    ini.WriteStr(S, QStringLiteral("LastTitle"), LastTitle);
    ini.WriteBool(S, QStringLiteral("ExportTitle"), ExportTitle);
    ini.WriteBool(S, QStringLiteral("ExportColumns"), ExportColumns);
    ini.WriteBool(S, QStringLiteral("ShowRecNo"), ShowRecNo);
    ini.WriteBool(S, QStringLiteral("AltRowColor"), AltRowColor);
    ini.WriteBool(S, QStringLiteral("TransparentGrid"), TransparentGrid);
    ini.WriteBool(S, QStringLiteral("NoGridLines"), NoGridLines);
    ini.WriteBool(S, QStringLiteral("ClipBrd"), ClipBrd);
}

void ExportSettings::applyTo(GridExportOptions& options, const QString& fileName) const {
    // An index such as -1 skips this block, so format, delimiter, quoting and row colours stay as
    // the caller passed them, while the assignments after it still apply.
    if (validType(LastType)) {
        const TypeRow& row = kTypes[LastType];
        options.ExportType = row.type;
        // Keeps the 0 delimiter of the HTML and SYLK rows out of the options.
        if (row.type == GridExportOptions::Type::Text) {
            options.Delimiter = QLatin1Char(row.delimiter);
            options.DblQuoteFields = row.quoted;
        }
        if (row.type == GridExportOptions::Type::Html) {
            options.ShowAlternating = AltRowColor;
            options.TransparentGrid = TransparentGrid;
        }
    }
    options.FileName = fileName;
    options.TitleName = LastTitle;
    options.HTMLBorderWidth = NoGridLines ? 0 : 1;
    options.ShowTitle = ExportTitle;
    options.ShowHeader = ExportColumns;
    options.ShowRecordNo = ShowRecNo;
    options.Clipboard = ClipBrd;
}
