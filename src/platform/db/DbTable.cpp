/*
 * Gives a cursor over one table, reading pages of rows in index order around the current record
 * and writing changes back row by row. Navigation moves pos_ through cache_, an unbroken run of
 * rows; when a step leaves it, selectWhere() builds a query from the edge row's key and fetch()
 * extends the run. edit() and insert() fill buffer_, the field setters change it and post() writes
 * it under a version check. Moves and look-ups first call checkBrowseMode(), which posts or drops
 * a pending edit. Attached data sources hear of changes, and a master source narrows the rows
 * through onMasterChange().
 */
#include "DbTable.h"

#include "DbConnection.h"
#include "DbDataSource.h"
#include "DbDatabase.h"
#include "DbSchemaInstaller.h"
#include "DbTextIndex.h"
#include "QxSchema.h"

#include <QDateTime>
#include <algorithm>
#include <functional>
#include <utility>

namespace {
constexpr int kPage = 64;      // rows read at a time
constexpr int kMaxCache = 512; // rows kept around the current one
const QString kSavepoint = QStringLiteral("qx_post");
// fields() hands this out by reference for a table the schema does not know, so it has to outlive
// the call.
const QVector<DbFieldDef> kNoFields;
} // namespace

DbTable::DbTable(DbDatabase* database, const QString& tableName, QObject* parent)
    : QObject(parent), database_(database), tableName_(tableName),
      def_(QxSchema::table(tableName)) {
    connect(database_, &DbDatabase::closing, this, &DbTable::close);
    connect(database_, &DbDatabase::rolledBack, this, &DbTable::onRolledBack);
}

DbTable::~DbTable() {
    for (DbDataSource* source : std::as_const(sources_))
        source->dataSet_ = nullptr;
}

bool DbTable::fail(const QString& error) {
    lastError_ = error;
    return false;
}

// Gate for calls that talk to the database: the table must be open and its link present and not
// lost. Each refusal leaves its own text in lastError_, so callers just return false.
bool DbTable::ready() {
    if (state_ == State::Inactive)
        return fail(QStringLiteral("Table %1 is not open.").arg(tableName_));
    DbConnection* link = database_->link();
    if (!link || link->isLost())
        return fail(link ? DbConnection::lostText()
                         : QStringLiteral("Database %1 is not open.").arg(database_->aliasName()));
    return true;
}

// The pointer leads into cache_ and dies when cache_ is replaced or grows. The row is therefore
// copied before a fetch or a repositioning that still needs it.
const DbRow* DbTable::current() const {
    return pos_ >= 0 && pos_ < cache_.size() ? &cache_[pos_] : nullptr;
}

// ---------------------------------------------------------------- settings

bool DbTable::setIndexName(const QString& name) {
    const DbIndexDef* index = def_ ? def_->index(name) : nullptr;
    if (!index && !name.isEmpty())
        return fail(QStringLiteral("Table %1 has no index %2.").arg(tableName_, name));
    indexName_ = index ? index->name : QString();
    index_ = index;
    // The record stays current under the new order: its cached neighbours belong to the old one,
    // so positionAt() drops them and later steps fetch new ones. An empty name leaves index_ null,
    // which means row id order.
    if (const DbRow* row = current()) {
        const DbRow keep = *row;
        positionAt(keep);
        notifyData();
    }
    return true;
}

QString DbTable::indexFieldNames() const {
    return index_ ? index_->fields.join(QLatin1Char(';')) : QString();
}

bool DbTable::setIndexFieldNames(const QString& fieldNames) {
    const QStringList names = fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const DbIndexDef* index = def_ ? def_->indexLeadingWith(names) : nullptr;
    if (!index)
        return fail(QStringLiteral("Table %1 has no index on %2.").arg(tableName_, fieldNames));
    return setIndexName(index->name);
}

void DbTable::setMasterSource(DbDataSource* source) {
    if (masterSource_)
        disconnect(masterSource_, nullptr, this, nullptr);
    masterSource_ = source;
    if (source)
        connect(source, &DbDataSource::dataChange, this, &DbTable::onMasterChange);
}

const QVector<DbFieldDef>& DbTable::fields() const {
    return def_ ? def_->fields : kNoFields;
}

int DbTable::fieldIndex(const QString& name) const {
    return def_ ? def_->fieldIndex(name) : -1;
}

// ---------------------------------------------------------------- SQL pieces

QStringList DbTable::keyFields() const {
    // The sort key must give each row a place of its own, or paging by key would skip rows with
    // equal keys. A unique index serves with its fields alone; a non-unique one on A and B yields
    // A, B, row id; no index yields the row id.
    QStringList keys;
    if (index_)
        for (const QString& field : index_->fields)
            keys.append(quoteIdent(field));
    if (!index_ || !index_->unique)
        keys.append(quoteIdent(QLatin1String(kRowIdColumn)));
    return keys;
}

// Must list the same columns in the same order as keyFields(), since selectWhere() pairs the two
// by position.
QVariantList DbTable::keyOf(const DbRow& row) const {
    QVariantList key;
    DbConnection* link = database_->link();
    if (index_)
        for (const QString& field : index_->fields) {
            const int i = fieldIndex(field);
            key.append(link->toDb(row.values.value(i), def_->fields[i].type));
        }
    if (!index_ || !index_->unique)
        key.append(row.rowId);
    return key;
}

// rowFrom() reads by position: row id in column 0, version in column 1, fields from column 2 on. A
// change here has to be matched there, and the RETURNING clauses of writeRow() use this list too.
QString DbTable::selectList() const {
    QStringList columns{quoteIdent(QLatin1String(kRowIdColumn)),
                        quoteIdent(QLatin1String(kRowVersionColumn))};
    for (const DbFieldDef& field : fields())
        columns.append(quoteIdent(field.name));
    return columns.join(QStringLiteral(", "));
}

