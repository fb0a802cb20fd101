/*
 * Opens the music table for the batch commands through a chain of transport, client, session,
 * database and table. PrepareDatabase first makes the database and schema ready over a connection
 * of its own, then the chain is opened from the session down to the table.
 */
#include "CliMusicTable.h"

#include "CliDatabase.h"
#include "CliOutput.h"
#include "data/QxSchema.h"

CliMusicTable::CliMusicTable()
    : client_(&transport_, QStringLiteral("qxcli"), QxSchema::set()),
      session_(&client_, QStringLiteral("qxcli")),
      database_(&session_, QxSchema::kAlias, QStringLiteral("Master")),
      music_(&database_, QStringLiteral("Music")) {
    music_.setIndexName(QStringLiteral("CartIdx"));
    // A command whose server goes away mid-run says so, whatever it reports itself.
    QObject::connect(&client_, &DbClient::connectionLost, &client_,
                     [this](QObject*, bool starting, bool&) {
                         if (!starting)
                             PrintError(client_.lastError());
                     });
}

bool CliMusicTable::open(const QStringList& args) {
    QString server;
    // The reason has already been printed, and the steps taken are deliberately not shown.
    if (PrepareDatabase(args, server, [](const QString&) {}) != 0)
        return false;
    transport_.setServerName(server);
    const auto failed = [this](const QString& reason) {
        PrintError(QStringLiteral("Cannot open the music table on %1: %2")
                       .arg(transport_.serverName(), reason));
        return false;
    };
    if (!session_.setActive(true))
        return failed(session_.lastError());
    if (!database_.setActive(true))
        return failed(database_.lastError());
    if (!music_.open())
        return failed(music_.lastError());
    return true;
}

int CliMusicTable::openForRun(const QStringList& args) {
    if (!open(args))
        return 1;
    const QString refusal = database_.runRefusal();
    // An empty text means that the login may run.
    if (refusal.isEmpty())
        return 0;
    PrintError(refusal);
    return 2;
}
