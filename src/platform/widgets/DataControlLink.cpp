/*
 * Follows one data source on behalf of a control and passes its signals on, so the control
 * connects to the link once while the source behind it can change. The queries ask the source's
 * table afresh at each call and keep no copy of its state. Binding, detaching and the source's
 * destruction all end in stateChanged followed by recordChanged.
 */
#include "DataControlLink.h"

#include "platform/db/cursor/DbDataSource.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"

#include <QWidget>

void DataControlLink::setDataSource(DbDataSource* source) {
    if (source == source_)
        return;
    // Drops the destroyed lambda too, as it has this link for its context; a source left behind
    // would otherwise go on updating the control.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source) {
        connect(source, &DbDataSource::dataChange, this, &DataControlLink::onDataChange);
        connect(source, &DbDataSource::stateChange, this, &DataControlLink::stateChanged);
        connect(source, &DbDataSource::updateData, this, &DataControlLink::updateData);
        connect(source, &DbDataSource::rowsChange, this, &DataControlLink::rowsChanged);
        connect(source, &DbDataSource::linkChange, this, &DataControlLink::writableChanged);
        // QPointer is cleared before destroyed is emitted, so slots called from here already find
        // no source and no table.
        connect(source, &QObject::destroyed, this, [this] {
            emit stateChanged();
            emit recordChanged();
        });
    }
    emit stateChanged();
    emit recordChanged();
}

// The nearest link on the way up decides: when it is detached the result is nullptr, and the climb
// does not go on to an outer control.
DbDataSource* DataControlLink::sourceOf(const QWidget* widget) {
    for (const QObject* o = widget; o; o = o->parent())
        if (const auto* link =
                o->findChild<DataControlLink*>(QString(), Qt::FindDirectChildrenOnly))
            return link->dataSource();
    return nullptr;
}

DbTable* DataControlLink::table() const {
    return source_ ? source_->dataSet() : nullptr;
}

DbTable* DataControlLink::activeTable() const {
    DbTable* t = table();
    return t && t->isActive() ? t : nullptr;
}

bool DataControlLink::canWrite() const {
    return activeTable() && writeRefusal().isEmpty();
}

ShownText DataControlLink::writeRefusal() const {
    DbTable* t = activeTable();
    if (!t)
        return {};
    if (t->database()->isLost())
        return DbConnection::lostReport();
    return t->database()->readOnlyReport();
}

bool DataControlLink::hasRecord(const QString& field) const {
    DbTable* t = activeTable();
    // An insert into an empty table counts as a record, hence the isEditing test.
    return t && t->fieldIndex(field) >= 0 && (!t->isEmpty() || isEditing());
}

bool DataControlLink::isEditing() const {
    DbTable* t = activeTable();
    return t && (t->state() == DbTable::State::Edit || t->state() == DbTable::State::Insert);
}

void DataControlLink::onDataChange(const QString& field) {
    if (field.isEmpty())
        emit recordChanged();
    else
        emit fieldChanged(field);
}
