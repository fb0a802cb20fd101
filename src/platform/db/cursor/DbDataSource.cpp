/*
 * Moves a data source from one table's controls to another's, then signals the change; destruction
 * detaches by the same path.
 */
#include "platform/db/cursor/DbDataSource.h"

#include "platform/db/cursor/DbTable.h"

DbDataSource::~DbDataSource() {
    setDataSet(nullptr);
}

void DbDataSource::setDataSet(DbTable* table) {
    if (table == dataSet_)
        return;
    if (dataSet_)
        dataSet_->controls_.detach(this);
    dataSet_ = table;
    if (dataSet_)
        dataSet_->controls_.attach(this);
    emit stateChange();
    emit dataChange(QString());
}
