#pragma once
#include "platform/db/cursor/DbRow.h"
#include "platform/db/cursor/DbTable.h"

#include <QString>
#include <QStringList>
#include <functional>

class DbCursor;
class DbDatabase;
class DbStatementBuilder;

// Writes the records of one table: an insert, an update or a delete of a row only
// where it still has the version read (else the conflict says why it was refused),
// each under a savepoint inside a transaction so that a refused write leaves the rest
// of the transaction usable. Failures leave their outcome in the failure given.
//
// With a history key, each write also records the change in the library's history
// (DbHistory), in the same transaction: outside one, the writer opens its own.
class DbRowWriter {
public:
    DbRowWriter(DbDatabase* database, const DbTableDef& def, const DbStatementBuilder& sql,
                DbCursor& cursor, DbResult& error, const QStringList& historyKey = {});

    // `saved` is the row as stored; `before` the record as it was read (for the
    // history; ignored when inserting).
    bool write(const DbRow& record, const DbRow& before, bool inserting, DbRow& saved,
               DbTable::Conflict& conflict);
    bool remove(const DbRow& row);

private:
    bool guarded(const std::function<bool()>& write);
    // Runs the write in a transaction of its own, committed when it succeeds.
    bool inOwnTransaction(const std::function<bool()>& write);
    bool recordHistory(const DbRow* before, const DbRow* after);
    bool writeRow(const DbRow& record, bool inserting, DbRow& saved, DbTable::Conflict& conflict);
    bool fail(const DbResult& error);
    // Refused: another user changed or deleted the row since it was read. `text` is
    // marked for translation under DbTable.
    bool failConflict(const char* text);

    DbDatabase* database_;
    const DbTableDef& def_;
    const DbStatementBuilder& sql_;
    DbCursor& cursor_;
    DbResult& error_;
    const QStringList historyKey_;
};
