/*
 * Polls a condition between short rounds of event processing, testing it once even when the
 * timeout is zero.
 */
#include "WaitUntil.h"

#include <QApplication>
#include <QDeadlineTimer>

bool WaitUntil(const std::function<bool()>& condition, int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
