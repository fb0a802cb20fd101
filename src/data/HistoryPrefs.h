#pragma once
#include <QString>

class TIniEditor;

// How much of the library's history is kept: the songs that runs changed stay kept for
// the last `runs` runs and for the runs of the last `days` days, whichever keeps more
// (the last run always). Stored in the settings file's "Defaults" section as
// HistoryRuns and HistoryDays.
struct HistoryPrefs {
    static constexpr int kDefaultRuns = 10, kDefaultDays = 30;
    int runs = kDefaultRuns;
    int days = kDefaultDays;

    // The stored numbers; one missing or below its least (1 run, 0 days) is the default.
    static HistoryPrefs read(const TIniEditor& ini);
    // The numbers of the program's settings file, qxClient.ini in its folder.
    static HistoryPrefs stored();
    void write(TIniEditor& ini) const;
};
