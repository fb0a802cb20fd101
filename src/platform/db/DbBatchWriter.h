#pragma once
#include <QString>
#include <QVariant>
#include <QVector>

class DbDatabase;
struct DbTableDef;

// Writes many rows of one table through prepared statements, for bulk work such as an
// import, without the per-row savepoints and read-backs of a table cursor.
//
// Work is done in batches inside the database's transaction: beginBatch() marks a
// savepoint and every write since is remembered. A write that fails is rolled back
// to that mark and the writes before it are replayed, so one bad row never takes the
// rows before it along (PostgreSQL aborts a whole transaction on any error, SQLite
// on some). A duplicate key is no failure: insert() reports it without touching the
// transaction.
class DbBatchWriter {
public:
    enum class Result { Done, Duplicate, Failed };

    // `table` must be a table of the program's schema.
    DbBatchWriter(DbDatabase& database, const QString& table);

    // Starts a batch inside the open transaction (ends the previous one first).
    bool beginBatch(QString& error);
    // The transaction ended (commit or rollback): the batch is gone with it.
    void endBatch();

    // Inserts one row; `values` in field order, as the fields take them.
    Result insert(const QVector<QVariant>& values, QString& error);
    // The row whose `field` equals `value` exactly: its row id and values in field
    // order. False only when the look-up failed.
    bool find(const QString& field, const QVariant& value, bool& found, qint64& rowId,
              QVector<QVariant>& values, QString& error);
    // Rewrites the row's fields and counts its version up.
    Result update(qint64 rowId, const QVector<QVariant>& values, QString& error);
    // Deletes up to `limit` rows (in row id order); `deleted` tells how many went.
    bool deleteSome(int limit, int& deleted, QString& error);

    // The last failed write failed because the database takes no writes at all (it is
    // read-only, full or not ours to write), not because of its row.
    bool lastFailureNotWritable() const { return notWritable_; }

    // The text of a duplicate key in this table, as the table cursor words it.
    QString duplicateKeyText() const;

private:
    struct Write {
        const QString* sql;
        QVariantList values;
    };
    bool run(const QString& sql, const QVariantList& values, QString& error,
             QVector<QVariantList>* rows = nullptr, int* affected = nullptr);
    Result write(const QString& sql, QVariantList values, QString& error, int* affected = nullptr);
    bool recover();
    QVariantList toDb(const QVector<QVariant>& values) const;

    DbDatabase& database_;
    const DbTableDef* def_;
    QString insertSql_, findSql_, updateSql_, deleteSql_;
    bool inBatch_ = false;
    bool notWritable_ = false;
    QVector<Write> journal_; // the writes of the current batch
};
