/*
 * Ties a data source to one table at a time, keeping the table's list of sources in step.
 */
#include "DbDataSource.h"

#include "DbTable.h"

DbDataSource::~DbDataSource() {
    setDataSet(nullptr);
}

void DbDataSource::setDataSet(DbTable* table) {
    if (table == dataSet_)
        return;
    if (dataSet_)
        dataSet_->sources_.removeAll(this);
    dataSet_ = table;
    if (dataSet_)
        dataSet_->sources_.append(this);
    emit stateChange();
    emit dataChange(QString());
}
