/*
 * Connects the batch tool to a server and carries out its init, grant, revoke and aliases
 * commands. Each command goes through connectClient, which reads the server name from the
 * arguments and opens the client. PrepareDatabase then finds or creates the database and installs
 * the schema, while the membership commands and the alias list switch off creation on first use
 * before they connect. Errors are printed where they occur, and the functions return the process
 * exit code.
 */
#include "CliDatabase.h"

#include "CliOutput.h"
#include "data/QxSchema.h"
#include "platform/db/link/DbClient.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbRoles.h"
#include "platform/db/link/DbTransport.h"
#include "platform/db/schema/DbSchemaInstaller.h"

#include <QFileInfo>

namespace {

// The server named by "--server NAME" among the arguments; the embedded one without.
bool serverArgument(const QStringList& args, QString& server) {
    server.clear();
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] != QLatin1String("--server"))
            continue;
        if (i + 1 >= args.size()) {
            PrintError(QStringLiteral("--server needs a server name"));
            return false;
        }
        // The scan goes on after a match, so with --server A --server B the name B is used.
        server = args[i + 1];
    }
    return true;
}

// 0 when connected; else the exit code: 2 for a bad command line, 1 when the server
// cannot be reached.
int connectClient(const QStringList& args, DbTransport& transport, DbClient& client) {
    QString server;
    if (!serverArgument(args, server))
        return 2;
    // The name has to be set before the client opens, because opening is what makes the
    // connection. An empty name stands for the embedded server.
    transport.setServerName(server);
    if (!client.open()) {
        PrintError(QStringLiteral("Cannot connect to %1: %2")
                       .arg(transport.serverName(), client.lastError()));
        return 1;
    }
    return 0;
}

} // namespace

int PrepareDatabase(const QStringList& args, QString& serverName,
                    const std::function<void(const QString&)>& say, bool roles) {
    // Declared before the client, which keeps a pointer to it, so that it is destroyed after the
    // client.
    DbTransport transport;
    DbClient client(&transport, QStringLiteral("qxcli"), QxSchema::set());
    // The embedded engine makes its database on first use, as the client opens.
    const bool hadEmbedded = QFileInfo::exists(DbClient::embeddedPath(QxSchema::kAlias));
    // Zero means connected; any other value is already the exit code, and its reason has been
    // printed. serverName is still untouched at that point.
    if (const int failed = connectClient(args, transport, client))
        return failed;
    serverName = transport.rawServerName();
    // Opening the client creates the embedded file, so a check made now would always find it. The
    // earlier answer is what tells a new database from an old one.
    const bool createdEmbedded = DbServerName::isLocal(transport.rawServerName()) && !hadEmbedded;
    if (createdEmbedded)
        say(QStringLiteral("Created database %1 on %2 with its tables and indexes.")
                .arg(QxSchema::kAlias, transport.serverName()));
    QString alias = client.findAlias(QxSchema::kAlias);
    if (alias.isEmpty()) {
        // An empty alias means either that the database is absent or that the lookup failed. A
        // lookup that left an error must not lead to creating a database, so createAlias runs only
        // when there is none.
        if (!client.lastError().isEmpty() || !client.createAlias(QxSchema::kAlias)) {
            PrintError(client.lastError());
            return 1;
        }
        alias = QxSchema::kAlias;
        say(QStringLiteral("Created database %1 on %2.").arg(alias, transport.serverName()));
    }
    std::unique_ptr<DbConnection> link = client.connectDatabase(alias);
    if (!link) {
        PrintError(client.lastError());
        return 1;
    }
    QStringList done;
    QString error;
    if (roles) {
        QString why;
        // There are two ways to fail: false means the check itself did not work (exit code 1),
        // while true with a text in why means the login may not manage roles (exit code 2). Asking
        // before the install keeps a refused login from getting as far as the schema changes.
        if (!DbRoles::mayManage(*link, why, error)) {
            PrintError(error);
            return 1;
        }
        if (!why.isEmpty()) {
            PrintError(why);
            return 2;
        }
    }
    const bool ok = DbSchemaInstaller::install(*link, QxSchema::set(), done, error, roles);
    // Reported before the result is looked at, so that the steps completed ahead of a failure are
    // still shown.
    for (const QString& line : done)
        say(line);
    if (!ok) {
        PrintError(error);
        return link->lastResult().kind() == DbResult::Kind::Refused ? 2 : 1;
    }
    // With nothing done on an embedded database created in this run, neither message appears; the
    // creation was announced above.
    if (!done.isEmpty())
        say(QStringLiteral("Database %1 on %2 is ready.").arg(alias, transport.serverName()));
    else if (!createdEmbedded) // a new embedded database was made with its schema
        say(QStringLiteral("Database %1 on %2 already holds the schema.")
                .arg(alias, transport.serverName()));
    return 0;
}

