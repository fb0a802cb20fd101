#pragma once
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

    DbDatabase& database() const { return database_; }

    // Runs a statement of the caller's (on another table, say) as a write of the batch:
    // undo() replays it with the batch's own writes before its mark.
    bool runInBatch(const QString& sql, const QVariantList& values, QString& error);

    // Inserts one row; `values` in field order, as the fields take them.
    Result insert(const QVector<QVariant>& values, QString& error);
    // The row whose `field` equals `value` exactly: its row id and values in field
    // order. False only when the look-up failed.
    bool find(const QString& field, const QVariant& value, bool& found, qint64& rowId,
              QVector<QVariant>& values, QString& error);
    // Rewrites the row's fields and counts its version up.
    Result update(qint64 rowId, const QVector<QVariant>& values, QString& error);

    // Many rows a statement, for a batch planned in memory. False when the statement
    // failed or a row could not be written (a duplicate key among them, say); the
    // caller then takes the batch back with undo().
    struct FoundRow {
        qint64 rowId = 0;
        QVector<QVariant> values; // in field order
    };
    // The rows whose `field` is one of `keys` (as the field stores them), by key.
    bool findMany(const QString& field, const QStringList& keys, QHash<QString, FoundRow>& found,
                  QString& error);
    // Inserts every row; `rows` as insert() takes one.
    bool insertMany(const QVector<QVector<QVariant>>& rows, QString& error);
    // Rewrites every row as update() does one.
    bool updateMany(const QVector<FoundRow>& rows, QString& error);

    // Rewrites some fields of many rows by row id, each only while it still has the
    // version that was read, and counts its version up as a cursor's post does. A row
    // changed or deleted by another user since fails the statement; the caller's
    // transaction is then to be rolled back.
    struct StampedRow {
        qint64 rowId = 0;
        qint64 version = 0;
        QVariantList values; // in the order of the field names
    };
    bool rewriteMany(const QStringList& fieldNames, const QVector<StampedRow>& rows,
                     QString& error);

    // Whether the two rows (in field order) store as the same values.
    bool sameRow(const QVector<QVariant>& a, const QVector<QVariant>& b) const {
        return toDb(a) == toDb(b);
    }

    // How far the batch has got, for undo().
    int mark() const { return int(journal_.size()); }
    // Back to `mark`: the batch's writes since then are undone. False when the database
    // refused (the link is lost, say).
    bool undo(int mark);

    // Deletes up to `limit` rows whose row id is above `after` (in row id order);
    // `deleted` tells how many went, `after` becomes the highest row id deleted.
    bool deleteSome(int limit, qint64& after, int& deleted, QString& error);
    // Before deleting every row in the transaction: the table's text index lets go of
    // them at once, so that the deletes need not note each row's text for it.
    bool forgetIndexedText(QString& error);

    // The last failed write failed because the database takes no writes at all (it is
    // read-only, full or not ours to write), not because of its row.
    bool lastFailureNotWritable() const { return notWritable_; }

private:
    struct Write {
        QString sql;
        QVariantList values;
    };
    // The database's link; null, with the error said, when it is not open.
    DbConnection* openLink(QString& error) const;
    bool run(const QString& sql, const QVariantList& values, QString& error,
             QVector<QVariantList>* rows = nullptr, int* affected = nullptr);
    Result write(const QString& sql, QVariantList values, QString& error, int* affected = nullptr,
                 QVector<QVariantList>* rows = nullptr);
    bool rewriteEach(const QVector<const DbFieldDef*>& fields, const QVector<StampedRow>& rows,
                     QString& error);
    bool rewriteJoined(const QVector<const DbFieldDef*>& fields, const QVector<StampedRow>& rows,
                       QString& error);
    // `copyData`, when given, is sent as COPY instead of running `sql`, which the
    // journal keeps.
    bool writeMany(const QString& sql, QVariantList values, int rows, const QString& shortText,
                   QString& error, const QByteArray* copyData = nullptr);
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
    bool notWritable_ = false;
    QVector<Write> journal_; // the writes of the current batch
};
