#include "FailoverStatus.h"

#include "CartMasksPage.h"
#include "Main.h"
#include "MusicPage.h"
#include "data/ConnectionRecovery.h"
#include "data/DM_QXClient.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

FailoverStatus::FailoverStatus(TfrmMain& window)
    : QObject(&window), window_(window),
      recovery_(new ConnectionRecovery(window.DMQXClient(), this)) {
    connect(recovery_, &ConnectionRecovery::retrying, this,
            [this](int attempt, int pauseMs, const QString&) { onRetrying(attempt, pauseMs); });
    connect(recovery_, &ConnectionRecovery::reconnected, this, &FailoverStatus::onReconnected);
}

FailoverStatus::~FailoverStatus() = default;

bool FailoverStatus::readOnly() const {
    const TDMQXClient* dm = window_.DMQXClient();
    return dm && dm->ffDb1->isReadOnly();
}

DbRoles::Rights FailoverStatus::rights() const {
    const TDMQXClient* dm = window_.DMQXClient();
    return dm && dm->ffDb1->isActive() ? dm->ffDb1->rights() : DbRoles::Rights();
}

void FailoverStatus::Started() {
    recovery_->stop();
    showConnected();
    ApplyConnection();
    if (readOnly())
        recovery_->awaitPrimary();
}

void FailoverStatus::Stop() {
    recovery_->stop();
}

void FailoverStatus::Lost() {
    // Nothing typed is dropped: the controls stay bound, what needs the server waits.
    ApplyConnection();
    window_.cxPageControlMainChange();
    window_.StatusPanel0->setText(tr("Disconnected from: ") +
                                  window_.DMQXClient()->ffTCPIPTransport->serverName() +
                                  tr(" - reconnecting..."));
    recovery_->reconnect();
}

void FailoverStatus::onRetrying(int attempt, int pauseMs) {
    window_.StatusPanel0->setText(
        tr("Disconnected from: %1 - reconnecting (attempt %2 failed, next in %3 s)")
            .arg(window_.DMQXClient()->ffTCPIPTransport->serverName())
            .arg(attempt)
            .arg(pauseMs / 1000.0, 0, 'f', 1));
}

void FailoverStatus::onReconnected(bool) {
    ApplyConnection();
    window_.cxPageControlMainChange();
    showConnected();
}

void FailoverStatus::showConnected() {
    QString text = tr("Connected to: ") + window_.DMQXClient()->ffTCPIPTransport->serverName();
    const DbRoles::Rights login = rights();
    if (readOnly())
        text += tr(" (read-only: only a standby answers; editing, import and "
                   "maintenance are off)");
    else if (!login.mayEdit)
        text += QStringLiteral(" - ") + DbRoles::readOnlyText(login.user).shown;
    else if (!login.mayRun)
        text += QStringLiteral(" - ") + DbRoles::noRunsText(login.user).shown;
    window_.StatusPanel0->setText(text);
}

void FailoverStatus::ApplyConnection() {
    const bool connected = window_.Connected();
    window_.MasksPage->SetServerControlsEnabled(connected);
    window_.MusicDataPage->SetServerControlsEnabled(connected);
    // A login that may only read edits nothing; an editor runs nothing on the whole
    // library (the server would refuse either).
    const DbRoles::Rights login = rights();
    const bool writable = connected && !readOnly() && login.mayEdit;
    const bool runs = writable && login.mayRun;
    for (QPushButton* b : {window_.MasksPage->abcAddMask, window_.MasksPage->abcEditMask,
                           window_.MasksPage->abcDelMask})
        b->setEnabled(writable);
    window_.mnuMaintenance->menuAction()->setEnabled(runs);
    window_.mnuHistory->setEnabled(connected);
    if (runs)
        return; // the page rule decides as usual
    for (QAction* a : {window_.mnuImportMusic, window_.mnuEmptyMusicDB, window_.mnuProperCaseMusic,
                       window_.mnuUpperCaseMusic, window_.mnuLibraryHistory})
        a->setEnabled(false);
}
