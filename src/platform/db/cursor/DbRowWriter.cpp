/*
 * Carries out the writes of one table: write() and remove() pass their work to guarded(), which
 * chooses how it is protected, and the work runs the statement and then records the history. The
 * statements return the row they touched, so an empty answer means that the version read no longer
 * matched, and the row is read again to tell a change from a deletion. A step that returns false
 * stops those after it and has the write undone where a savepoint or transaction is open.
 */
#include "platform/db/cursor/DbRowWriter.h"

#include "platform/db/cursor/DbCursor.h"
#include "platform/db/cursor/DbHistory.h"
#include "platform/db/cursor/DbStatementBuilder.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"

namespace {
// One fixed name is enough, since guarded() releases the savepoint before it returns unless the
// link is lost.
const QString kSavepoint = QStringLiteral("qx_post");
} // namespace

DbRowWriter::DbRowWriter(DbDatabase* database, const DbTableDef& def, const DbStatementBuilder& sql,
                         DbCursor& cursor, DbResult& error, const QStringList& historyKey)
    : database_(database), def_(def), sql_(sql), cursor_(cursor), error_(error),
      historyKey_(historyKey) {}

bool DbRowWriter::fail(const DbResult& error) {
    error_ = error;
    return false;
}

bool DbRowWriter::failConflict(const char* text) {
    return fail(DbResult::failure(DbResult::Kind::Conflict, ShownText::worded("DbTable", text)));
}

// Inside a transaction each write runs under a savepoint, so that one failed
// write leaves the rest of the transaction usable; outside one, a write that records
// its history runs in a transaction of its own.
bool DbRowWriter::guarded(const std::function<bool()>& write) {
    DbConnection* link = database_->link();
    const bool guarded = database_->inTransaction();
    // With neither a transaction nor a history key the write runs bare: its single statement
    // succeeds or fails as a whole.
    if (!guarded && !historyKey_.isEmpty())
        return inOwnTransaction(write);
    if (guarded && !link->exec(QStringLiteral("SAVEPOINT ") + kSavepoint).passes(error_))
        return false;
    const bool ok = write();
    if (guarded && !link->isLost()) {
        // ROLLBACK TO undoes the write but leaves the savepoint standing, so the release below is
        // needed after a failure too.
        if (!ok)
            link->exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint);
        // A failed release is reported only after a successful write; otherwise error_ keeps the
        // first cause.
        if (const DbResult released = link->exec(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
            !released && ok)
            return fail(released);
    }
    return ok;
}

// The record and its history row are made together or not at all. The transaction is
// the link's own, not the database's: its end must not make the other cursors drop
// what they edit.
bool DbRowWriter::inOwnTransaction(const std::function<bool()>& write) {
    DbConnection* link = database_->link();
    if (!link->exec(link->engine().beginWriteSql()).passes(error_))
        return false;
    if (write() && link->exec(QStringLiteral("COMMIT")).passes(error_))
        return true;
    // Also reached when COMMIT itself fails. The rollback's outcome is ignored, so that error_
    // still tells why the write was refused.
    if (!link->isLost())
        link->exec(QStringLiteral("ROLLBACK"));
    return false;
}

bool DbRowWriter::recordHistory(const DbRow* before, const DbRow* after) {
    // Without a history key there is nothing to record, which counts as success.
    return historyKey_.isEmpty() ||
           DbHistory::record(*database_->link(), def_, historyKey_, before, after).passes(error_);
}

bool DbRowWriter::write(const DbRow& record, const DbRow& before, bool inserting, DbRow& saved,
                        DbTable::Conflict& conflict) {
    return guarded([&] {
        // The history takes `saved`, the row as the database returned it, so it can be recorded
        // only after writeRow() has filled it.
        return writeRow(record, inserting, saved, conflict) &&
               recordHistory(inserting ? nullptr : &before, &saved);
    });
}

// INSERT, or UPDATE guarded by the row version read.
bool DbRowWriter::writeRow(const DbRow& record, bool inserting, DbRow& saved,
                           DbTable::Conflict& conflict) {
    QVariantList values;
    const QString sql = inserting ? sql_.insert(record, values) : sql_.update(record, values);
    QVector<QVariantList> rows;
    const DbResult result = database_->link()->exec(sql, values, &rows);
    // A duplicate key is reported in the table's own words with the native code kept; other
    // failures pass unchanged.
    if (!result)
        return fail(result.kind() == DbResult::Kind::DuplicateKey
                        ? DbResult::failure(DbResult::Kind::DuplicateKey, def_.duplicateKeyText(),
                                            result.nativeCode())
                        : result);
    // For example, a record read at version 3 that another client has since brought to version 4
    // is not matched by an update asking for 3. Reading it by id alone then shows whether it still
    // exists.
    if (rows.isEmpty()) {
        DbRow now;
        bool found = false;
        if (!cursor_.readRow(record.rowId, now, found))
            return false;
        conflict = found ? DbTable::Conflict::Changed : DbTable::Conflict::Deleted;
        return failConflict(
            found ? QT_TRANSLATE_NOOP("DbTable", "The record was changed by another user "
                                                 "since it was read; refresh it and edit it "
                                                 "again.")
                  : QT_TRANSLATE_NOOP("DbTable", "The record was deleted by another user."));
    }
    // The returned row carries the raised version, which the next update of this record has to
    // match.
    saved = sql_.rowFrom(rows.first());
    return true;
}

bool DbRowWriter::remove(const DbRow& row) {
    return guarded([&] {
        QVector<QVariantList> rows;
        if (!database_->link()
                 ->exec(sql_.deleteRow(), {row.rowId, row.version}, &rows)
                 .passes(error_))
            return false;
        // The version matched, so the row as it was read can serve as the history's old values.
        if (!rows.isEmpty())
            return recordHistory(&row, nullptr);
        DbRow now;
        bool found = false;
        // The result is false either way: a failed read stops here, and failConflict() returns
        // false.
        return cursor_.readRow(row.rowId, now, found) &&
               failConflict(found ? QT_TRANSLATE_NOOP("DbTable",
                                                      "The record was changed by another user "
                                                      "since it was read; refresh it before "
                                                      "deleting it.")
                                  : QT_TRANSLATE_NOOP("DbTable", "The record was already deleted "
                                                                 "by another user."));
    });
}
