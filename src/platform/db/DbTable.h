#pragma once
#include "DbSchema.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class DbDatabase;
#include "DbDataSource.h"

// One row as the cursor holds it: the hidden row id and version, and the values
// in field order (text as QString, Date as QDate, DateTime as QDateTime, null as
// an invalid QVariant; text is never null).
struct DbRow {
    qint64 rowId = 0;
    qint64 version = 0;
    QVector<QVariant> values;
};

// A bookmark names one row; 0 names none.
using DbBookmark = qint64;

// A cursor on one table, ordered by its current index. It reads only what is shown
// or walked: rows come in small pages by key (the index fields, then the row id),
// so a table of a million rows opens, counts and reaches its last row at once.
//
// Operations that can fail return false and leave a text in lastError().
class DbTable : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum LocateOption { LocateCaseInsensitive = 1, LocatePartialKey = 2, LocateAnywhere = 4 };

    DbTable(DbDatabase* database, const QString& tableName, QObject* parent = nullptr);
    ~DbTable() override;

    DbDatabase* database() const { return database_; }
    const QString& tableName() const { return tableName_; }
    const QString& lastError() const { return lastError_; }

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
    DbDataSource* masterSource() const { return masterSource_; }
    void setMasterSource(DbDataSource* source);
    const QString& masterFields() const { return masterFields_; }
    void setMasterFields(const QString& fields) { masterFields_ = fields; }

    // --- open / close ---
    bool isActive() const { return state_ != State::Inactive; }
    bool open();
    void close();
    bool setActive(bool active);
    State state() const { return state_; }

    // --- fields ---
    // The table's fields in field order (empty until the table is known).
    const QVector<DbFieldDef>& fields() const;
    int fieldIndex(const QString& name) const; // case-insensitive; -1 when absent
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    QString fieldText(const QString& name) const;
    QDateTime fieldDateTime(const QString& name) const;
    QVariant fieldValue(const QString& name) const;
    // Writing needs the Edit or Insert state; text longer than the field is cut to
    // the field's width.
    bool setFieldText(const QString& name, const QString& text);
    bool setFieldDateTime(const QString& name, const QDateTime& value);
    bool setFieldValue(const QString& name, const QVariant& value);
    bool isModified() const { return modified_; }

    // --- navigation ---
    bool first();
    bool last();
    bool next();
    bool prior();
    bool moveBy(int distance); // true when it moved the whole distance
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    bool isEmpty() const { return current() == nullptr; }
    // Rows in the table (within the master range). -1 with lastError on failure.
    qint64 recordCount();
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
    void setLocateWindow(int rows) { locateWindow_ = rows; }

    // --- bookmarks ---
    DbBookmark bookmark() const;
    bool gotoBookmark(DbBookmark mark);
    bool bookmarkValid(DbBookmark mark);

    // --- editing ---
    bool edit();
    bool insert();
    bool append();
    bool post();
    // Why the last post was refused when another user had changed or deleted the
    // record since it was read; None after any other outcome of a post.
    Conflict lastConflict() const { return conflict_; }
    void cancel();
    bool deleteRecord();
    // Posts a modified record, cancels an untouched one.
    bool checkBrowseMode();
    // Has the bound controls write what they still hold (an open cell editor, a date
    // being typed) into the record being edited; post and every move do it first. A
    // control whose entry cannot be taken (an incomplete cart number) calls
    // refuseUpdate: the record stays in edit and false comes back with that reason.
    bool updateRecord();
    void refuseUpdate(const QString& reason);

    // --- bound controls ---
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }

signals:
    // Before a post reaches the server; handlers may still set fields.
    void beforePost(DbTable* table);
    // A detail's pending edit was posted because its master moved, and the post was
    // refused: the edit is cancelled and `error` says why. No caller sees a return
    // value here, so this is the only report of the loss.
    void masterMovePostFailed(const QString& error);

private:
    friend class DbDataSource;
    enum class Dir { Forward, Backward };

    bool fail(const QString& error);
    bool ready();
    // Ready, and on a database that takes writes.
    bool writable();
    const DbRow* current() const;
    const DbTableDef* def() const { return def_; }
    QStringList keyFields() const;
    QVariantList keyOf(const DbRow& row) const;
    QString selectList() const;
    bool masterFilter(QString& where, QVariantList& values) const;
    // Where a SELECT reads its rows: the table itself when `sql` is empty, else a derived
    // table whose bound values come first.
    struct RowSource {
        QString sql;
        QVariantList values;
    };
    bool fetch(Dir dir, const DbRow* from, bool inclusive, int limit, QVector<DbRow>& out);
    QString selectWhere(const RowSource& source, const QString& extraWhere,
                        const QVariantList& extraValues, Dir dir, const DbRow* from, bool inclusive,
                        int limit, QVariantList& values) const;
    bool fetchWhere(const QString& extraWhere, const QVariantList& extraValues, Dir dir,
                    const DbRow* from, bool inclusive, int limit, QVector<DbRow>& out,
                    const RowSource& source = {});
    bool readRow(qint64 rowId, DbRow& row, bool& found);
    DbRow rowFrom(const QVariantList& values) const;
    void positionAt(const DbRow& row);
    void setEmpty();
    bool moveToEnd(Dir dir);
    // The first (forward) or last (backward) page, the cursor on its end row.
    bool loadEnd(Dir dir);
    bool keyColumns(const QVariantList& keyValues, QStringList& columns, QVariantList& values);
    bool moveToFirstWhere(const QString& where, const QVariantList& values, const DbRow* from,
                          bool& found, const RowSource& source = {});
    // Whether a trigram index can narrow a locate of `value` in the field.
    bool textIndexServes(const QString& fieldName, const QString& value, bool& serves);
    bool stepForward();
    bool stepBackward();
    bool guardedWrite(const std::function<bool()>& write);
    bool writeRow(DbRow& saved);
    QString explain(const QString& error) const;
    void onMasterChange(const QString& field);
    void onRolledBack();
    void setState(State state);
    void notifyData(const QString& field = QString());
    void notifyRows();
    // Puts the cursor on the row as stored now, or on its neighbour when it is gone;
    // false only when a read failed.
    bool rereadCurrent(const DbRow& was);

    DbDatabase* database_;
    QString tableName_;
    const DbTableDef* def_ = nullptr;
    QString indexName_;
    const DbIndexDef* index_ = nullptr;
    int timeout_ = 0;
    QPointer<DbDataSource> masterSource_;
    QString masterFields_;
    QVariantList masterKey_; // the master values the rows are ranged on
    bool masterEmpty_ = false;
    int locateWindow_ = 2048;
    bool textIndexKnown_ = false; // textIndexed_ read since the table opened
    QStringList textIndexed_;

    State state_ = State::Inactive;
    QVector<DbRow> cache_; // a window of rows in index order
    int pos_ = -1;         // current row in cache_, -1 when empty
    bool bof_ = true;
    bool eof_ = true;
    qint64 count_ = -1; // known record count, -1 when unknown
    DbRow buffer_;      // the record being edited or inserted
    bool modified_ = false;
    Conflict conflict_ = Conflict::None;
    Conflict underneath_ = Conflict::None;
    QString refusal_; // why a control refused to write, during updateRecord
    int disableCount_ = 0;
    bool changedWhileDisabled_ = false;
    QList<DbDataSource*> sources_;
    QString lastError_;
};
