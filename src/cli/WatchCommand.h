#pragma once
#include <QStringList>

// qxcli [--server NAME] watch --system selector|musicmaster|powergold|pavtools|text
//       (--append|--replace) [TEXT OPTIONS] FILE [--settle SECONDS] [--once]
// Follows a music scheduler's export file and imports it as "qxcli import" does (the
// text options are those of the import command): once
// at start when the file is there, then each time it has changed and stayed the same
// for the settle time (5 seconds unless given). A file whose content is the same as at
// the last finished import is not imported again. Each run saves the import log and
// adds one line to the event log; a failed run is logged and the watch goes on.
// SIGTERM or SIGINT ends the watch with 0: at once between runs, and after the batch
// being stored during one.
// --once: imports the file once it has settled (waiting for it to appear) and exits
// with the import's exit code.
// Exit code 2 for bad arguments or a folder that does not exist.
int RunWatchCommand(const QStringList& args);
