#pragma once
#include <QStringList>
#include <functional>

// qxcli [--server NAME] init: creates the program's database where the server lacks
// it (and the role may), then the tables, fields and indexes that are missing; says
// what it did. Exit code 0 on success, 1 on failure.
int RunInitCommand(const QStringList& args);
// qxcli [--server NAME] aliases: lists the server's aliases, one a line.
int RunAliasesCommand(const QStringList& args);
// What init does, quietly for other commands: connects to the server named by
// "--server NAME" among `args`, creates the database and its schema where missing and
// hands each step it took to `say`. Gives the server name as given. 0 when ready, else
// the exit code (2 for a bad command line, 1 otherwise) after printing why.
int PrepareDatabase(const QStringList& args, QString& serverName,
                    const std::function<void(const QString&)>& say);
