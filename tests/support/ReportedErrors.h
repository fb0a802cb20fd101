#pragma once
// Catches what the program's error channel reports while a test drives a control,
// in place of the main window's dialog; no reporter is left behind at the end.
#include "platform/widgets/QxApplication.h"

#include <QStringList>

class ReportedErrors {
public:
    ReportedErrors();
    ~ReportedErrors();
    ReportedErrors(const ReportedErrors&) = delete;
    ReportedErrors& operator=(const ReportedErrors&) = delete;

    // Every error reported so far, the posted reports delivered first.
    const QStringList& list();
    bool isEmpty() { return list().isEmpty(); }
    QString joined() { return list().join(QStringLiteral("; ")); }
    void clear() {
        list();
        errors_.clear();
    }

private:
    QStringList errors_;
};
