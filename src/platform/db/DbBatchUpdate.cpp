/*
 * Collects row changes and writes them as one UPDATE joined to a VALUES list, so a batch costs one
 * round of SQL. Rows gather through add, which flushes when the batch is full; the caller must
 * call flush once more after the last row. The affected-row count then shows whether each queued
 * row still had the version that was read.
 */
#include "DbBatchUpdate.h"

#include "DbConnection.h"
#include "DbDatabase.h"
#include "DbSchema.h"

DbBatchUpdate::DbBatchUpdate(DbDatabase& database, const QString& tableName,
                             const QStringList& fieldNames, int batchSize)
    : database_(database), tableName_(tableName), fieldNames_(fieldNames), batchSize_(batchSize) {}

// UPDATE t SET f = v.column3, ..., version = version + 1
//   FROM (VALUES (CAST(? AS BIGINT), CAST(? AS BIGINT), ?, ...), (?, ?, ?, ...), ...) AS v
//   WHERE t.rowid = v.column1 AND t.version = v.column2
// Both engines name the columns of a VALUES list column1, column2, ...
QString DbBatchUpdate::statement(int rows) const {
    const QString table = quoteIdent(tableName_);
    const QString rowId = quoteIdent(QLatin1String(kRowIdColumn));
    const QString version = quoteIdent(QLatin1String(kRowVersionColumn));
    QStringList sets;
    QString marks;
    for (int i = 0; i < fieldNames_.size(); ++i) {
        // Columns 1 and 2 carry row id and version, so field 0 reads v.column3.
        sets.append(QStringLiteral("%1 = v.column%2").arg(quoteIdent(fieldNames_[i])).arg(i + 3));
        marks += QStringLiteral(", ?");
    }
    // Only the first row needs the casts, as a VALUES column has one type for all its rows.
    QString values = QStringLiteral("(CAST(? AS BIGINT), CAST(? AS BIGINT)") + marks + u')';
    const QString more = QStringLiteral(", (?, ?") + marks + u')';
    for (int r = 1; r < rows; ++r)
        values += more;
    return QStringLiteral("UPDATE %1 SET %2, %3 = %1.%3 + 1 FROM (VALUES %4) AS v WHERE %1.%5 = "
                          "v.column1 AND %1.%3 = v.column2")
        .arg(table, sets.join(QStringLiteral(", ")), version, values, rowId);
}

// The values must match the field names in number, because the parameters are bound purely by
// position. A true result may only mean the row is queued; its failure can surface in a later add
// or flush.
bool DbBatchUpdate::add(qint64 rowId, qint64 version, const QVariantList& values) {
    pending_ << rowId << version;
    pending_ += values;
    return ++pendingRows_ < batchSize_ || flush();
}

bool DbBatchUpdate::flush() {
    if (pendingRows_ == 0)
        return true;
    DbConnection* link = database_.link();
    if (!link) {
        lastError_ = QStringLiteral("Database %1 is not open.").arg(database_.aliasName());
        return false;
    }
    if (pendingRows_ == batchSize_ && fullSql_.isEmpty())
        fullSql_ = statement(batchSize_);
    // A short last batch, say 20 rows of 500, needs its own statement with 20 groups of marks.
    const QString sql = pendingRows_ == batchSize_ ? fullSql_ : statement(pendingRows_);
    int affected = 0;
    const bool ok = link->exec(sql, pending_, lastError_, nullptr, &affected);
    const int expected = pendingRows_;
    // The queue is emptied even when the statement failed, so a further flush does not retry these
    // rows.
    pending_.clear();
    pendingRows_ = 0;
    if (!ok)
        return false;
    // With 500 rows queued and one version moved on, 499 are affected. Those 499 are already
    // written, which is why the caller's rollback is needed.
    if (affected != expected) {
        lastError_ = QStringLiteral("A record was changed or deleted by another user while the "
                                    "table was being rewritten.");
        return false;
    }
    return true;
}
