#pragma once
#include "platform/db/link/DbResult.h"
#include "platform/db/schema/DbSchema.h"

#include <QString>
#include <QStringList>

class DbCursor;
class DbDatabase;
class DbStatementBuilder;
struct DbRow;

// The locate of a value in one field of a table: the first row in index order that
// matches, read by a plain condition, or, where a trigram index serves the field,
// from the next rows and then from the rows the index names. Failures leave their
// outcome in the failure given.
class DbLocator {
public:
    DbLocator(DbDatabase* database, const DbTableDef* def, const DbStatementBuilder& sql,
              DbCursor& cursor, DbResult& error);

    // How many rows in order are read before the trigram index is asked (0: at once).
    void setWindow(int rows) { window_ = rows; }
    // The indexed fields are read again at the next locate (the table was opened).
    void forgetIndexes() { indexesKnown_ = false; }

    // Moves the cursor to the first row (after `from` when given) whose field matches
    // (DbTable::LocateOption flags); `found` tells whether one did.
    bool find(const DbFieldDef& field, const QString& value, int options, const DbRow* from,
              bool& found);

private:
    // Whether a trigram index can narrow a locate of `value` in the field.
    bool textIndexServes(const QString& fieldName, const QString& value, bool& serves);

    DbDatabase* database_;
    const DbTableDef* def_;
    const DbStatementBuilder& sql_;
    DbCursor& cursor_;
    DbResult& error_;
    int window_ = 2048;
    bool indexesKnown_ = false; // indexed_ read since the table opened
    QStringList indexed_;
};
