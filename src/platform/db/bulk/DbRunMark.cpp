#include "platform/db/bulk/DbRunMark.h"

#include "platform/db/link/DbConnection.h"
#include "platform/db/schema/DbSchemaInstaller.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QUuid>

namespace {
const QString kTable = QStringLiteral("qx_run_marks");
// How long a lost commit is looked up for (the servers may be starting again, a
// standby being promoted), and the pause between two tries.
constexpr int kLookUpMs = 10000, kRetryMs = 500;
} // namespace

DbResult DbRunMark::start(DbConnection& link) {
    run_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
    committed_ = 0;
    // The rows of runs that ended with their server lost go a day later.
    link.exec(
        QStringLiteral("DELETE FROM %1 WHERE started < now() - interval '1 day'").arg(kTable));
    const DbResult inserted = link.exec(
        QStringLiteral("INSERT INTO %1 (run, commits) VALUES (?, 0)").arg(kTable), {run_});
    started_ = inserted.ok();
    // A login the server does not let write the runs' tables may not run on the library.
    return inserted.kind() == DbResult::Kind::Refused ? inserted : DbResult();
}

DbResult DbRunMark::mark(DbConnection& link) {
    if (!started_)
        return {};
    int rows = 0;
    DbResult moved =
        link.exec(QStringLiteral("UPDATE %1 SET commits = ? WHERE run = ?").arg(kTable),
                  {committed_ + 1, run_}, nullptr, &rows);
    // A row taken away by hand: the run goes on unmarked.
    if (moved)
        started_ = rows == 1;
    return moved;
}

DbRunMark::Outcome DbRunMark::lookUp(const DbConnection& lost) {
    if (!started_)
        return Outcome::InDoubt;
    const QDeadlineTimer deadline(kLookUpMs);
    for (;;) {
        DbResult ignored;
        if (std::unique_ptr<DbConnection> link = lost.reachAgain(ignored)) {
            qint64 commits = 0;
            bool found = false;
            if (read(*link, qMax<qint64>(deadline.remainingTime(), 1), commits, found)) {
                if (found && commits == committed_ + 1) {
                    committed();
                    return Outcome::Made;
                }
                // A server that takes writes holds the library as it now is; a standby
                // may not have applied the commit yet.
                if (!link->isReadOnly())
                    return found && commits == committed_ ? Outcome::NotMade : Outcome::InDoubt;
            }
        }
        if (deadline.hasExpired())
            return Outcome::InDoubt;
        QThread::msleep(kRetryMs);
    }
}

bool DbRunMark::read(DbConnection& link, qint64 waitMs, qint64& commits, bool& found) const {
    QVector<QVariantList> rows;
    const QString select = QStringLiteral("SELECT commits FROM %1 WHERE run = ?").arg(kTable);
    if (link.isReadOnly()) {
        if (!link.exec(select, {run_}, &rows).ok())
            return false;
    } else {
        // The old transaction holds the row until it ends, also when its link is gone
        // and the server has yet to notice: the share lock waits for that end (and is
        // taken back, as nothing here is to be committed).
        const bool read = link.exec(QStringLiteral("BEGIN")).ok() &&
                          link.exec(QStringLiteral("SELECT set_config('lock_timeout', ?, true)"),
                                    {QString::number(waitMs)})
                              .ok() &&
                          link.exec(select + QStringLiteral(" FOR SHARE"), {run_}, &rows);
        link.exec(QStringLiteral("ROLLBACK"));
        if (!read)
            return false;
    }
    found = !rows.isEmpty();
    commits = found ? rows.first().value(0).toLongLong() : 0;
    return true;
}

void DbRunMark::finish(DbConnection& link) {
    if (started_ && !link.isLost()) {
        link.exec(QStringLiteral("DELETE FROM %1 WHERE run = ?").arg(kTable), {run_});
    }
    started_ = false;
}

bool DbRunMark::install(DbConnection& link, QStringList& done, QString& error) {
    if (!link.isRemote())
        return true;
    bool found = false;
    if (!DbSchemaInstaller::tableExists(link, kTable, found).passes(error))
        return false;
    if (found)
        return true;
    if (!link.exec(QStringLiteral("CREATE TABLE %1 (run varchar(40) PRIMARY KEY, commits bigint "
                                  "NOT NULL, started timestamptz NOT NULL DEFAULT now())")
                       .arg(kTable))
             .passes(error))
        return false;
    done.append(QStringLiteral("Created table %1.").arg(kTable));
    return true;
}
