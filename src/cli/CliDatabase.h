#pragma once
#include <QStringList>

// qxcli [--server NAME] init: creates the program's database where the server lacks
// it (and the role may), then the tables, fields and indexes that are missing; says
// what it did. Exit code 0 on success, 1 on failure.
int RunInitCommand(const QStringList& args);
// qxcli [--server NAME] aliases: lists the server's aliases, one a line.
int RunAliasesCommand(const QStringList& args);
