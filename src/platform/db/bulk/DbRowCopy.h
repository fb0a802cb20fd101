#pragma once
#include <QByteArray>
#include <QString>
#include <QVariantList>

typedef struct pg_conn PGconn;

// Rows sent to PostgreSQL with COPY ... FROM STDIN: one statement and one stream of
// data however many rows there are, the way the server itself loads tables fastest.
namespace DbRowCopy {

// The data of `values` (`columns` a row, each text or null) in COPY's text format:
// tab-separated, one line a row, backslash, tab, line feed and carriage return
// escaped, a null as \N.
QByteArray textData(const QVariantList& values, int columns);

// Runs the COPY statement `sql` and sends it `data`. False with the server's message
// and SQLSTATE when it refused; `rows` gets how many rows it stored.
bool run(PGconn* conn, const QString& sql, const QByteArray& data, qint64& rows, QString& error,
         QString& nativeCode);

} // namespace DbRowCopy
