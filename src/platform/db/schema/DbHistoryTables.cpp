/*
 * Creates the history tables and then their indexes, looking for each one first, so that a
 * repeated run only reads. install() stops at the first failure and returns its result. It opens
 * no transaction, so undoing the steps already made is up to the caller.
 */
#include "platform/db/schema/DbHistoryTables.h"

#include "platform/db/link/DbConnection.h"
#include "platform/db/schema/DbSchemaInstaller.h"

namespace {
// `found` is also false when the query failed, so the result has to be looked at first.
DbResult indexExists(DbConnection& link, const QString& name, bool& found) {
    QVector<QVariantList> rows;
    const DbResult result = link.exec(link.engine().indexExistsSql(), {name}, &rows);
    found = result.ok() && !rows.isEmpty();
    return result;
}

// A table already there is accepted without comparing its columns: a change to the column list
// reaches only tables created afterwards. The name goes in unquoted, which PostgreSQL folds to
// lower case.
DbResult makeTable(DbConnection& link, const QString& name, const QString& columns,
                   QStringList& done) {
    bool found = false;
    DbResult result = DbSchemaInstaller::tableExists(link, name, found);
    if (!result || found)
        return result;
    result = link.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(name, columns));
    if (result)
        done.append(QStringLiteral("Created table %1.").arg(name));
    return result;
}

// `columns` is inserted as finished SQL, so the caller quotes mixed-case names such as "CartNo"
// itself.
DbResult makeIndex(DbConnection& link, const QString& name, const QString& table,
                   const QString& columns, QStringList& done) {
    bool found = false;
    DbResult result = indexExists(link, name, found);
    if (!result || found)
        return result;
    result = link.exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(name, table, columns));
    if (result)
        done.append(QStringLiteral("Created index %1 on table %2.").arg(name, table));
    return result;
}
} // namespace

namespace DbHistoryTables {
DbResult install(DbConnection& link, QStringList& done) {
    // Besides the id, a run needs only kind, started and status on insert: the counters default to
    // 0 and `ended` may be null, so a run can be recorded while it is still going.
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
    // run_id carries no foreign key, so the database itself does not remove these rows along with
    // their run.
    const QString rows =
        QStringLiteral("run_id %1 NOT NULL, op TEXT NOT NULL, song_id %1, \"CartNo\" TEXT, "
                       "\"Title\" TEXT, \"Artist\" TEXT, \"Misc\" TEXT, qx_version %1")
            .arg(integer);
    DbResult result = makeTable(link, kRuns, runs, done);
    if (result)
        result = makeTable(link, kRunRows, rows, done);
    // With run_id leading, this index serves a search for a whole run as well as for one song in
    // it.
    if (result)
        result = makeIndex(link, QStringLiteral("qx_run_rows_run"), kRunRows,
                           QStringLiteral("run_id, song_id"), done);
    if (result)
        result = makeIndex(link, QStringLiteral("qx_run_rows_cart"), kRunRows,
                           QStringLiteral("\"CartNo\""), done);
    return result;
}
} // namespace DbHistoryTables
