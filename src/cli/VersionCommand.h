#pragma once
#include <QStringList>

// qxcli --version: prints "qxcli <major>.<minor>.<release> [Build: <all four>]" as
// the version note of the executable gives it; exit code 1 when it has none.
int RunVersionCommand(const QStringList& args);
