#pragma once
#include "platform/db/cursor/DbBoundControls.h"
#include "platform/db/cursor/DbCursor.h"
#include "platform/db/cursor/DbLocator.h"
#include "platform/db/cursor/DbMasterLink.h"
#include "platform/db/cursor/DbRecordEditBuffer.h"
#include "platform/db/cursor/DbRow.h"
#include "platform/db/cursor/DbStatementBuilder.h"
#include "platform/db/schema/DbSchema.h"
#include "platform/os/ShownText.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class DbDatabase;
#include "platform/db/cursor/DbDataSource.h"

// A bookmark names one row; 0 names none.
using DbBookmark = qint64;

// A table as the program and its bound controls see it, ordered by its current
// index: its state, the current record and its moves (DbCursor reads the rows), the
// record being edited and its post (DbRecordEditBuffer, with SQL from
// DbStatementBuilder), locate, and the range a detail table follows of its master.
//
// Operations that can fail return false and leave their outcome in lastResult().
class DbTable : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum LocateOption { LocateCaseInsensitive = 1, LocatePartialKey = 2, LocateAnywhere = 4 };

    DbTable(DbDatabase* database, const QString& tableName, QObject* parent = nullptr);
    ~DbTable() override;

    DbDatabase* database() const { return database_; }
    const QString& tableName() const { return tableName_; }
    const DbResult& lastResult() const { return last_; }
    const QString& lastError() const { return last_.message(); }
    // The same worded for the window too.
    const ShownText& lastReport() const { return last_.text(); }

    // --- settings; the index may change while open (the current row is kept) ---
    const QString& indexName() const { return indexName_; }
    bool setIndexName(const QString& name);
    // The fields of the current index, separated by ';'.
    QString indexFieldNames() const;
    // Chooses the index that leads with these fields (';'-separated); false, order
    // unchanged, when no index does.
    bool setIndexFieldNames(const QString& fieldNames);
    int timeout() const { return timeout_; }
    void setTimeout(int milliseconds) { timeout_ = milliseconds; }
    DbDataSource* masterSource() const { return master_.source(); }
    void setMasterSource(DbDataSource* source);
    const QString& masterFields() const { return master_.fields(); }
    void setMasterFields(const QString& fields) { master_.setFields(fields); }
    // The fields that name a record in the library's history (DbHistory): with any,
    // every post and delete through this cursor records its change there, in the same
    // transaction as the record. None (the default) records nothing.
    const QStringList& historyKey() const { return historyKey_; }
    void setHistoryKey(const QStringList& fields) { historyKey_ = fields; }

    // --- open / close ---
    bool isActive() const { return state_ != State::Inactive; }
    bool open();
    void close();
    bool setActive(bool active);
    State state() const { return state_; }

    // --- fields ---
    // The table's fields in field order (empty until the table is known).
    const QVector<DbFieldDef>& fields() const;
    // The table's shape as its database holds it; nullptr for a table it does not know.
    const DbTableDef* definition() const { return def_; }
    int fieldIndex(const QString& name) const; // case-insensitive; -1 when absent
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    QString fieldText(const QString& name) const;
    QDateTime fieldDateTime(const QString& name) const;
    QVariant fieldValue(const QString& name) const;
    // Writing needs the Edit or Insert state; text longer than the field is cut to
    // the field's width.
    bool setFieldText(const QString& name, const QString& text);
    bool setFieldDateTime(const QString& name, const QDateTime& value) {
        return setFieldValue(name, value);
    }
    bool setFieldValue(const QString& name, const QVariant& value);
    bool isModified() const { return buffer_.isModified(); }

    // --- navigation ---
    bool first() { return moveToEnd(Dir::Forward); }
    bool last() { return moveToEnd(Dir::Backward); }
    bool next() { return moveBy(1); }
    bool prior() { return moveBy(-1); }
    bool moveBy(int distance); // true when it moved the whole distance
    bool bof() const { return cursor_.bof(); }
    bool eof() const { return cursor_.eof(); }
    bool isEmpty() const { return current() == nullptr; }
    // Rows in the table (within the master range). -1 with lastError on failure.
    qint64 recordCount();
    // The current record's place in index order, from 1 (within the master range); 0
    // without one, -1 with lastError on failure. Counted when first asked, then
    // followed as the table moves.
    qint64 recordNumber();
    // Re-reads the current row and drops what is cached; others' work shows.
    bool refresh();
    // Another client changed the table: drops the known count and re-reads the current
    // row as refresh does, but never posts nor leaves a record being edited or
    // inserted. Browsing, the record shows as stored now (its neighbour when it was
    // deleted: the next one, at the end the one before). Editing, the edit stays and
    // underneath() tells whether the record was changed or deleted meanwhile (its post
    // will be refused); the bound controls hear of the other rows through rowsChange.
    bool syncWithServer();
    // While a record is edited: whether another client changed or deleted it since it
    // was read, as far as the last syncWithServer saw. None otherwise.
    enum class Conflict { None, Changed, Deleted };
    Conflict underneath() const { return underneath_; }

    // Rows around the current one without moving: up to `before` rows before it and
    // `after` rows after it in index order; `currentAt` is the current row's place in
    // `rows` (-1 when empty). For grids.
    bool rowsAround(int before, int after, QVector<DbRow>& rows, int& currentAt);
    const DbRow* currentRow() const { return current(); }

    // --- key look-up on the current index, and locate on any field ---
    // Exact match of the leading index fields; false (cursor unchanged) when absent.
    bool findKey(const QVariantList& keyValues);
    // The first row whose key is at or after the values (the last row when none).
    bool findNearest(const QVariantList& keyValues);
    // From the start of the index order (or after the current row when `fromNext`),
    // the first row whose field matches; false (cursor unchanged) when none does,
    // with lastError empty then and set when the look-up itself failed.
    // A field with a trigram index reads the next `rows` in order first and asks the
    // index only when the value is not among them; 0 asks the index at once.
    bool locate(const QString& fieldName, const QString& value, int options, bool fromNext = false);
    void setLocateWindow(int rows) { locator_.setWindow(rows); }

    // --- bookmarks ---
    DbBookmark bookmark() const;
    bool gotoBookmark(DbBookmark mark);
    bool bookmarkValid(DbBookmark mark);

    // --- editing ---
    bool edit();
    // Edits the current record as it was when `asRead` was read of it (a copy of
    // currentRow() taken then): its post is refused, as any stale one, when the record
    // changed since, even if the table has read it again meanwhile.
    bool editAsRead(const DbRow& asRead);
    bool insert();
    bool append() { return insert(); }
    bool post();
    // Why the last post was refused when another user had changed or deleted the
    // record since it was read; None after any other outcome of a post.
    Conflict lastConflict() const { return conflict_; }
    // Drops the record being edited or inserted. When the record edited was deleted by
    // another client meanwhile (the post was refused for it, or syncWithServer saw it),
    // its neighbour becomes current: the next one, at the end the one before.
    void cancel();
    bool deleteRecord();
    // Posts a modified record, cancels an untouched one.
    bool checkBrowseMode();
    // Has the bound controls write what they still hold (an open cell editor, a date
    // being typed) into the record being edited; post and every move do it first. A
    // control whose entry cannot be taken (an incomplete cart number) calls
    // refuseUpdate: the record stays in edit and false comes back with that reason.
    bool updateRecord();
    void refuseUpdate(const QString& reason) { controls_.refuse(reason); }

    // --- bound controls ---
    void disableControls() { controls_.disable(); }
    void enableControls() { controls_.enable(); }
    bool controlsDisabled() const { return controls_.disabled(); }

