#pragma once
#include <QStringList>

// qxcli sysinfo: prints the system-information lines, one per line. The screen lines
// (colour depth, monitors) are printed only when the program runs with a display.
int RunSysinfoCommand(const QStringList& args);
