#pragma once
#include "DbResultRow.h"

#include <QVariantList>

struct sqlite3;

// Runs a query on the embedded engine's own handle, handing each row to the reader
// as SQLite steps onto it: text goes from SQLite's UTF-8 straight into a string, with
// no copy into a cached row of variants. For scans over a whole table. Failures word
// their text as the Qt driver does ("<SQLite's message> Unable to fetch row").
class DbSqliteQuery {
public:
    explicit DbSqliteQuery(sqlite3* handle) : handle_(handle) {}

    bool forEachRow(const QString& sql, const QVariantList& values, const DbResultReader& reader);
    const QString& lastError() const { return lastError_; }
    // SQLite's result code of the last failure.
    const QString& lastNativeCode() const { return lastNativeCode_; }

private:
    bool failed(const char* what);

    sqlite3* handle_;
    QString lastError_;
    QString lastNativeCode_;
};