// The detail range: the leading fields of the current index equal the master's key.
bool DbTable::masterFilter(QString& where, QVariantList& values) const {
    // False means no restriction. A master without a record gives a condition that no row meets,
    // so the detail is empty rather than unfiltered. Otherwise master fields are matched by
    // position with the current index's fields, and by their own name where the index has none;
    // two masters and an index on A, B, C give A = ? AND B = ?.
    if (!masterSource_ || masterFields_.isEmpty())
        return false;
    if (masterEmpty_) {
        where = QStringLiteral("1 = 0");
        return true;
    }
    const QStringList masters = masterFields_.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList conds;
    for (int i = 0; i < masters.size(); ++i) {
        const QString field =
            index_ && i < index_->fields.size() ? index_->fields[i] : masters[i].trimmed();
        conds.append(quoteIdent(field) + QStringLiteral(" = ?"));
        values.append(masterKey_.value(i));
    }
    where = conds.join(QStringLiteral(" AND "));
    return true;
}

DbRow DbTable::rowFrom(const QVariantList& values) const {
    DbRow row;
    row.rowId = values.value(0).toLongLong();
    row.version = values.value(1).toLongLong();
    DbConnection* link = database_->link();
    for (int i = 0; i < fields().size(); ++i)
        row.values.append(link->fromDb(values.value(i + 2), fields()[i].type));
    return row;
}

