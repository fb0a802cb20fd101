/*
 * Holds one record while it is edited, next to the row it started from, and brings each value
 * typed or preset to its field's type. startFrom() or startEmpty() must come before values are
 * set, since a value is stored by its field's position in the row. The two static methods need no
 * record and convert between values and text.
 */
#include "platform/db/cursor/DbRecordEditBuffer.h"

void DbRecordEditBuffer::startFrom(const DbRow& row) {
    row_ = original_ = row;
    modified_ = false;
}

void DbRecordEditBuffer::startEmpty() {
    row_ = original_ = DbRow();
    // One value for each field, in field order, so that setValue() and preset() have a place to
    // write to.
    if (def_)
        for (const DbFieldDef& field : def_->fields)
            row_.values.append(field.type == DbFieldType::Text ? QVariant(QString()) : QVariant());
    modified_ = false;
}

void DbRecordEditBuffer::clear() {
    row_ = original_ = DbRow();
    modified_ = false;
}

QVariant DbRecordEditBuffer::stored(int field, const QVariant& value) const {
    const DbFieldDef& def = def_->fields[field];
    switch (def.type) {
    case DbFieldType::Text:
        return CutToWidth(value.toString(), def.size);
    case DbFieldType::Date: {
        const QDate d =
            value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        // A value that is no date becomes null here; it is not refused.
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case DbFieldType::DateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    }
    return {};
}

void DbRecordEditBuffer::setValue(int field, const QVariant& value) {
    row_.values[field] = stored(field, value);
    modified_ = true;
}

void DbRecordEditBuffer::preset(const QString& fieldName, const QVariant& value) {
    const int field = def_ ? def_->fieldIndex(fieldName) : -1;
    if (field >= 0)
        row_.values[field] = stored(field, value);
}

QString DbRecordEditBuffer::textOf(DbFieldType type, const QVariant& value) {
    if (type == DbFieldType::Date)
        return value.toDate().isValid() ? value.toDate().toString(Qt::ISODate) : QString();
    if (type == DbFieldType::DateTime)
        return value.toDateTime().isValid()
                   ? value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                   : QString();
    return value.toString();
}

bool DbRecordEditBuffer::parseDate(const QString& text, QDateTime& value) {
    const QString t = text.trimmed();
    value = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!value.isValid())
        value = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!value.isValid() && QDate::fromString(t, Qt::ISODate).isValid())
        value = QDate::fromString(t, Qt::ISODate).startOfDay();
    // Empty text returns true with an invalid `value`, which stands for null, so a caller must
    // look at both.
    return value.isValid() || t.isEmpty();
}
