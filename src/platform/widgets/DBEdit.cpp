/*
 * Keeps a line edit and one field of the current record in step, in both directions. Signals from
 * link_ lead to showRecord, which rebuilds the length limit, the read-only state and the text from
 * the record. A user's change comes through onTextEdited, which puts the table into edit and
 * writes the field, with writing_ raised so that the signals this causes do not overwrite the
 * text. typed_ remembers such a change until the record is next shown, for updateData to judge.
 */
#include "DBEdit.h"

#include "FixedLengthValidator.h"
#include "QxApplication.h"
#include "platform/db/cursor/DbTable.h"

#include <QKeyEvent>

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), link_(this) {
    connect(&link_, &DataControlLink::recordChanged, this, &DBEdit::showRecord);
    connect(&link_, &DataControlLink::stateChanged, this, &DBEdit::showRecord);
    connect(&link_, &DataControlLink::fieldChanged, this, &DBEdit::onFieldChanged);
    connect(&link_, &DataControlLink::updateData, this, &DBEdit::updateData);
    connect(&link_, &DataControlLink::writableChanged, this, &DBEdit::showWritable);
    connect(this, &QLineEdit::textEdited, this, &DBEdit::onTextEdited);
    showRecord();
}

void DBEdit::setDataField(const QString& field) {
    field_ = field;
    showRecord();
}

void DBEdit::setUpperCase(bool upper) {
    upper_ = upper;
    showRecord();
}

void DBEdit::setFixedLength(int length) {
    delete validator();
    setValidator(length > 0 ? new FixedLengthValidator(length, this) : nullptr);
    showRecord();
}

void DBEdit::showRecord() {
    if (writing_)
        return;
    typed_ = false;
    DbTable* table = link_.activeTable();
    const int f = table ? table->fieldIndex(field_) : -1;
    int limit = 32767;
    if (f >= 0 && table->fields()[f].type == DbFieldType::Text)
        limit = table->fields()[f].size;
    // A fixed length overrides the field's size: with a size of 20 and a rule of 8, typing stops
    // at 8.
    if (const auto* rule = qobject_cast<const FixedLengthValidator*>(validator()))
        limit = rule->length();
    setMaxLength(limit);
    showWritable();
    const QString value = link_.hasRecord(field_) ? table->fieldText(field_) : QString();
    // Setting equal text again would still move the cursor to the end and drop the selection.
    if (text() != (upper_ ? value.toUpper() : value))
        setText(upper_ ? value.toUpper() : value);
}

void DBEdit::showWritable() {
    // Read-only, the text stays there to be selected and copied.
    setReadOnly(!link_.canEdit(field_));
}

void DBEdit::keyPressEvent(QKeyEvent* event) {
    // The record goes into edit before a key changes the text, and the cursor and
    // selection are put back afterwards: going into edit re-shows the record, which
    // would otherwise send the key to the end of the text.
    DbTable* table = link_.activeTable();
    // A paste or cut by Ctrl key is not caught here; it reaches edit through onTextEdited.
    const bool changesText = (!event->text().isEmpty() && event->text().at(0).isPrint()) ||
                             event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    if (table && table->state() == DbTable::State::Browse && !table->isEmpty() && changesText &&
        !isReadOnly() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const int cursor = cursorPosition();
        const int selectionStart = this->selectionStart();
        const int selectionLength = int(selectedText().size());
        if (!table->edit()) {
            ReportError(table->lastReport());
            return;
        }
        // selectionStart is -1 when nothing was selected, and then only the cursor is restored.
        if (selectionStart >= 0)
            setSelection(selectionStart, selectionLength);
        else
            setCursorPosition(cursor);
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::onFieldChanged(const QString& field) {
    if (field.compare(field_, Qt::CaseInsensitive) == 0)
        showRecord();
}

void DBEdit::onTextEdited(const QString& text) {
    DbTable* table = link_.activeTable();
    if (!table || table->fieldIndex(field_) < 0)
        return;
    const QString value = upper_ ? text.toUpper() : text;
    if (upper_ && value != text) {
        // setText puts the cursor at the end: a "b" typed into "AC" after the "A" leaves it at 2,
        // and without this it would jump to 3.
        const int cursor = cursorPosition();
        setText(value);
        setCursorPosition(cursor);
    }
    writing_ = true;
    const bool ok = table->edit() && table->setFieldText(field_, value);
    writing_ = false;
    typed_ = ok;
    // writing_ is already false here, so showRecord really does replace the refused text with the
    // record's value.
    if (!ok) {
        const ShownText error = table->lastReport();
        showRecord();
        ReportError(error);
    }
}

void DBEdit::updateData() {
    // What is typed is written as it is typed; only an incomplete entry is left.
    DbTable* table = link_.activeTable();
    const auto* rule = qobject_cast<const FixedLengthValidator*>(validator());
    // Without typed_, a stored value that is already too short would block posting a record whose
    // field the user never touched.
    if (table && rule && typed_ && !hasAcceptableInput())
        table->refuseUpdate(rule->refusal(field_));
}
