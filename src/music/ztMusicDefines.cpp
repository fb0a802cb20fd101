/*
 * Holds the table of music systems an import can choose from, and turns "description|pattern"
 * filter strings like those in that table into the name filters a file dialog takes. A caller
 * picks a system by its index and can hand the system's filter text, once translated, to
 * FileDialogFilters. Neither function changes the table.
 */
#include "ztMusicDefines.h"

#include <QRegularExpression>

namespace {
// An entry's position is its system index, so the order has to follow TMusicSystemIndex.
// QT_TRANSLATE_NOOP only marks a text for translation: what is stored here is the source text, to
// be looked up under the same context when it is shown.
const TMusicSystem kSystems[MusicSystemCount] = {
    {QStringLiteral("Selector (CCC Export)"),
     QStringLiteral(
         QT_TRANSLATE_NOOP("TfrmSelectMusicSystemCX",
                           "Selector (tm) music database exported in original CCC format.")),
     QStringLiteral(QT_TRANSLATE_NOOP("MusicImportCommand",
                                      "Selector Export (*.DAT)|*.dat|All Files (*.*)|*.*"))},
    {QStringLiteral("MusicMaster (CCC Export)"),
     QStringLiteral(QT_TRANSLATE_NOOP(
         "TfrmSelectMusicSystemCX", "MusicMaster music database exported in original CCC format.")),
     QStringLiteral(QT_TRANSLATE_NOOP("MusicImportCommand",
                                      "Music Master (*.ASC)|*.asc|All Files (*.*)|*.*"))},
    {QStringLiteral("POWERGOLD"),
     QStringLiteral(
         QT_TRANSLATE_NOOP("TfrmSelectMusicSystemCX", "POWERGOLD music database (SONG.DAT file).")),
     QStringLiteral(QT_TRANSLATE_NOOP("MusicImportCommand",
                                      "POWERGOLD Export (*.DAT)|*.dat|All Files (*.*)|*.*"))},
    {QStringLiteral("Pavtools Generic"),
     QStringLiteral(QT_TRANSLATE_NOOP("TfrmSelectMusicSystemCX",
                                      "A music data file created by a Pavtools utility.")),
     QStringLiteral(QT_TRANSLATE_NOOP("MusicImportCommand",
                                      "Pavtools Generic (*.ZMT)|*.zmt|All Files (*.*)|*.*"))},
    {QStringLiteral("Generic Text (CSV/TSV)"),
     QStringLiteral(QT_TRANSLATE_NOOP(
         "TfrmSelectMusicSystemCX",
         "Comma-, semicolon- or tab-separated text from any scheduler or spreadsheet.")),
     QStringLiteral(QT_TRANSLATE_NOOP(
         "MusicImportCommand",
         "Text Files (*.CSV;*.TSV;*.TXT)|*.csv;*.tsv;*.txt|All Files (*.*)|*.*"))},
};
} // namespace

const TMusicSystem& MusicSystem(int index) {
    return kSystems[index];
}

QStringList FileDialogFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Anchored at the end, so only the last parentheses go: "POWERGOLD Export (*.DAT)" becomes
    // "POWERGOLD Export".
    static const QRegularExpression ownPattern(QStringLiteral("\\s*\\([^)]*\\)\\s*$"));
    QStringList filters;
    // A last description without a pattern is dropped, and an empty filter gives an empty list.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(ownPattern);
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // Taken as a plain wildcard, "*.*" would miss names without a dot.
            if (pattern == QLatin1String("*.*")) {
                patterns << QStringLiteral("*");
                continue;
            }
            patterns << pattern.toLower();
            // "*.dat" gives "*.dat *.DAT"; a pattern without letters is the same in both cases and
            // goes in once.
            if (pattern.toUpper() != pattern.toLower())
                patterns << pattern.toUpper();
        }
        patterns.removeDuplicates();
        filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}
