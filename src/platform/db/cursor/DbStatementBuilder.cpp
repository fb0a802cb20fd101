/*
 * Builds the SQL text and bound values with which the rows of one table are read, counted, found
 * and written. Rows are ordered by the current index's fields, with the row id added unless the
 * index is unique; keyFields() names that order and keyOf() gives a row's place in it, and the two
 * must stay in step because select() and countBefore() compare one with the other. Values are
 * bound by position, so each must be appended in the order in which its mark appears in the text.
 */
#include "platform/db/cursor/DbStatementBuilder.h"

#include "platform/db/cursor/DbMasterLink.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"

#include <QDateTime>

namespace {
// marks(3) gives "?, ?, ?".
QString marks(qsizetype count) {
    return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
}
} // namespace

DbStatementBuilder::DbStatementBuilder(DbDatabase* database, const QString& tableName,
                                       const DbTableDef* def, const DbMasterLink& master)
    : database_(database), tableName_(tableName), def_(def), master_(master) {}

QStringList DbStatementBuilder::keyFields() const {
    QStringList keys;
    if (index_)
        for (const QString& field : index_->fields)
            keys.append(quoteIdent(field));
    // The row id settles the order of rows with equal index values; without it, reading on from
    // one of them would skip the others.
    if (!index_ || !index_->unique)
        keys.append(quoteIdent(QLatin1String(kRowIdColumn)));
    return keys;
}

QVariantList DbStatementBuilder::keyOf(const DbRow& row) const {
    QVariantList key;
    DbConnection* link = database_->link();
    if (index_)
        for (const QString& field : index_->fields) {
            // Each index field must be a field of the table, since the position found here is used
            // to look up its type.
            const int i = def_->fieldIndex(field);
            key.append(link->engine().toDb(row.values.value(i), def_->fields[i].type));
        }
    if (!index_ || !index_->unique)
        key.append(row.rowId);
    return key;
}

QString DbStatementBuilder::selectList() const {
    QStringList columns{quoteIdent(QLatin1String(kRowIdColumn)),
                        quoteIdent(QLatin1String(kRowVersionColumn))};
    for (const DbFieldDef& field : def_->fields)
        columns.append(quoteIdent(field.name));
    return columns.join(QStringLiteral(", "));
}

DbRow DbStatementBuilder::rowFrom(const QVariantList& values) const {
    DbRow row;
    row.rowId = values.value(0).toLongLong();
    row.version = values.value(1).toLongLong();
    // The row id and version come first in selectList(), so field i stands at i + 2; a change to
    // that list must be made here too.
    for (int i = 0; i < def_->fields.size(); ++i)
        row.values.append(DbEngine::fromDb(values.value(i + 2), def_->fields[i].type));
    return row;
}

