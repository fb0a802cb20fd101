#pragma once
#include <QApplication>
#include <functional>

// The application object with the program's general error handler: an error that
// escapes an event handler or command ends that handler only. It is handed to the
// reporter (the main window shows it in the program's own dialog and logs it) and
// the event loop goes on.
class QxApplication : public QApplication {
    Q_OBJECT
public:
    using ErrorReporter = std::function<void(const QString& message)>;

    QxApplication(int& argc, char** argv);

    void setErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }
    bool notify(QObject* receiver, QEvent* event) override;

    // Reports an error through the reporter (or stderr when there is none).
    void reportError(const QString& message);

private:
    ErrorReporter reporter_;
    bool reporting_ = false;
};
