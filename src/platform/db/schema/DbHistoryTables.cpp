#include "platform/db/schema/DbHistoryTables.h"

#include "platform/db/link/DbConnection.h"
#include "platform/db/schema/DbSchemaInstaller.h"

namespace {
bool indexExists(DbConnection& link, const QString& name, bool& found, QString& error) {
    QVector<QVariantList> rows;
    if (!link.exec(link.engine().indexExistsSql(), {name}, &rows).passes(error))
        return false;
    found = !rows.isEmpty();
    return true;
}

bool makeTable(DbConnection& link, const QString& name, const QString& columns, QStringList& done,
               QString& error) {
    bool found = false;
    if (!DbSchemaInstaller::tableExists(link, name, found).passes(error))
        return false;
    if (found)
        return true;
    if (!link.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(name, columns)).passes(error))
        return false;
    done.append(QStringLiteral("Created table %1.").arg(name));
    return true;
}

bool makeIndex(DbConnection& link, const QString& name, const QString& table,
               const QString& columns, QStringList& done, QString& error) {
    bool found = false;
    if (!indexExists(link, name, found, error))
        return false;
    if (found)
        return true;
    if (!link.exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(name, table, columns))
             .passes(error))
        return false;
    done.append(QStringLiteral("Created index %1 on table %2.").arg(name, table));
    return true;
}
} // namespace

namespace DbHistoryTables {
bool install(DbConnection& link, QStringList& done, QString& error) {
    const QString id = QStringLiteral("id ") + link.engine().idColumnSql();
    const QString integer = link.engine().integerType();
    // Times are UTC ISO-8601 texts, which sort as the times they name.
    const QString runs =
        id +
        QStringLiteral(", kind TEXT NOT NULL, file_name TEXT, file_size %1, file_time TEXT, "
                       "who TEXT, started TEXT NOT NULL, ended TEXT, status TEXT NOT NULL, "
                       "songs_read %1 NOT NULL DEFAULT 0, songs_added %1 NOT NULL DEFAULT 0, "
                       "songs_updated %1 NOT NULL DEFAULT 0, songs_deleted %1 NOT NULL DEFAULT 0, "
                       "songs_refused %1 NOT NULL DEFAULT 0, errors %1 NOT NULL DEFAULT 0, "
                       "restores %1, whole INTEGER NOT NULL DEFAULT 0, "
                       "pruned INTEGER NOT NULL DEFAULT 0")
            .arg(integer);
    const QString rows =
        QStringLiteral("run_id %1 NOT NULL, op TEXT NOT NULL, song_id %1, \"CartNo\" TEXT, "
                       "\"Title\" TEXT, \"Artist\" TEXT, \"Misc\" TEXT, qx_version %1")
            .arg(integer);
    return makeTable(link, kRuns, runs, done, error) &&
           makeTable(link, kRunRows, rows, done, error) &&
           makeIndex(link, QStringLiteral("qx_run_rows_run"), kRunRows,
                     QStringLiteral("run_id, song_id"), done, error) &&
           makeIndex(link, QStringLiteral("qx_run_rows_cart"), kRunRows,
                     QStringLiteral("\"CartNo\""), done, error);
}
} // namespace DbHistoryTables
