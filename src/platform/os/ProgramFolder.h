#pragma once
#include <QString>

// The program's folder: where the settings file, the event log, the import log and
// the embedded databases live. It is the executable's folder unless the environment
// variable QXCLIENT_HOME names another (tests, portable installs).
// The result always ends with a '/'.
QString ProgramFolder();

// The full path of the running executable.
QString ExecutablePath();
