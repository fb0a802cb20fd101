// What a failure of the embedded engine means, worded once for every link to it.
#include "platform/db/link/DbResult.h"

#include <sqlite3.h>

DbResult DbSqliteResult(const QString& nativeCode, const QString& text) {
    bool number = false;
    const int code = nativeCode.toInt(&number);
    using Kind = DbResult::Kind;
    Kind kind = Kind::Other;
    // The primary result code is the low byte of an extended one.
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY ||
        text.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive))
        kind = Kind::DuplicateKey;
    else if (number && (code & 0xff) == SQLITE_READONLY)
        kind = Kind::ReadOnly;
    else if (number && (code & 0xff) == SQLITE_FULL)
        kind = Kind::NotWritable;
    else if (number && code == SQLITE_BUSY)
        kind = Kind::Busy;
    return DbResult::failure(kind, text, nativeCode);
}
