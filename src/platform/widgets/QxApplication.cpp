#include "QxApplication.h"

#include <QDialog>
#include <QEvent>
#include <cstdio>
#include <exception>

namespace {
class ReportedErrorEvent : public QEvent {
public:
    explicit ReportedErrorEvent(const ShownText& text)
        : QEvent(ReportedErrorEventType()), message(text) {}
    const ShownText message;
};

void printError(const ShownText& message) {
    std::fprintf(stderr, "qxClient: %s\n", qPrintable(message.logged));
}
} // namespace

QEvent::Type ReportedErrorEventType() {
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void ReportError(const QString& message) {
    ReportError(ShownText(message));
}

void ReportError(const ShownText& message) {
    if (qobject_cast<QxApplication*>(QCoreApplication::instance()))
        QCoreApplication::postEvent(QCoreApplication::instance(), new ReportedErrorEvent(message));
    else
        printError(message);
}

QxApplication::QxApplication(int& argc, char** argv) : QApplication(argc, argv) {}

// The last line of defence: nothing of ours throws on purpose, but an error that
// escapes an event handler all the same (out of memory, a library's exception) ends
// that handler only.
bool QxApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()));
    } catch (...) {
        reportError(QStringLiteral("An unexpected error occurred."));
    }
    return false;
}

void QxApplication::customEvent(QEvent* event) {
    if (event->type() == ReportedErrorEventType())
        reportError(static_cast<ReportedErrorEvent*>(event)->message);
    else
        QApplication::customEvent(event);
}

void QxApplication::reportError(const ShownText& message) {
    if (!reporter_) {
        printError(message);
        return;
    }
    // An error that comes up while one is shown waits for its turn: the reporter's
    // dialog runs its own event loop.
    pending_.append(message);
    if (reporting_)
        return;
    reporting_ = true;
    while (!pending_.isEmpty()) {
        const ShownText next = pending_.takeFirst();
        try {
            reporter_(next);
        } catch (...) {
            printError(next);
        }
    }
    reporting_ = false;
}

void QxApplication::closeModalWidgets() {
    QWidget* last = nullptr;
    while (QWidget* modal = activeModalWidget()) {
        if (modal == last)
            break; // it would not close
        last = modal;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
}
