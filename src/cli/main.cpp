// qxcli: the batch tool. The first argument names a sub-command; each sub-command
// lives in its own file and takes one line in the table below.
#include "CliDatabase.h"
#include "CliOutput.h"
#include "CliUsage.h"
#include "ExportCommand.h"
#include "HistoryCommands.h"
#include "ImportCommand.h"
#include "MaintenanceCommands.h"
#include "SysinfoCommand.h"
#include "VersionCommand.h"
#include "WatchCommand.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <csignal>
#include <memory>

namespace {

// The options of a text file, shared by import and watch.
#define TEXT_OPTIONS_HELP                                                                          \
    "  with --system text (what is not given comes from the choices kept for files of\n"           \
    "  FILE's name in the program, else from the file itself):\n"                                  \
    "  --map MAP      the column of each field, by number or heading:\n"                           \
    "                 CartNo=1,Title=3,Artist=2[,Misc=4] or CartNo=Cart,Title=Song,...;\n"         \
    "                 without it, the headings that name the fields, else the export's\n"          \
    "                 order (CartNo, Title, Artist, Misc); a mapped Misc replaces the stamp\n"     \
    "  --delimiter SEP  , ; or tab (default: found in the first lines)\n"                          \
    "  --encoding ENC   utf-8 or windows-1252 (default: UTF-8 when the text is, with or\n"         \
    "                 without a byte-order mark, else Windows-1252)\n"                             \
    "  --heading, --no-heading  whether the first line names the columns (default: it\n"           \
    "                 does when its cells name fields)\n"

// One row for each command: its name, the synopsis, a one-line summary, the text on its options,
// two flags and the function that runs it. The first flag is needsScreens, true for sysinfo alone.
// The second is false in the rows whose synopsis shows nothing beyond --server, and true in those
// that take more. Names must be unique, since main's search keeps the last match.
// TEXT_OPTIONS_HELP has to be a macro for a literal, because the language joins only adjacent
// literals into one text.
const CliCommand kCommands[] = {
    {"--version", "--version", "print the program's version and exit", "", false, false,
     RunVersionCommand},
    {"sysinfo", "sysinfo", "print facts about this computer", "", true, false, RunSysinfoCommand},
    {"init", "[--server NAME] init [--roles]", "create the database and its tables where missing",
     "  --roles        also the roles qx_reader (read and export), qx_editor (also edit\n"
     "                 songs, categories and messages) and qx_librarian (also import,\n"
     "                 empty, case runs, restore) with their rights on the library\n"
     "                 (PostgreSQL; the library's owner, with CREATEROLE for new roles)\n",
     false, true, RunInitCommand},
    {"aliases", "[--server NAME] aliases", "list the server's databases", "", false, false,
     RunAliasesCommand},
    {"grant", "[--server NAME] grant USER qx_reader|qx_editor|qx_librarian",
     "let a login of the server read, edit or run on the library (a member of the role)",
     "  USER           the login, as the server names it (its password stays libpq's)\n", false,
     true, RunGrantCommand},
    {"revoke", "[--server NAME] revoke USER qx_reader|qx_editor|qx_librarian",
     "take a login out of one of the library's roles", "", false, true, RunRevokeCommand},
    {"import",
     "[--server NAME] import --system selector|musicmaster|powergold|pavtools|text "
     "(--append|--replace) [--max-shrink PERCENT] [--dry-run] [--map MAP] "
     "[--delimiter , | ; | tab] [--encoding utf-8|windows-1252] [--heading|--no-heading] FILE",
     "import a music scheduler's file into the music table",
     "  --system NAME  the music system that wrote FILE (text: comma-, semicolon- or\n"
     "                 tab-separated text from any scheduler or spreadsheet)\n"
     "  --append       add to the library, updating songs whose cart number exists\n"
     "  --replace      replace the library with the file's songs, in one step\n"
     "  --max-shrink PERCENT  refuse a replace that would shrink the library by more\n"
     "  --dry-run      roll the whole import back and report what it would do\n" TEXT_OPTIONS_HELP,
     false, true, RunImportCommand},
    {"export",
     "[--server NAME] export --format html|sylk|csv|txt [--title TEXT] [--headings] [--recno] "
     "[--fields F1,F2,...] [--sort FIELD] [--raw] --out FILE",
     "write the music table as the music grid's export does",
     "  --format TYPE  html, sylk, csv (comma-separated, quoted, with a UTF-8 byte-order\n"
     "                 mark) or txt (tab-separated; a tab or line break in a value is\n"
     "                 written as a space)\n"
     "  --title TEXT   write a report title\n"
     "  --headings     write the column headings\n"
     "  --recno        write record numbers\n"
     "  --fields LIST  the columns (default: the grid's stored layout, else all four)\n"
     "  --sort FIELD   the order (default: the cart number)\n"
     "  --raw          write every value as stored; without it a csv or txt value\n"
     "                 starting with =, +, -, @, a tab or a carriage return that is not\n"
     "                 a plain number gets a leading apostrophe (and such an html cell\n"
     "                 is marked as text), so that a spreadsheet opening the file shows\n"
     "                 it instead of evaluating it\n"
     "  --out FILE     the file to write: a regular file is replaced when complete; a\n"
     "                 device or FIFO is written directly; - is standard output (exit 2\n"
     "                 when it cannot be written)\n",
     false, true, RunExportCommand},
    {"empty", "[--server NAME] empty", "delete every song of the music table", "", false, false,
     RunEmptyCommand},
    {"case", "[--server NAME] case proper|upper [--keep FILE]",
     "rewrite every song's title and artist in proper case or upper case",
     "  --keep FILE    words kept as written by proper case, one a line (besides the stored "
     "ones)\n",
     false, true, RunCaseCommand},
    {"history", "[--server NAME] history [--json | --cart CARTNO]",
     "list the runs of the library's history, or the changes of one song, newest first",
     "  --json         one JSON array of objects (id, kind, file, who, started, ended,\n"
     "                 status, the counts) instead of a line a run\n"
     "  --cart CARTNO  the changes of the song with this cart number, as stored, instead\n"
     "                 of the runs: its edits in the program (time in UTC, who, action,\n"
     "                 old values -> new values) and what runs did to it\n",
     false, true, RunHistoryCommand},
    {"restore", "[--server NAME] restore RUN [--dry-run]",
     "put the library back as it was before a run of its history",
     "  RUN            the run's id, as history lists it\n"
     "  --dry-run      roll the restore back and report what it would do\n",
     false, true, RunRestoreCommand},
    {"watch",
     "[--server NAME] watch --system selector|musicmaster|powergold|pavtools|text "
     "(--append|--replace) [--max-shrink PERCENT] [--map MAP] [--delimiter , | ; | tab] "
     "[--encoding utf-8|windows-1252] [--heading|--no-heading] FILE [--settle SECONDS] [--once]",
     "import a scheduler's export file again each time it changes",
     "  --system NAME      the music system that writes FILE\n"
     "  --append           add to the library, updating songs whose cart number exists\n"
     "  --replace          replace the library with the file's songs, on every run\n"
     "  --max-shrink PERCENT  refuse a replace that would shrink the library by more "
     "(default 50)\n"
     "  --settle SECONDS   how long FILE must stay the same before an import (default 5)\n"
     "  --once             import FILE once it has settled, then exit with the import's "
     "status\n" TEXT_OPTIONS_HELP,
     false, true, RunWatchCommand},
};

// Says what was wrong with the command line, then how it goes.
int Usage(const QString& reason) {
    // A refusal is printed with PrintError and gives 2, while help that was asked for is printed
    // with PrintLine and gives 0.
    PrintError(QStringLiteral("qxcli: ") + reason);
    PrintError(GeneralUsage(kCommands).trimmed());
    return FinishOutput(2);
}

// A display to ask about screens: an explicit platform choice or a running desktop.
// Without one the command runs without screen facts instead of failing to start.
bool DisplayAvailable() {
    // An empty variable counts the same as an unset one. Nothing is connected to here: DISPLAY=:0
    // answers true even if no server listens there, and QT_QPA_PLATFORM=offscreen does so with no
    // desktop at all.
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("DISPLAY");
}

} // namespace

