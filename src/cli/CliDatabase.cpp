/*
 * Connects the command-line tool to a database server, creates the program's database and schema
 * where they are missing, and lists the server's aliases. Both commands reach the server through
 * connectClient, which reads the server name, gives it to the transport and opens the client.
 * PrepareDatabase then goes from alias to connection to schema and stops at the first failure.
 */
#include "CliDatabase.h"

#include "CliOutput.h"
#include "platform/db/DbClient.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbSchemaInstaller.h"
#include "platform/db/DbTransport.h"
#include "platform/db/QxSchema.h"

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
        // The scan goes on after a match, so a repeated option overrides the earlier one: --server
        // A --server B gives B.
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
                    const std::function<void(const QString&)>& say) {
    DbTransport transport;
    DbClient client(&transport, QStringLiteral("qxcli"));
    // The embedded engine makes its database on first use, as the client opens.
    const bool hadEmbedded = QFileInfo::exists(DbClient::embeddedPath(QxSchema::kAlias));
    if (const int failed = connectClient(args, transport, client))
        return failed;
    // The raw name rather than the serverName() used in messages, so that a caller can hand it to
    // setServerName of its own transport.
    serverName = transport.rawServerName();
    // hadEmbedded was read before the client opened, because afterwards the file's existence no
    // longer tells a new database from an old one.
    const bool createdEmbedded = DbServerName::isLocal(transport.rawServerName()) && !hadEmbedded;
    if (createdEmbedded)
        say(QStringLiteral("Created database %1 on %2 with its tables and indexes.")
                .arg(QxSchema::kAlias, transport.serverName()));
    QString alias = client.findAlias(QxSchema::kAlias);
    if (alias.isEmpty()) {
        // An empty alias with an error set means the lookup itself failed, and then no creation is
        // tried; an empty one without an error means the alias is absent.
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
    const bool ok = DbSchemaInstaller::install(*link, done, error);
    // Reported before ok is checked, so that the steps finished ahead of a failure are shown too.
    for (const QString& line : done)
        say(line);
    if (!ok) {
        PrintError(error);
        return 1;
    }
    if (!done.isEmpty())
        say(QStringLiteral("Database %1 on %2 is ready.").arg(alias, transport.serverName()));
    else if (!createdEmbedded) // a new embedded database was made with its schema
        say(QStringLiteral("Database %1 on %2 already holds the schema.")
                .arg(alias, transport.serverName()));
    return 0;
}

int RunInitCommand(const QStringList& args) {
    QString server;
    // The name is taken only because PrepareDatabase gives it back; init has no further use for
    // it.
    return PrepareDatabase(args, server, PrintLine);
}

int RunAliasesCommand(const QStringList& args) {
    DbTransport transport;
    DbClient client(&transport, QStringLiteral("qxcli"));
    client.setCreateOnFirstUse(false); // a listing changes nothing
    // The setting above has to come first, since connectClient opens the client.
    if (const int failed = connectClient(args, transport, client))
        return failed;
    QStringList names;
    if (!client.aliasNames(names)) {
        PrintError(client.lastError());
        return 1;
    }
    for (const QString& name : names)
        PrintLine(name);
    return 0;
}
