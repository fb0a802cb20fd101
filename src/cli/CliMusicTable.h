#pragma once
#include "platform/db/cursor/DbTable.h"
#include "platform/db/link/DbClient.h"
#include "platform/db/link/DbDatabase.h"
#include "platform/db/link/DbSession.h"
#include "platform/db/link/DbTransport.h"

#include <QStringList>

// The music table of the program's database on the server named by "--server NAME"
// (the embedded one without), for the batch commands. Opening makes the database and
// its schema on first use, quietly.
class CliMusicTable {
public:
    CliMusicTable();

    // False after printing why.
    bool open(const QStringList& args);
    // Opens it for a run on the whole library: 0 when open and the login may run, else
    // the exit code after printing why (2 when the login may not).
    int openForRun(const QStringList& args);

    DbDatabase& database() { return database_; }
    DbTable& music() { return music_; }
    QString serverName() const { return transport_.serverName(); }

private:
    DbTransport transport_;
    DbClient client_;
    DbSession session_;
    DbDatabase database_;
    DbTable music_;
};
