/*
 * Writes a run's history row and copies the songs it changes, so that the run can be undone later.
 * The order is start, then the keep methods inside the run's transaction, then finish, and prune
 * once that transaction is over. start sets the id that the others put in their rows; while it is
 * 0 they write nothing and report success, so a run goes on without a history. The keep methods
 * share the set of cart numbers already dealt with, and after keepWhole the two per-song methods
 * have nothing left to do.
 */
#include "MusicRunRecord.h"

#include "platform/db/bulk/DbBatchWriter.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"
#include "platform/db/schema/DbHistoryTables.h"
#include "platform/os/OsFacts.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSysInfo>

namespace {
// Used for both the target and the source columns of the copying statements, so the two lists
// cannot get out of step.
const QString kSongColumns = QStringLiteral("\"CartNo\", \"Title\", \"Artist\", \"Misc\"");

// "?, ?, ..." for `n` values.
QString placeholders(qsizetype n) {
    // 3 gives "?, ?, ?" and 0 an empty text, which would make an invalid IN (); keepBefore returns
    // before that happens.
    QString text;
    for (qsizetype i = 0; i < n; ++i)
        text += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return text;
}
} // namespace

// These words are stored in the kind column: changing one leaves the rows written earlier with the
// old word.
QString MusicRunRecord::kindText(Kind kind) {
    switch (kind) {
    case Kind::ImportAppend:
        return QStringLiteral("import-append");
    case Kind::ImportReplace:
        return QStringLiteral("import-replace");
    case Kind::Empty:
        return QStringLiteral("empty");
    case Kind::CaseProper:
        return QStringLiteral("case-proper");
    case Kind::CaseUpper:
        return QStringLiteral("case-upper");
    case Kind::Restore:
        return QStringLiteral("restore");
    }
    return QString();
}

// "running" is missing here because start writes it within its SQL, and "interrupted" because it
// is not stored: MusicRunHistory::list works it out.
QString MusicRunRecord::statusText(Status status) {
    switch (status) {
    case Status::Committed:
        return QStringLiteral("committed");
    case Status::RolledBack:
        return QStringLiteral("rolled-back");
    case Status::Refused:
        return QStringLiteral("refused");
    }
    return QString();
}

// prune builds its cutoff in this same UTC format, so that it compares correctly with the stored
// start times.
QString MusicRunRecord::nowText() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// Adds to `values` only when it returns a placeholder. The caller must therefore call it when the
// values gathered so far match the placeholders before it, and put the returned text right after
// those.
QString MusicRunRecord::whoSql(const DbDatabase& database, QVariantList& values) {
    const DbConnection* link = database.link();
    if (const QString who = link ? link->engine().sessionUserSql() : QString(); !who.isEmpty())
        return who;
    values.append(GetCurrentUserName() + QLatin1Char('@') + QSysInfo::machineHostName());
    return QStringLiteral("?");
}

void MusicRunRecord::start(DbDatabase& database, Kind kind, const QString& fileName,
                           qint64 restores) {
    // Clears what an earlier run left, so that one object can record several runs in turn.
    id_ = 0;
    whole_ = false;
    seen_.clear();
    DbConnection* link = database.link();
    if (!link || link->isReadOnly())
        return;
    const QFileInfo file(fileName);
    QVariantList values{kindText(kind),
                        fileName.isEmpty() ? QVariant() : QVariant(file.absoluteFilePath()),
                        fileName.isEmpty() ? QVariant() : QVariant(file.size()),
                        fileName.isEmpty()
                            ? QVariant()
                            : QVariant(file.lastModified().toUTC().toString(Qt::ISODate)),
                        nowText(),
                        restores > 0 ? QVariant(restores) : QVariant()};
    // who is the last column, so its value, if there is one, comes seventh, after the six above;
    // with an SQL expression from the engine there are just six.
    const QString who = whoSql(database, values);
    const QString insert =
        QStringLiteral("INSERT INTO %1 (kind, file_name, file_size, file_time, started, "
                       "restores, status, who) VALUES (?, ?, ?, ?, ?, ?, 'running', %2)")
            .arg(DbHistoryTables::kRuns, who);
    qint64 id = 0;
    // On failure id_ stays 0, which is what recording() tests.
    if (link->engine().insertForId(insert, values, id))
        id_ = id;
}

bool MusicRunRecord::keepWhole(DbBatchWriter& writer, QString& error) {
    if (!recording() || whole_)
        return true;
    // The one value fills the selected run id, so each song of the table becomes a row of this
    // run. The mark in the run's row follows in the same batch, and whole_ is set only when both
    // statements passed.
    if (!writer
             .runInBatch(QStringLiteral("INSERT INTO %1 (run_id, op, song_id, %2, qx_version) "
                                        "SELECT ?, 'before', qx_rowid, %2, qx_version FROM "
                                        "\"Music\"")
                             .arg(DbHistoryTables::kRunRows, kSongColumns),
                         {id_})
             .passes(error) ||
        !writer
             .runInBatch(
                 QStringLiteral("UPDATE %1 SET whole = 1 WHERE id = ?").arg(DbHistoryTables::kRuns),
                 {id_})
             .passes(error))
        return false;
    whole_ = true;
    return true;
}

