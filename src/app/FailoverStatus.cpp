/*
 * Carries what the recovery object and the data module report over to the window's states. Started
 * and Lost are the ways in: Started ends a running recovery and decides the controls, while Lost
 * decides them and then starts reconnecting, whose signals come back to onRetrying and
 * onReconnected. No connection state is kept here: each decision asks the window and ffDb1 afresh,
 * so ApplyConnection can be repeated at any time.
 */
#include "FailoverStatus.h"

#include "ConnectionStates.h"
#include "data/ConnectionRecovery.h"
#include "data/DM_QXClient.h"

FailoverStatus::FailoverStatus(ConnectionStates& window, TDMQXClient& dataModule, QObject* parent)
    : QObject(parent), window_(window), dataModule_(dataModule),
      recovery_(new ConnectionRecovery(&dataModule, this)) {
    connect(recovery_, &ConnectionRecovery::retrying, this,
            [this](int attempt, int pauseMs, const QString&) { onRetrying(attempt, pauseMs); });
    connect(recovery_, &ConnectionRecovery::reconnected, this, &FailoverStatus::onReconnected);
}

FailoverStatus::~FailoverStatus() = default;

bool FailoverStatus::readOnly() const {
    return dataModule_.ffDb1->isReadOnly();
}

DbRoles::Rights FailoverStatus::rights() const {
    return dataModule_.ffDb1->isActive() ? dataModule_.ffDb1->rights() : DbRoles::Rights();
}

void FailoverStatus::Started() {
    recovery_->stop();
    showConnected();
    ApplyConnection();
    // This has to follow the stop() above, which would otherwise end the wait for a primary as
    // well.
    if (readOnly())
        recovery_->awaitPrimary();
}

void FailoverStatus::Stop() {
    recovery_->stop();
}

void FailoverStatus::Lost() {
    // Nothing typed is dropped: the controls stay bound, what needs the server waits.
    ApplyConnection();
    window_.ConnectionChanged();
    window_.setConnectionText(tr("Disconnected from: ") +
                              dataModule_.ffTCPIPTransport->serverName() +
                              tr(" - reconnecting..."));
    recovery_->reconnect();
}

void FailoverStatus::onRetrying(int attempt, int pauseMs) {
    window_.setConnectionText(
        tr("Disconnected from: %1 - reconnecting (attempt %2 failed, next in %3 s)")
            .arg(dataModule_.ffTCPIPTransport->serverName())
            .arg(attempt)
            .arg(pauseMs / 1000.0, 0, 'f', 1));
}

// The signal's flag is not used, because showConnected and ApplyConnection ask readOnly()
// themselves.
void FailoverStatus::onReconnected(bool) {
    ApplyConnection();
    window_.ConnectionChanged();
    showConnected();
}

void FailoverStatus::showConnected() {
    QString text = tr("Connected to: ") + dataModule_.ffTCPIPTransport->serverName();
    const DbRoles::Rights login = rights();
    // Only the first reason that applies is shown, the widest restriction first: a login with
    // neither mayEdit nor mayRun gets the text about editing alone.
    if (readOnly())
        text += tr(" (read-only: only a standby answers; editing, import and "
                   "maintenance are off)");
    else if (!login.mayEdit)
        text += QStringLiteral(" - ") + DbRoles::readOnlyText(login.user).shown;
    else if (!login.mayRun)
        text += QStringLiteral(" - ") + DbRoles::noRunsText(login.user).shown;
    window_.setConnectionText(text);
}

void FailoverStatus::ApplyConnection() {
    const bool connected = window_.Connected();
    window_.setServerControlsEnabled(connected);
    // A login that may only read edits nothing; an editor runs nothing on the whole
    // library (the server would refuse either).
    const DbRoles::Rights login = rights();
    // On a standby, connected is true and readOnly() is true, so the grids stay on while editing
    // and runs are both off. mayRun counts only together with writable.
    const bool writable = connected && !readOnly() && login.mayEdit;
    window_.setLibraryWritable(writable);
    window_.setLibraryRunsAllowed(writable && login.mayRun);
}
