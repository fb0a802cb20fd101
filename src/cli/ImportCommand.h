#pragma once
#include <QStringList>

// qxcli [--server NAME] import --system selector|musicmaster|powergold|pavtools
//       (--append|--replace) [--dry-run] FILE
// Imports a music scheduler's file into the music table the way File > Import Music
// does: the flag answers the append question, each import log line is printed as it
// is added, the log is saved as the import log file, and a short report goes to
// standard error. The database and its schema are made on first use.
// Exit code 0: finished without a counted error; 1: finished with counted errors;
// 2: could not run (bad arguments, no database) or the import did not run to its end.
int RunImportCommand(const QStringList& args);
