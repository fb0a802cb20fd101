#pragma once
#include <QString>
#include <QStringList>

// The music scheduling systems an import can read. The index of a system is what the
// settings file stores ("MusicData"/"LastImpType") and what chooses its importer.
enum TMusicSystemIndex : int {
    msSelector = 0,
    msMusicMaster = 1,
    msPowerGold = 2,
    msPavtools = 3,
    msText = 4,
};
inline constexpr int MusicSystemCount = 5;

struct TMusicSystem {
    QString name;        // shown in the selection list
    QString description; // shown under the list
    QString filter;      // open-dialog filter: description|pattern pairs, translated as one
};

// The system of an index, 0 to MusicSystemCount - 1.
const TMusicSystem& MusicSystem(int index);

// An open-dialog filter of "description|pattern" pairs as name filters for a file
// dialog. Each description's own pattern in parentheses is replaced by the pair's
// pattern in lower and upper case, so "*.dat" also finds SONG.DAT where names are
// case-sensitive; "*.*" becomes "*".
QStringList FileDialogFilters(const QString& filter);
