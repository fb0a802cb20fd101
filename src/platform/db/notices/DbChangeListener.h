#pragma once
#include "platform/db/link/DbConnection.h"
#include "platform/db/notices/DbChangeNotice.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class DbDatabase;

// Hears of the changes other clients make to the database behind one link and
// reports them in bunches. PostgreSQL: LISTENs on the link itself (the one watched
// for loss), so the server's notifications wake the program only when something
// changed; those of one commit come together and are reported as one bunch.
// Embedded: polls the database's data version, which moves with every commit of
// another connection, at a low rate and only while polling is on (the window is on
// screen); what changed is not known there, so every shared table is reported.
class DbChangeListener : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollMs = 500;       // embedded: how often the data version is read
    static constexpr int kSettleMs = 150;     // PostgreSQL: notifications gathered this long
    static constexpr int kMostPending = 1000; // changes kept apart while they are gathered

    explicit DbChangeListener(QObject* parent = nullptr);
    ~DbChangeListener() override { stop(); }

    // Starts listening on the database's link (none while it is inactive); a failure
    // when the server refuses.
    DbResult start(const DbDatabase* database);
    void stop();
    bool isListening() const { return link_ != nullptr; }
    // Embedded: whether the data version is polled. Turned on, it is read at once.
    void setPolling(bool on);
    bool isPolling() const { return pollTimer_.isActive(); }

signals:
    // What other clients changed; reported changes of the embedded engine name no
    // rows and no one.
    void changed(const QList<DbChange>& changes);

private:
    void onNotified();
    void poll();
    void report();

    QPointer<DbConnection> link_;
    QStringList shared_; // embedded: the tables whose changes are announced
    QTimer pollTimer_;
    QTimer settleTimer_;
    bool polling_ = false;
    qint64 dataVersion_ = -1;
    QList<DbChange> pending_;
};
