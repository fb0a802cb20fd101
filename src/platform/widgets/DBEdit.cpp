#include "DBEdit.h"

#include "platform/db/DbTable.h"

#include <QKeyEvent>

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent) {
    connect(&link_, &DataControlLink::recordChanged, this, &DBEdit::showRecord);
    connect(&link_, &DataControlLink::stateChanged, this, &DBEdit::showRecord);
    connect(&link_, &DataControlLink::fieldChanged, this, &DBEdit::onFieldChanged);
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

void DBEdit::showRecord() {
    if (writing_)
        return;
    DbTable* table = link_.activeTable();
    const int f = table ? table->fieldIndex(field_) : -1;
    const bool hasRecord = f >= 0 && (!table->isEmpty() || link_.isEditing());
    int limit = 32767;
    if (f >= 0 && table->fields()[f].type == DbFieldType::Text)
        limit = table->fields()[f].size;
    if (inputMask().isEmpty())
        setMaxLength(limit);
    setReadOnly(!hasRecord);
    const QString value = hasRecord ? table->fieldText(field_) : QString();
    if (text() != (upper_ ? value.toUpper() : value))
        setText(upper_ ? value.toUpper() : value);
}

void DBEdit::keyPressEvent(QKeyEvent* event) {
    // The record goes into edit before a key changes the text, and the cursor and
    // selection are put back afterwards: going into edit re-shows the record, which
    // would otherwise send the key to the end of the text.
    DbTable* table = link_.activeTable();
    const bool changesText = (!event->text().isEmpty() && event->text().at(0).isPrint()) ||
                             event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    if (table && table->state() == DbTable::State::Browse && !table->isEmpty() && changesText &&
        !isReadOnly() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const int cursor = cursorPosition();
        const int selectionStart = this->selectionStart();
        const int selectionLength = int(selectedText().size());
        if (!table->edit()) {
            DataControlErrors::report(table->lastError());
            return;
        }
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
        const int cursor = cursorPosition();
        setText(value);
        setCursorPosition(cursor);
    }
    writing_ = true;
    const bool ok = table->edit() && table->setFieldText(field_, value);
    writing_ = false;
    if (!ok) {
        const QString error = table->lastError();
        showRecord();
        DataControlErrors::report(error);
    }
}
