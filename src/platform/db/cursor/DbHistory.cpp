/*
 * Logs changes of table rows in one history table, reads the log back and can undo an entry.
 * record() turns the row before and after a change into JSON text, which read() hands back as
 * stored and values(), revert() and describe() parse again. install() has to have made the history
 * table before record() or read() can succeed. revert() writes through the edit and post of the
 * DbTable it is given, not by SQL of its own.
 */
#include "platform/db/cursor/DbHistory.h"

#include "platform/db/cursor/DbRecordEditBuffer.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/schema/DbSchemaInstaller.h"
#include "platform/os/OsFacts.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
// read() takes the result by position, 0 for "id" to 9 for "run_id", so a change of this order has
// to be made there too.
const QString kColumns =
    QStringLiteral("\"id\", \"table_name\", \"row_id\", \"row_key\", \"action\", \"old_values\", "
                   "\"new_values\", \"who\", \"at\", \"run_id\"");

QString table() {
    return quoteIdent(QLatin1String(DbHistory::kTable));
}

// Who makes the change, as the notices of changes name them on PostgreSQL; the login
// and computer names on the embedded engine.
QString whoSql(const DbConnection& link) {
    // The "?" stands seventh in the INSERT of record(), which appends a value for it under the
    // same test; the two have to agree or the number of values is wrong.
    const QString who = link.engine().sessionUserSql();
    return who.isEmpty() ? QStringLiteral("?") : who;
}

QJsonValue jsonOf(const DbFieldDef& field, const QVariant& value) {
    // A null text is not stored as JSON null but goes through textOf() like other texts.
    if (field.type != DbFieldType::Text && value.isNull())
        return QJsonValue::Null;
    return DbRecordEditBuffer::textOf(field.type, value);
}