bool MusicRunRecord::keepBefore(DbBatchWriter& writer, const QVector<qint64>& rowIds,
                                const QStringList& cartNos, QString& error) {
    if (!recording() || whole_)
        return true;
    // The run id comes first, for the SELECT, and the row ids follow for the IN list. With carts A
    // and B, of which A was seen, the values are the run id and B's row id, and one placeholder is
    // made. A song this run added is in seen_ too, so a later update of it keeps no "before":
    // there was none.
    QVariantList values{id_};
    for (qsizetype i = 0; i < rowIds.size(); ++i)
        if (!seen_.contains(cartNos[i])) {
            seen_.insert(cartNos[i]);
            values.append(rowIds[i]);
        }
    // A size of 1 means just the run id: there is nothing to keep, and no statement is run.
    return values.size() == 1 ||
           writer
               .runInBatch(QStringLiteral("INSERT INTO %1 (run_id, op, song_id, %2, qx_version) "
                                          "SELECT ?, 'before', qx_rowid, %2, qx_version FROM "
                                          "\"Music\" WHERE qx_rowid IN (%3)")
                               .arg(DbHistoryTables::kRunRows, kSongColumns,
                                    placeholders(values.size() - 1)),
                           values)
               .passes(error);
}

bool MusicRunRecord::keepAdded(DbBatchWriter& writer, const QStringList& cartNos, QString& error) {
    if (!recording() || whole_)
        return true;
    QStringList rows;
    QVariantList values;
    // Only the cart number is kept, since undoing an added song means taking it away. Each row
    // takes two values: run 5 adding carts 10 and 12 binds 5, 10, 5, 12.
    for (const QString& cartNo : cartNos)
        if (!seen_.contains(cartNo)) {
            seen_.insert(cartNo);
            rows.append(QStringLiteral("(?, 'added', ?)"));
            values << id_ << cartNo;
        }
    return rows.isEmpty() ||
           writer
               .runInBatch(QStringLiteral("INSERT INTO %1 (run_id, op, \"CartNo\") VALUES %2")
                               .arg(DbHistoryTables::kRunRows, rows.join(QStringLiteral(", "))),
                           values)
               .passes(error);
}

void MusicRunRecord::finish(DbDatabase& database, Status status, const Counts& counts) {
    DbConnection* link = database.link();
    if (!recording() || !link || link->isLost())
        return;
    // The result is not looked at. If the update fails, the row stays "running", and the history
    // shows it as interrupted once the lock is free.
    link->exec(QStringLiteral("UPDATE %1 SET status = ?, ended = ?, songs_read = ?, songs_added "
                              "= ?, songs_updated = ?, songs_deleted = ?, songs_refused = ?, "
                              "errors = ? WHERE id = ?")
                   .arg(DbHistoryTables::kRuns),
               {statusText(status), nowText(), counts.read, counts.added, counts.updated,
                counts.deleted, counts.refused, counts.errors, id_});
}

void MusicRunRecord::prune(DbDatabase& database, const HistoryPrefs& prefs) {
    // The BEGIN below is sent directly, so an open transaction of the caller must not be there.
    DbConnection* link = database.link();
    if (!link || link->isLost() || database.inTransaction())
        return;
    // A negative number of days counts as 0; otherwise the cutoff would lie in the future.
    const QString oldest =
        QDateTime::currentDateTimeUtc().addDays(-qMax(prefs.days, 0)).toString(Qt::ISODateWithMs);
    // The runs past the last `runs` (at least the last one stays) started before the
    // oldest day kept.
    const QString pruned =
        QStringLiteral("SELECT id FROM %1 WHERE pruned = 0 AND started < ? AND id < (SELECT "
                       "min(id) FROM (SELECT id FROM %1 ORDER BY id DESC LIMIT ?) last)")
            .arg(DbHistoryTables::kRuns);
    // With runs = 3 and ids 1 to 10, the inner query gives 10, 9 and 8, so only ids below 8 can
    // go, and of those only the ones started before the cutoff. Runs that were refused or rolled
    // back count among the three as well.
    const QVariantList values{oldest, qMax(prefs.runs, 1)};
    QString error;
    if (!link->exec(QStringLiteral("BEGIN")).passes(error))
        return;
    // The songs must go before the mark is set: both statements select runs with pruned = 0, so
    // after the UPDATE the DELETE would find none of them. One transaction keeps the mark and the
    // deletion together.
    const bool ok = link->exec(QStringLiteral("DELETE FROM %1 WHERE run_id IN (%2)")
                                   .arg(DbHistoryTables::kRunRows, pruned),
                               values)
                        .passes(error) &&
                    link->exec(QStringLiteral("UPDATE %1 SET pruned = 1 WHERE id IN (%2)")
                                   .arg(DbHistoryTables::kRuns, pruned),
                               values)
                        .passes(error);
    link->exec(ok ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")).passes(error);
}
