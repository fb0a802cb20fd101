#pragma once
#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <functional>

class DbResult;

typedef struct pg_conn PGconn;

// Rows sent to PostgreSQL with COPY ... FROM STDIN: one statement and one stream of
// data however many rows there are, the way the server itself loads tables fastest.
namespace DbRowCopy {

// The data of `values` (`columns` a row, each text or null) in COPY's text format:
// tab-separated, one line a row, backslash, tab, line feed and carriage return
// escaped, a null as \N.
QByteArray textData(const QVariantList& values, int columns);

// How the link words a refusal from the server's SQLSTATE and message.
using Wording = std::function<DbResult(const QString& nativeCode, const QString& text)>;

// Runs the COPY statement `sql` and sends it `data`. A refusal comes as `failed` words
// the server's SQLSTATE and message; `rows` gets how many rows it stored.
DbResult run(PGconn* conn, const QString& sql, const QByteArray& data, qint64& rows,
             const Wording& failed);

} // namespace DbRowCopy
