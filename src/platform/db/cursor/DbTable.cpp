/*
 * Drives a cursor over one database table through four states: closed, browsing, editing and
 * inserting. Moves, look-ups and refreshes first pass ready() and then checkBrowseMode(), which
 * posts or drops a pending record, so the cursor never leaves a row with unsaved entries behind.
 * While a record is edited or inserted its values come from the edit buffer; otherwise they come
 * from the cursor's current row. A write goes from the buffer through a row writer, and the stored
 * row it returns becomes the current one. The helpers share one result, so a failure deep in a
 * read or write is what the caller finds after getting false.
 */
#include "platform/db/cursor/DbTable.h"

#include "platform/db/cursor/DbDataSource.h"
#include "platform/db/cursor/DbRowWriter.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"
#include "platform/db/schema/DbSchemaInstaller.h"

#include <QDateTime>

namespace {
// Lets fields() return a reference even when the database does not know the table.
const QVector<DbFieldDef> kNoFields;
} // namespace

// The definition may be null here; that is reported by open(), not by the constructor. The helpers
// are handed references to last_, master_, sql_ and cursor_, so those members have to stay
// declared before the ones that use them.
DbTable::DbTable(DbDatabase* database, const QString& tableName, QObject* parent)
    : QObject(parent), database_(database), tableName_(tableName), def_(database->table(tableName)),
      sql_(database, tableName, def_, master_), cursor_(database, sql_, last_),
      locator_(database, def_, sql_, cursor_, last_), buffer_(def_) {
    connect(database_, &DbDatabase::closing, this, &DbTable::close);
    connect(database_, &DbDatabase::rolledBack, this, &DbTable::onRolledBack);
    connect(database_, &DbDatabase::linkChanged, this, [this] {
        if (isActive())
            controls_.linkChanged();
    });
}

// Data sources hold a plain pointer back to their table, so it is cleared in each of them before
// the table goes away.
DbTable::~DbTable() {
    for (DbDataSource* source : controls_.sources())
        source->dataSet_ = nullptr;
}

bool DbTable::fail(const ShownText& error) {
    return fail(DbResult::other(error));
}

// Always returns false, so that a caller can record the reason and leave in one statement.
bool DbTable::fail(const DbResult& failure) {
    last_ = failure;
    return false;
}

// A lost link is told apart from a missing one, because each has its own report. Success leaves
// the last result as it was.
bool DbTable::ready() {
    if (state_ == State::Inactive)
        return fail(ShownText::worded(
            "DbTable", QT_TRANSLATE_NOOP("DbTable", "Table %1 is not open."), tableName_));
    DbConnection* link = database_->link();
    if (link && link->isLost())
        return fail(DbResult::lostLink());
    if (!link)
        return fail(ShownText::worded("DbTable",
                                      QT_TRANSLATE_NOOP("DbTable", "Database %1 is not open."),
                                      database_->aliasName()));
    return true;
}

// ---------------------------------------------------------------- settings

bool DbTable::setIndexName(const QString& name) {
    const DbIndexDef* index = def_ ? def_->index(name) : nullptr;
    if (!index && !name.isEmpty())
        return fail(ShownText::worded("DbTable",
                                      QT_TRANSLATE_NOOP("DbTable", "Table %1 has no index %2."),
                                      tableName_, name));
    // Takes the spelling of the definition rather than the caller's. An empty name is accepted
    // without a matching index and then leaves the table with none.
    indexName_ = index ? index->name : QString();
    index_ = index;
    sql_.setIndex(index);
    if (const DbRow* row = current()) {
        // The row is copied because current() points into the cursor, which is about to be
        // repositioned under the new order.
        const DbRow keep = *row;
        cursor_.positionAt(keep);
        notifyData();
    }
    return true;
}

QString DbTable::indexFieldNames() const {
    return index_ ? index_->fields.join(QLatin1Char(';')) : QString();
}

bool DbTable::setIndexFieldNames(const QString& fieldNames) {
    // Empty parts are skipped, so "A;;B" asks for an index leading with A and then B.
    const QStringList names = fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const DbIndexDef* index = def_ ? def_->indexLeadingWith(names) : nullptr;
    if (!index)
        return fail(ShownText::worded("DbTable",
                                      QT_TRANSLATE_NOOP("DbTable", "Table %1 has no index on %2."),
                                      tableName_, fieldNames));
    return setIndexName(index->name);
}

