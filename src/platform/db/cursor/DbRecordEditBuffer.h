#pragma once
#include "platform/db/cursor/DbRow.h"
#include "platform/db/schema/DbSchema.h"

#include <QDateTime>
#include <QString>

// The record being edited or inserted: its values as typed so far, held apart from
// the rows read until it is posted, and whether any was changed.
class DbRecordEditBuffer {
public:
    explicit DbRecordEditBuffer(const DbTableDef* def) : def_(def) {}

    const DbRow& row() const { return row_; }
    // The record as it was read when the edit started (empty for an insert).
    const DbRow& original() const { return original_; }
    bool isModified() const { return modified_; }

    // Starts from a stored row (edit) or from an empty record (insert: text empty,
    // other fields null).
    void startFrom(const DbRow& row);
    void startEmpty();
    // Forgets the record (posted or cancelled).
    void clear();
    // Takes the row as stored now (an edit that another client's change moved).
    void setRow(const DbRow& row) { row_ = row; }

    // Stores the value in the field's own type (text cut to the field's width) and
    // marks the record modified.
    void setValue(int field, const QVariant& value);
    // The same without marking it: a value the record starts with.
    void preset(const QString& fieldName, const QVariant& value);

    // A field's value as text: dates in ISO form, empty when null.
    static QString textOf(DbFieldType type, const QVariant& value);
    // Reads a date or date-time typed as text (ISO, with or without the time); an
    // empty text is null. False when the text is no date.
    static bool parseDate(const QString& text, QDateTime& value);

private:
    QVariant stored(int field, const QVariant& value) const;

    const DbTableDef* def_;
    DbRow row_;
    DbRow original_;
    bool modified_ = false;
};
