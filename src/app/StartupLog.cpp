/*
 * Gathers facts about the running program and turns them into log lines in two steps: ProgramFacts
 * asks the system, and Lines only formats, so its output depends on nothing but the Facts passed
 * in. HasDebugSwitch works on the argument list alone.
 */
#include "StartupLog.h"

#include "platform/os/ExecutableVersion.h"
#include "platform/os/OsFacts.h"

#include <QFile>

namespace StartupLog {

bool HasDebugSwitch(const QStringList& arguments) {
    // The whole argument must match, so "/debug" counts and "/debug=1" does not; a list with just
    // the program name gives false.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (arguments[i].toUpper() == QLatin1String("/DEBUG"))
            return true;
    return false;
}

Facts ProgramFacts() {
    Facts facts;
    int major = 0, minor = 0, release = 0, build = 0;
    facts.versionRead = ReadExecutableVersion(QString(), major, minor, release, build);
    if (facts.versionRead)
        facts.versionText = FormatVersionText(major, minor, release, build);
    facts.userName = GetCurrentUserName();
    facts.machineName = GetMachineName();
    facts.buildTool = GetBuildToolName();
    facts.commandLine = ProcessCommandLine();
    return facts;
}

QStringList Lines(const Facts& facts) {
    QStringList lines;
    lines << (facts.versionRead ? QStringLiteral("Version: ") + facts.versionText
                                : QStringLiteral("Build information not available."));
    lines << QStringLiteral("User: ") + facts.userName + QStringLiteral(" Machine: ") +
                 facts.machineName;
    // We run on the C++ runtime's own allocator and have no crash reporter.
    lines << QStringLiteral("Default memory manager installed.");
    lines << QStringLiteral("EurekaLog is INACTIVE.");
    lines << QStringLiteral("Compiler: ") + facts.buildTool;
    lines << QStringLiteral("Command-line: ") + facts.commandLine;
    return lines;
}

QString ProcessCommandLine() {
    QFile file(QStringLiteral("/proc/self/cmdline"));
    // When the file cannot be opened, the log line shows an empty command line.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray raw = file.readAll();
    // The system ends each argument with a null byte, the last one too; without this cut, "app"
    // and "/DEBUG" would come out as "app /DEBUG" plus a trailing blank.
    if (raw.endsWith('\0'))
        raw.chop(1);
    return QString::fromLocal8Bit(raw.replace('\0', ' '));
}

} // namespace StartupLog
