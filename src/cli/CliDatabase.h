#pragma once
#include <QStringList>
#include <functional>

// qxcli [--server NAME] init [--roles]: creates the program's database where the server
// lacks it (and the role may), then the tables, fields and indexes that are missing;
// with --roles also the library's roles and their grants (DbRoles). Says what it did.
// Exit code 0 on success, 2 for a bad command line or a login that may not, else 1.
int RunInitCommand(const QStringList& args);
// qxcli [--server NAME] aliases: lists the server's aliases, one a line.
int RunAliasesCommand(const QStringList& args);
// qxcli [--server NAME] grant USER ROLE / revoke USER ROLE: adds a login to one of the
// library's roles or takes it out. Exit code 0 when done, 2 when refused, else 1.
int RunGrantCommand(const QStringList& args);
int RunRevokeCommand(const QStringList& args);
// What init does, quietly for other commands: connects to the server named by
// "--server NAME" among `args`, creates the database and its schema where missing and
// hands each step it took to `say`. Gives the server name as given. 0 when ready, else
// the exit code (2 for a bad command line, 1 otherwise) after printing why. With
// `roles`, also sets up the library's roles (2 when the login may not).
int PrepareDatabase(const QStringList& args, QString& serverName,
                    const std::function<void(const QString&)>& say, bool roles = false);
