/*
 * Brings a database up to the program's schema: install() walks the tables of QxSchema, creates
 * absent ones, adds absent columns to existing ones and then creates absent indexes in either
 * case. It does not drop or alter anything, so a second run on a complete database changes
 * nothing. Each change is told in `done`, and the first error stops the walk with the earlier
 * changes already listed. No transaction is opened here, so whether those are kept is up to the
 * caller. The catalog queries differ by engine, the steps do not.
 */
#include "DbSchemaInstaller.h"

#include "DbConnection.h"
#include "QxSchema.h"

namespace {
bool exists(DbConnection& link, const QString& sql, const QVariantList& values, bool& found,
            QString& error) {
    QVector<QVariantList> rows;
    if (!link.exec(sql, values, error, &rows))
        return false;
    found = !rows.isEmpty();
    return true;
}

bool columnNames(DbConnection& link, const QString& table, QStringList& names, QString& error) {
    QVector<QVariantList> rows;
    const QString sql = link.isRemote()
                            ? QStringLiteral("SELECT column_name FROM information_schema.columns "
                                             "WHERE table_schema = current_schema() AND "
                                             "table_name = ?")
                            : QStringLiteral("SELECT name FROM pragma_table_info(?)");
    if (!link.exec(sql, {table}, error, &rows))
        return false;
    names.clear();
    for (const QVariantList& row : rows)
        names.append(row.value(0).toString());
    return true;
}

// The default is needed when the column is added to a table that has rows: both engines refuse a
// NOT NULL column there without one, and the existing rows start at version 1.
QString versionColumnSql() {
    return quoteIdent(QLatin1String(kRowVersionColumn)) +
           QStringLiteral(" INTEGER NOT NULL DEFAULT 1");
}

bool createTable(DbConnection& link, const DbTableDef& table, QString& error) {
    QStringList columns{link.rowIdColumnSql(), versionColumnSql()};
    for (const DbFieldDef& field : table.fields)
        columns.append(quoteIdent(field.name) + QLatin1Char(' ') + link.sqlType(field));
    return link.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                         .arg(quoteIdent(table.name), columns.join(QStringLiteral(", "))),
                     error);
}

bool addMissingColumns(DbConnection& link, const DbTableDef& table, QStringList& done,
                       QString& error) {
    QStringList present;
    if (!columnNames(link, table.name, present, error))
        return false;
    // Cursor reads, key order and guarded updates all rest on the row id, so a table without it is
    // refused before anything is added.
    if (!present.contains(QLatin1String(kRowIdColumn))) {
        error = QStringLiteral("Table %1 exists without the row id column %2; it cannot be used.")
                    .arg(table.name, QLatin1String(kRowIdColumn));
        return false;
    }
    QStringList missing;
    if (!present.contains(QLatin1String(kRowVersionColumn)))
        missing.append(versionColumnSql());
    // Columns are compared by name alone: one that is present keeps its type even where the schema
    // gives another.
    for (const DbFieldDef& field : table.fields)
        if (!present.contains(field.name))
            missing.append(quoteIdent(field.name) + QLatin1Char(' ') + link.sqlType(field));
    for (const QString& column : missing) {
        if (!link.exec(
                QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteIdent(table.name), column),
                error))
            return false;
        // The part up to the first space is the column's quoted name, without its type.
        done.append(QStringLiteral("Added field %1 to table %2.")
                        .arg(column.section(' ', 0, 0), table.name));
    }
    return true;
}

bool addMissingIndexes(DbConnection& link, const DbTableDef& table, QStringList& done,
                       QString& error) {
    for (const DbIndexDef& index : table.indexes) {
        // Index names are shared by all tables of a schema on both engines, so the look-up uses
        // the physical name, while the message shows the definition's own. An index of that name
        // is taken as it stands, without comparing its fields.
        const QString physical = table.physicalIndexName(index);
        bool found = false;
        const QString sql =
            link.isRemote()
                ? QStringLiteral("SELECT 1 FROM pg_indexes WHERE schemaname = current_schema() "
                                 "AND indexname = ?")
                : QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?");
        if (!exists(link, sql, {physical}, found, error))
            return false;
        if (found)
            continue;
        QStringList columns;
        for (const QString& field : index.fields)
            columns.append(quoteIdent(field));
        // A non-unique index carries the row id so that its order is total.
        if (!index.unique)
            columns.append(quoteIdent(QLatin1String(kRowIdColumn)));
        // On a table that already has rows, a unique index fails here if two of them share a key,
        // and install() stops with that error.
        if (!link.exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                           .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
                                quoteIdent(physical), quoteIdent(table.name),
                                columns.join(QStringLiteral(", "))),
                       error))
            return false;
        done.append(QStringLiteral("Created index %1 on table %2.").arg(index.name, table.name));
    }
    return true;
}
} // namespace

namespace DbSchemaInstaller {
bool tableExists(DbConnection& link, const QString& table, bool& found, QString& error) {
    const QString sql =
        link.isRemote()
            ? QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = "
                             "current_schema() AND table_name = ?")
            : QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    return exists(link, sql, {table}, found, error);
}

bool install(DbConnection& link, QStringList& done, QString& error) {
    for (const DbTableDef& table : QxSchema::tables()) {
        bool found = false;
        if (!tableExists(link, table.name, found, error))
            return false;
        if (!found) {
            if (!createTable(link, table, error))
                return false;
            done.append(QStringLiteral("Created table %1.").arg(table.name));
        } else if (!addMissingColumns(link, table, done, error)) {
            return false;
        }
        if (!addMissingIndexes(link, table, done, error))
            return false;
    }
    return true;
}
} // namespace DbSchemaInstaller
