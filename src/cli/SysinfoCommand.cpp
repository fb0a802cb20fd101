/*
 * Gathers facts about the operating system, user, computer, screens, memory and processor into one
 * list and prints it line by line, with exit code 0 whatever was found.
 */
#include "SysinfoCommand.h"

#include "CliOutput.h"
#include "about/ztUtils.h"

#include <QGuiApplication>

namespace {

// Adds the lines of a producer when it succeeds.
void AppendLines(QStringList& out, bool (*producer)(QStringList&)) {
    // A list of its own, so that a producer that fills some lines and then fails adds none of
    // them.
    QStringList lines;
    if (producer(lines))
        out << lines;
}

QStringList SystemInformationLines() {
    QStringList out;
    QString description;
    out << (GetOSDescription(description) ? description : QStringLiteral("Unknown"))
        << QStringLiteral("User Name: ") + GetCurrentUserName()
        << QStringLiteral("Computer Name: ") + GetMachineName();
    AppendLines(out, GetRegisteredOwnerLines);
    // An empty colour depth also skips the monitor lines.
    const QString depth = GetColorDepthText();
    if (!depth.isEmpty()) {
        out << QStringLiteral("Depth: ") + depth;
        QStringList monitorLines;
        if (GetMonitorInfoLines(monitorLines))
            out << monitorLines;
    }
    AppendLines(out, GetMemoryInfoLines);
    AppendLines(out, GetProcessorInfoLines);
    return out;
}

} // namespace

int RunSysinfoCommand(const QStringList&) {
    for (const QString& line : SystemInformationLines())
        PrintLine(line);
    return 0;
}
