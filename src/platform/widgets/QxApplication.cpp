#include "QxApplication.h"

#include <cstdio>
#include <exception>

QxApplication::QxApplication(int& argc, char** argv) : QApplication(argc, argv) {}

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

void QxApplication::reportError(const QString& message) {
    // A report that itself fails (or an error raised while one is shown) must not
    // recurse into another dialog.
    if (reporting_ || !reporter_) {
        std::fprintf(stderr, "qxClient: %s\n", qPrintable(message));
        return;
    }
    reporting_ = true;
    try {
        reporter_(message);
    } catch (...) {
        std::fprintf(stderr, "qxClient: %s\n", qPrintable(message));
    }
    reporting_ = false;
}
