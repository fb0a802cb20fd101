/*
 * Bulk-loads rows into PostgreSQL through libpq in two steps. textData turns a flat list of values
 * into COPY text, taking row ends from the column count alone, and run opens the COPY, sends that
 * text, ends the stream and reads results until none is left. The caller must build the text with
 * the same number and order of columns as its COPY statement names.
 */
#include "platform/db/bulk/DbRowCopy.h"

#include "platform/db/link/DbResult.h"

#include <QScopeGuard>
#include <libpq-fe.h>

namespace DbRowCopy {

// A value's place follows from its index: with 3 columns, index 2 closes the first row and index 3
// opens the second. `columns` must be above zero, as it divides the index.
QByteArray textData(const QVariantList& values, int columns) {
    QByteArray data;
    data.reserve(values.size() * 24);
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i % columns != 0)
            data += '\t';
        // The null mark is added unescaped, while a text that reads \N gets its backslash doubled
        // below, so the two stay distinct.
        if (values[i].isNull()) {
            data += "\\N";
        } else {
            // Escaping byte by byte cannot split a character: in UTF-8 the bytes of a multi-byte
            // character are never ASCII ones.
            for (const char c : values[i].toString().toUtf8()) {
                switch (c) {
                case '\\':
                    data += "\\\\";
                    break;
                case '\t':
                    data += "\\t";
                    break;
                case '\n':
                    data += "\\n";
                    break;
                case '\r':
                    data += "\\r";
                    break;
                default:
                    data += c;
                }
            }
        }
        if (i % columns == columns - 1)
            data += '\n';
    }
    return data;
}

DbResult run(PGconn* conn, const QString& sql, const QByteArray& data, qint64& rows,
             const Wording& failed) {
    rows = 0;
    // Without a result there is no SQLSTATE, and the message is taken from the connection.
    const auto fail = [&](PGresult* result) {
        QString text =
            QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(conn))
                .trimmed();
        const QString nativeCode =
            result ? QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
        if (text.isEmpty())
            text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        return failed(nativeCode, text);
    };
    PGresult* start = PQexec(conn, sql.toUtf8().constData());
    // The result is freed on leaving the function, after fail(start) has copied its texts.
    const auto clearStart = qScopeGuard([start] { PQclear(start); });
    if (PQresultStatus(start) != PGRES_COPY_IN)
        return fail(start);
    const bool sent = PQputCopyData(conn, data.constData(), int(data.size())) == 1;
    // Ending with an error text makes the server refuse the COPY, so a stream that broke off is
    // not stored in part.
    if (PQputCopyEnd(conn, sent ? nullptr : "the data could not be sent") != 1)
        return fail(nullptr);
    DbResult outcome;
    // The COPY's own result, then none; a refusal comes as the result.
    while (PGresult* result = PQgetResult(conn)) {
        const auto clear = qScopeGuard([result] { PQclear(result); });
        // After a refusal the loop still reads on to the null result, since libpq counts the
        // command as finished only then; the first refusal is kept.
        if (!outcome.ok())
            continue;
        if (PQresultStatus(result) != PGRES_COMMAND_OK)
            outcome = fail(result);
        else
            rows = QByteArray(PQcmdTuples(result)).toLongLong();
    }
    // Covers data that was not sent although no result reported a refusal.
    if (outcome.ok() && !sent)
        return fail(nullptr);
    return outcome;
}

} // namespace DbRowCopy
