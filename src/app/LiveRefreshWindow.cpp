/*
 * Ties the data module's change feed to one main window. Window events switch the feed's in-use
 * flag, and the feed's editOvertaken text goes to the status bar. State changes of three data
 * sources trigger a recheck that clears the bar once none of the matching tables is in conflict.
 */
#include "LiveRefreshWindow.h"

#include "data/DM_QXClient.h"

#include <QEvent>
#include <QMainWindow>
#include <QStatusBar>

LiveRefreshWindow::LiveRefreshWindow(QMainWindow* window, QStatusBar* statusBar,
                                     TDMQXClient* dataModule)
    : QObject(window), window_(window), statusBar_(statusBar), dataModule_(dataModule) {
    window_->installEventFilter(this);
    connect(dataModule_->Changes, &LiveRefresh::editOvertaken, statusBar_,
            [this](const QString& text) { statusBar_->showMessage(text); });
    for (DbDataSource* source :
         {dataModule_->DSCartCat, dataModule_->DSMsg, dataModule_->DSEditMusic})
        connect(source, &DbDataSource::stateChange, this,
                &LiveRefreshWindow::clearWhenNoEditIsOvertaken);
    updatePolling(true);
}

void LiveRefreshWindow::setOwnRunActive(bool running) {
    // At the end of a run the refresh comes while the hold is still on; at the start just the hold
    // is set.
    if (!running)
        dataModule_->Changes->refreshAll();
    dataModule_->Changes->setHeld(running);
}

bool LiveRefreshWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && (event->type() == QEvent::WindowStateChange ||
                               event->type() == QEvent::Show || event->type() == QEvent::Hide))
        // Hidden, the window may still count as visible while it hears of it.
        updatePolling(event->type() != QEvent::Hide);
    return QObject::eventFilter(watched, event);
}

void LiveRefreshWindow::updatePolling(bool shown) {
    dataModule_->Changes->setWindowInUse(shown && window_->isVisible() && !window_->isMinimized());
}

void LiveRefreshWindow::clearWhenNoEditIsOvertaken() {
    // One table still in conflict keeps the message, even when the edit that just ended was in
    // another table.
    for (const DbTable* table :
         {dataModule_->ffCartCat, dataModule_->ffMsg, dataModule_->ffEditMusic})
        if (table->underneath() != DbTable::Conflict::None)
            return;
    statusBar_->clearMessage();
}
