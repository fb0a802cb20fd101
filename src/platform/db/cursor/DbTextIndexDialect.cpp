/*
 * Helpers the engines' dialects share: a test whether a query finds a row, and a savepoint around
 * work that may fail without ending the caller's transaction.
 */
#include "platform/db/cursor/DbTextIndexDialect.h"

#include "platform/db/link/DbConnection.h"

namespace {
const QString kSavepoint = QStringLiteral("qx_text_index");
} // namespace

DbResult DbTextIndexDialect::found(DbConnection& link, const QString& sql,
                                   const QVariantList& values, bool& any) {
    QVector<QVariantList> rows;
    DbResult result = link.exec(sql, values, &rows);
    // On a failure the caller's flag stays as it was.
    if (result)
        any = !rows.isEmpty();
    return result;
}

DbResult DbTextIndexDialect::allOrNothing(DbConnection& link, const std::function<DbResult()>& work,
                                          QString& reason) {
    if (DbResult result = link.exec(QStringLiteral("SAVEPOINT ") + kSavepoint); !result)
        return result;
    reason.clear();
    const DbResult worked = work();
    if (worked)
        return link.exec(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
    // With the link gone there is nothing to roll back to, so this is a real failure, not a
    // reason.
    if (link.isLost())
        return worked;
    reason = worked.message();
    if (DbResult result = link.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint); !result)
        return result;
    // Rolling back to a savepoint leaves it standing, so it is released as well.
    return link.exec(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
}