QString DbTable::selectWhere(const RowSource& source, const QString& extraWhere,
                             const QVariantList& extraValues, Dir dir, const DbRow* from,
                             bool inclusive, int limit, QVariantList& values) const {
    // Values are bound by position, so they are collected in the order their marks appear in the
    // SQL: the source's subquery in FROM, then the master range, the extra condition and the key
    // of `from`.
    values = source.values;
    QStringList conds;
    QString master;
    QVariantList masterValues;
    if (masterFilter(master, masterValues)) {
        conds.append(master);
        values += masterValues;
    }
    if (!extraWhere.isEmpty()) {
        conds.append(extraWhere);
        values += extraValues;
    }
    const QStringList keys = keyFields();
    const bool forward = dir == Dir::Forward;
    if (from) {
        const QString op = forward ? (inclusive ? QStringLiteral(">=") : QStringLiteral(">"))
                                   : (inclusive ? QStringLiteral("<=") : QStringLiteral("<"));
        QStringList marks;
        for (int i = 0; i < keys.size(); ++i)
            marks.append(QStringLiteral("?"));
        // A row comparison goes field by field: after the key (5, 3, 17) come (5, 3, 18) and (5,
        // 4, 2), but not (5, 2, 99). The place is a key and not an offset, so it holds when rows
        // were added or deleted meanwhile, `from` itself included.
        conds.append(
            QStringLiteral("(%1) %2 (%3)")
                .arg(keys.join(QStringLiteral(", ")), op, marks.join(QStringLiteral(", "))));
        values += keyOf(*from);
    }
    QStringList order;
    // Backward reverses the sort as well as the comparison; otherwise LIMIT would keep the rows
    // farthest from `from`.
    for (const QString& key : keys)
        order.append(key + (forward ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
    QString sql =
        QStringLiteral("SELECT %1 FROM %2")
            .arg(selectList(), source.sql.isEmpty() ? quoteIdent(tableName_) : source.sql);
    if (!conds.isEmpty())
        sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY %1 LIMIT %2").arg(order.join(QStringLiteral(", "))).arg(limit);
    return sql;
}

bool DbTable::fetchWhere(const QString& extraWhere, const QVariantList& extraValues, Dir dir,
                         const DbRow* from, bool inclusive, int limit, QVector<DbRow>& out,
                         const RowSource& source) {
    // `from` must not point into `out`, which is emptied before the key is read.
    out.clear();
    QVariantList values;
    const QString sql =
        selectWhere(source, extraWhere, extraValues, dir, from, inclusive, limit, values);
    QVector<QVariantList> rows;
    if (!database_->link()->exec(sql, values, lastError_, &rows))
        return false;
    out.reserve(rows.size());
    for (const QVariantList& row : rows)
        out.append(rowFrom(row));
    // A backward read comes nearest row first: before row 10 it gives 9, 8, 7, turned here into 7,
    // 8, 9 so that callers get index order both ways.
    if (dir == Dir::Backward)
        std::reverse(out.begin(), out.end());
    return true;
}

bool DbTable::fetch(Dir dir, const DbRow* from, bool inclusive, int limit, QVector<DbRow>& out) {
    return fetchWhere(QString(), {}, dir, from, inclusive, limit, out);
}

// Looks by row id alone, past index and master range. A missing row is no failure: the result is
// true with `found` false and `row` untouched.
bool DbTable::readRow(qint64 rowId, DbRow& row, bool& found) {
    QVector<QVariantList> rows;
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(selectList(), quoteIdent(tableName_), quoteIdent(QLatin1String(kRowIdColumn)));
    if (!database_->link()->exec(sql, {rowId}, lastError_, &rows))
        return false;
    found = !rows.isEmpty();
    if (found)
        row = rowFrom(rows.first());
    return true;
}

// ---------------------------------------------------------------- open / close

bool DbTable::open() {
    lastError_.clear();
    if (state_ != State::Inactive)
        return true;
    DbConnection* link = database_->link();
    if (!link)
        return fail(QStringLiteral("Database %1 is not open.").arg(database_->aliasName()));
    if (!def_)
        return fail(QStringLiteral("Table %1 is not known to this program.").arg(tableName_));
    bool found = false;
    if (!DbSchemaInstaller::tableExists(*link, tableName_, found, lastError_))
        return false;
    if (!found)
        return fail(QStringLiteral("Table %1 does not exist in database %2.")
                        .arg(tableName_, database_->aliasName()));
    if (!indexName_.isEmpty() && !(index_ = def_->index(indexName_)))
        return fail(QStringLiteral("Table %1 has no index %2.").arg(tableName_, indexName_));
    // How long a write waits for another client's lock (the embedded busy wait is
    // set on the link itself).
    if (link->isRemote() && timeout_ > 0 &&
        !link->exec(QStringLiteral("SET lock_timeout = %1").arg(timeout_), lastError_))
        return false;
    masterEmpty_ = false;
    masterKey_.clear();
    textIndexKnown_ = false;
    if (masterSource_ && !masterFields_.isEmpty()) {
        onMasterChange(QString()); // not yet active: only takes the key
    }
    state_ = State::Browse;
    count_ = -1;
    if (!loadEnd(Dir::Forward)) {
        state_ = State::Inactive;
        return false;
    }
    for (DbDataSource* source : std::as_const(sources_))
        emit source->stateChange();
    notifyData();
    return true;
}

void DbTable::close() {
    // Drops a pending edit without posting it and sends no SQL, so it can also run when the
    // database is closing; whoever wants the edit kept calls post() first.
    if (state_ == State::Inactive)
        return;
    cache_.clear();
    pos_ = -1;
    bof_ = eof_ = true;
    buffer_ = DbRow();
    modified_ = false;
    count_ = -1;
    setState(State::Inactive);
    notifyData();
}

bool DbTable::setActive(bool active) {
    if (active)
        return open();
    close();
    return true;
}

// ---------------------------------------------------------------- fields

QVariant DbTable::fieldValue(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        return {};
    // While editing, fields come from buffer_, so controls see values not yet posted. Without a
    // record a text field reads as empty text and a date field as null.
    const DbRow* row = state_ == State::Edit || state_ == State::Insert ? &buffer_ : current();
    if (!row)
        return fields()[i].type == DbFieldType::Text ? QVariant(QString()) : QVariant();
    return row->values.value(i);
}

QString DbTable::fieldText(const QString& name) const {
    const QVariant v = fieldValue(name);
    const int i = fieldIndex(name);
    if (i >= 0 && fields()[i].type == DbFieldType::Date)
        return v.toDate().isValid() ? v.toDate().toString(Qt::ISODate) : QString();
    if (i >= 0 && fields()[i].type == DbFieldType::DateTime)
        return v.toDateTime().isValid()
                   ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                   : QString();
    return v.toString();
}

QDateTime DbTable::fieldDateTime(const QString& name) const {
    const QVariant v = fieldValue(name);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

bool DbTable::setFieldValue(const QString& name, const QVariant& value) {
    const int i = fieldIndex(name);
    if (i < 0)
        return fail(QStringLiteral("Table %1 has no field %2.").arg(tableName_, name));
    if (state_ != State::Edit && state_ != State::Insert)
        return fail(QStringLiteral("Table %1 is not in edit or insert mode.").arg(tableName_));
    const DbFieldDef& field = fields()[i];
    QVariant stored;
    // An invalid date or date-time is stored as null, which is how such a field is cleared; a
    // date-time given to a date field loses its time.
    switch (field.type) {
    case DbFieldType::Text:
        stored = value.toString().left(field.size); // cut to the field's width
        break;
    case DbFieldType::Date: {
        const QDate d =
            value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        stored = d.isValid() ? QVariant(d) : QVariant();
        break;
    }
    case DbFieldType::DateTime: {
        const QDateTime dt = value.toDateTime();
        stored = dt.isValid() ? QVariant(dt) : QVariant();
        break;
    }
    }
    buffer_.values[i] = stored;
    // This flag makes checkBrowseMode() post the record instead of dropping it; it is set even
    // when the value equals the old one.
    modified_ = true;
    notifyData(field.name);
    return true;
}

bool DbTable::setFieldText(const QString& name, const QString& text) {
    const int i = fieldIndex(name);
    if (i >= 0 && fields()[i].type != DbFieldType::Text) {
        const QString t = text.trimmed();
        // Formats are tried in turn, and a date alone is taken as the start of that day. Empty
        // text passes with an invalid date-time, which setFieldValue() stores as null; other
        // unreadable text is refused and the buffer stays as it was.
        QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid() && QDate::fromString(t, Qt::ISODate).isValid())
            dt = QDate::fromString(t, Qt::ISODate).startOfDay();
        if (!dt.isValid() && !t.isEmpty())
            return fail(QStringLiteral("\"%1\" is not a valid date for field %2.").arg(t, name));
        return setFieldValue(name, dt);
    }
    return setFieldValue(name, text);
}

bool DbTable::setFieldDateTime(const QString& name, const QDateTime& value) {
    return setFieldValue(name, value);
}

// ---------------------------------------------------------------- navigation

void DbTable::setEmpty() {
    cache_.clear();
    pos_ = -1;
    bof_ = eof_ = true;
}

void DbTable::positionAt(const DbRow& row) {
    // The cache shrinks to this one row, and the next step either way fetches its neighbours. Both
    // flags are cleared even if the row is first or last, as a step that finds nothing further
    // sets them.
    cache_ = {row};
    pos_ = 0;
    bof_ = eof_ = false;
}

bool DbTable::first() {
    return moveToEnd(Dir::Forward);
}

bool DbTable::last() {
    return moveToEnd(Dir::Backward);
}

// First (forward) or last (backward) row of the index order, with a page of rows
// beside it in the cache.
bool DbTable::moveToEnd(Dir dir) {
    // The order matters: checkBrowseMode() may post a pending record, which has to be stored
    // before the page is read.
    if (!ready() || !checkBrowseMode() || !loadEnd(dir))
        return false;
    notifyData();
    return true;
}

bool DbTable::loadEnd(Dir dir) {
    QVector<DbRow> rows;
    if (!fetch(dir, nullptr, false, kPage, rows))
        return false;
    cache_ = rows;
    if (cache_.isEmpty())
        setEmpty();
    else {
        // Going to the first row sets bof and leaves eof clear even in a table of one row; eof
        // comes with the next step forward. A failed read above leaves cache and position
        // untouched.
        const bool forward = dir == Dir::Forward;
        pos_ = forward ? 0 : int(cache_.size()) - 1;
        bof_ = forward;
        eof_ = !forward;
    }
    return true;
}

// One row on; at the end sets eof and stays. False only on a failed read.
bool DbTable::stepForward() {
    if (!current()) {
        eof_ = true;
        return true;
    }
    if (pos_ + 1 >= cache_.size()) {
        QVector<DbRow> rows;
        if (!fetch(Dir::Forward, &cache_.last(), false, kPage, rows))
            return false;
        if (rows.isEmpty()) {
            eof_ = true;
            return true;
        }
        cache_ += rows;
        if (cache_.size() > kMaxCache) {
            // Rows are dropped at the front and pos_ moves with them: with 512 rows cached and
            // pos_ 511, a page of 64 makes 576, 64 are dropped, pos_ becomes 447 and the step ends
            // at 448.
            const int drop = int(cache_.size()) - kMaxCache;
            cache_.remove(0, drop);
            pos_ -= drop;
        }
    }
    ++pos_;
    bof_ = eof_ = false;
    return true;
}

bool DbTable::stepBackward() {
    if (!current()) {
        bof_ = true;
        return true;
    }
    if (pos_ == 0) {
        QVector<DbRow> rows;
        if (!fetch(Dir::Backward, &cache_.first(), false, kPage, rows))
            return false;
        if (rows.isEmpty()) {
            bof_ = true;
            return true;
        }
        // A page put in front shifts the current row: with 64 new rows pos_ goes from 0 to 64 and
        // the step ends at 63. Cutting the tail down to kMaxCache cannot reach that row, since a
        // page is far smaller than the cache.
        cache_ = rows + cache_;
        pos_ += int(rows.size());
        if (cache_.size() > kMaxCache)
            cache_.resize(kMaxCache);
    }
    --pos_;
    bof_ = eof_ = false;
    return true;
}

bool DbTable::next() {
    return moveBy(1);
}

bool DbTable::prior() {
    return moveBy(-1);
}

bool DbTable::moveBy(int distance) {
    if (!ready() || !checkBrowseMode())
        return false;
    const qint64 before = current() ? current()->rowId : 0;
    bool ok = true;
    int moved = 0;
    for (; ok && moved < std::abs(distance); ++moved) {
        ok = distance > 0 ? stepForward() : stepBackward();
        // The step that hits the end is not counted: asked for 5 with 3 rows left, the cursor
        // moves 3, the fourth step sets eof and the result is false, with the last row current.
        if (ok && (distance > 0 ? eof_ : bof_))
            break;
    }
    if ((current() ? current()->rowId : 0) != before)
        notifyData();
    return ok && moved == std::abs(distance);
}

qint64 DbTable::recordCount() {
    if (!ready())
        return -1;
    // count_ is -1 while unknown. post() and deleteRecord() adjust a known count for this table's
    // own writes; rows of other clients are counted again after refresh(), syncWithServer() or a
    // change of the master key.
    if (count_ >= 0)
        return count_;
    QString where;
    QVariantList values;
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoteIdent(tableName_));
    if (masterFilter(where, values))
        sql += QStringLiteral(" WHERE ") + where;
    QVector<QVariantList> rows;
    if (!database_->link()->exec(sql, values, lastError_, &rows) || rows.isEmpty())
        return -1;
    count_ = rows[0].value(0).toLongLong();
    return count_;
}

bool DbTable::refresh() {
    conflict_ = Conflict::None;
    if (!ready() || !checkBrowseMode())
        return false;
    count_ = -1;
    const DbRow* row = current();
    if (!row)
        return first();
    if (!rereadCurrent(*row))
        return false;
    notifyData();
    return true;
}

// Finds the record's place again: the row itself by its id, under its present key if that changed;
// when it is gone, the next row after its old key; failing that, the one before, with eof set;
// failing that, the table is empty.
bool DbTable::rereadCurrent(const DbRow& was) {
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
    if (!fetch(Dir::Forward, &keep, false, 1, rows))
        return false;
    const bool atEnd = rows.isEmpty();
    if (atEnd && !fetch(Dir::Backward, &keep, false, 1, rows))
        return false;
    if (rows.isEmpty()) {
        setEmpty();
        return true;
    }
    positionAt(rows.first());
    eof_ = atEnd;
    return true;
}

// Takes over changes of other clients without ending an edit, unlike refresh(), which would post
// it. A new record has nothing stored to compare with, so just the rows around it are announced.
bool DbTable::syncWithServer() {
    if (!ready())
        return false;
    count_ = -1;
    if (state_ == State::Insert) {
        notifyRows();
        return true;
    }
    if (state_ == State::Edit) {
        DbRow now;
        bool found = false;
        if (!readRow(buffer_.rowId, now, found))
            return false;
        // buffer_ keeps the version it was read with: if that is 4 and the stored row is at 5, the
        // result is Changed. Nothing is merged, and post() will still be refused by its version
        // check.
        underneath_ = !found                           ? Conflict::Deleted
                      : now.version != buffer_.version ? Conflict::Changed
                                                       : Conflict::None;
        // Rows are read around the record where it stands now; a deleted one keeps
        // its old place.
        if (found)
            positionAt(now);
        notifyRows();
        return true;
    }
    const DbRow* row = current();
    if (row ? !rereadCurrent(*row) : !loadEnd(Dir::Forward))
        return false;
    notifyData();
    return true;
}

bool DbTable::rowsAround(int before, int after, QVector<DbRow>& rows, int& currentAt) {
    // Reads fresh rows and leaves cache and cursor alone. Near an end fewer rows come back, so
    // currentAt tells the place: with 10 asked for before and 3 there, it is 3. Without a current
    // record the result is true with no rows and -1.
    rows.clear();
    currentAt = -1;
    if (!ready())
        return false;
    const DbRow* row = current();
    if (!row)
        return true;
    const DbRow here = *row;
    QVector<DbRow> ahead;
    if ((before > 0 && !fetch(Dir::Backward, &here, false, before, rows)) ||
        (after > 0 && !fetch(Dir::Forward, &here, false, after, ahead)))
        return false;
    currentAt = int(rows.size());
    rows.append(here);
    rows += ahead;
    return true;
}

// ---------------------------------------------------------------- look-up

// The quoted leading index columns and their values for a key look-up; false (with
// lastError) when the table is not ready or the key does not fit the index.
bool DbTable::keyColumns(const QVariantList& keyValues, QStringList& columns,
                         QVariantList& values) {
    if (!ready() || !checkBrowseMode())
        return false;
    // A key may be shorter than the index: with an index on A, B, C, two values look up by A and
    // B. Values and columns are matched by position, and each value is converted as its field
    // requires.
    if (!index_ || keyValues.isEmpty() || keyValues.size() > index_->fields.size())
        return fail(QStringLiteral("Table %1 has no index for this key.").arg(tableName_));
    for (int i = 0; i < keyValues.size(); ++i) {
        const int f = fieldIndex(index_->fields[i]);
        columns.append(quoteIdent(fields()[f].name));
        values.append(database_->link()->toDb(keyValues[i], fields()[f].type));
    }
    return true;
}

// Moves to the first row in index order (after `from` when given) that meets the
// condition; `found` tells whether one did, the cursor stays where it is otherwise.
bool DbTable::moveToFirstWhere(const QString& where, const QVariantList& values, const DbRow* from,
                               bool& found, const RowSource& source) {
    QVector<DbRow> rows;
    if (!fetchWhere(where, values, Dir::Forward, from, false, 1, rows, source))
        return false;
    found = !rows.isEmpty();
    if (found) {
        positionAt(rows.first());
        notifyData();
    }
    return true;
}

bool DbTable::findKey(const QVariantList& keyValues) {
    QStringList columns;
    QVariantList values;
    if (!keyColumns(keyValues, columns, values))
        return false;
    for (QString& column : columns)
        column += QStringLiteral(" = ?");
    bool found = false;
    return moveToFirstWhere(columns.join(QStringLiteral(" AND ")), values, nullptr, found) && found;
}

bool DbTable::findNearest(const QVariantList& keyValues) {
    QStringList columns;
    QVariantList values;
    if (!keyColumns(keyValues, columns, values))
        return false;
    const QStringList marks(columns.size(), QStringLiteral("?"));
    bool found = false;
    // The comparison takes the equal record or the next greater one: for 5 among 3, 4, 7 that is
    // 7. For 9 there is none, and last() goes to 7.
    if (!moveToFirstWhere(
            QStringLiteral("(%1) >= (%2)")
                .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values, nullptr, found))
        return false;
    return found || last();
}

bool DbTable::locate(const QString& fieldName, const QString& value, int options, bool fromNext) {
    if (!ready() || !checkBrowseMode())
        return false;
    // The field name may come from the user interface: only our own fields go into SQL.
    const int f = fieldIndex(fieldName);
    if (f < 0)
        return fail(QStringLiteral("Table %1 has no field %2.").arg(tableName_, fieldName));
    const DbFieldDef& field = fields()[f];
    const QString column = quoteIdent(field.name);
    const bool remote = database_->link()->isRemote();
    const bool ci = options & LocateCaseInsensitive;
    QString cond;
    QVariant bound = value;
    if (field.type != DbFieldType::Text) {
        cond = column + QStringLiteral(" = ?");
        bound = database_->link()->toDb(QDateTime::fromString(value, Qt::ISODate), field.type);
    } else {
        const QString lhs = ci ? QStringLiteral("lower(%1)").arg(column) : column;
        const QString rhs = ci ? QStringLiteral("lower(?)") : QStringLiteral("?");
        if (ci && !remote && (options & (LocateAnywhere | LocatePartialKey))) {
            // SQLite's LIKE ignores ASCII case as its lower() does, and a scan with it
            // runs about twice as fast; the value's own pattern characters are escaped.
            cond = column + QStringLiteral(" LIKE ? ESCAPE '\\'");
            // For the value ab this gives ab% with LocatePartialKey and %ab% with LocateAnywhere,
            // which wins when both are set.
            bound = ((options & LocateAnywhere) ? QStringLiteral("%") : QString()) +
                    likeLiteral(value) + QStringLiteral("%");
        } else if (options & LocateAnywhere)
            cond = remote ? QStringLiteral("strpos(%1, %2) > 0").arg(lhs, rhs)
                          : QStringLiteral("instr(%1, %2) > 0").arg(lhs, rhs);
        else if (options & LocatePartialKey)
            // Both engines count characters (code points), not UTF-16 units.
            cond = QStringLiteral("substr(%1, 1, %2) = %3")
                       .arg(lhs)
                       .arg(value.toUcs4().size())
                       .arg(rhs);
        else
            cond = lhs + QStringLiteral(" = ") + rhs;
    }
    const DbRow* row = current();
    const DbRow here = row ? *row : DbRow();
    // fromNext searches strictly after the current row and does not wrap round; without a current
    // row the search starts at the first one.
    const DbRow* from = fromNext && row ? &here : nullptr;
    bool found = false;
    lastError_.clear(); // not finding is no error
    bool indexed = false;
    if (field.type == DbFieldType::Text && !textIndexServes(field.name, value, indexed))
        return false;
    if (!indexed)
        return moveToFirstWhere(cond, {bound}, from, found) && found;
    // A value that many rows hold is found among the next few at once; a rarer one is
    // looked up in the trigram index, and of the rows it names (a few, since the value
    // was not among the next ones) the first in index order is taken.
    if (locateWindow_ > 0) {
        // The window is a subquery of the next locateWindow_ rows, and the condition is tested on
        // those alone. A hit there is also the first hit overall, because the window holds the
        // rows that come next in index order, so the text index need not be asked.
        RowSource window;
        window.sql = QLatin1Char('(') +
                     selectWhere({}, QString(), {}, Dir::Forward, from, false, locateWindow_,
                                 window.values) +
                     QStringLiteral(") AS qx_window");
        if (!moveToFirstWhere(cond, {bound}, from, found, window))
            return false;
        if (found)
            return true;
    }
    if (!DbTextIndex::catchUp(*database_->link(), *def_, lastError_))
        return false;
    RowSource hits;
    // The condition, the master range and `from` are applied again to the rows the text index
    // names, so the index narrows the search and does not decide the result.
    return DbTextIndex::rowSource(*database_->link(), *def_, field.name, value, hits.sql,
                                  hits.values, lastError_) &&
           moveToFirstWhere(cond, {bound}, from, found, hits) && found;
}

// The result tells whether the check worked, `serves` whether the index may be used; true with
// `serves` false sends locate() to a plain search. The list of indexed fields is asked of the
// database once and kept until the table is opened again.
bool DbTable::textIndexServes(const QString& fieldName, const QString& value, bool& serves) {
    serves = false;
    DbConnection* link = database_->link();
    if (!def_->textIndexed.contains(fieldName) || !DbTextIndex::serves(value, link->isRemote()))
        return true;
    if (!textIndexKnown_) {
        if (!DbTextIndex::indexedFields(*link, *def_, textIndexed_, lastError_))
            return false;
        textIndexKnown_ = true;
    }
    serves = textIndexed_.contains(fieldName);
    return true;
}

// ---------------------------------------------------------------- bookmarks

DbBookmark DbTable::bookmark() const {
    // 0 stands for no record, and gotoBookmark() and bookmarkValid() refuse it. A row id stays
    // good under another index, but not once the record is deleted.
    const DbRow* row = current();
    return row ? row->rowId : 0;
}

bool DbTable::gotoBookmark(DbBookmark mark) {
    if (!ready() || !checkBrowseMode())
        return false;
    DbRow row;
    bool found = false;
    if (!readRow(mark, row, found))
        return false;
    if (!found || mark == 0)
        return fail(QStringLiteral("The bookmarked record no longer exists."));
    positionAt(row);
    notifyData();
    return true;
}

bool DbTable::bookmarkValid(DbBookmark mark) {
    if (mark == 0 || !ready())
        return false;
    DbRow row;
    bool found = false;
    return readRow(mark, row, found) && found;
}

// ---------------------------------------------------------------- editing

bool DbTable::writable() {
    if (!ready())
        return false;
    if (database_->isReadOnly())
        return fail(DbConnection::readOnlyText());
    return true;
}

bool DbTable::edit() {
    if (!writable())
        return false;
    if (state_ == State::Edit || state_ == State::Insert)
        return true;
    const DbRow* row = current();
    if (!row)
        return fail(QStringLiteral("Table %1 has no record to edit.").arg(tableName_));
    // The copy carries the row's version, which writeRow() later demands of the stored row. No
    // lock is taken, so another client's change shows at post() at the latest.
    buffer_ = *row;
    modified_ = false;
    setState(State::Edit);
    return true;
}

bool DbTable::insert() {
    if (!writable() || !checkBrowseMode())
        return false;
    buffer_ = DbRow();
    for (const DbFieldDef& field : fields())
        buffer_.values.append(field.type == DbFieldType::Text ? QVariant(QString()) : QVariant());
    // A new detail row starts with its master's key.
    if (masterSource_ && !masterFields_.isEmpty() && !masterEmpty_) {
        const QStringList masters = masterFields_.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (int i = 0; i < masters.size(); ++i) {
            const QString detail =
                index_ && i < index_->fields.size() ? index_->fields[i] : masters[i].trimmed();
            const int f = fieldIndex(detail);
            // Text is cut to the detail field's width, as setFieldValue() would do. modified_
            // stays false, so a new row with nothing but the master's key is dropped by
            // checkBrowseMode() and not posted.
            if (f >= 0)
                buffer_.values[f] =
                    fields()[f].type == DbFieldType::Text
                        ? QVariant(masterKey_.value(i).toString().left(fields()[f].size))
                        : masterKey_.value(i);
        }
    }
    modified_ = false;
    setState(State::Insert);
    notifyData();
    return true;
}

bool DbTable::append() {
    return insert();
}

bool DbTable::checkBrowseMode() {
    if (state_ != State::Edit && state_ != State::Insert)
        return true;
    // Controls hand over their pending input first, as that may be what sets modified_; testing
    // the flag earlier would drop a typed value.
    if (!updateRecord())
        return false;
    if (modified_)
        return post();
    cancel();
    return true;
}

bool DbTable::updateRecord() {
    if ((state_ != State::Edit && state_ != State::Insert) || disableCount_ > 0)
        return true;
    // The signal asks controls to write their input into the buffer; one that cannot calls
    // refuseUpdate() while it runs. The reason is then moved out of refusal_ into lastError_, so
    // it does not stick to the next call.
    refusal_.clear();
    for (DbDataSource* source : std::as_const(sources_))
        emit source->updateData();
    if (refusal_.isEmpty())
        return true;
    return fail(std::exchange(refusal_, QString()));
}

void DbTable::refuseUpdate(const QString& reason) {
    if (refusal_.isEmpty())
        refusal_ = reason;
}

void DbTable::cancel() {
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    buffer_ = DbRow();
    modified_ = false;
    setState(State::Browse);
    notifyData();
}

QString DbTable::explain(const QString& error) const {
    DbConnection* link = database_->link();
    if (link && DbConnection::isKeyViolation(link->lastNativeCode(), error)) {
        for (const DbIndexDef& index : def_->indexes)
            if (index.unique)
                return QStringLiteral("Duplicate key: another record of table %1 already has "
                                      "this %2 (index %3).")
                    .arg(tableName_, index.fields.join(QStringLiteral(", ")), index.name);
        return QStringLiteral("Duplicate key in table %1.").arg(tableName_);
    }
    return error;
}

// Writes the buffer: INSERT, or UPDATE guarded by the row version read.
bool DbTable::writeRow(DbRow& saved) {
    DbConnection* link = database_->link();
    QStringList columns, marks;
    QVariantList values;
    for (int i = 0; i < fields().size(); ++i) {
        columns.append(quoteIdent(fields()[i].name));
        values.append(link->toDb(buffer_.values.value(i), fields()[i].type));
    }
    const QString rowId = quoteIdent(QLatin1String(kRowIdColumn));
    const QString version = quoteIdent(QLatin1String(kRowVersionColumn));
    QString sql;
    if (state_ == State::Insert) {
        for (int i = 0; i < columns.size(); ++i)
            marks.append(QStringLiteral("?"));
        // RETURNING hands back the row as stored, with its new row id and version, which saves a
        // second read.
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                  .arg(quoteIdent(tableName_), columns.join(QStringLiteral(", ")),
                       marks.join(QStringLiteral(", ")), selectList());
    } else {
        for (const QString& column : std::as_const(columns))
            marks.append(column + QStringLiteral(" = ?"));
        // The version in WHERE is the guard: a record read at version 4 is written as 5 if the
        // stored row is still at 4. Once another client has made it 5, no row matches and nothing
        // is written. All fields are written, not just the changed ones.
        sql = QStringLiteral("UPDATE %1 SET %2, %3 = %3 + 1 WHERE %4 = ? AND %3 = ? RETURNING %5")
                  .arg(quoteIdent(tableName_), marks.join(QStringLiteral(", ")), version, rowId,
                       selectList());
        values << buffer_.rowId << buffer_.version;
    }
    QVector<QVariantList> rows;
    if (!link->exec(sql, values, lastError_, &rows)) {
        lastError_ = explain(lastError_);
        return false;
    }
    if (rows.isEmpty()) {
        // No row came back, so the guard did not match; a look by row id tells a changed record
        // from a deleted one.
        DbRow now;
        bool found = false;
        if (!readRow(buffer_.rowId, now, found))
            return false;
        conflict_ = found ? Conflict::Changed : Conflict::Deleted;
        return fail(found ? QStringLiteral("The record was changed by another user since it was "
                                           "read; refresh it and edit it again.")
                          : QStringLiteral("The record was deleted by another user."));
    }
    saved = rowFrom(rows.first());
    return true;
}

// Inside a transaction each write runs under a savepoint, so that one failed
// write leaves the rest of the transaction usable.
bool DbTable::guardedWrite(const std::function<bool()>& write) {
    DbConnection* link = database_->link();
    const bool guarded = database_->inTransaction();
    if (guarded && !link->exec(QStringLiteral("SAVEPOINT ") + kSavepoint, lastError_))
        return false;
    const bool ok = write();
    if (guarded && !link->isLost()) {
        // The clean-up has its own error text so that lastError_ keeps the reason the write
        // failed. ROLLBACK TO leaves the savepoint standing, hence the RELEASE after a failure
        // too.
        QString error;
        if (!ok)
            link->exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint, error);
        if (!link->exec(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint, error) && ok)
            return fail(error);
    }
    return ok;
}

