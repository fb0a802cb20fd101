#pragma once
#include <QStringList>

// qxcli [--server NAME] empty: deletes every song, asking nothing. Exit code 0 when the
// music table is empty afterwards, 1 otherwise, with the reason on standard error. The
// import log file is not touched.
int RunEmptyCommand(const QStringList& args);

// qxcli [--server NAME] case proper|upper [--keep FILE]: rewrites every song's title and
// artist, in one transaction. Proper case keeps the words stored in the settings file
// and those of FILE (one a line) as written. Saves the run's log as the import log
// file and prints it; after a failure the summary line is not printed and the reason
// goes to standard error. Exit code 0 on success, 1 when the run failed and was
// rolled back or its log could not be saved, 2 for wrong arguments.
int RunCaseCommand(const QStringList& args);
