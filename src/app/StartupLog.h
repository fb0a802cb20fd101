#pragma once
#include <QString>
#include <QStringList>

// What the main window writes to the event log while it is created, and the command
// line switch that turns debug logging on, as plain functions the window calls.
namespace StartupLog {

// True when any argument after the program name is "/DEBUG" in any letter case.
bool HasDebugSwitch(const QStringList& arguments);

struct Facts {
    bool versionRead = false;
    QString versionText;
    QString userName;
    QString machineName;
    QString buildTool;
    QString commandLine;
};

// The facts of this program and process (versionText empty when the version cannot
// be read).
Facts ProgramFacts();

// The log lines between "Application start." and the placement restore, in order.
QStringList Lines(const Facts& facts);

// The process's whole command line as the system gives it (arguments joined by blanks).
QString ProcessCommandLine();

} // namespace StartupLog
