#pragma once
#include <QString>
#include <QStringList>

class DbConnection;

// qxcli [--server NAME] history --cart CARTNO: the changes of the song with that cart
// number (as stored), newest first, one a line: time (UTC), who, action (with the run
// for a run's change), old values → new values. Nothing is printed when none is kept.
// Exit code 0 on success, 1 when the library cannot be read, 2 for wrong arguments.
int RunHistoryCommand(const QStringList& args);
// Prints the changes of the song; false after printing why they cannot be read.
bool PrintSongHistory(DbConnection& link, const QString& cartNo);
