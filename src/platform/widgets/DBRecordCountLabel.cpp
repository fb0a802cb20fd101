#include "DBRecordCountLabel.h"

#include "platform/db/DbTable.h"

DBRecordCountLabel::DBRecordCountLabel(QWidget* parent) : QLabel(parent) {
    connect(&link_, &DataControlLink::recordChanged, this, &DBRecordCountLabel::updateCount);
    connect(&link_, &DataControlLink::stateChanged, this, &DBRecordCountLabel::updateCount);
    updateCount();
}

void DBRecordCountLabel::updateCount() {
    DbTable* table = link_.activeTable();
    const qint64 count = table ? table->recordCount() : -1;
    setText(count >= 0 ? QStringLiteral("#%1 Records").arg(count) : QStringLiteral("Disabled"));
}
