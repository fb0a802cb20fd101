/*
 * Moves through an ordered set of database rows while keeping a window of them in memory. Steps
 * inside the window need no query; fetch reads further rows past its edge, and widen joins them on
 * and trims the far side. The total count and the current row's number are worked out on demand
 * and kept until a change makes them doubtful. Failed reads return false or -1 and leave their
 * reason in the error_ object shared with the owner.
 */
#include "platform/db/cursor/DbCursor.h"

#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"

#include <algorithm>

namespace {
constexpr int kPage = 64;      // rows read at a time
constexpr int kMaxCache = 512; // rows kept around the current one
} // namespace

DbCursor::DbCursor(DbDatabase* database, const DbStatementBuilder& sql, DbResult& error)
    : database_(database), sql_(sql), error_(error) {}

// The pointer leads into the cache and must not be used after the cache changes.
const DbRow* DbCursor::current() const {
    return pos_ >= 0 && pos_ < cache_.size() ? &cache_[pos_] : nullptr;
}

// Unlike setEmpty, this also forgets the count; -1 means not known.
void DbCursor::reset() {
    setEmpty();
    count_ = -1;
}

void DbCursor::setEmpty() {
    cache_.clear();
    pos_ = -1;
    bof_ = eof_ = true;
    number_ = -1;
}

void DbCursor::positionAt(const DbRow& row) {
    const DbRow here = row; // `row` may live in the cache replaced here
    // A row read on either side tells whether it stands at an end, so that what moves
    // from it knows; a failed look leaves that end open, and its error is not the
    // caller's.
    const DbResult error = error_;
    QVector<DbRow> before, after;
    // Each flag needs a read that succeeded and found nothing.
    bof_ = fetch(Dir::Backward, &here, 1, before) && before.isEmpty();
    eof_ = fetch(Dir::Forward, &here, 1, after) && after.isEmpty();
    error_ = error;
    // The window shrinks to at most three rows; with a neighbour before it, the row stands at
    // index 1.
    cache_ = before;
    cache_.append(here);
    cache_ += after;
    pos_ = int(before.size());
    number_ = -1;
}

// Reads up to `limit` rows beyond `from`, leaving `from` itself out, or from the end of the set
// when it is null. `out` is emptied first, also when the read fails.
bool DbCursor::fetch(Dir dir, const DbRow* from, int limit, QVector<DbRow>& out,
                     const Condition& where, const RowSource& source) {
    out.clear();
    QVariantList values;
    const QString sql = sql_.select(source, where, dir, from, limit, values);
    QVector<QVariantList> rows;
    if (!database_->link()->exec(sql, values, &rows).passes(error_))
        return false;
    out.reserve(rows.size());
    for (const QVariantList& row : rows)
        out.append(sql_.rowFrom(row));
    // A backward query yields the nearest row first; turning it round gives callers table order in
    // either direction.
    if (dir == Dir::Backward)
        std::reverse(out.begin(), out.end());
    return true;
}

// A missing row is a success with `found` false, and `row` is then left as it was.
bool DbCursor::readRow(qint64 rowId, DbRow& row, bool& found) {
    QVector<QVariantList> rows;
    if (!database_->link()->exec(sql_.selectById(), {rowId}, &rows).passes(error_))
        return false;
    found = !rows.isEmpty();
    if (found)
        row = sql_.rowFrom(rows.first());
    return true;
}

// The old window is replaced only after the read succeeded.
bool DbCursor::loadEnd(Dir dir) {
    QVector<DbRow> rows;
    if (!fetch(dir, nullptr, kPage, rows))
        return false;
    cache_ = rows;
    if (cache_.isEmpty())
        setEmpty();
    else {
        const bool forward = dir == Dir::Forward;
        pos_ = forward ? 0 : int(cache_.size()) - 1;
        bof_ = forward;
        eof_ = !forward;
        // The last row's number is the count; if that is still -1, number() works it out later.
        number_ = forward ? 1 : count_;
        numberOf_ = current()->rowId;
    }
    return true;
}

// One row on (forward) or back; at the end sets eof (bof) and stays. False only on a
// failed read.
bool DbCursor::step(Dir dir) {
    const bool forward = dir == Dir::Forward;
    bool& end = forward ? eof_ : bof_;
    // With no current row a step succeeds and only sets the end flag.
    if (!current()) {
        end = true;
        return true;
    }
    // A query is needed only when the target lies outside the window; the current row is then the
    // outermost one and serves as the starting point.
    if (forward ? pos_ + 1 >= cache_.size() : pos_ == 0) {
        QVector<DbRow> rows;
        if (!fetch(dir, forward ? &cache_.last() : &cache_.first(), kPage, rows))
            return false;
        if (rows.isEmpty()) {
            end = true;
            return true;
        }
        widen(dir, rows);
    }
    pos_ += forward ? 1 : -1;
    // Landing on the last row does not set eof; the next step forward, finding nothing, does.
    bof_ = eof_ = false;
    return true;
}

// Adds the rows read past either end of the cache, dropping those farthest from the
// current row beyond its size.
void DbCursor::widen(Dir dir, const QVector<DbRow>& rows) {
    if (dir == Dir::Forward) {
        cache_ += rows;
        if (cache_.size() > kMaxCache) {
            // A full window of 512 rows plus 64 new ones drops 64 at the front, and a position of
            // 511 becomes 447, still the same row.
            const int drop = int(cache_.size()) - kMaxCache;
            cache_.remove(0, drop);
            pos_ -= drop;
        }
        return;
    }
    cache_ = rows + cache_;
    // Rows put in front shift the current one: position 0 becomes 64 after a full page.
    pos_ += int(rows.size());
    if (cache_.size() > kMaxCache)
        cache_.resize(kMaxCache);
}

