/*
 * Turns the master's current record into the key that ranges a detail table's rows, as a condition
 * for reading and as starting values for a new record. moved() only compares: the new key takes
 * effect when it is stored with setKey(), and range() and presetKey() work from that stored key,
 * not from the master.
 */
#include "platform/db/cursor/DbMasterLink.h"

#include "platform/db/cursor/DbRecordEditBuffer.h"
#include "platform/db/cursor/DbTable.h"

QStringList DbMasterLink::masterNames() const {
    return fields_.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QString DbMasterLink::detailField(const DbIndexDef* index, int i,
                                  const QStringList& masters) const {
    return index && i < index->fields.size() ? index->fields[i] : masters[i].trimmed();
}

bool DbMasterLink::moved(const QString& field, Key& key) const {
    const QStringList masters = masterNames();
    if (masters.isEmpty())
        return false;
    if (!field.isEmpty() && !masters.contains(field, Qt::CaseInsensitive))
        return false;
    DbTable* master = source_ ? source_->dataSet() : nullptr;
    // Outside Browse, an empty master still gives its field values as the key.
    key.empty = !master || !master->isActive() ||
                (master->state() == DbTable::State::Browse && master->isEmpty());
    key.values.clear();
    if (!key.empty)
        for (const QString& name : masters)
            key.values.append(master->fieldValue(name.trimmed()));
    return !(key == key_);
}

// The detail range: the leading fields of the current index equal the master's key.
bool DbMasterLink::range(const DbIndexDef* index, QString& where, QVariantList& values) const {
    if (!isSet())
        return false;
    // A master without a record gives a condition that no row meets, so the detail shows nothing
    // rather than the whole table.
    if (key_.empty) {
        where = QStringLiteral("1 = 0");
        return true;
    }
    const QStringList masters = masterNames();
    QStringList conds;
    for (int i = 0; i < masters.size(); ++i) {
        conds.append(quoteIdent(detailField(index, i, masters)) + QStringLiteral(" = ?"));
        values.append(key_.values.value(i));
    }
    where = conds.join(QStringLiteral(" AND "));
    return true;
}

void DbMasterLink::presetKey(const DbIndexDef* index, DbRecordEditBuffer& buffer) const {
    if (!isSet() || key_.empty)
        return;
    const QStringList masters = masterNames();
    // Preset, not set, so that a record holding just its master's key does not count as modified.
    for (int i = 0; i < masters.size(); ++i)
        buffer.preset(detailField(index, i, masters), key_.values.value(i));
}
