// qxcli: the batch tool. The first argument names a sub-command; each sub-command
// lives in its own file and takes one line in the table below.
#include "CliOutput.h"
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
};

int Usage() {
    PrintError(QStringLiteral("usage: qxcli <command> [arguments]\ncommands:"));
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
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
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
    return command->run(QCoreApplication::arguments().mid(2));
}
