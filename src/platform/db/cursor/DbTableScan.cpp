/*
 * Walks a whole table page by page with keyset paging: each page starts after the key of the last
 * row read, so no page costs an offset. The first call for a page or a count builds the SQL once
 * and keeps it with the column layout; later calls only bind values. Pages share the last key and
 * the end mark, so one object makes one forward pass. A failure is kept in last_ and told by a
 * false return.
 */
#include "platform/db/cursor/DbTableScan.h"

#include "platform/db/cursor/DbTable.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"

DbTableScan::DbTableScan(DbTable& table, const QStringList& fieldNames, int pageSize)
    : table_(table), fieldNames_(fieldNames), pageSize_(pageSize) {}

bool DbTableScan::prepare() {
    if (!table_.isActive()) {
        last_ = DbResult::other(QStringLiteral("Table %1 is not open.").arg(table_.tableName()));
        return false;
    }
    // The statements below carry no range condition, so a table bound to a master is refused
    // instead of giving rows outside its range.
    if (table_.masterSource()) {
        last_ =
            DbResult::other(QStringLiteral("Table %1 is a detail range and cannot be read whole.")
                                .arg(table_.tableName()));
        return false;
    }
    // The key is the index's fields and then the row id, as the cursor orders them.
    QStringList keys;
    const QString indexFields = table_.indexFieldNames();
    if (!indexFields.isEmpty())
        for (const QString& field : indexFields.split(QLatin1Char(';')))
            keys.append(quoteIdent(field));
    keys.append(quoteIdent(QLatin1String(kRowIdColumn)));
    keyCount_ = int(keys.size());
    // Result columns run key fields, row id, version, chosen fields. With the index fields A;B the
    // keys are A, B and the row id: keyCount_ is 3, rowIdAt_ 2, the version is column 3 and the
    // chosen fields start at 4.
    rowIdAt_ = keyCount_ - 1;
    QStringList columns = keys;
    columns.append(quoteIdent(QLatin1String(kRowVersionColumn)));
    for (const QString& name : std::as_const(fieldNames_)) {
        const int at = table_.fieldIndex(name);
        if (at < 0) {
            last_ = DbResult::other(
                QStringLiteral("Table %1 has no field %2.").arg(table_.tableName(), name));
            return false;
        }
        columns.append(quoteIdent(table_.fields()[at].name));
        fieldTypes_.append(int(table_.fields()[at].type));
    }
    QStringList marks;
    for (int i = 0; i < keyCount_; ++i)
        marks.append(QStringLiteral("?"));
    const QString select =
        QStringLiteral("SELECT %1 FROM %2")
            .arg(columns.join(QStringLiteral(", ")), quoteIdent(table_.tableName()));
    const QString order =
        QStringLiteral(" ORDER BY %1 LIMIT ?").arg(keys.join(QStringLiteral(", ")));
    firstSql_ = select + order;
    countSql_ = QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdent(table_.tableName()));
    // The row comparison goes field by field in the ORDER BY order, and the row id at its end
    // tells rows with equal index fields apart, so a page can end between them.
    nextSql_ = select +
               QStringLiteral(" WHERE (%1) > (%2)")
                   .arg(keys.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))) +
               order;
    prepared_ = true;
    return true;
}

DbConnection* DbTableScan::openLink() {
    DbConnection* link = table_.database()->link();
    if (!link)
        last_ = DbResult::other(
            QStringLiteral("Database %1 is not open.").arg(table_.database()->aliasName()));
    return link;
}

bool DbTableScan::count(qint64& rows) {
    if (!prepared_ && !prepare())
        return false;
    DbConnection* link = openLink();
    if (!link)
        return false;
    // The count is written only when the query gives its row; after an early failure it keeps the
    // caller's value.
    return link
        ->forEachRow(countSql_, {},
                     [&](const QSqlQuery& query) { rows = query.value(0).toLongLong(); })
        .passes(last_);
}

bool DbTableScan::nextPage(QVector<QStringList>& rows, QVector<DbRowStamp>* stamps) {
    if (stamps)
        stamps->clear();
    DbConnection* link = nullptr;
    if (done_ || (!prepared_ && !prepare()) || !(link = openLink())) {
        rows.clear(); // the end, or a failure lastError() tells
        return done_;
    }
    // On the first page lastKey_ is empty, so the limit is the only bound value, as firstSql_
    // expects; later the key values come before it.
    QVariantList values = lastKey_;
    values.append(pageSize_);
    QVariantList key(keyCount_);
    // The page goes into the rows of the page before, each text into the string that
    // held the text of its column: after the first page a scan hardly allocates.
    qsizetype filled = 0;
    const auto read = [&](const DbResultRow& row) {
        if (filled == rows.size())
            rows.append(QStringList());
        QStringList& texts = rows[filled++];
        texts.resize(fieldTypes_.size());
        for (int i = 0; i < fieldTypes_.size(); ++i) {
            const DbFieldType type = DbFieldType(fieldTypes_[i]);
            const int column = keyCount_ + 1 + i;
            // Text needs no conversion: a null reads as the empty text, as fromDb gives.
            if (type == DbFieldType::Text)
                row.readText(column, texts[i]);
            else
                texts[i] = DbEngine::fromDb(row.value(column), type).toString();
        }
        if (stamps)
            stamps->append({row.value(rowIdAt_).toLongLong(), row.value(keyCount_).toLongLong()});
        // Overwritten by each row, so after the page it holds the last row's key.
        for (int k = 0; k < keyCount_; ++k)
            key[k] = row.value(k);
    };
    rows.reserve(pageSize_);
    if (!link->forEachResultRow(lastKey_.isEmpty() ? firstSql_ : nextSql_, values, read)
             .passes(last_)) {
        // Rows read before the failure are dropped, and lastKey_ has not moved, so the same page
        // can be asked for again.
        rows.clear();
        if (stamps)
            stamps->clear();
        return false;
    }
    // Cuts off rows left from a longer page before. With 4500 rows and pages of 2000, the third
    // page keeps 500 and sets done_; with 4000 rows it takes a third, empty page to learn of the
    // end.
    rows.resize(filled);
    done_ = rows.size() < pageSize_;
    if (!rows.isEmpty())
        lastKey_ = key;
    return true;
}
