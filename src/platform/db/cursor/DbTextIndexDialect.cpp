#include "platform/db/cursor/DbTextIndexDialect.h"

#include "platform/db/link/DbConnection.h"

namespace {
const QString kSavepoint = QStringLiteral("qx_text_index");
} // namespace

bool DbTextIndexDialect::found(DbConnection& link, const QString& sql, const QVariantList& values,
                               bool& any, QString& error) {
    QVector<QVariantList> rows;
    if (!link.exec(sql, values, &rows).passes(error))
        return false;
    any = !rows.isEmpty();
    return true;
}

bool DbTextIndexDialect::allOrNothing(DbConnection& link, const std::function<bool(QString&)>& work,
                                      QString& reason, QString& error) {
    if (!link.exec(QStringLiteral("SAVEPOINT ") + kSavepoint).passes(error))
        return false;
    reason.clear();
    if (work(reason))
        return link.exec(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint).passes(error);
    if (link.isLost()) {
        error = reason;
        return false;
    }
    return link.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint).passes(error) &&
           link.exec(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint).passes(error);
}