int RunInitCommand(const QStringList& args) {
    bool roles = false;
    // The whole command line is checked before anything connects, so a mistyped option creates no
    // database.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--roles")) {
            roles = true;
        } else if (args[i] == QLatin1String("--server")) {
            ++i; // a missing name is the connection's to report
        } else {
            PrintError(QStringLiteral("qxcli init: unknown or incomplete argument: ") + args[i]);
            PrintError(QStringLiteral("usage: qxcli [--server NAME] init [--roles]"));
            return 2;
        }
    }
    QString server;
    return PrepareDatabase(args, server, PrintLine, roles);
}

namespace {
// The login and the role of "grant USER ROLE" / "revoke USER ROLE"; false after saying
// what was wrong.
bool membershipArguments(const QString& command, const QStringList& args, QString& user,
                         QString& role) {
    // Takes --server and its name out wherever they stand, leaving the login and the role. A final
    // --server without a name stays in the list, and its leading dash then fails the test below:
    // USER --server has two entries but is rejected. The role's spelling is not checked here; it
    // goes to DbRoles as typed.
    QStringList plain;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--server") && i + 1 < args.size())
            ++i;
        else
            plain << args[i];
    }
    if (plain.size() == 2 && !plain[0].startsWith(QLatin1Char('-')) &&
        !plain[1].startsWith(QLatin1Char('-'))) {
        user = plain[0];
        role = plain[1];
        return true;
    }
    PrintError(QStringLiteral("qxcli %1: give a login and a role").arg(command));
    PrintError(QStringLiteral("usage: qxcli [--server NAME] %1 USER qx_reader|qx_editor|"
                              "qx_librarian")
                   .arg(command));
    return false;
}

int changeMembership(const QString& command, const QStringList& args, bool add) {
    QString user, role;
    if (!membershipArguments(command, args, user, role))
        return 2;
    DbTransport transport;
    DbClient client(&transport, QStringLiteral("qxcli"), QxSchema::set());
    client.setCreateOnFirstUse(false); // a membership changes no library
    if (const int failed = connectClient(args, transport, client))
        return failed;
    const QString alias = client.findAlias(QxSchema::kAlias);
    // No connection is tried without an alias. The null link then covers both cases, and lastError
    // tells a missing database from a failed lookup or connection.
    std::unique_ptr<DbConnection> link = alias.isEmpty() ? nullptr : client.connectDatabase(alias);
    if (!link) {
        PrintError(client.lastError().isEmpty()
                       ? QStringLiteral("The server holds no database %1: run qxcli init first.")
                             .arg(QxSchema::kAlias)
                       : client.lastError());
        return 1;
    }
    QString done, error;
    const DbRoles::Outcome outcome = add ? DbRoles::grant(*link, user, role, done, error)
                                         : DbRoles::revoke(*link, user, role, done, error);
    if (outcome != DbRoles::Outcome::Done) {
        PrintError(error);
        // A refusal gives 2, as a bad command line does; any other failure gives 1.
        return outcome == DbRoles::Outcome::Refused ? 2 : 1;
    }
    PrintLine(done);
    return 0;
}
} // namespace

int RunGrantCommand(const QStringList& args) {
    return changeMembership(QStringLiteral("grant"), args, true);
}

int RunRevokeCommand(const QStringList& args) {
    return changeMembership(QStringLiteral("revoke"), args, false);
}

int RunAliasesCommand(const QStringList& args) {
    DbTransport transport;
    DbClient client(&transport, QStringLiteral("qxcli"), QxSchema::set());
    client.setCreateOnFirstUse(false); // a listing changes nothing
    if (const int failed = connectClient(args, transport, client))
        return failed;
    QStringList names;
    // Names are printed after the whole list has been read, so a failed listing prints none of
    // them.
    if (!client.aliasNames(names)) {
        PrintError(client.lastError());
        return 1;
    }
    for (const QString& name : names)
        PrintLine(name);
    return 0;
}