signals:
    // Before a post reaches the server; handlers may still set fields.
    void beforePost(DbTable* table);
    // A detail's pending edit was posted because its master moved, and the post was
    // refused: the edit is cancelled and `error` says why. No caller sees a return
    // value here, so this is the only report of the loss.
    void masterMovePostFailed(const QString& error);

private:
    friend class DbDataSource;
    using Dir = DbStatementBuilder::Dir;

    bool fail(const ShownText& error);
    bool fail(const DbResult& failure);
    bool ready();
    // Ready, and on a database that takes writes.
    bool writable();
    const DbRow* current() const { return cursor_.current(); }
    bool moveToEnd(Dir dir);
    bool findByKey(const QVariantList& keyValues, bool nearest, bool& found);
    void onMasterChange(const QString& field);
    void onRolledBack();
    void setState(State state);
    // Leaves edit or insert without posting, the cursor where it is.
    void dropEdit();
    void notifyData(const QString& field = QString()) { controls_.dataChanged(field); }

    DbDatabase* database_;
    QString tableName_;
    const DbTableDef* def_ = nullptr;
    QString indexName_;
    const DbIndexDef* index_ = nullptr;
    int timeout_ = 0;
    QStringList historyKey_;
    DbResult last_; // also where the cursor, the locator and the writers leave theirs
    DbMasterLink master_;
    DbStatementBuilder sql_;
    DbCursor cursor_;
    DbLocator locator_;
    DbRecordEditBuffer buffer_; // the record being edited or inserted

    State state_ = State::Inactive;
    Conflict conflict_ = Conflict::None;
    Conflict underneath_ = Conflict::None;
    DbBoundControls controls_;
};
