#pragma once
#include "platform/os/ShownText.h"

#include <QApplication>
#include <QList>
#include <QStringList>
#include <functional>

// The application object with the program's general error handler: an error that
// ends an event handler or command is handed to the reporter (the main window shows
// it in the program's own dialog and logs it) and the event loop goes on.
class QxApplication : public QApplication {
    Q_OBJECT
public:
    // The message comes worded twice: shown in the window's language, logged in English.
    using ErrorReporter = std::function<void(const ShownText& message)>;

    QxApplication(int& argc, char** argv);

    // Who shows and logs the errors; without one they go to stderr.
    void setErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }
    bool notify(QObject* receiver, QEvent* event) override;

    // Hands an error to the reporter at once.
    void reportError(const ShownText& message);

    // Closes every modal window, innermost first (a dialog as by Cancel); each one's
    // own event loop returns once the current handler is done.
    static void closeModalWidgets();

protected:
    void customEvent(QEvent* event) override;

private:
    ErrorReporter reporter_;
    bool reporting_ = false;
    QList<ShownText> pending_;
};

// The program's error channel. A handler, a data-aware control or a save that fails
// hands its error text here and returns as usual; nothing is thrown. The report is
// posted to the application object, so the user sees it in the program's dialog
// (and the log keeps it) once the current event has been handled.
void ReportError(const ShownText& message);
// A text that is the same in every language (the database's own words).
void ReportError(const QString& message);

// The type of the events that carry posted error reports.
QEvent::Type ReportedErrorEventType();
