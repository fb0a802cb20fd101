#pragma once
#include "platform/db/schema/DbSchema.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include "platform/db/cursor/DbDataSource.h"

class DbRecordEditBuffer;

// The link of a detail table to its master: the master's fields (';'-separated)
// that the leading fields of the detail's index follow, and the key the detail's
// rows are ranged on.
class DbMasterLink {
public:
    // The master's key as last read: its values in the order of the master fields,
    // or none when the master has no record.
    struct Key {
        bool empty = false;
        QVariantList values;
        bool operator==(const Key& other) const = default;
    };

    DbDataSource* source() const { return source_; }
    void setSource(DbDataSource* source) { source_ = source; }
    const QString& fields() const { return fields_; }
    void setFields(const QString& fields) { fields_ = fields; }
    bool isSet() const { return source_ && !fields_.isEmpty(); }

    const Key& key() const { return key_; }
    void setKey(const Key& key) { key_ = key; }
    // Reads the master's key after a change of `field` (empty when the whole record
    // changed); true, with the new key, when it moved.
    bool moved(const QString& field, Key& key) const;

    // The detail range as a condition with its bound values; false when the table is
    // no detail.
    bool range(const DbIndexDef* index, QString& where, QVariantList& values) const;
    // Gives a new detail record its master's key.
    void presetKey(const DbIndexDef* index, DbRecordEditBuffer& buffer) const;

private:
    QStringList masterNames() const;
    // The detail's field that follows the i-th master field.
    QString detailField(const DbIndexDef* index, int i, const QStringList& masters) const;

    QPointer<DbDataSource> source_;
    QString fields_;
    Key key_;
};