void DbTable::setMasterSource(DbDataSource* source) {
    // The old source must be disconnected before setSource replaces it, or its moves would go on
    // changing this table's range.
    if (master_.source())
        disconnect(master_.source(), nullptr, this, nullptr);
    master_.setSource(source);
    if (source)
        connect(source, &DbDataSource::dataChange, this, &DbTable::onMasterChange);
}

const QVector<DbFieldDef>& DbTable::fields() const {
    return def_ ? def_->fields : kNoFields;
}

int DbTable::fieldIndex(const QString& name) const {
    return def_ ? def_->fieldIndex(name) : -1;
}

// ---------------------------------------------------------------- open / close

bool DbTable::open() {
    last_ = DbResult();
    if (state_ != State::Inactive)
        return true;
    DbConnection* link = database_->link();
    if (!link)
        return fail(ShownText::worded("DbTable",
                                      QT_TRANSLATE_NOOP("DbTable", "Database %1 is not open."),
                                      database_->aliasName()));
    if (!def_)
        return fail(ShownText::worded(
            "DbTable", QT_TRANSLATE_NOOP("DbTable", "Table %1 is not known to this program."),
            tableName_));
    bool found = false;
    if (const DbResult read = DbSchemaInstaller::tableExists(*link, tableName_, found); !read)
        return fail(read);
    if (!found)
        return fail(ShownText::worded(
            "DbTable", QT_TRANSLATE_NOOP("DbTable", "Table %1 does not exist in database %2."),
            tableName_, database_->aliasName()));
    // The name is looked up again at each opening, and the assignment inside the condition is what
    // fills index_ for the line below.
    if (!indexName_.isEmpty() && !(index_ = def_->index(indexName_)))
        return fail(ShownText::worded("DbTable",
                                      QT_TRANSLATE_NOOP("DbTable", "Table %1 has no index %2."),
                                      tableName_, indexName_));
    sql_.setIndex(index_);
    // How long a write waits for another client's lock (the embedded busy wait is
    // set on the link itself).
    if (const QString wait = link->engine().lockTimeoutSql(timeout_);
        timeout_ > 0 && !wait.isEmpty() && !link->exec(wait).passes(last_))
        return false;
    // Clears the range of an earlier opening, which would otherwise still limit the rows if no
    // master is set now.
    master_.setKey({});
    locator_.forgetIndexes();
    if (master_.isSet())
        onMasterChange(QString()); // not yet active: only takes the key
    // The state is set directly, not through setState, so the bound controls hear nothing until
    // the first rows are loaded. A failed load goes back to Inactive without their having seen the
    // table open.
    state_ = State::Browse;
    cursor_.forgetCount();
    if (!cursor_.loadEnd(Dir::Forward)) {
        state_ = State::Inactive;
        return false;
    }
    controls_.opened();
    notifyData();
    return true;
}

void DbTable::close() {
    // An edit in progress is discarded, not posted. Cursor and buffer are emptied before the state
    // change is announced, so controls that react to it find no old row.
    if (state_ == State::Inactive)
        return;
    cursor_.reset();
    buffer_.clear();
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
    // An edited or inserted record is read from the buffer, so callers see unsaved values. Without
    // any row a text field gives an empty string and other types an invalid value.
    const DbRow* row =
        state_ == State::Edit || state_ == State::Insert ? &buffer_.row() : current();
    if (!row)
        return fields()[i].type == DbFieldType::Text ? QVariant(QString()) : QVariant();
    return row->values.value(i);
}

QString DbTable::fieldText(const QString& name) const {
    const int i = fieldIndex(name);
    return DbRecordEditBuffer::textOf(i >= 0 ? fields()[i].type : DbFieldType::Text,
                                      fieldValue(name));
}

