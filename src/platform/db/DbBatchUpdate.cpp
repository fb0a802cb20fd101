#include "DbBatchUpdate.h"

#include "DbConnection.h"
#include "DbDatabase.h"
#include "DbSchema.h"

DbBatchUpdate::DbBatchUpdate(DbDatabase& database, const QString& tableName,
                             const QStringList& fieldNames, int batchSize)
    : database_(database), tableName_(tableName), fieldNames_(fieldNames), batchSize_(batchSize) {}

// UPDATE t SET f = v.f, ..., version = version + 1
//   FROM (SELECT CAST(? AS BIGINT) AS id, CAST(? AS BIGINT) AS ver, ? AS c0, ...
//         UNION ALL SELECT ?, ?, ?, ... ) AS v
//   WHERE t.rowid = v.id AND t.version = v.ver
QString DbBatchUpdate::statement(int rows) const {
    const QString table = quoteIdent(tableName_);
    const QString rowId = quoteIdent(QLatin1String(kRowIdColumn));
    const QString version = quoteIdent(QLatin1String(kRowVersionColumn));
    QStringList sets, first, marks;
    for (int i = 0; i < fieldNames_.size(); ++i) {
        sets.append(QStringLiteral("%1 = v.c%2").arg(quoteIdent(fieldNames_[i])).arg(i));
        first.append(QStringLiteral("? AS c%1").arg(i));
        marks.append(QStringLiteral("?"));
    }
    QString values = QStringLiteral("SELECT CAST(? AS BIGINT) AS id, CAST(? AS BIGINT) AS ver, ") +
                     first.join(QStringLiteral(", "));
    const QString more =
        QStringLiteral(" UNION ALL SELECT ?, ?, ") + marks.join(QStringLiteral(", "));
    for (int r = 1; r < rows; ++r)
        values += more;
    return QStringLiteral("UPDATE %1 SET %2, %3 = %1.%3 + 1 FROM (%4) AS v WHERE %1.%5 = v.id "
                          "AND %1.%3 = v.ver")
        .arg(table, sets.join(QStringLiteral(", ")), version, values, rowId);
}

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
    const QString sql = pendingRows_ == batchSize_ ? fullSql_ : statement(pendingRows_);
    int affected = 0;
    const bool ok = link->exec(sql, pending_, lastError_, nullptr, &affected);
    const int expected = pendingRows_;
    pending_.clear();
    pendingRows_ = 0;
    if (!ok)
        return false;
    if (affected != expected) {
        lastError_ = QStringLiteral("A record was changed or deleted by another user while the "
                                    "table was being rewritten.");
        return false;
    }
    return true;
}
