#include "platform/db/schema/DbSchemaInstaller.h"

#include "platform/db/bulk/DbRunMark.h"
#include "platform/db/cursor/DbHistory.h"
#include "platform/db/cursor/DbTextIndex.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbRoles.h"
#include "platform/db/notices/DbChangeNotice.h"
#include "platform/db/schema/DbHistoryTables.h"
#include "platform/db/schema/DbSchemaSet.h"

namespace {
bool exists(DbConnection& link, const QString& sql, const QVariantList& values, bool& found,
            QString& error) {
    QVector<QVariantList> rows;
    if (!link.exec(sql, values, &rows).passes(error))
        return false;
    found = !rows.isEmpty();
    return true;
}

bool columnNames(DbConnection& link, const QString& table, QStringList& names, QString& error) {
    QVector<QVariantList> rows;
    if (!link.exec(link.engine().columnNamesSql(), {table}, &rows).passes(error))
        return false;
    names.clear();
    for (const QVariantList& row : rows)
        names.append(row.value(0).toString());
    return true;
}

QString versionColumnSql() {
    return quoteIdent(QLatin1String(kRowVersionColumn)) +
           QStringLiteral(" INTEGER NOT NULL DEFAULT 1");
}

bool createTable(DbConnection& link, const DbTableDef& table, QString& error) {
    QStringList columns{link.engine().rowIdColumnSql(), versionColumnSql()};
    for (const DbFieldDef& field : table.fields)
        columns.append(quoteIdent(field.name) + QLatin1Char(' ') + link.engine().sqlType(field));
    return link
        .exec(QStringLiteral("CREATE TABLE %1 (%2)")
                  .arg(quoteIdent(table.name), columns.join(QStringLiteral(", "))))
        .passes(error);
}

bool addMissingColumns(DbConnection& link, const DbTableDef& table, QStringList& done,
                       QString& error) {
    QStringList present;
    if (!columnNames(link, table.name, present, error))
        return false;
    if (!present.contains(QLatin1String(kRowIdColumn))) {
        error = QStringLiteral("Table %1 exists without the row id column %2; it cannot be used.")
                    .arg(table.name, QLatin1String(kRowIdColumn));
        return false;
    }
    QStringList missing;
    if (!present.contains(QLatin1String(kRowVersionColumn)))
        missing.append(versionColumnSql());
    for (const DbFieldDef& field : table.fields)
        if (!present.contains(field.name))
            missing.append(quoteIdent(field.name) + QLatin1Char(' ') +
                           link.engine().sqlType(field));
    for (const QString& column : missing) {
        if (!link.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                           .arg(quoteIdent(table.name), column))
                 .passes(error))
            return false;
        done.append(QStringLiteral("Added field %1 to table %2.")
                        .arg(column.section(' ', 0, 0), table.name));
    }
    return true;
}

// Row ids must never come back after a delete, or a stale edit would land on a
// new row holding the same id and version.
bool rebuildWithoutReuse(DbConnection& link, const DbTableDef& table, QStringList& done,
                         QString& error) {
    return link.engine().keepIdsUnique(table, done).passes(error);
}

QString versionTriggerName(const DbTableDef& table) {
    return table.name + QStringLiteral("_qx_version");
}

// Every update moves the row version, whoever makes it (this program, a script,
// another tool), so that an edit of a row read before is refused. An update that
// moves the version forward itself (this program's own) is left as it is.
bool addVersionTrigger(DbConnection& link, const DbTableDef& table, QStringList& done,
                       QString& error) {
    const QString name = versionTriggerName(table);
    bool found = false;
    if (!exists(link, link.engine().triggerExistsSql(), {table.name, name}, found, error))
        return false;
    if (found)
        return true;
    for (const QString& sql : link.engine().versionTriggerSql(name, table.name))
        if (!link.exec(sql).passes(error))
            return false;
    done.append(
        QStringLiteral("Every update of table %1 now moves its row version.").arg(table.name));
    return true;
}

bool addMissingIndexes(DbConnection& link, const DbTableDef& table, QStringList& done,
                       QString& error) {
    for (const DbIndexDef& index : table.indexes) {
        const QString physical = table.physicalIndexName(index);
        bool found = false;
        if (!exists(link, link.engine().indexExistsSql(), {physical}, found, error))
            return false;
        if (found)
            continue;
        QStringList columns;
        for (const QString& field : index.fields)
            columns.append(quoteIdent(field));
        // A non-unique index carries the row id so that its order is total.
        if (!index.unique)
            columns.append(quoteIdent(QLatin1String(kRowIdColumn)));
        if (!link.exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                           .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
                                quoteIdent(physical), quoteIdent(table.name),
                                columns.join(QStringLiteral(", "))))
                 .passes(error))
            return false;
        done.append(QStringLiteral("Created index %1 on table %2.").arg(index.name, table.name));
    }
    return true;
}
} // namespace