// The fields of `row` (all of them, or those that differ from `other`) as JSON text.
QString jsonRow(const DbTableDef& def, const DbRow& row, const DbRow* other) {
    // Fields are compared in their JSON form, so values that give the same text count as equal.
    // With Name "Bolt" in both rows and City "Oslo" in `row` but "Bergen" in `other`, the result
    // is {"City":"Oslo"}.
    QJsonObject object;
    for (int i = 0; i < def.fields.size(); ++i) {
        const QJsonValue value = jsonOf(def.fields[i], row.values.value(i));
        if (!other || jsonOf(def.fields[i], other->values.value(i)) != value)
            object.insert(def.fields[i].name, value);
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Key values "A1" and "7" give "A1", a tab, "7", in the order of keyFields. A field the definition
// lacks leaves an empty part, so the others keep their places. read() compares this text whole, so
// its rowKey has to be built the same way.
QString keyOf(const DbTableDef& def, const QStringList& keyFields, const DbRow& row) {
    QStringList parts;
    for (const QString& field : keyFields) {
        const int i = def.fieldIndex(field);
        parts.append(i >= 0 ? DbRecordEditBuffer::textOf(def.fields[i].type, row.values.value(i))
                            : QString());
    }
    return parts.join(QLatin1Char('\t'));
}
} // namespace

namespace DbHistory {
bool install(DbConnection& link, QStringList& done, QString& error) {
    bool found = false;
    if (!DbSchemaInstaller::tableExists(link, QLatin1String(kTable), found).passes(error))
        return false;
    // A table already there is left as it is, and `done` gets no line for it.
    if (found)
        return true;
    const QString id = link.engine().idColumnSql(true);
    const QString integer = link.engine().integerType();
    if (!link.exec(QStringLiteral("CREATE TABLE %1 (\"id\" %2, \"table_name\" TEXT NOT NULL, "
                                  "\"row_id\" %3 NOT NULL, \"row_key\" TEXT NOT NULL, "
                                  "\"action\" TEXT NOT NULL, \"old_values\" TEXT, "
                                  "\"new_values\" TEXT, \"who\" TEXT NOT NULL, \"at\" TEXT NOT "
                                  "NULL, \"run_id\" %3)")
                       .arg(table(), id, integer))
             .passes(error) ||
        !link.exec(QStringLiteral("CREATE INDEX \"qx_history_key\" ON %1 (\"table_name\", "
                                  "\"row_key\")")
                       .arg(table()))
             .passes(error) ||
        !link.exec(QStringLiteral("CREATE INDEX \"qx_history_row\" ON %1 (\"table_name\", "
                                  "\"row_id\")")
                       .arg(table()))
             .passes(error))
        return false;
    done.append(QStringLiteral("Created table %1.").arg(QLatin1String(kTable)));
    return true;
}

DbResult record(DbConnection& link, const DbTableDef& def, const QStringList& keyFields,
                const DbRow* before, const DbRow* after) {
    // One of `before` and `after` may be null, not both. An update that changes the key is filed
    // under the new key.
    const DbRow& row = after ? *after : *before;
    QString action, oldValues, newValues;
    if (!before) {
        action = QStringLiteral("insert");
        newValues = jsonRow(def, *after, nullptr);
    } else if (!after) {
        action = QStringLiteral("delete");
        oldValues = jsonRow(def, *before, nullptr);
    } else {
        action = QStringLiteral("update");
        oldValues = jsonRow(def, *before, after);
        // No field differs in its text form, so nothing is written and the call succeeds.
        if (oldValues == QLatin1String("{}"))
            return {};
        newValues = jsonRow(def, *after, before);
    }
    // The order follows the first six placeholders of the INSERT. An insert stores NULL as old
    // values, a delete NULL as new ones.
    QVariantList values{def.name,
                        row.rowId,
                        keyOf(def, keyFields, row),
                        action,
                        oldValues.isEmpty() ? QVariant() : QVariant(oldValues),
                        newValues.isEmpty() ? QVariant() : QVariant(newValues)};
    if (link.engine().sessionUserSql().isEmpty())
        values.append(GetCurrentUserName() + QLatin1Char('@') + GetMachineName());
    // "run_id" is not set here, so read() gives 0 for rows written by this statement.
    return link.exec(QStringLiteral("INSERT INTO %1 (\"table_name\", \"row_id\", \"row_key\", "
                                    "\"action\", \"old_values\", \"new_values\", \"who\", "
                                    "\"at\") VALUES (?, ?, ?, ?, ?, ?, %2, %3)")
                         .arg(table(), whoSql(link), link.engine().utcNowSql()),
                     values);
}

// Entries come newest first. The row ids also find changes filed under another key, such as those
// made before the key was changed. After a failure `entries` is empty.
DbResult read(DbConnection& link, const QString& tableName, const QString& rowKey,
              const QList<qint64>& rowIds, QVector<DbHistoryEntry>& entries) {
    entries.clear();
    QString ids;
    QVariantList values{tableName, rowKey};
    for (const qint64 id : rowIds) {
        ids += ids.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        values.append(id);
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE \"table_name\" = ? AND (\"row_key\" = ?")
                      .arg(kColumns, table());
    // Without ids the IN clause is left out, as an empty list is not standard SQL. The bracket
    // opened before it keeps the OR within the one table name.
    if (!ids.isEmpty())
        sql += QStringLiteral(" OR \"row_id\" IN (%1)").arg(ids);
    sql += QStringLiteral(") ORDER BY \"id\" DESC");
    QVector<QVariantList> rows;
    DbResult read = link.exec(sql, values, &rows);
    if (!read)
        return read;
    for (const QVariantList& r : std::as_const(rows))
        entries.append({r.value(0).toLongLong(), r.value(1).toString(), r.value(2).toLongLong(),
                        r.value(3).toString(), r.value(4).toString(), r.value(5).toString(),
                        r.value(6).toString(), r.value(7).toString(), r.value(8).toString(),
                        r.value(9).toLongLong(), QString()});
    return read;
}

// JSON null becomes empty text here, so the two can't be told apart afterwards. Text that is empty
// or no JSON object gives an empty map.
QVariantMap values(const QString& json) {
    QVariantMap map;
    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        map.insert(it.key(), it.value().isNull() ? QString() : it.value().toString());
    return map;
}

// An update entry holds only the fields it changed, so the rest of the row keeps its present
// values. An insert entry has no old values and is refused before any edit begins.
DbResult revert(DbTable& table, const DbRow& asRead, const DbHistoryEntry& entry) {
    const QVariantMap old = values(entry.oldValues);
    if (old.isEmpty())
        return DbResult::other(ShownText::worded(
            "DbHistory",
            QT_TRANSLATE_NOOP("DbHistory", "This change has no earlier values to go back to.")));
    if (!table.editAsRead(asRead))
        return table.lastResult();
    // Fields the table no longer has are passed over; the first value refused ends the call before
    // anything is posted.
    for (auto it = old.begin(); it != old.end(); ++it)
        if (table.hasField(it.key()) && !table.setFieldText(it.key(), it.value().toString()))
            return table.lastResult();
    return table.post() ? DbResult() : table.lastResult();
}

// Parts follow the field order of the definition, and fields it lacks are left out; a null `table`
// gives empty text. With Name defined before City, {"City":"Oslo","Name":null} gives "Name: ;
// City: Oslo".
QString describe(const QString& json, const DbTableDef* table) {
    QStringList parts;
    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
    for (const DbFieldDef& field : table ? table->fields : QVector<DbFieldDef>())
        if (object.contains(field.name))
            parts.append(field.name + QStringLiteral(": ") + object.value(field.name).toString());
    return parts.join(QStringLiteral("; "));
}
} // namespace DbHistory
