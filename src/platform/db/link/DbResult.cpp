/*
 * Builds failures so that none can read as a success, and words two that come from no engine: a
 * lost link and an unopened database.
 */
#include "platform/db/link/DbResult.h"

#include "platform/db/link/DbConnection.h"

DbResult DbResult::failure(Kind kind, const ShownText& text, const QString& nativeCode) {
    DbResult result;
    result.kind_ = kind == Kind::None ? Kind::Other : kind;
    result.text_ = text;
    result.nativeCode_ = nativeCode;
    return result;
}

DbResult DbResult::lostLink() {
    return failure(Kind::LostLink, DbConnection::lostReport());
}

DbResult DbResult::notOpen() {
    return other(QStringLiteral("The database is not open."));
}
