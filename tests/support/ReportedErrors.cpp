/*
 * Holds the application's error reporter for the object's lifetime and collects the shown text of
 * each message.
 */
#include "ReportedErrors.h"

ReportedErrors::ReportedErrors() {
    static_cast<QxApplication*>(qApp)->setErrorReporter(
        [this](const ShownText& message) { errors_.append(message.shown); });
}

ReportedErrors::~ReportedErrors() {
    list(); // none left over for the next test
    static_cast<QxApplication*>(qApp)->setErrorReporter({});
}

const QStringList& ReportedErrors::list() {
    // Reports travel as posted events, so any still queued must be delivered before the list is
    // read.
    QCoreApplication::sendPostedEvents(qApp, ReportedErrorEventType());
    return errors_;
}