bool DbTable::post() {
    conflict_ = Conflict::None;
    if (!ready())
        return false;
    if (state_ != State::Edit && state_ != State::Insert)
        return true;
    if (!updateRecord())
        return false;
    // Sent while the record is still in edit or insert state, so a handler can fill in fields that
    // go into this write.
    emit beforePost(this);
    const bool inserting = state_ == State::Insert;
    DbRow saved;
    // On failure state and buffer stay, so the user can correct the record and post again, or
    // cancel.
    if (!guardedWrite([&] { return writeRow(saved); }))
        return false;
    if (inserting && count_ >= 0)
        ++count_;
    buffer_ = DbRow();
    modified_ = false;
    // The cache restarts from the stored row, as a changed key may have moved the record away from
    // its cached neighbours.
    positionAt(saved);
    setState(State::Browse);
    notifyData();
    return true;
}

bool DbTable::deleteRecord() {
    if (!writable())
        return false;
    // A new record is not stored yet, so deleting it just ends the insert.
    if (state_ == State::Insert) {
        cancel();
        return true;
    }
    cancel();
    const DbRow* row = current();
    if (!row)
        return fail(QStringLiteral("Table %1 has no record to delete.").arg(tableName_));
    const DbRow gone = *row;
    DbConnection* link = database_->link();
    const QString rowId = quoteIdent(QLatin1String(kRowIdColumn));
    const QString sql =
        QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ? RETURNING %2")
            .arg(quoteIdent(tableName_), rowId, quoteIdent(QLatin1String(kRowVersionColumn)));
    const auto remove = [&] {
        QVector<QVariantList> rows;
        if (!link->exec(sql, {gone.rowId, gone.version}, lastError_, &rows))
            return false;
        if (!rows.isEmpty())
            return true;
        DbRow now;
        bool found = false;
        return readRow(gone.rowId, now, found) &&
               fail(found ? QStringLiteral("The record was changed by another user since it was "
                                           "read; refresh it before deleting it.")
                          : QStringLiteral("The record was already deleted by another user."));
    };
    if (!guardedWrite(remove))
        return false;
    if (count_ > 0)
        --count_;
    // The next row becomes current; at the end, the one before it.
    cache_.remove(pos_);
    // The deleted row was the last one cached, so the rows after it are read; its key still marks
    // the place though the row is gone.
    if (pos_ >= cache_.size()) {
        QVector<DbRow> rows2;
        if (!fetch(Dir::Forward, &gone, false, kPage, rows2))
            return false;
        cache_ += rows2;
    }
    // pos_ itself has not moved and now names the row after the deleted one. With 7, 8, 9 cached,
    // 9 deleted and nothing behind it, pos_ goes from 2 to 1 and 8 becomes current with eof set.
    if (pos_ < cache_.size()) {
        eof_ = false;
    } else if (pos_ > 0) {
        --pos_;
        eof_ = true;
    } else {
        // Nothing is cached and nothing follows, so the page before the deleted row is loaded and
        // its last row taken.
        QVector<DbRow> rows2;
        if (!fetch(Dir::Backward, &gone, false, kPage, rows2))
            return false;
        cache_ = rows2;
        pos_ = int(cache_.size()) - 1;
        eof_ = true;
        if (cache_.isEmpty())
            setEmpty();
    }
    notifyData();
    return true;
}

