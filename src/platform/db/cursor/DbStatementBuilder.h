#pragma once
#include "platform/db/cursor/DbRow.h"
#include "platform/db/schema/DbSchema.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class DbDatabase;
class DbMasterLink;

// The bound SQL of one table's cursor: reads in the order of its current index (the
// index fields, then the row id) within the master range, key look-ups and locate
// conditions, and writes guarded by the row version. Values go to the database's
// link as bound parameters; only the table's own names enter the SQL text.
class DbStatementBuilder {
public:
    enum class Dir { Forward, Backward };
    // Where a SELECT reads its rows: the table itself when `sql` is empty, else a derived
    // table whose bound values come first.
    struct RowSource {
        QString sql;
        QVariantList values;
    };
    // A condition on the rows with its bound values.
    struct Condition {
        QString sql;
        QVariantList values;
    };

    DbStatementBuilder(DbDatabase* database, const QString& tableName, const DbTableDef* def,
                       const DbMasterLink& master);

    void setIndex(const DbIndexDef* index) { index_ = index; }

    // Up to `limit` rows in index order (backward: from the end) that meet `extra`,
    // past `from` when given.
    QString select(const RowSource& source, const Condition& extra, Dir dir, const DbRow* from,
                   int limit, QVariantList& values) const;
    // One row by its id (bound first).
    QString selectById() const;
    QString count(QVariantList& values) const;
    // The rows before `row` in index order (within the master range).
    QString countBefore(const DbRow& row, QVariantList& values) const;
    // The row as read, from the columns of a select.
    DbRow rowFrom(const QVariantList& values) const;

    // The leading index fields equal the key's values, or (`nearest`) are at or after
    // them; false when the key does not fit the index.
    bool keyCondition(const QVariantList& keyValues, bool nearest, Condition& condition) const;
    // The locate of `value` in the field (DbTable::LocateOption flags).
    Condition locateCondition(const DbFieldDef& field, const QString& value, int options) const;

    // Writes that return the row as stored: an INSERT of the record, an UPDATE of it
    // guarded by the version read; a DELETE guarded alike (row id, version bound).
    QString insert(const DbRow& row, QVariantList& values) const;
    QString update(const DbRow& row, QVariantList& values) const;
    QString deleteRow() const;

private:
    QStringList keyFields() const;
    QVariantList keyOf(const DbRow& row) const;
    QString selectList() const;
    QVariantList columnValues(const DbRow& row, QStringList& columns) const;

    DbDatabase* database_;
    QString tableName_;
    const DbTableDef* def_;
    const DbMasterLink& master_;
    const DbIndexDef* index_ = nullptr;
};