namespace DbSchemaInstaller {
DbResult tableExists(DbConnection& link, const QString& table, bool& found) {
    QVector<QVariantList> rows;
    DbResult read = link.exec(link.engine().tableExistsSql(), {table}, &rows);
    found = !rows.isEmpty();
    return read;
}

namespace {
// The advisory lock key of a schema installation (any number no other program of the
// database takes; this one spells "qxschema").
constexpr qint64 kInstallLockKey = 0x7178736368656d61;

bool installTables(DbConnection& link, const DbSchemaSet& schema, bool createMissing,
                   QStringList& done, QString& error) {
    for (const DbTableDef& table : schema.tables) {
        bool found = false;
        if (!tableExists(link, table.name, found).passes(error))
            return false;
        if (!found && !createMissing)
            continue;
        if (!found) {
            if (!createTable(link, table, error))
                return false;
            done.append(QStringLiteral("Created table %1.").arg(table.name));
        } else if (!addMissingColumns(link, table, done, error) ||
                   !rebuildWithoutReuse(link, table, done, error)) {
            return false;
        }
        if (!addMissingIndexes(link, table, done, error) ||
            !addVersionTrigger(link, table, done, error) ||
            !DbChangeNotice::install(link, table, done, error) ||
            !DbTextIndex::install(link, table, done).passes(error))
            return false;
    }
    return true;
}

bool installOnce(DbConnection& link, const DbSchemaSet& schema, bool createMissing, bool roles,
                 QStringList& done, QString& error, bool& roleUnseen) {
    // One transaction: a half-made upgrade never stays behind, and two programs
    // opening the same database at once do not both rebuild it. The check on every
    // activation only reads, so on the embedded engine it takes the write lock only
    // when it has something to change, and never waits for another program's work.
    if (!link.exec(createMissing ? link.engine().beginWriteSql() : QStringLiteral("BEGIN"))
             .passes(error))
        return false;
    // PostgreSQL lets two transactions both find a table missing and both create it
    // (the second then fails): a lock of this database, held to the commit, makes the
    // second wait and find the first one's work done.
    const QString lock = link.engine().installLockSql();
    if (!lock.isEmpty() && !link.exec(lock, {kInstallLockKey}).passes(error)) {
        link.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    QStringList made;
    // The history tables come with a new library and with the upgrade of an older one.
    if (!installTables(link, schema, createMissing, made, error) ||
        (createMissing && !DbRunMark::install(link, made, error)) ||
        !DbHistoryTables::install(link, made).passes(error) ||
        !DbHistory::install(link, made, error) ||
        // The roles come once with the owner's first connection, and whenever asked for.
        !DbRoles::install(link, roles, made, error)) {
        // Read before the ROLLBACK takes the link's last outcome.
        roleUnseen = link.lastResult().kind() == DbResult::Kind::Undefined;
        link.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    if (!link.exec(QStringLiteral("COMMIT")).passes(error))
        return false;
    done += made;
    return true;
}

bool runInstall(DbConnection& link, const DbSchemaSet& schema, bool createMissing, bool roles,
                QStringList& done, QString& error) {
    // The roles belong to the whole cluster, not to the database: another program's
    // install of another database may make one while this one runs, so this one finds
    // it there but does not see it in its own transaction, and its grant fails. A new
    // transaction sees the role the other one committed.
    bool roleUnseen = false;
    if (installOnce(link, schema, createMissing, roles, done, error, roleUnseen))
        return true;
    return roleUnseen && installOnce(link, schema, createMissing, roles, done, error, roleUnseen);
}
} // namespace

bool install(DbConnection& link, const DbSchemaSet& schema, QStringList& done, QString& error,
             bool roles) {
    // Embedded: a database that holds every table only needs the check, which takes
    // the write lock only when it changes something; so a program that only reads (an
    // export) never waits for another program's long run.
    bool allThere = link.engine().locksAtFirstWrite();
    for (const DbTableDef& table : schema.tables) {
        bool found = false;
        if (!allThere)
            break;
        if (!tableExists(link, table.name, found).passes(error))
            return false;
        allThere = found;
    }
    return runInstall(link, schema, !allThere, roles, done, error);
}

bool upgrade(DbConnection& link, const DbSchemaSet& schema, QStringList& done, QString& error) {
    return runInstall(link, schema, false, false, done, error);
}
} // namespace DbSchemaInstaller