// ---------------------------------------------------------------- notifications

void DbTable::disableControls() {
    // Calls nest: each needs its enableControls(), and the last of those sends one stateChange and
    // one dataChange for whatever was held back. updateRecord() asks the controls nothing
    // meanwhile.
    ++disableCount_;
}

void DbTable::enableControls() {
    if (disableCount_ == 0)
        return;
    if (--disableCount_ == 0 && changedWhileDisabled_) {
        changedWhileDisabled_ = false;
        for (DbDataSource* source : std::as_const(sources_)) {
            emit source->stateChange();
            emit source->dataChange(QString());
        }
    }
}

void DbTable::setState(State state) {
    state_ = state;
    if (state != State::Edit)
        underneath_ = Conflict::None;
    if (disableCount_ > 0) {
        changedWhileDisabled_ = true;
        return;
    }
    for (DbDataSource* source : std::as_const(sources_))
        emit source->stateChange();
}

void DbTable::notifyData(const QString& field) {
    if (disableCount_ > 0) {
        changedWhileDisabled_ = true;
        return;
    }
    for (DbDataSource* source : std::as_const(sources_))
        emit source->dataChange(field);
}

void DbTable::notifyRows() {
    // One flag stands for all held-back notices, so a row change made while disabled is later sent
    // as a full dataChange.
    if (disableCount_ > 0) {
        changedWhileDisabled_ = true;
        return;
    }
    for (DbDataSource* source : std::as_const(sources_))
        emit source->rowsChange();
}

