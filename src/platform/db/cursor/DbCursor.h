#pragma once
#include "platform/db/cursor/DbRow.h"
#include "platform/db/cursor/DbStatementBuilder.h"
#include "platform/db/link/DbResult.h"

#include <QString>
#include <QVector>

class DbDatabase;

// The rows of one table in the order of its current index, as far as they were read:
// a window of rows around the current one, filled in pages by key as it moves (so a
// table of a million rows opens, counts and reaches its last row at once), and the
// number of rows once asked for. A failed read returns false and leaves its outcome
// in the failure given at construction.
class DbCursor {
public:
    using Dir = DbStatementBuilder::Dir;
    using RowSource = DbStatementBuilder::RowSource;
    using Condition = DbStatementBuilder::Condition;

    DbCursor(DbDatabase* database, const DbStatementBuilder& sql, DbResult& error);

    const DbRow* current() const;
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    // No rows, and the count unknown.
    void reset();
    void setEmpty();
    // The row current, with its neighbours (whether it is at either end is known);
    // pages around it come as the cursor moves.
    void positionAt(const DbRow& row);

    // The first (forward) or last (backward) page, the cursor on its end row.
    bool loadEnd(Dir dir);
    // Up to `distance` rows on (back when negative); `moved` tells how many, fewer at
    // either end.
    bool moveBy(int distance, int& moved);
    // Puts the cursor on the row as stored now, or on its neighbour when it is gone
    // (the next one, at the end the one before).
    bool reread(const DbRow& was);
    // Up to `before` rows before the current one and `after` rows after it;
    // `currentAt` is its place in `rows` (-1 when empty).
    bool rowsAround(int before, int after, QVector<DbRow>& rows, int& currentAt);
    // Moves to the first row in index order (after `from` when given) that meets the
    // condition; `found` tells whether one did, the cursor stays where it is otherwise.
    bool moveToFirst(const Condition& where, const DbRow* from, bool& found,
                     const RowSource& source = {});
    bool readRow(qint64 rowId, DbRow& row, bool& found);
    // The current row was deleted: the next row becomes current, at the end the one
    // before it.
    bool dropCurrent(const DbRow& gone);

    // Rows in the table (within the master range); -1 on failure.
    qint64 count();
    void forgetCount() { count_ = number_ = -1; }
    void rowAdded();
    // The current row's place in index order, from 1 (within the master range); 0 when
    // there is none, -1 on failure. Counted once, then followed as the cursor moves.
    qint64 number();

private:
    bool fetch(Dir dir, const DbRow* from, int limit, QVector<DbRow>& out,
               const Condition& where = {}, const RowSource& source = {});
    bool step(Dir dir);
    void widen(Dir dir, const QVector<DbRow>& rows);

    DbDatabase* database_;
    const DbStatementBuilder& sql_;
    DbResult& error_;
    QVector<DbRow> cache_; // a window of rows in index order
    int pos_ = -1;         // current row in cache_, -1 when empty
    bool bof_ = true;
    bool eof_ = true;
    qint64 count_ = -1;  // known record count, -1 when unknown
    qint64 number_ = -1; // known place of the row numberOf_, -1 when unknown
    qint64 numberOf_ = 0;
};