QDateTime DbTable::fieldDateTime(const QString& name) const {
    const QVariant v = fieldValue(name);
    // A date without a time becomes the start of that day in local time.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

bool DbTable::setFieldValue(const QString& name, const QVariant& value) {
    const int i = fieldIndex(name);
    if (i < 0)
        return fail(ShownText::worded("DbTable",
                                      QT_TRANSLATE_NOOP("DbTable", "Table %1 has no field %2."),
                                      tableName_, name));
    if (state_ != State::Edit && state_ != State::Insert)
        return fail(ShownText::worded(
            "DbTable", QT_TRANSLATE_NOOP("DbTable", "Table %1 is not in edit or insert mode."),
            tableName_));
    // The index and state checks come first because the buffer is written by position. Only the
    // changed field is announced, under the name its definition gives it.
    buffer_.setValue(i, value);
    notifyData(fields()[i].name);
    return true;
}

bool DbTable::setFieldText(const QString& name, const QString& text) {
    const int i = fieldIndex(name);
    // Every type other than Text is parsed as a date. An unknown field name skips this and is
    // reported by setFieldValue, which also checks the state for both paths.
    if (i >= 0 && fields()[i].type != DbFieldType::Text) {
        QDateTime dt;
        if (!DbRecordEditBuffer::parseDate(text, dt))
            return fail(ShownText::worded(
                "DbTable", QT_TRANSLATE_NOOP("DbTable", "\"%1\" is not a valid date for field %2."),
                text.trimmed(), name));
        return setFieldValue(name, dt);
    }
    return setFieldValue(name, text);
}

// ---------------------------------------------------------------- navigation

// First (forward) or last (backward) row of the index order, with a page of rows
// beside it in the cache.
bool DbTable::moveToEnd(Dir dir) {
    if (!ready() || !checkBrowseMode() || !cursor_.loadEnd(dir))
        return false;
    notifyData();
    return true;
}

bool DbTable::moveBy(int distance) {
    if (!ready() || !checkBrowseMode())
        return false;
    // The bookmark tells whether the row really changed. If 5 rows are asked for and the cursor
    // moves 3, the result is false since 3 is not 5, yet the controls are still told of the new
    // row.
    const DbBookmark before = bookmark();
    int moved = 0;
    const bool ok = cursor_.moveBy(distance, moved);
    if (bookmark() != before)
        notifyData();
    return ok && moved == std::abs(distance);
}

qint64 DbTable::recordCount() {
    return ready() ? cursor_.count() : -1;
}

qint64 DbTable::recordNumber() {
    return ready() ? cursor_.number() : -1;
}

bool DbTable::refresh() {
    // Cleared before checkBrowseMode, whose post may set it again.
    conflict_ = Conflict::None;
    if (!ready() || !checkBrowseMode())
        return false;
    cursor_.forgetCount();
    const DbRow* row = current();
    if (!row)
        return first();
    if (!cursor_.reread(*row))
        return false;
    notifyData();
    return true;
}

bool DbTable::syncWithServer() {
    if (!ready())
        return false;
    cursor_.forgetCount();
    // A new record has no stored row to compare with, so only the count and the surrounding rows
    // are refreshed.
    if (state_ == State::Insert) {
        controls_.rowsChanged();
        return true;
    }
    if (state_ == State::Edit) {
        const DbRow& editing = buffer_.row();
        DbRow now;
        bool found = false;
        if (!cursor_.readRow(editing.rowId, now, found))
            return false;
        // The buffer keeps the version it was started with: if that was 7 and the stored row now
        // has 8, the result is Changed. The buffer is not updated, so the version guard on the
        // write still compares against 7.
        underneath_ = !found                           ? Conflict::Deleted
                      : now.version != editing.version ? Conflict::Changed
                                                       : Conflict::None;
        // Rows are read around the record where it stands now; a deleted one keeps
        // its old place.
        if (found)
            cursor_.positionAt(now);
        controls_.rowsChanged();
        return true;
    }
    const DbRow* row = current();
    if (row ? !cursor_.reread(*row) : !cursor_.loadEnd(Dir::Forward))
        return false;
    notifyData();
    return true;
}

bool DbTable::rowsAround(int before, int after, QVector<DbRow>& rows, int& currentAt) {
    // Both outputs are reset first, so a table that is not ready yields no rows and position -1.
    rows.clear();
    currentAt = -1;
    return ready() && cursor_.rowsAround(before, after, rows, currentAt);
}

// ---------------------------------------------------------------- look-up

// The first row whose leading index fields equal the key, or (`nearest`) are at or
// after it; false with lastError when the table is not ready or the key does not fit
// the index.
bool DbTable::findByKey(const QVariantList& keyValues, bool nearest, bool& found) {
    if (!ready() || !checkBrowseMode())
        return false;
    DbStatementBuilder::Condition key;
    if (!sql_.keyCondition(keyValues, nearest, key))
        return fail(ShownText::worded(
            "DbTable", QT_TRANSLATE_NOOP("DbTable", "Table %1 has no index for this key."),
            tableName_));
    // A key that matches nothing still returns true with `found` false, which keeps absence apart
    // from a failed read. The controls are told only when the cursor moved.
    if (!cursor_.moveToFirst(key, nullptr, found))
        return false;
    if (found)
        notifyData();
    return true;
}

bool DbTable::findKey(const QVariantList& keyValues) {
    bool found = false;
    return findByKey(keyValues, false, found) && found;
}

bool DbTable::findNearest(const QVariantList& keyValues) {
    bool found = false;
    // With keys 10, 20 and 30, looking for 15 stops at 20; looking for 40 finds nothing at or
    // after it and falls back to the last row, 30. A failed look-up does not fall back.
    return findByKey(keyValues, true, found) && (found || last());
}

bool DbTable::locate(const QString& fieldName, const QString& value, int options, bool fromNext) {
    if (!ready() || !checkBrowseMode())
        return false;
    // The field name may come from the user interface: only our own fields go into SQL.
    const int f = fieldIndex(fieldName);
    if (f < 0)
        return fail(ShownText::worded("DbTable",
                                      QT_TRANSLATE_NOOP("DbTable", "Table %1 has no field %2."),
                                      tableName_, fieldName));
    const DbRow* row = current();
    // Copied so that the starting point does not depend on the cursor while the locator searches.
    // With no current row the search starts at the beginning even if `fromNext` is set.
    const DbRow here = row ? *row : DbRow();
    bool found = false;
    last_ = DbResult(); // not finding is no error
    if (!locator_.find(fields()[f], value, options, fromNext && row ? &here : nullptr, found) ||
        !found)
        return false;
    notifyData();
    return true;
}

// ---------------------------------------------------------------- bookmarks

DbBookmark DbTable::bookmark() const {
    const DbRow* row = current();
    return row ? row->rowId : 0;
}

bool DbTable::gotoBookmark(DbBookmark mark) {
    if (!ready() || !checkBrowseMode())
        return false;
    DbRow row;
    bool found = false;
    if (!cursor_.readRow(mark, row, found))
        return false;
    // Mark 0 names no row, so it is refused in the same way as a row that is gone.
    if (!found || mark == 0)
        return fail(ShownText::worded(
            "DbTable", QT_TRANSLATE_NOOP("DbTable", "The bookmarked record no longer exists.")));
    cursor_.positionAt(row);
    notifyData();
    return true;
}

bool DbTable::bookmarkValid(DbBookmark mark) {
    // Unlike gotoBookmark this leaves a pending edit and the cursor alone. A failed read also
    // gives false, with its reason in the last result.
    if (mark == 0 || !ready())
        return false;
    DbRow row;
    bool found = false;
    return cursor_.readRow(mark, row, found) && found;
}

// ---------------------------------------------------------------- editing

bool DbTable::writable() {
    if (!ready())
        return false;
    const ShownText readOnly = database_->readOnlyReport();
    if (!readOnly.isEmpty())
        return fail(DbResult::failure(DbResult::Kind::ReadOnly, readOnly));
    return true;
}

bool DbTable::edit() {
    if (!writable())
        return false;
    // Returning early keeps what was already entered; starting the buffer again would overwrite it
    // with the stored row.
    if (state_ == State::Edit || state_ == State::Insert)
        return true;
    const DbRow* row = current();
    if (!row)
        return fail(ShownText::worded(
            "DbTable", QT_TRANSLATE_NOOP("DbTable", "Table %1 has no record to edit."),
            tableName_));
    buffer_.startFrom(*row);
    setState(State::Edit);
    return true;
}

bool DbTable::editAsRead(const DbRow& asRead) {
    if (!writable() || !checkBrowseMode())
        return false;
    const DbRow* row = current();
    // Checked after checkBrowseMode, since posting a pending record may change which row is
    // current. The buffer then carries the version of `asRead`, and the later write is guarded by
    // that one.
    if (!row || row->rowId != asRead.rowId)
        return fail(ShownText::worded(
            "DbTable",
            QT_TRANSLATE_NOOP("DbTable", "The record is no longer the current one of table %1."),
            tableName_));
    buffer_.startFrom(asRead);
    setState(State::Edit);
    notifyData();
    return true;
}

bool DbTable::insert() {
    if (!writable() || !checkBrowseMode())
        return false;
    // The cursor stays on its row during an insert, so dropping the new record shows that row
    // again.
    buffer_.startEmpty();
    // A new detail row starts with its master's key.
    master_.presetKey(index_, buffer_);
    setState(State::Insert);
    notifyData();
    return true;
}

bool DbTable::checkBrowseMode() {
    if (state_ != State::Edit && state_ != State::Insert)
        return true;
    // The controls must hand over their entries before isModified is asked. Otherwise text still
    // sitting in an open editor would count as no change and be dropped.
    if (!updateRecord())
        return false;
    if (buffer_.isModified())
        return post();
    dropEdit();
    return true;
}

bool DbTable::updateRecord() {
    if (state_ != State::Edit && state_ != State::Insert)
        return true;
    QString refusal;
    return controls_.collect(refusal) || fail(refusal);
}

void DbTable::cancel() {
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    // Worked out before dropEdit, because its change of state resets underneath_.
    const bool deletedUnderneath = state_ == State::Edit && (underneath_ == Conflict::Deleted ||
                                                             conflict_ == Conflict::Deleted);
    dropEdit();
    // The record another client deleted is left for its neighbour, as browsing past it
    // does; it could not be edited again.
    if (!deletedUnderneath || !current() || !ready())
        return;
    // The deleted row may still be in the known count, so the count is dropped before the cursor
    // re-reads.
    cursor_.forgetCount();
    if (cursor_.reread(*current()))
        notifyData();
}

void DbTable::dropEdit() {
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    buffer_.clear();
    setState(State::Browse);
    notifyData();
}

bool DbTable::post() {
    conflict_ = Conflict::None;
    if (!ready())
        return false;
    if (state_ != State::Edit && state_ != State::Insert)
        return true;
    if (!updateRecord())
        return false;
    // The state is still Edit or Insert here, so handlers can set fields, and the buffer is read
    // only after they have run.
    emit beforePost(this);
    const bool inserting = state_ == State::Insert;
    DbRow saved;
    // A refused or failed write leaves state and buffer untouched, so the user can correct the
    // record and post again or cancel.
    if (!DbRowWriter(database_, *def_, sql_, cursor_, last_, historyKey_)
             .write(buffer_.row(), buffer_.original(), inserting, saved, conflict_))
        return false;
    if (inserting)
        cursor_.rowAdded();
    buffer_.clear();
    // The cursor takes the stored row before the state returns to Browse. From then on fields are
    // read from the cursor, and controls would otherwise show the values from before the edit.
    cursor_.positionAt(saved);
    setState(State::Browse);
    notifyData();
    return true;
}

bool DbTable::deleteRecord() {
    if (!writable())
        return false;
    // A record being inserted is not stored yet, so deleting it only discards the buffer and the
    // row under the cursor is kept.
    if (state_ == State::Insert) {
        dropEdit();
        return true;
    }
    // Pending changes to the record are thrown away, not posted, before it is deleted.
    dropEdit();
    const DbRow* row = current();
    if (!row)
        return fail(ShownText::worded(
            "DbTable", QT_TRANSLATE_NOOP("DbTable", "Table %1 has no record to delete."),
            tableName_));
    // Copied because dropCurrent takes this row out of the cursor while still needing it. The
    // cursor lets go of it only after the database delete succeeded.
    const DbRow gone = *row;
    if (!DbRowWriter(database_, *def_, sql_, cursor_, last_, historyKey_).remove(gone) ||
        !cursor_.dropCurrent(gone))
        return false;
    notifyData();
    return true;
}

// ---------------------------------------------------------------- notifications

void DbTable::setState(State state) {
    // Set before the controls are told, so they read the new state. The mark for changes by other
    // clients has meaning only while editing.
    state_ = state;
    if (state != State::Edit)
        underneath_ = Conflict::None;
    controls_.stateChanged();
}

void DbTable::onMasterChange(const QString& field) {
    DbMasterLink::Key key;
    if (!master_.moved(field, key))
        return;
    // The pending record is posted while the old key is still in force. If a detail is inserted
    // under master 1 and the master moves to 2, the record is saved first, then the range becomes
    // 2 and its first row is read.
    if (state_ != State::Inactive && !checkBrowseMode()) {
        // The message is copied first, since controls reacting to dropEdit may run operations that
        // replace the last result.
        const QString error = last_.message();
        dropEdit();
        emit masterMovePostFailed(error);
    }
    master_.setKey(key);
    cursor_.forgetCount();
    // While the table is closed only the key is stored; open() loads the rows itself.
    if (state_ == State::Browse)
        first();
}

void DbTable::onRolledBack() {
    if (state_ == State::Inactive)
        return;
    // The edit has to go first: refresh() calls checkBrowseMode, which would post a modified
    // record right after the rollback.
    dropEdit();
    refresh();
}
