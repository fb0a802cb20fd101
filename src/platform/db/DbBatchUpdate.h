#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class DbDatabase;

// Rewrites fields of many rows of one table, addressed by row id, a batch of rows per
// statement. A row is written only while its version is still the one that was read,
// and gets a new version as a cursor's post gives it; a row changed or deleted by
// another user since fails the batch. Meant to run inside the caller's transaction,
// which the caller rolls back on failure.
class DbBatchUpdate {
public:
    DbBatchUpdate(DbDatabase& database, const QString& tableName, const QStringList& fieldNames,
                  int batchSize = 500);

    // Queues one row's new values (in the order of the field names); writes the batch
    // when it is full. False with lastError() when a write failed.
    bool add(qint64 rowId, qint64 version, const QVariantList& values);
    // Writes what is queued.
    bool flush();
    const QString& lastError() const { return lastError_; }

private:
    QString statement(int rows) const;

    DbDatabase& database_;
    QString tableName_;
    QStringList fieldNames_;
    int batchSize_;
    QVariantList pending_;
    int pendingRows_ = 0;
    QString fullSql_; // the statement of a full batch, built once
    QString lastError_;
};
