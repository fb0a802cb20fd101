/*
 * Brings news of other clients' commits from either engine into one pending list, which leaves
 * through changed(). Where the engine announces changes, onNotified() fills the list and a
 * single-shot timer releases it; elsewhere poll() compares version numbers, fills it with the
 * shared tables and reports at once. start() runs stop() first, so nothing gathered on an earlier
 * link reaches the listeners of a new one. The wish to poll is kept apart from the timer and
 * outlives both calls.
 */
#include "platform/db/notices/DbChangeListener.h"

#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"
#include "platform/db/schema/DbSchemaSet.h"

#include <algorithm>
#include <utility>

DbChangeListener::DbChangeListener(QObject* parent) : QObject(parent) {
    pollTimer_.setInterval(kPollMs);
    connect(&pollTimer_, &QTimer::timeout, this, &DbChangeListener::poll);
    settleTimer_.setSingleShot(true);
    settleTimer_.setInterval(kSettleMs);
    connect(&settleTimer_, &QTimer::timeout, this, &DbChangeListener::report);
}

// A null database or link leaves the listener stopped and is no failure. link_ is set only after
// LISTEN succeeded, so a refusal leaves isListening() false.
DbResult DbChangeListener::start(const DbDatabase* database) {
    stop();
    DbConnection* link = database ? database->link() : nullptr;
    if (!link)
        return {};
    for (const DbTableDef& table : database->schema().tables)
        if (DbChangeNotice::announced(table))
            shared_.append(table.name);
    if (link->engine().announcesChanges()) {
        if (DbResult listening =
                link->exec(QStringLiteral("LISTEN ") + QLatin1String(DbChangeNotice::kChannel));
            !listening)
            return listening;
        connect(link, &DbConnection::notified, this, &DbChangeListener::onNotified);
    }
    link_ = link;
    // -1 means no version read yet: the first poll only stores its number.
    dataVersion_ = -1;
    if (!link->engine().announcesChanges())
        poll(); // the version now, against which the next polls compare
    setPolling(polling_);
    return {};
}

void DbChangeListener::stop() {
    if (link_) {
        // Disconnected first, so that notifications arriving with the UNLISTEN no longer reach
        // onNotified(); those already queued are then taken and dropped.
        disconnect(link_, nullptr, this, nullptr);
        // Nobody takes the notifications any more: the server stops sending them.
        if (link_->engine().announcesChanges() && !link_->isLost()) {
            link_->exec(QStringLiteral("UNLISTEN ") + QLatin1String(DbChangeNotice::kChannel));
            link_->takeNotifications();
        }
    }
    link_ = nullptr;
    pollTimer_.stop();
    settleTimer_.stop();
    pending_.clear();
    shared_.clear();
}

void DbChangeListener::setPolling(bool on) {
    polling_ = on;
    if (!on || !link_ || link_->engine().announcesChanges()) {
        pollTimer_.stop();
        return;
    }
    if (!pollTimer_.isActive()) {
        poll(); // catches up with what happened while it was off
        pollTimer_.start();
    }
}

void DbChangeListener::onNotified() {
    if (!link_)
        return;
    for (const DbConnection::Notification& note : link_->takeNotifications()) {
        DbChange change;
        if (note.own || note.channel != QLatin1String(DbChangeNotice::kChannel) ||
            !DbChangeNotice::parse(note.payload, change))
            continue;
        // A change that names no rows already covers every later one of its table.
        const auto covering =
            std::find_if(pending_.begin(), pending_.end(), [&](const DbChange& c) {
                return c.table == change.table && c.rowIds.isEmpty();
            });
        // With "all of table A" waiting, an update of row 5 in A adds no entry and only replaces
        // the user.
        if (covering != pending_.end())
            covering->by = change.by;
        else
            pending_.append(change);
    }
    // A bulk run of single-row statements announces each row: what is waiting is
    // kept to one change per table that names no rows.
    if (pending_.size() > kMostPending) {
        // 1001 waiting changes over two tables shrink to two entries, each with the user of its
        // latest change.
        QList<DbChange> tables;
        for (const DbChange& change : std::as_const(pending_)) {
            auto same = std::find_if(tables.begin(), tables.end(),
                                     [&](const DbChange& t) { return t.table == change.table; });
            if (same == tables.end())
                same = tables.insert(tables.end(), {change.table, DbChange::Kind::Unknown, {}, {}});
            same->by = change.by;
        }
        pending_ = tables;
    }
    // A running timer is not restarted, so a steady stream of notifications cannot keep putting
    // the report off.
    if (!pending_.isEmpty() && !settleTimer_.isActive())
        settleTimer_.start();
}

void DbChangeListener::poll() {
    if (!link_ || link_->isLost()) {
        pollTimer_.stop();
        return;
    }
    QVector<QVariantList> rows;
    QString error;
    // A failed read keeps the old version, so the next good one still notices the move.
    if (!link_->exec(QStringLiteral("PRAGMA data_version"), {}, &rows).passes(error) ||
        rows.isEmpty())
        return;
    const qint64 version = rows[0].value(0).toLongLong();
    // Reads of 7, 7 and 9 after a start report once, at the 9.
    const bool moved = dataVersion_ >= 0 && version != dataVersion_;
    dataVersion_ = version;
    if (!moved)
        return;
    for (const QString& table : std::as_const(shared_))
        pending_.append({table, DbChange::Kind::Unknown, {}, {}});
    report();
}

void DbChangeListener::report() {
    if (pending_.isEmpty())
        return;
    // The list is emptied before any slot runs, so a slot may call stop() or start() without
    // disturbing what it was handed.
    emit changed(std::exchange(pending_, {}));
}
