#pragma once
#include "platform/db/link/DbResult.h"

#include <QString>
#include <QStringList>

class DbConnection;

// The library's history: qx_runs, one row for each run on the whole library (an import,
// an emptying, a case run, a restore), and qx_run_rows, the songs as a run found them
// before it deleted or rewrote them ("before") and the ids of those it added ("added").
namespace DbHistoryTables {
inline const QString kRuns = QStringLiteral("qx_runs");
inline const QString kRunRows = QStringLiteral("qx_run_rows");

// Makes the tables and their indexes where they are missing, with a line in `done` for
// each thing made.
DbResult install(DbConnection& link, QStringList& done);
} // namespace DbHistoryTables
