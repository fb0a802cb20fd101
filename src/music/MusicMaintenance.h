#pragma once
#include "ProperCaseExceptions.h"

#include <QStringList>

class DbTable;
class MusicProgress;

// The whole-library commands on the music table: emptying it, and rewriting every
// song's title and artist in proper case or upper case. Each run is one transaction
// of the table's database: all of it happens, or after a failure none of it. A run
// keeps its log lines and counts its errors.
class MusicMaintenance {
public:
    enum CaseMode { ProperCase = 0, UpperCase = 1 };

    // --- the run's log and error count ---
    QStringList Log;
    qint32 ErrorCount = 0;
    // Appends "yyyy-mm-dd hh:mm:ss.zzz [ffMusicUtil] " + message.
    void AddLogLine(const QString& message);
    // The log as the import log file holds it (CR LF after each line); false with
    // the reason when it cannot be written.
    bool SaveLog(const QString& path, QString& error) const;

    // Words that proper case keeps as written.
    ProperCaseExceptions Keep;

    // Deletes every song; true when the table ends up empty (or was). `reset` sets the
    // error count to 0 first. A failure is rolled back, logged and counted.
    bool EmptyMusicTable(DbTable& table, bool reset, MusicProgress* progress);

    // Rewrites Title and Artist of every song; CartNo and Misc stay. A failure is
    // rolled back (no song keeps its change) and counted; the summary line is logged
    // either way.
    void pCapitalizeMusic(int mode, DbTable& table, MusicProgress* progress);

    // Upper case of the ASCII letters a to z only; every other character stays.
    static QString AsciiUpperCase(const QString& text);

private:
    bool rewriteCase(int mode, DbTable& table, qint64 count, MusicProgress* progress,
                     QString& error);
};

// The import log file's name, in the program's folder.
inline const QString kMusicLogFile = QStringLiteral("Music_EventLog.txt");
