/*
 * Loads and saves the two history limits in whichever settings editor is handed in, or, through
 * stored, in one opened on the program's own settings file.
 */
#include "HistoryPrefs.h"

#include "platform/os/ProgramFolder.h"
#include "settings/EasyIni.h"

namespace {
const QString Defaults = QStringLiteral("Defaults");
const QString HistoryRuns = QStringLiteral("HistoryRuns");
const QString HistoryDays = QStringLiteral("HistoryDays");
} // namespace

HistoryPrefs HistoryPrefs::read(const TIniEditor& ini) {
    HistoryPrefs prefs;
    const int runs = ini.ReadInt(Defaults, HistoryRuns, kDefaultRuns);
    const int days = ini.ReadInt(Defaults, HistoryDays, kDefaultDays);
    // Each number falls back alone: stored runs of 0 and days of 0 give 10 and 0, since zero days
    // is a valid choice and zero runs is not.
    prefs.runs = runs >= 1 ? runs : kDefaultRuns;
    prefs.days = days >= 0 ? days : kDefaultDays;
    return prefs;
}

HistoryPrefs HistoryPrefs::stored() {
    TIniEditor ini;
    ini.SetFileLocation(TIniEditor::ApplicationPath);
    ini.SetFileName(ProgramFolder() + QStringLiteral("qxClient.ini"));
    return read(ini);
}

void HistoryPrefs::write(TIniEditor& ini) const {
    ini.WriteInt(Defaults, HistoryRuns, runs);
    ini.WriteInt(Defaults, HistoryDays, days);
}
