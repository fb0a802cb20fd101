// qxcli: the batch tool. The first argument names a sub-command; each sub-command
// lives in its own file and takes one line in the table below.
#include "CliDatabase.h"
#include "CliOutput.h"
#include "ImportCommand.h"
#include "SysinfoCommand.h"
#include "VersionCommand.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

namespace {

struct CliCommand {
    const char* name;
    const char* summary;
    bool needsScreens; // runs with the display when there is one
    int (*run)(const QStringList& args);
};

const CliCommand kCommands[] = {
    {"--version", "print the program's version", false, RunVersionCommand},
    {"sysinfo", "print facts about this computer", true, RunSysinfoCommand},
    {"init", "create the database and its tables where missing", false, RunInitCommand},
    {"aliases", "list the server's databases", false, RunAliasesCommand},
    {"import", "import a music scheduler's file into the music table", false, RunImportCommand},
};

int Usage() {
    PrintError(QStringLiteral("usage: qxcli [--server NAME] <command> [arguments]\ncommands:"));
    for (const CliCommand& command : kCommands)
        PrintError(QStringLiteral("  %1  %2")
                       .arg(QString::fromLatin1(command.name), -10)
                       .arg(QString::fromLatin1(command.summary)));
    return 2;
}

// A display to ask about screens: an explicit platform choice or a running desktop.
// Without one the command runs without screen facts instead of failing to start.
bool DisplayAvailable() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    // "--server NAME" may stand before the command; it is handed on after it.
    const int at = argc > 3 && qstrcmp(argv[1], "--server") == 0 ? 3 : 1;
    const QString name = argc > at ? QString::fromLocal8Bit(argv[at]) : QString();
    const CliCommand* command = nullptr;
    for (const CliCommand& candidate : kCommands)
        if (name == QLatin1String(candidate.name))
            command = &candidate;
    if (!command)
        return Usage();

    std::unique_ptr<QCoreApplication> app;
    if (command->needsScreens && DisplayAvailable())
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    const QStringList all = QCoreApplication::arguments();
    return command->run(all.mid(at + 1) + all.mid(1, at - 1));
}
