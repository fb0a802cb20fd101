#pragma once
#include "platform/db/link/DbResultRow.h"

#include <QVariantList>
#include <QVector>

struct sqlite3;
struct sqlite3_stmt;

// Runs a query on the embedded engine's own handle, handing each row to the reader
// as SQLite steps onto it: text goes from SQLite's UTF-8 straight into a string, with
// no copy into a cached row of variants. For scans over a whole table. Failures word
// their text as the Qt driver does ("<SQLite's message> Unable to fetch row").
class DbSqliteQuery {
public:
    explicit DbSqliteQuery(sqlite3* handle) : handle_(handle) {}

    bool forEachRow(const QString& sql, const QVariantList& values, const DbResultReader& reader);
    // Runs a statement that returns no rows once for each row of bound values, prepared
    // once; `changes` gets the rows the runs wrote. Stops at the first failure.
    bool execEach(const QString& sql, const QVector<QVariantList>& rows, qint64& changes);
    const QString& lastError() const { return lastError_; }
    // SQLite's result code of the last failure.
    const QString& lastNativeCode() const { return lastNativeCode_; }

private:
    // The statement prepared, or null after failed().
    sqlite3_stmt* prepare(const QString& sql);
    bool bindAll(sqlite3_stmt* statement, const QVariantList& values);
    bool failed(const char* what);

    sqlite3* handle_;
    QString lastError_;
    QString lastNativeCode_;
};
