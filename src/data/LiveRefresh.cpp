/*
 * Collects the changes announced by the listener and has the affected tables read again when the
 * moment allows it. New changes go into two queues, one for all tables and one for the finder
 * tables, and apply decides what may be shown: nothing while held, the finder tables alone while a
 * modal window is open, otherwise everything. The full queue is emptied after the tables are
 * synced, because the text about an overtaken edit looks up its user there.
 */
#include "LiveRefresh.h"

#include "platform/db/cursor/DbTable.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"
#include "platform/widgets/QxApplication.h"

#include <QApplication>
#include <utility>

namespace {
constexpr int kModalWaitMs = 250;
}

LiveRefresh::LiveRefresh(QObject* parent) : QObject(parent) {
    connect(&listener_, &DbChangeListener::changed, this, &LiveRefresh::onChanged);
    modalWait_.setSingleShot(true);
    modalWait_.setInterval(kModalWaitMs);
    connect(&modalWait_, &QTimer::timeout, this, &LiveRefresh::apply);
}

void LiveRefresh::setTables(const QList<DbTable*>& tables) {
    // Guarded pointers turn null when a table is destroyed, so the lists may outlive their tables;
    // each use tests for null first.
    tables_ = QList<QPointer<DbTable>>(tables.begin(), tables.end());
}

void LiveRefresh::setFinderTables(const QList<DbTable*>& tables) {
    finderTables_ = QList<QPointer<DbTable>>(tables.begin(), tables.end());
}

DbResult LiveRefresh::start(DbDatabase* database) {
    // Changes still waiting from an earlier start are dropped, so they are not applied to the
    // tables of the newly given database.
    pending_.clear();
    finderPending_.clear();
    return listener_.start(database);
}

void LiveRefresh::setHeld(bool held) {
    held_ = held;
    if (!held_)
        apply();
}

void LiveRefresh::refreshAll() {
    for (const QPointer<DbTable>& table : std::as_const(tables_))
        if (table && table->isActive())
            sync(*table);
}

void LiveRefresh::onChanged(const QList<DbChange>& changes) {
    pending_ += changes;
    finderPending_ += changes;
    apply();
}

void LiveRefresh::apply() {
    if (held_ || pending_.isEmpty())
        return;
    // The finder queue is emptied here but the full queue stays, so the finder tables are not read
    // again for the same change at each 250 ms look, while the other tables still catch up after
    // the window closes.
    if (QApplication::activeModalWidget()) {
        syncChanged(finderTables_, finderPending_);
        finderPending_.clear();
        modalWait_.start();
        return;
    }
    syncChanged(tables_, pending_);
    pending_.clear();
    finderPending_.clear();
}

void LiveRefresh::syncChanged(const QList<QPointer<DbTable>>& tables,
                              const QList<DbChange>& changes) {
    for (const QPointer<DbTable>& table : tables) {
        if (!table || !table->isActive())
            continue;
        for (const DbChange& change : changes)
            if (change.table == table->tableName()) {
                sync(*table);
                // One sync covers all the changes to a table, so the first match is enough.
                break;
            }
    }
}

void LiveRefresh::sync(DbTable& table) {
    const DbTable::Conflict before = table.underneath();
    // The row is copied before the sync, which may replace it; storedNow needs the old values to
    // compare with.
    const DbRow was = table.currentRow() ? *table.currentRow() : DbRow();
    if (!table.syncWithServer()) {
        const DbConnection* link = table.database()->link();
        if (link && !link->isLost()) // a lost link is reported as such
            ReportError(table.lastReport());
        return;
    }
    const DbTable::Conflict now = table.underneath();
    // Only a move into a new conflict state is reported; an edit already known to be overtaken
    // stays silent on later syncs.
    if (now == before || now == DbTable::Conflict::None || !table.currentRow())
        return;
    const QString who = changedBy(table, table.currentRow()->rowId);
    const QString user = who.isEmpty() ? QStringLiteral("Another user")
                                       : QStringLiteral("Another user (%1)").arg(who);
    if (now == DbTable::Conflict::Deleted) {
        emit editOvertaken(user + QStringLiteral(" has deleted the record you are editing."));
        return;
    }
    const QString values = storedNow(table, was, *table.currentRow());
    emit editOvertaken(user + QStringLiteral(" has changed the record you are editing") +
                       (values.isEmpty() ? QString() : QStringLiteral(": ") + values) +
                       QLatin1Char('.'));
}

QString LiveRefresh::storedNow(const DbTable& table, const DbRow& before, const DbRow& now) {
    QStringList changed;
    // Rows are compared field by field: a Title that went from "Intro" to "Outro" yields Title
    // "Outro".
    for (int i = 0; i < table.fields().size(); ++i)
        if (before.values.value(i) != now.values.value(i))
            changed.append(QStringLiteral("%1 \"%2\"")
                               .arg(table.fields()[i].name, now.values.value(i).toString()));
    return changed.join(QStringLiteral(", "));
}

QString LiveRefresh::changedBy(const DbTable& table, qint64 rowId) const {
    // Searched from the newest change back, so the last known user to touch the row is named;
    // changes without a name are passed over.
    for (auto change = pending_.crbegin(); change != pending_.crend(); ++change)
        if (change->table == table.tableName() && change->touches(rowId) && !change->by.isEmpty())
            return change->by;
    return {};
}
