/*
 * Shows a data source's record count as text, updated when the record, the state or the rows
 * change and when the label is enabled or disabled.
 */
#include "DBRecordCountLabel.h"

#include "platform/db/cursor/DbTable.h"

#include <QEvent>

DBRecordCountLabel::DBRecordCountLabel(QWidget* parent) : QLabel(parent), link_(this) {
    connect(&link_, &DataControlLink::recordChanged, this, &DBRecordCountLabel::updateCount);
    connect(&link_, &DataControlLink::stateChanged, this, &DBRecordCountLabel::updateCount);
    connect(&link_, &DataControlLink::rowsChanged, this, &DBRecordCountLabel::updateCount);
    updateCount();
}

void DBRecordCountLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        updateCount();
}

void DBRecordCountLabel::updateCount() {
    if (!isEnabled() || !link_.table()) {
        setText(tr("Disabled"));
        return;
    }
    DbTable* table = link_.activeTable();
    // A table that is not active counts as 0 records, while a negative count leaves the label
    // blank.
    const qint64 count = table ? table->recordCount() : 0;
    setText(count < 0 ? QString() : tr("%1 Records").arg(count));
}
