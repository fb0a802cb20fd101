#pragma once
#include <QStringList>

// qxcli [--server NAME] history [--json | --cart CARTNO]: the runs of the library's
// history, newest first, one a line (with --json: one JSON array of objects); with
// --cart the changes of that song instead (PrintSongHistory). Exit code 0, 1 when the
// history cannot be read, 2 for wrong arguments.
int RunHistoryCommand(const QStringList& args);

// qxcli [--server NAME] restore RUN [--dry-run]: puts the library back as it was
// before run RUN of its history, as a run of its own. Prints the run's log and saves it
// as the import log file; the report goes to standard error. Exit code 0 when the
// library was restored (a dry run: worked out), 1 when its log could not be saved, 2
// when nothing was changed: wrong arguments, another run holds the library, the run is
// not in the history or its songs are no longer kept, or the database refused.
int RunRestoreCommand(const QStringList& args);
