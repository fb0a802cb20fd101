#include "ConnectionRecovery.h"

#include "DM_QXClient.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbServerName.h"

#include <QTimer>
#include <memory>

// One try at the server name, made in the probe's thread on a link of its own.
struct ConnectionRecovery::Probe {
    QString serverName;
    bool answered = false;
    bool readOnly = false;
    QString address;
    QString error;

    void run() {
        DbServerName server;
        if (!DbServerName::parse(serverName, server, error) || server.embedded)
            return;
        DbConnection link;
        // The maintenance database is there on every server, the program's own too.
        answered = link.openRemote(server, QStringLiteral("postgres")).passes(error) ||
                   link.openRemote(server, QStringLiteral("template1")).passes(error);
        readOnly = link.isReadOnly();
        address = link.serverAddress();
    }
};

ConnectionRecovery::ConnectionRecovery(TDMQXClient* dataModule, QObject* parent)
    : QObject(parent), dataModule_(dataModule), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &ConnectionRecovery::startProbe);
}

ConnectionRecovery::~ConnectionRecovery() {
    stop();
    // A try under way ends within libpq's connect timeout; its thread object, a child,
    // may only go once it has.
    if (probeThread_)
        probeThread_->wait();
}

int ConnectionRecovery::pauseAfter(int failures) {
    int pause = kFirstPauseMs;
    for (int i = 1; i < failures && pause < kMaxPauseMs; ++i)
        pause *= 2;
    return qMin(pause, kMaxPauseMs);
}

void ConnectionRecovery::reconnect() {
    if (mode_ == Mode::Reconnecting)
        return;
    mode_ = Mode::Reconnecting;
    failures_ = 0;
    dataModule_->LogDMEvent(QStringLiteral("Reconnecting to ") +
                            dataModule_->ffTCPIPTransport->serverName() +
                            QStringLiteral(" [Reconnect]"));
    schedule(0);
}

void ConnectionRecovery::awaitPrimary() {
    if (mode_ == Mode::AwaitingPrimary)
        return;
    mode_ = Mode::AwaitingPrimary;
    dataModule_->LogDMEvent(QStringLiteral("Library opened read-only: only a standby of ") +
                            dataModule_->ffTCPIPTransport->serverName() +
                            QStringLiteral(" answers [Reconnect]"));
    schedule(kPrimaryWatchMs);
}

void ConnectionRecovery::stop() {
    mode_ = Mode::Idle;
    timer_->stop();
}

void ConnectionRecovery::schedule(int pauseMs) {
    timer_->start(pauseMs);
}

void ConnectionRecovery::startProbe() {
    if (mode_ == Mode::Idle)
        return;
    if (probeThread_) {
        // A try of the mode before is still under way; this one follows it.
        schedule(kFirstPauseMs);
        return;
    }
    auto probe = std::make_shared<Probe>();
    probe->serverName = dataModule_->ffTCPIPTransport->rawServerName();
    probeThread_ = QThread::create([probe] { probe->run(); });
    probeThread_->setParent(this); // gone with this at the latest, once it has ended
    connect(probeThread_, &QThread::finished, this, [this, probe] {
        probeThread_->deleteLater();
        probeThread_ = nullptr;
        probeDone(*probe);
    });
    probeThread_->start();
}

void ConnectionRecovery::probeDone(const Probe& result) {
    if (mode_ == Mode::Idle)
        return;
    const QString server = dataModule_->ffTCPIPTransport->serverName();
    if (mode_ == Mode::AwaitingPrimary) {
        // Quietly: a standby only is the state the window already shows.
        if (!result.answered || result.readOnly) {
            schedule(kPrimaryWatchMs);
            return;
        }
        dataModule_->LogDMEvent(QStringLiteral("A primary of ") + server +
                                QStringLiteral(" answers again at ") + result.address +
                                QStringLiteral(" [Reconnect]"));
    }
    QString error = result.error;
    if (result.answered && switchOver(error)) {
        const bool readOnly = dataModule_->ffDb1->isReadOnly();
        dataModule_->LogDMEvent(QStringLiteral("Reconnected to ") + server +
                                QStringLiteral(" at ") +
                                dataModule_->ffClientMain->serverAddress() +
                                (readOnly ? QStringLiteral(", read-only") : QString()) +
                                QStringLiteral(" [Reconnect]"));
        reopenTables();
        // Other clients' changes are heard on the new link (not on a standby).
        if (const DbResult unheard = dataModule_->Changes->start(dataModule_->ffDb1); !unheard)
            dataModule_->LogDMEvent(QStringLiteral("Changes of other clients show only on "
                                                   "Refresh: ") +
                                    unheard.message() + QStringLiteral(" [Reconnect]"));
        mode_ = Mode::Idle;
        if (readOnly)
            awaitPrimary();
        emit reconnected(readOnly);
        return;
    }
    if (mode_ == Mode::AwaitingPrimary) {
        // The switch failed half-way: the old link is gone, so start over as after a loss.
        mode_ = Mode::Idle;
        reconnect();
        return;
    }
    ++failures_;
    const int pause = pauseAfter(failures_);
    dataModule_->LogDMEvent(
        QStringLiteral("Reconnect attempt %1 to %2 failed: %3").arg(failures_).arg(server, error) +
        QStringLiteral(" [Reconnect]"));
    emit retrying(failures_, pause, error);
    schedule(pause);
}

bool ConnectionRecovery::switchOver(QString& error) {
    DbClient* client = dataModule_->ffClientMain;
    if (!client->reopen()) {
        error = client->lastError();
        return false;
    }
    if (!dataModule_->ffDb1->reconnect()) {
        error = dataModule_->ffDb1->lastError();
        return false;
    }
    return true;
}

void ConnectionRecovery::reopenTables() {
    // A table in edit keeps its record untouched for the user to post or cancel; the
    // others show what the server holds now, at the record they were on.
    for (DbTable* table : {dataModule_->ffEditMusic, dataModule_->ffCartCat, dataModule_->ffMsg,
                           dataModule_->ffMusicSearch}) {
        if (table->state() != DbTable::State::Browse)
            continue;
        if (!table->refresh())
            dataModule_->LogDMEvent(QStringLiteral("Table ") + table->tableName() +
                                    QStringLiteral(" could not be read again: ") +
                                    table->lastError() + QStringLiteral(" [Reconnect]"));
    }
    dataModule_->LogDMEvent(QStringLiteral("Tables reopened at their records [Reconnect]"));
}