void DbTable::onMasterChange(const QString& field) {
    const QStringList masters = masterFields_.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (masters.isEmpty())
        return;
    // An empty field name stands for a change of the whole record; a named field matters if it is
    // part of the link.
    if (!field.isEmpty() && !masters.contains(field, Qt::CaseInsensitive))
        return;
    DbTable* master = masterSource_ ? masterSource_->dataSet() : nullptr;
    const bool empty =
        !master || !master->isActive() || (master->state() == State::Browse && master->isEmpty());
    QVariantList key;
    if (!empty)
        for (const QString& name : masters)
            key.append(master->fieldValue(name.trimmed()));
    // Changes that leave the key as it was end here, so the detail keeps its position.
    if (empty == masterEmpty_ && key == masterKey_)
        return;
    // A pending detail record is settled while the old key is still in place. If it cannot be
    // posted it is dropped, so that the detail can follow its master; the text is copied first
    // because the notices of cancel() may lead to calls that replace lastError_.
    if (state_ != State::Inactive && !checkBrowseMode()) {
        const QString error = lastError_;
        cancel();
        emit masterMovePostFailed(error);
    }
    masterEmpty_ = empty;
    masterKey_ = key;
    count_ = -1;
    if (state_ == State::Browse)
        first();
}

void DbTable::onRolledBack() {
    if (state_ == State::Inactive)
        return;
    // cancel() has to come first: refresh() would otherwise post the pending edit after the
    // rollback. The current row is then read again, as the cached ones may carry values and
    // versions that were undone.
    cancel();
    refresh();
}
