#pragma once
#include "DbRow.h"
#include "DbTable.h"

#include <QString>
#include <functional>

class DbCursor;
class DbDatabase;
class DbStatementBuilder;

// Writes the records of one table: an insert, an update or a delete of a row only
// where it still has the version read (else the conflict says why it was refused),
// each under a savepoint inside a transaction so that a refused write leaves the rest
// of the transaction usable. Failures leave their text in the error string given.
class DbRowWriter {
public:
    DbRowWriter(DbDatabase* database, const DbTableDef& def, const DbStatementBuilder& sql,
                DbCursor& cursor, QString& error);

    // `saved` is the row as stored.
    bool write(const DbRow& record, bool inserting, DbRow& saved, DbTable::Conflict& conflict);
    bool remove(const DbRow& row);

private:
    bool guarded(const std::function<bool()>& write);
    bool writeRow(const DbRow& record, bool inserting, DbRow& saved, DbTable::Conflict& conflict);
    QString explain(const QString& error) const;
    bool fail(const QString& error);

    DbDatabase* database_;
    const DbTableDef& def_;
    const DbStatementBuilder& sql_;
    DbCursor& cursor_;
    QString& error_;
};
