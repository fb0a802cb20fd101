#pragma once
#include <QString>

class DbConnection;

// qxcli history --cart CARTNO: the changes of the song with that cart number (as
// stored), newest first, one a line: time (UTC), who, action (with the run for a run's
// change), old values → new values. Nothing is printed when none is kept. False after
// printing why they cannot be read.
bool PrintSongHistory(DbConnection& link, const QString& cartNo);