// Running into an end is no failure: asked for 5 steps with 2 rows left, it stops with `moved` at
// 2 and eof set.
bool DbCursor::moveBy(int distance, int& moved) {
    // The number can be carried along only if it was known for the row the move starts from: from
    // row 10, 3 steps back give 7.
    const bool followed = number_ >= 0 && current() && current()->rowId == numberOf_;
    bool ok = true;
    for (moved = 0; ok && moved < std::abs(distance); ++moved) {
        ok = step(distance > 0 ? Dir::Forward : Dir::Backward);
        if (ok && (distance > 0 ? eof_ : bof_))
            break;
    }
    if (ok && followed && current()) {
        number_ += distance > 0 ? moved : -moved;
        numberOf_ = current()->rowId;
    } else {
        number_ = -1;
    }
    return ok;
}

// Reads the row again by its id. If it is gone, the cursor goes to the row that follows its old
// place, else to the one before, else becomes empty.
bool DbCursor::reread(const DbRow& was) {
    const DbRow keep = was; // `was` may live in the cache replaced here
    DbRow fresh;
    bool found = false;
    if (!readRow(keep.rowId, fresh, found))
        return false;
    if (found) {
        positionAt(fresh);
        return true;
    }
    QVector<DbRow> rows;
    if (!fetch(Dir::Forward, &keep, 1, rows))
        return false;
    if (rows.isEmpty() && !fetch(Dir::Backward, &keep, 1, rows))
        return false;
    if (rows.isEmpty()) {
        setEmpty();
        return true;
    }
    positionAt(rows.first());
    return true;
}

// Reads from the database, not the window, and does not move the cursor. If 3 rows are asked for
// before the current one and 2 exist, `currentAt` is 2. Without a current row it succeeds and
// changes nothing.
bool DbCursor::rowsAround(int before, int after, QVector<DbRow>& rows, int& currentAt) {
    const DbRow* row = current();
    if (!row)
        return true;
    const DbRow here = *row;
    QVector<DbRow> ahead;
    if ((before > 0 && !fetch(Dir::Backward, &here, before, rows)) ||
        (after > 0 && !fetch(Dir::Forward, &here, after, ahead)))
        return false;
    currentAt = int(rows.size());
    rows.append(here);
    rows += ahead;
    return true;
}

// With `from` null the search starts at the first row. When nothing matches, the cursor stays
// where it is.
bool DbCursor::moveToFirst(const Condition& where, const DbRow* from, bool& found,
                           const RowSource& source) {
    QVector<DbRow> rows;
    if (!fetch(Dir::Forward, from, 1, rows, where, source))
        return false;
    found = !rows.isEmpty();
    if (found)
        positionAt(rows.first());
    return true;
}

// Takes the deleted current row out of the window and picks its successor. There must be a current
// row, and `gone` must be a copy outside the cache, since it is used after the removal.
bool DbCursor::dropCurrent(const DbRow& gone) {
    if (count_ > 0)
        --count_;
    number_ = -1;
    cache_.remove(pos_);
    if (pos_ >= cache_.size()) {
        QVector<DbRow> rows;
        if (!fetch(Dir::Forward, &gone, kPage, rows))
            return false;
        cache_ += rows;
    }
    // The following row has slid into the freed position, so the position itself stays.
    if (pos_ < cache_.size()) {
        eof_ = false;
    } else if (pos_ > 0) {
        // Nothing follows, so the row before becomes current: removing index 2 of 3 rows leaves
        // the cursor at index 1 with eof set.
        --pos_;
        eof_ = true;
    } else {
        // The window is used up on both sides, so a page before the deleted row is read.
        QVector<DbRow> rows;
        if (!fetch(Dir::Backward, &gone, kPage, rows))
            return false;
        cache_ = rows;
        pos_ = int(cache_.size()) - 1;
        eof_ = true;
        if (cache_.isEmpty())
            setEmpty();
    }
    return true;
}

// Asks the server once and then keeps the answer; a failure gives -1 and is not kept, so the next
// call asks again.
qint64 DbCursor::count() {
    if (count_ >= 0)
        return count_;
    QVariantList values;
    const QString sql = sql_.count(values);
    QVector<QVariantList> rows;
    if (!database_->link()->exec(sql, values, &rows).passes(error_) || rows.isEmpty())
        return -1;
    count_ = rows[0].value(0).toLongLong();
    return count_;
}

// An unknown count stays unknown. The number is dropped because the new row may sort before the
// current one.
void DbCursor::rowAdded() {
    if (count_ >= 0)
        ++count_;
    number_ = -1;
}

// Counts from 1: with 4 rows before it, the current row is number 5. No current row gives 0, a
// failed read -1.
qint64 DbCursor::number() {
    const DbRow* row = current();
    if (!row)
        return 0;
    // The row id guards against a number kept for a row that is no longer current.
    if (number_ >= 0 && numberOf_ == row->rowId)
        return number_;
    QVariantList values;
    const QString sql = sql_.countBefore(*row, values);
    QVector<QVariantList> rows;
    if (!database_->link()->exec(sql, values, &rows).passes(error_) || rows.isEmpty())
        return -1;
    number_ = rows[0].value(0).toLongLong() + 1;
    numberOf_ = row->rowId;
    return number_;
}