QString DbStatementBuilder::select(const RowSource& source, const Condition& extra, Dir dir,
                                   const DbRow* from, int limit, QVariantList& values) const {
    // The source stands in the FROM clause, ahead of the conditions, so its values are bound
    // first; those of the master range, the extra condition and the starting row follow.
    values = source.values;
    QStringList conds;
    QString master;
    QVariantList masterValues;
    if (master_.range(index_, master, masterValues)) {
        conds.append(master);
        values += masterValues;
    }
    if (!extra.sql.isEmpty()) {
        conds.append(extra.sql);
        values += extra.values;
    }
    const QStringList keys = keyFields();
    const bool forward = dir == Dir::Forward;
    if (from) {
        const QString op = forward ? QStringLiteral(">") : QStringLiteral("<");
        // The keys are compared as one row value. With keys (name, id) and a starting row ("Bell",
        // 7), reading forward takes ("Bell", 8) and ("Cole", 2), but not the starting row itself.
        conds.append(QStringLiteral("(%1) %2 (%3)")
                         .arg(keys.join(QStringLiteral(", ")), op, marks(keys.size())));
        values += keyOf(*from);
    }
    QStringList order;
    // The direction is repeated for each key because SQL applies it to one term only, and a mixed
    // order would not agree with the comparison above. Backward, the rows nearest to the starting
    // row come first.
    for (const QString& key : keys)
        order.append(key + (forward ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
    // A source's SQL goes in as it stands, such as a subquery with its alias; only the table name
    // is quoted.
    QString sql =
        QStringLiteral("SELECT %1 FROM %2")
            .arg(selectList(), source.sql.isEmpty() ? quoteIdent(tableName_) : source.sql);
    if (!conds.isEmpty())
        sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY %1 LIMIT %2").arg(order.join(QStringLiteral(", "))).arg(limit);
    return sql;
}

// The master range is not applied, so a row is found even when it no longer belongs to the
// master's current record.
QString DbStatementBuilder::selectById() const {
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
        .arg(selectList(), quoteIdent(tableName_), quoteIdent(QLatin1String(kRowIdColumn)));
}

QString DbStatementBuilder::count(QVariantList& values) const {
    QString where;
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoteIdent(tableName_));
    if (master_.range(index_, where, values))
        sql += QStringLiteral(" WHERE ") + where;
    return sql;
}

QString DbStatementBuilder::countBefore(const DbRow& row, QVariantList& values) const {
    QStringList conds;
    QString master;
    if (master_.range(index_, master, values))
        conds.append(master);
    const QStringList keys = keyFields();
    // The count is the row's zero-based position: without an index, among ids 3, 5 and 9, the row
    // with id 9 has two before it.
    conds.append(
        QStringLiteral("(%1) < (%2)").arg(keys.join(QStringLiteral(", ")), marks(keys.size())));
    values += keyOf(row);
    return QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
        .arg(quoteIdent(tableName_), conds.join(QStringLiteral(" AND ")));
}

bool DbStatementBuilder::keyCondition(const QVariantList& keyValues, bool nearest,
                                      Condition& condition) const {
    // The values may cover just the leading fields of the index; none at all, or more than it has,
    // make no condition.
    if (!index_ || keyValues.isEmpty() || keyValues.size() > index_->fields.size())
        return false;
    QStringList columns;
    for (int i = 0; i < keyValues.size(); ++i) {
        const DbFieldDef& field = def_->fields[def_->fieldIndex(index_->fields[i])];
        columns.append(quoteIdent(field.name));
        condition.values.append(database_->link()->engine().toDb(keyValues[i], field.type));
    }
    if (nearest) {
        // With index fields (A, B) and values 5 and 2 this is met by (5, 2), (5, 3) and (6, 0), so
        // the first match in forward order is the exact key or the next one after it.
        condition.sql = QStringLiteral("(%1) >= (%2)")
                            .arg(columns.join(QStringLiteral(", ")), marks(columns.size()));
        return true;
    }
    for (QString& column : columns)
        column += QStringLiteral(" = ?");
    condition.sql = columns.join(QStringLiteral(" AND "));
    return true;
}

DbStatementBuilder::Condition DbStatementBuilder::locateCondition(const DbFieldDef& field,
                                                                  const QString& value,
                                                                  int options) const {
    DbConnection* link = database_->link();
    const QString column = quoteIdent(field.name);
    // A field that is not text is compared for equality whatever the options, and the value is
    // read as ISO text.
    if (field.type != DbFieldType::Text)
        return {column + QStringLiteral(" = ?"),
                {link->engine().toDb(QDateTime::fromString(value, Qt::ISODate), field.type)}};
    const DbEngine& engine = link->engine();
    const bool ci = options & DbTable::LocateCaseInsensitive;
    // The database lowers both sides itself, so column and value are folded by the same rules.
    const QString lhs = ci ? QStringLiteral("lower(%1)").arg(column) : column;
    const QString rhs = ci ? QStringLiteral("lower(?)") : QStringLiteral("?");
    // The value "ab" becomes "%ab%" for a match anywhere and "ab%" for a partial key.
    if (ci && engine.likeIgnoresAsciiCase() &&
        (options & (DbTable::LocateAnywhere | DbTable::LocatePartialKey)))
        // A LIKE that ignores ASCII case as lower() does scans about twice as fast
        // (SQLite's); the value's own pattern characters are escaped.
        return {column + QStringLiteral(" LIKE ? ESCAPE '\\'"),
                {((options & DbTable::LocateAnywhere) ? QStringLiteral("%") : QString()) +
                 likeLiteral(value) + QStringLiteral("%")}};
    // Tested before the partial key, so a match anywhere wins when both options are set.
    if (options & DbTable::LocateAnywhere)
        return {engine.containsSql(lhs, rhs), {value}};
    // For "Bel" the first 3 characters of the column are compared with the value.
    if (options & DbTable::LocatePartialKey)
        // Both engines count characters (code points), not UTF-16 units.
        return {
            QStringLiteral("substr(%1, 1, %2) = %3").arg(lhs).arg(value.toUcs4().size()).arg(rhs),
            {value}};
    return {lhs + QStringLiteral(" = ") + rhs, {value}};
}

QVariantList DbStatementBuilder::columnValues(const DbRow& row, QStringList& columns) const {
    DbConnection* link = database_->link();
    QVariantList values;
    // Names and values are filled in the same pass, which keeps the n-th mark with the n-th column
    // in both insert() and update().
    for (int i = 0; i < def_->fields.size(); ++i) {
        columns.append(quoteIdent(def_->fields[i].name));
        values.append(link->engine().toDb(row.values.value(i), def_->fields[i].type));
    }
    return values;
}

QString DbStatementBuilder::insert(const DbRow& row, QVariantList& values) const {
    QStringList columns;
    values = columnValues(row, columns);
    // The row id and version are not among the columns sent; they come back through RETURNING, in
    // the layout rowFrom() reads.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
        .arg(quoteIdent(tableName_), columns.join(QStringLiteral(", ")), marks(columns.size()),
             selectList());
}

QString DbStatementBuilder::update(const DbRow& row, QVariantList& values) const {
    QStringList columns;
    values = columnValues(row, columns);
    for (QString& column : columns)
        column += QStringLiteral(" = ?");
    // Bound last, since the WHERE clause follows the SET list: the id first, then the version.
    values << row.rowId << row.version;
    // The WHERE clause tests the version as it was read and SET raises it by one: a row read at 3
    // is stored and returned at 4, and a second writer still holding 3 matches nothing.
    return QStringLiteral("UPDATE %1 SET %2, %3 = %3 + 1 WHERE %4 = ? AND %3 = ? RETURNING %5")
        .arg(quoteIdent(tableName_), columns.join(QStringLiteral(", ")),
             quoteIdent(QLatin1String(kRowVersionColumn)), quoteIdent(QLatin1String(kRowIdColumn)),
             selectList());
}

QString DbStatementBuilder::deleteRow() const {
    // The id alone is returned, enough to show that a row was deleted. The caller binds the id and
    // then the version.
    return QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ? RETURNING %2")
        .arg(quoteIdent(tableName_), quoteIdent(QLatin1String(kRowIdColumn)),
             quoteIdent(QLatin1String(kRowVersionColumn)));
}
