#include "MusicRestoreRun.h"

#include "MusicRunFeedback.h"
#include "MusicRunRecord.h"

#include "platform/db/bulk/DbBatchWriter.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"
#include "platform/db/link/DbTransactionGuard.h"
#include "platform/db/schema/DbHistoryTables.h"

namespace {
// The library the restore is to leave, worked out before anything of it changes.
const QString kTarget = QStringLiteral("qx_restore_target");
const QString kSongs = QStringLiteral("\"CartNo\", \"Title\", \"Artist\", \"Misc\"");

bool count(DbConnection& link, const QString& table, qint64& n, QString& error) {
    QVector<QVariantList> rows;
    if (!link.exec(QStringLiteral("SELECT count(*) FROM %1").arg(table), {}, &rows).passes(error))
        return false;
    n = rows.value(0).value(0).toLongLong();
    return true;
}
} // namespace

void MusicRestoreRun::step(int done, bool showProgress) {
    if (showProgress)
        feedback_.ProgressPosition(done);
    feedback_.ProcessMessages();
}

bool MusicRestoreRun::runsToUndo(DbTable& table, qint64 runId, QVector<Undone>& runs,
                                 QString& refusal, QString& error) {
    DbConnection& link = *table.database()->link();
    QVector<QVariantList> rows;
    const qint64 own = record_ ? record_->id() : 0;
    if (!link.exec(QStringLiteral("SELECT id, whole, pruned, status FROM %1 WHERE id >= ? AND id "
                                  "<> ? ORDER BY id DESC")
                       .arg(DbHistoryTables::kRuns),
                   {runId, own}, &rows)
             .passes(error))
        return false;
    if (rows.isEmpty() || rows.last().value(0).toLongLong() != runId) {
        refusal = QStringLiteral("There is no run %1 in the library's history.").arg(runId);
        return false;
    }
    for (const QVariantList& row : std::as_const(rows)) {
        const qint64 id = row.value(0).toLongLong();
        const bool whole = row.value(1).toInt() != 0;
        const QString status = row.value(3).toString();
        // A run that kept the whole library marked itself so in its own transaction; one
        // that added kept its batches as it committed them. A run that committed
        // nothing changed nothing.
        if (!whole && status != QLatin1String("committed") && status != QLatin1String("running"))
            continue;
        if (row.value(2).toInt() != 0) {
            refusal = QStringLiteral("Run %1 cannot be restored: the songs that run %2 changed "
                                     "are no longer kept.")
                          .arg(runId)
                          .arg(id);
            return false;
        }
        runs.append({id, whole});
    }
    return true;
}

// The target set: the library as the oldest run undone that kept it whole found it (the
// library as it is when none did), then, newest first, each older run that added taken
// back: its added songs out, its updated songs as it found them.
bool MusicRestoreRun::buildTarget(DbTable& table, const QVector<Undone>& runs, QString& error) {
    DbConnection& link = *table.database()->link();
    const QString rows = DbHistoryTables::kRunRows;
    qsizetype firstAdding = 0; // the newest run older than the whole one
    outcome_.wholeFrom = 0;
    for (qsizetype i = runs.size() - 1; i >= 0; --i)
        if (runs[i].whole) {
            outcome_.wholeFrom = runs[i].id;
            firstAdding = i + 1;
            break;
        }
    // Made in the transaction, it goes with its rollback; apply() drops it before a
    // commit.
    if (!link.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 (\"CartNo\" TEXT, \"Title\" TEXT, "
                                  "\"Artist\" TEXT, \"Misc\" TEXT)")
                       .arg(kTarget))
             .passes(error) ||
        !link.exec(QStringLiteral("CREATE INDEX %1_cart ON %1 (\"CartNo\")").arg(kTarget))
             .passes(error))
        return false;
    const bool filled = outcome_.wholeFrom > 0
                            ? link.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 "
                                                       "WHERE run_id = ? AND op = 'before'")
                                            .arg(kTarget, kSongs, rows),
                                        {outcome_.wholeFrom})
                                  .passes(error)
                            : link.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM "
                                                       "\"Music\"")
                                            .arg(kTarget, kSongs))
                                  .passes(error);
    if (!filled)
        return false;
    for (qsizetype i = firstAdding; i < runs.size(); ++i) {
        const QVariantList run{runs[i].id};
        // Its added and its updated songs out, by cart number; then the updated ones
        // back as it found them.
        if (!link.exec(QStringLiteral("DELETE FROM %1 WHERE \"CartNo\" IN (SELECT \"CartNo\" FROM "
                                      "%2 WHERE run_id = ?)")
                           .arg(kTarget, rows),
                       run)
                 .passes(error) ||
            !link.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 "
                                      "WHERE run_id = ? AND op = 'before'")
                           .arg(kTarget, kSongs, rows),
                       run)
                 .passes(error))
            return false;
    }
    return count(link, kTarget, outcome_.songsAfter, error);
}

