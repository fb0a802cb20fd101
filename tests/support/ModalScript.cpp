/*
 * Gives each newly active modal window the next step from a fixed list. A 10 ms timer drives
 * poll(), which notes the caption and queues the step on the event loop, and WaitUntil() keeps
 * that loop running while a test waits.
 */
#include "ModalScript.h"

#include "NothingHeld.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

ModalScript::ModalScript(QList<Step> steps) : steps_(std::move(steps)) {
    connect(&timer_, &QTimer::timeout, this, &ModalScript::poll);
    timer_.start(10);
}

ModalScript::Step ModalScript::answer(const QString& button) {
    return [this, button](QWidget* window) {
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            messages_ << box->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text().remove(QLatin1Char('&')) == button) {
                    b->click();
                    return;
                }
            box->reject();
            return;
        }
        if (const auto* message = window->findChild<QLabel*>(QStringLiteral("Message")))
            messages_ << message->text();
        if (auto* b = window->findChild<QPushButton*>(button))
            b->click();
        else if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
    };
}

void ModalScript::poll() {
    QWidget* window = QApplication::activeModalWidget();
    // A window that stays open uses up one step, not one per tick. Only the latest window is
    // remembered, so an outer window active again after a nested one takes another step.
    if (!window || !window->isVisible() || window == last_ || steps_.isEmpty())
        return;
    last_ = window;
    windows_ << window->windowTitle();
    nothingheld::Expect(window);
    // The step runs on its own, after this poll: a window it opens in turn must find the
    // timer free to hand it to the next step.
    QTimer::singleShot(0, this, [step = steps_.takeFirst(), target = QPointer<QWidget>(window)] {
        // If the window is gone by now, its step is used up without running.
        if (target)
            step(target);
    });
}

bool WaitUntil(const std::function<bool()>& condition, int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    // The condition is tested before the clock, so a wait of 0 ms still succeeds when it already
    // holds.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
