#pragma once
#include "platform/db/link/DbResult.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class DbConnection;
class DbDatabase;
struct DbFieldDef;
struct DbTableDef;

// Writes many rows of one table through prepared statements, for bulk work such as an
// import or a rewrite of every row, without the per-row savepoints and read-backs of a
// table cursor.
//
// Work is done in batches inside the database's transaction: beginBatch() marks a
// savepoint and every write since is remembered. A write that fails is rolled back
// to that savepoint and the writes before it are replayed, so one bad row never takes
// the rows before it along (PostgreSQL aborts a whole transaction on any error, SQLite
// on some). A duplicate key is no failure of the batch: insert() reports it (kind
// DuplicateKey) without touching the transaction. Every outcome tells its kind, so a
// database that takes no writes at all (DbResult::takesNoWrites) is told from a row
// that could not be written.
class DbBatchWriter {
public:
    // `table` must be a table of the program's schema.
    DbBatchWriter(DbDatabase& database, const QString& table);

    // Starts a batch inside the open transaction (ends the previous one first).
    DbResult beginBatch();
    // The transaction ended (commit or rollback): the batch is gone with it.
    void endBatch();

    DbDatabase& database() const { return database_; }

    // Runs a statement of the caller's (on another table, say) as a write of the batch:
    // undo() replays it with the batch's own writes before its mark.
    DbResult runInBatch(const QString& sql, const QVariantList& values);

    // Inserts one row; `values` in field order, as the fields take them.
    DbResult insert(const QVector<QVariant>& values);
    // The row whose `field` equals `value` exactly: its row id and values in field
    // order. A failure only when the look-up failed.
    DbResult find(const QString& field, const QVariant& value, bool& found, qint64& rowId,
                  QVector<QVariant>& values);
    // Rewrites the row's fields and counts its version up.
    DbResult update(qint64 rowId, const QVector<QVariant>& values);

    // Many rows a statement, for a batch planned in memory. A failure when the statement
    // failed or a row could not be written (a duplicate key among them, say); the
    // caller then takes the batch back with undo().
    struct FoundRow {
        qint64 rowId = 0;
        QVector<QVariant> values; // in field order
    };
    // The rows whose `field` is one of `keys` (as the field stores them), by key.
    DbResult findMany(const QString& field, const QStringList& keys,
                      QHash<QString, FoundRow>& found);
    // Inserts every row; `rows` as insert() takes one.
    DbResult insertMany(const QVector<QVector<QVariant>>& rows);
    // Rewrites every row as update() does one.
    DbResult updateMany(const QVector<FoundRow>& rows);

    // Rewrites some fields of many rows by row id, each only while it still has the
    // version that was read, and counts its version up as a cursor's post does. A row
    // changed or deleted by another user since fails the statement; the caller's
    // transaction is then to be rolled back.
    struct StampedRow {
        qint64 rowId = 0;
        qint64 version = 0;
        QVariantList values; // in the order of the field names
    };
    DbResult rewriteMany(const QStringList& fieldNames, const QVector<StampedRow>& rows);

    // Whether the two rows (in field order) store as the same values.
    bool sameRow(const QVector<QVariant>& a, const QVector<QVariant>& b) const {
        return toDb(a) == toDb(b);
    }

    // How far the batch has got, for undo().
    int mark() const { return int(journal_.size()); }
    // Back to `mark`: the batch's writes since then are undone. A failure when the
    // database refused (the link is lost, say).
    DbResult undo(int mark);

    // Deletes up to `limit` rows whose row id is above `after` (in row id order);
    // `deleted` tells how many went, `after` becomes the highest row id deleted.
    DbResult deleteSome(int limit, qint64& after, int& deleted);
    // Before deleting every row in the transaction: the table's text index lets go of
    // them at once, so that the deletes need not note each row's text for it.
    DbResult forgetIndexedText();

private:
    struct Write {
        QString sql;
        QVariantList values;
    };
    // What a call on a database that is not open answers.
    DbResult notOpen() const;
    DbResult run(const QString& sql, const QVariantList& values = {},
                 QVector<QVariantList>* rows = nullptr, int* affected = nullptr);
    DbResult write(const QString& sql, QVariantList values, int* affected = nullptr,
                   QVector<QVariantList>* rows = nullptr);
    DbResult rewriteEach(const QVector<const DbFieldDef*>& fields, const QVector<StampedRow>& rows);
    DbResult rewriteJoined(const QVector<const DbFieldDef*>& fields,
                           const QVector<StampedRow>& rows);
    // `copyData`, when given, is sent as COPY instead of running `sql`, which the
    // journal keeps. `shortfall` is the failure when fewer than `rows` rows were written.
    DbResult writeMany(const QString& sql, QVariantList values, int rows, const DbResult& shortfall,
                       const QByteArray* copyData = nullptr);
    DbResult noField(const QString& field) const;
    QVariantList toDb(const QVector<QVariant>& values) const;
    QVariant keyToDb(const DbFieldDef& field, const QVariant& value) const;
    // The statement for `rows` rows: `first` once, then `more` for each further row.
    const QString& manySql(QHash<int, QString>& cache, const QString& head, const QString& first,
                           const QString& more, const QString& tail, int rows);

    DbDatabase& database_;
    const DbTableDef* def_;
    QString insertSql_, findSql_, updateSql_, deleteSql_, copySql_;
    QString insertManyHead_, updateManyHead_, updateManyTail_, rowMarks_;
    QHash<int, QString> insertMany_, updateMany_, rewriteMany_; // by row count
    QString rewriteEachSql_;                                    // embedded: the one-row rewrite
    QStringList rewriteFields_; // the fields the rewrite statements write
    bool copyable_ = false;     // every field is text, as COPY's data gives it here
    bool inBatch_ = false;
    QVector<Write> journal_; // the writes of the current batch
};