// The library made the target set with as few changes as it takes: a song that is to
// stay as it is keeps its id and version.
bool MusicRestoreRun::apply(DbTable& table, QString& error) {
    DbConnection& link = *table.database()->link();
    int deleted = 0, updated = 0, added = 0;
    const QString differs = QStringLiteral(
        "(t.\"Title\" IS DISTINCT FROM \"Music\".\"Title\" OR t.\"Artist\" IS DISTINCT FROM "
        "\"Music\".\"Artist\" OR t.\"Misc\" IS DISTINCT FROM \"Music\".\"Misc\")");
    if (!link.exec(QStringLiteral("DELETE FROM \"Music\" WHERE NOT EXISTS (SELECT 1 FROM %1 t "
                                  "WHERE t.\"CartNo\" = \"Music\".\"CartNo\")")
                       .arg(kTarget),
                   {}, nullptr, &deleted)
             .passes(error) ||
        !link.exec(QStringLiteral("UPDATE \"Music\" SET \"Title\" = t.\"Title\", \"Artist\" = "
                                  "t.\"Artist\", \"Misc\" = t.\"Misc\" FROM %1 t WHERE "
                                  "t.\"CartNo\" = \"Music\".\"CartNo\" AND %2")
                       .arg(kTarget, differs),
                   {}, nullptr, &updated)
             .passes(error) ||
        !link.exec(QStringLiteral("INSERT INTO \"Music\" (%2) SELECT %2 FROM %1 t WHERE NOT "
                                  "EXISTS (SELECT 1 FROM \"Music\" m WHERE m.\"CartNo\" = "
                                  "t.\"CartNo\")")
                       .arg(kTarget, kSongs),
                   {}, nullptr, &added)
             .passes(error) ||
        !link.exec(QStringLiteral("DROP TABLE ") + kTarget).passes(error))
        return false;
    outcome_.deleted = deleted;
    outcome_.updated = updated;
    outcome_.added = added;
    return true;
}

MusicRestoreRun::Result MusicRestoreRun::run(DbTable& table, qint64 runId, bool dryRun,
                                             bool showProgress, QString& error) {
    outcome_ = Outcome();
    DbDatabase& db = *table.database();
    if (!table.checkBrowseMode()) {
        error = table.lastError();
        return Result::Failed;
    }
    DbTransactionGuard work(db);
    if (!work.begin().passes(error))
        return Result::Failed;
    const auto failed = [&](Result result) {
        work.rollback();
        return result;
    };
    DbConnection& link = *db.link();
    QVector<Undone> runs;
    QString refusal;
    if (!runsToUndo(table, runId, runs, refusal, error)) {
        if (!refusal.isEmpty())
            error = refusal;
        return failed(refusal.isEmpty() ? Result::Failed : Result::Refused);
    }
    for (auto undone = runs.crbegin(); undone != runs.crend(); ++undone)
        outcome_.undone.append(undone->id);
    step(1, showProgress);
    if (!count(link, QStringLiteral("\"Music\""), outcome_.songsNow, error) ||
        !buildTarget(table, runs, error))
        return failed(Result::Failed);
    step(2, showProgress);
    DbBatchWriter writer(db, table.tableName());
    if (record_ && !dryRun && !record_->keepWhole(writer, error))
        return failed(Result::Failed);
    step(3, showProgress);
    if (!apply(table, error))
        return failed(Result::Failed);
    step(kSteps, showProgress);
    if (dryRun) {
        work.rollback();
        return Result::Restored;
    }
    if (!work.commit().passes(error))
        return failed(Result::Failed);
    return Result::Restored;
}
