#pragma once
// Filling a music table fast for the benchmarks, and the engine floors they share: a
// prepared INSERT loop in one transaction, COPY on PostgreSQL, and a plain query.
#include "BenchSupport.h"
#include "data/QxSchema.h"
#include "platform/db/cursor/DbTextIndex.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"
#include "platform/db/link/DbServerName.h"

#include <QByteArray>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>

namespace qxbench {

// One song: cart number, title, artist, misc.
using SongMaker = std::function<QStringList(int n)>;

// Inserts songs [from, from + count) with one prepared INSERT in one transaction, or
// committing after every `commitEvery` songs; with `replace`, every song there was is
// deleted first, in the first transaction.
inline bool insertSongs(DbDatabase& db, int from, int count, const SongMaker& song,
                        int commitEvery = 0, bool replace = false) {
    QString error;
    if (!db.startTransaction())
        return false;
    const auto failed = [&](const char* what) {
        std::fprintf(stderr, "%s failed: %s\n", what, qPrintable(error));
        db.rollback();
        return false;
    };
    if (replace && !db.link()->exec(QStringLiteral("DELETE FROM \"Music\"")).passes(error))
        return failed("delete");
    const QString sql = QStringLiteral(
        "INSERT INTO \"Music\" (\"CartNo\", \"Title\", \"Artist\", \"Misc\") VALUES (?, ?, ?, ?)");
    for (int i = from; i < from + count; ++i) {
        const QStringList s = song(i);
        if (!db.link()->exec(sql, {s[0], s[1], s[2], s[3]}).passes(error))
            return failed("insert");
        if (commitEvery > 0 && (i - from + 1) % commitEvery == 0 &&
            (!db.commit() || !db.startTransaction())) {
            error = db.lastError();
            return failed("commit");
        }
    }
    return db.commit().ok();
}

// COPYs songs [from, from + count) into the PostgreSQL database `alias` on `server`
// over a connection of its own. The texts must hold no tab, newline or backslash.
inline bool copySongs(const QString& server, const QString& alias, int from, int count,
                      const SongMaker& song) {
    DbServerName name;
    QString error;
    if (!DbServerName::parse(server, name, error))
        return false;
    const QByteArray host = name.hostList().toUtf8(), port = name.portList().toUtf8(),
                     db = alias.toUtf8();
    const char* keys[] = {"host", "port", "dbname", nullptr};
    const char* values[] = {host.constData(), port.constData(), db.constData(), nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 0);
    bool ok = PQstatus(conn) == CONNECTION_OK;
    if (ok) {
        PGresult* r = PQexec(conn, "COPY \"Music\" (\"CartNo\", \"Title\", \"Artist\", \"Misc\") "
                                   "FROM STDIN");
        ok = PQresultStatus(r) == PGRES_COPY_IN;
        PQclear(r);
        QByteArray buffer;
        for (int i = from; ok && i < from + count; ++i) {
            buffer += song(i).join(QLatin1Char('\t')).toUtf8() + '\n';
            if (buffer.size() > (1 << 20) || i == from + count - 1) {
                ok = PQputCopyData(conn, buffer.constData(), int(buffer.size())) == 1;
                buffer.clear();
            }
        }
        ok = ok && PQputCopyEnd(conn, nullptr) == 1;
        r = PQgetResult(conn);
        ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
    }
    if (!ok)
        std::fprintf(stderr, "COPY failed: %s\n", PQerrorMessage(conn));
    PQfinish(conn);
    return ok;
}

// The fastest way each engine fills: COPY on PostgreSQL, else the INSERT loop.
inline bool fillSongs(DbDatabase& db, const QString& server, int from, int count,
                      const SongMaker& song) {
    return DbServerName::isLocal(server) ? insertSongs(db, from, count, song)
                                         : copySongs(server, db.aliasName(), from, count, song);
}

// Drops the music table's trigram index (FTS5 table and its triggers embedded, the
// GIN indexes on PostgreSQL): for runs without it, and for a bulk fill, after which
// the schema installer makes it again in one go from the rows.
inline bool dropTextIndex(DbConnection& link) {
    const QStringList sql = link.isRemote()
                                ? QStringList{"DROP INDEX IF EXISTS \"Music_TitleTrgm\"",
                                              "DROP INDEX IF EXISTS \"Music_ArtistTrgm\"",
                                              "DROP INDEX IF EXISTS \"Music_MiscTrgm\""}
                                : QStringList{"DROP TRIGGER IF EXISTS \"Music_qx_text_insert\"",
                                              "DROP TRIGGER IF EXISTS \"Music_qx_text_delete\"",
                                              "DROP TRIGGER IF EXISTS \"Music_qx_text_update\"",
                                              "DROP TABLE IF EXISTS \"Music_qx_text\""};
    QString error;
    for (const QString& statement : sql)
        if (!link.exec(statement).passes(error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(statement), qPrintable(error));
            return false;
        }
    return true;
}

// Brings the embedded trigram index up to date, as the first locate after a write
// does: a run then starts from a library that has been searched, whose changed and
// deleted songs the triggers note. Nothing to do without the index or on PostgreSQL.
inline bool foldTextIndex(DbConnection& link) {
    const DbTableDef& music = *QxSchema::table(QStringLiteral("Music"));
    QStringList fields;
    DbResult result = DbTextIndex::indexedFields(link, music, fields);
    if (result && !fields.isEmpty())
        result = DbTextIndex::catchUp(link, music);
    if (!result)
        std::fprintf(stderr, "trigram index: %s\n", qPrintable(result.message()));
    return result.ok();
}

// The size of the whole database and of the trigram index alone, in MiB.
inline bool databaseSize(DbConnection& link, double& total, double& textIndex) {
    const QString sql =
        link.isRemote()
            ? QStringLiteral(
                  "SELECT pg_database_size(current_database()), "
                  "coalesce(sum(pg_relation_size(c.oid)), 0) FROM pg_class c WHERE "
                  "c.relname IN ('Music_TitleTrgm', 'Music_ArtistTrgm', "
                  "'Music_MiscTrgm') AND c.relnamespace = current_schema()::regnamespace")
            : QStringLiteral("SELECT (SELECT page_count FROM pragma_page_count()) * (SELECT "
                             "page_size FROM pragma_page_size()), (SELECT coalesce(sum(pgsize), "
                             "0) FROM dbstat WHERE name LIKE 'Music_qx_text%')");
    QVector<QVariantList> rows;
    QString error;
    if (!link.exec(sql, {}, &rows).passes(error) || rows.isEmpty()) {
        std::fprintf(stderr, "size: %s\n", qPrintable(error));
        return false;
    }
    total = rows[0].value(0).toDouble() / (1 << 20);
    textIndex = rows[0].value(1).toDouble() / (1 << 20);
    return true;
}

// A plain query as the engine answers it: `args()` gives the bound values of each
// run; every row is read.
inline void plainQuery(benchmark::State& state, DbConnection* link, const QString& sql,
                       const std::function<QVariantList()>& args) {
    for (auto _ : state) {
        QVector<QVariantList> rows;
        QString error;
        if (!link->exec(sql, args(), &rows).passes(error))
            state.SkipWithError(qPrintable(error));
        benchmark::DoNotOptimize(rows);
    }
}

} // namespace qxbench
