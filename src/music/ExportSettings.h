#pragma once
#include "GridExportOptions.h"

#include <QString>
#include <QStringList>

class TIniEditor;

// The user's export choices, section "ExportSettings" of the settings file: read
// each time the export settings window opens, written when it closes with OK.
struct ExportSettings {
    int LastType = 0; // index into the export types; below 0 none is chosen
    QString InitialDir;
    QString DefExt = QStringLiteral("HTML");
    QString LastFile;
    QString LastTitle;
    bool ExportTitle = false;
    bool ExportColumns = false;
    bool ShowRecNo = false;
    bool AltRowColor = false;
    bool TransparentGrid = false;
    bool NoGridLines = false;
    bool ClipBrd = false;

    // The stored choices; `programFolder` is the default of InitialDir.
    static ExportSettings read(const TIniEditor& ini, const QString& programFolder);
    // All twelve keys, in the order above.
    void write(TIniEditor& ini) const;

    // Sets `options` for an export of these choices to `fileName` (as typed): the
    // format of the type (the text types also set delimiter and quoting; HTML also the
    // row colours and grid lines), then file, title, border and the shown parts.
    // Whatever a type leaves alone keeps the value of the grid's previous export.
    void applyTo(GridExportOptions& options, const QString& fileName) const;
};

// The export types, by index: 0 HTML, 1 SYLK, 2 comma-separated, 3 tab-separated.
namespace ExportTypes {
inline constexpr int kCount = 4;
// The items of the type choice, in index order.
QStringList items();
// The file picker's default extension and filter index (from 1) of a type.
QString defaultExtension(int type);
int filterIndex(int type);
// The file picker's filter: pairs of description and pattern, separated by '|'.
inline const QString kPickerFilter =
    QStringLiteral("HTML (*.HTML)|*.HTML|Excel (*.SLK)|*.SLK|Text CSV (*.CSV)|*.CSV|Text Tab "
                   "(*.TXT)|*.TXT|All Files (*.*)|*.*");
} // namespace ExportTypes

inline const QString kExportSettingsSection = QStringLiteral("ExportSettings");
