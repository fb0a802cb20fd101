/*
 * Reads the run rows into MusicRunInfo values and settles what the table alone cannot tell:
 * whether a run still marked running is really at work. The rows are read first, and the run lock
 * is looked at only when one of them says running. Nothing is written back, so the corrected
 * status exists in the returned list alone.
 */
#include "MusicRunHistory.h"

#include "platform/db/bulk/DbRunLock.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"
#include "platform/db/schema/DbHistoryTables.h"

bool MusicRunHistory::list(QVector<MusicRunInfo>& runs, QString& error, int limit) const {
    runs.clear();
    DbConnection* link = database_.link();
    if (!link) {
        error = QStringLiteral("The database %1 is not open.").arg(database_.aliasName());
        return false;
    }
    QVector<QVariantList> rows;
    QString sql = QStringLiteral("SELECT id, kind, file_name, file_size, file_time, who, started, "
                                 "ended, status, songs_read, songs_added, songs_updated, "
                                 "songs_deleted, songs_refused, errors, restores, pruned FROM %1 "
                                 "ORDER BY id DESC")
                      .arg(DbHistoryTables::kRuns);
    QVariantList values;
    // A limit of 0 is passed on and gives no runs; only a negative one drops the clause.
    if (limit >= 0) {
        sql += QStringLiteral(" LIMIT ?");
        values.append(limit);
    }
    if (!link->exec(sql, values, &rows).passes(error))
        return false;
    bool running = false;
    for (const QVariantList& row : std::as_const(rows)) {
        MusicRunInfo run;
        run.id = row.value(0).toLongLong();
        run.kind = row.value(1).toString();
        run.fileName = row.value(2).toString();
        // A null size becomes -1, which keeps a run without a file apart from a file of 0 bytes.
        run.fileSize = row.value(3).isNull() ? -1 : row.value(3).toLongLong();
        run.fileTime = row.value(4).toString();
        run.who = row.value(5).toString();
        run.started = row.value(6).toString();
        run.ended = row.value(7).toString();
        run.status = row.value(8).toString();
        run.read = row.value(9).toLongLong();
        run.added = row.value(10).toLongLong();
        run.updated = row.value(11).toLongLong();
        run.deleted = row.value(12).toLongLong();
        run.refused = row.value(13).toLongLong();
        run.errors = row.value(14).toLongLong();
        run.restores = row.value(15).toLongLong();
        run.pruned = row.value(16).toInt() != 0;
        running = running || run.status == QLatin1String("running");
        runs.append(run);
    }
    if (!running)
        return true;
    // Only the newest run still running can be at work, and only while the lock is held.
    bool live = runLockTaken();
    // The list is newest first, so the first running run met takes the one live place. With runs 9
    // and 7 running and the lock held, 9 stays running and 7 becomes interrupted; with the lock
    // free, both do.
    for (MusicRunInfo& run : runs) {
        if (run.status != QLatin1String("running"))
            continue;
        if (!live)
            run.status = QStringLiteral("interrupted");
        live = false;
    }
    return true;
}

bool MusicRunHistory::runLockTaken() const {
    if (database_.holdsRunLock())
        return true;
    // Whatever makes acquire fail counts as taken, so in doubt the newest run stays shown as
    // running.
    DbRunLock lock(database_);
    return !lock.acquire(DbRunLock::holderText(QStringLiteral("history")), 0).ok();
}