// Finds the command and checks its arguments from the raw argv before a Qt application exists, so
// help and refusals work without a display. Then it creates the kind of application the command
// needs and calls the command's function, with a leading server option moved behind the command's
// own arguments. Each way out passes its exit code through FinishOutput, directly or by way of
// Usage, and returns what that gives back.
int main(int argc, char** argv) {
    // A reader of the output that goes away (qxcli import ... | head) must not end a run
    // midway: writes then fail, the run ends as it would and the exit status says so.
    std::signal(SIGPIPE, SIG_IGN);
    // "--server NAME" may stand before the command; it is handed on after it.
    const bool serverFirst = argc > 1 && qstrcmp(argv[1], "--server") == 0;
    // "qxcli --server" alone has argc 2. Past this test argv[2] exists and the command's place can
    // be 3.
    if (serverFirst && argc < 3)
        return Usage(QStringLiteral("--server needs a server name"));
    // Index of the command in argv: 1 in "qxcli empty", 3 in "qxcli --server lib empty".
    const int at = serverFirst ? 3 : 1;
    // With "qxcli --server lib" argc is 3 and so is at, which leaves the name empty and ends in
    // "no command given" below. QCoreApplication::arguments cannot be used yet, as no application
    // exists.
    const QString name = argc > at ? QString::fromLocal8Bit(argv[at]) : QString();
    const CliCommand* command = nullptr;
    for (const CliCommand& candidate : kCommands)
        if (name == QLatin1String(candidate.name))
            command = &candidate;
    if (!command) {
        // Compares the word at the command's place, so it also works behind a server option, as in
        // "qxcli --server lib --help".
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            PrintLine(GeneralUsage(kCommands).trimmed());
            return FinishOutput(0);
        }
        return Usage(argc > at ? QStringLiteral("unknown command \"%1\"").arg(name)
                               : QStringLiteral("no command given"));
    }
    // given leaves out the program's name, so each index is one lower than in argv: the command is
    // given[at - 1] and its arguments start at given[at].
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    // Asked before the arguments are checked, so a request for help wins over an argument that
    // would be refused.
    if (AsksForHelp(given)) {
        PrintLine(CommandUsage(*command).trimmed());
        return FinishOutput(0);
    }
    // A command refuses what it does not understand before it opens anything.
    const QStringList commandArgs = given.mid(at) + given.mid(0, at - 1);
    // For "--server lib case upper", at is 3: mid(3) gives upper and mid(0, 2) gives --server lib,
    // so the list checked is upper, --server, lib. The command later gets its list in this same
    // order. An empty answer means nothing was unexpected.
    const QString unexpected = UnexpectedArgument(*command, commandArgs);
    if (!unexpected.isEmpty()) {
        PrintError(QStringLiteral("qxcli %1: %2").arg(name, unexpected));
        PrintError(CommandUsage(*command).trimmed());
        return FinishOutput(2);
    }

    // Held by the base type so that either kind fits, and alive until main returns, because
    // RunWatchCommand runs its event loop.
    std::unique_ptr<QCoreApplication> app;
    // QGuiApplication ends the program when it cannot load a platform, hence the second test.
    // Without a display sysinfo runs with the plain application.
    if (command->needsScreens && DisplayAvailable())
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    // Here the program's name is at index 0, so each position is one higher than in given. For the
    // example above, mid(4) is upper and mid(1, 2) is --server lib. With at 1 the second part has
    // length 0 and is empty. A QGuiApplication takes options of its own, such as -platform, out of
    // argv, so this list can be shorter than given.
    const QStringList all = QCoreApplication::arguments();
    return FinishOutput(command->run(all.mid(at + 1) + all.mid(1, at - 1)));
}
