#pragma once
#include <QString>
#include <QStringList>

#include <span>

// One row of qxcli's command table: how a command is called, what it does and what
// runs it. The table drives the command list of "qxcli --help", "qxcli COMMAND
// --help" and the dispatch, so a new command is a new row.
struct CliCommand {
    const char* name;     // first argument; a name starting with "--" is a whole option
    const char* synopsis; // what follows "qxcli " in the usage line
    const char* summary;  // one line, lower case, no full stop
    const char* options;  // the command's own options, "  --x VALUE  text" a line; or ""
                          // (a synopsis that begins with "[--server NAME]" brings the
                          // shared --server lines)
    bool needsScreens;    // runs with the display when there is one
    bool ownArguments;    // reads its own arguments; otherwise it takes none but the
                          // shared --server NAME (when its synopsis offers it)
    int (*run)(const QStringList& args);
};

// "qxcli --help": usage lines, the commands and the options.
QString GeneralUsage(std::span<const CliCommand> commands);
// "qxcli COMMAND --help": the command's usage line, what it does and its options.
QString CommandUsage(const CliCommand& command);
// Whether the arguments ask for help ("-h" or "--help").
bool AsksForHelp(const QStringList& args);
// For a command that takes no arguments of its own: the first argument it does not
// take, worded for the user ("unknown option --dry-run"); empty when there is none.
QString UnexpectedArgument(const CliCommand& command, const QStringList& args);
