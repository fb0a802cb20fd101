// What a failure on a PostgreSQL server means, worded once for every link to one.
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbResult.h"

DbResult DbPostgresResult(const QString& sqlState, const QString& text, bool linkBroken) {
    using Kind = DbResult::Kind;
    // Connection exceptions (08...) and server shutdown (57P01..57P03) end the link.
    if (linkBroken || sqlState.startsWith(QLatin1String("08")) ||
        sqlState.startsWith(QLatin1String("57P")))
        return DbResult::failure(Kind::LostLink, DbConnection::lostReport(), sqlState);
    // A right the login lacks is told as such, never as a failure of the link.
    if (sqlState == QLatin1String("42501"))
        return DbResult::failure(Kind::Refused, DbConnection::refusedReport(text), sqlState);
    Kind kind = Kind::Other;
    if (sqlState == QLatin1String("25006")) // read-only transaction
        kind = Kind::ReadOnly;
    else if (sqlState == QLatin1String("53100")) // disk full
        kind = Kind::NotWritable;
    else if (sqlState == QLatin1String("23505"))
        kind = Kind::DuplicateKey;
    else if (sqlState == QLatin1String("40001") || sqlState == QLatin1String("40P01"))
        kind = Kind::Conflict;
    else if (sqlState == QLatin1String("55P03")) // lock not available
        kind = Kind::Busy;
    else if (sqlState == QLatin1String("42704")) // undefined object (a role)
        kind = Kind::Undefined;
    return DbResult::failure(kind, text, sqlState);
}
