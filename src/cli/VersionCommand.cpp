/*
 * Prints the program's version on one line, or an error and exit code 1 when the numbers cannot be
 * read.
 */
#include "VersionCommand.h"

#include "CliOutput.h"
#include "about/ztUtils.h"

int RunVersionCommand(const QStringList&) {
    int major = 0, minor = 0, release = 0, build = 0;
    if (!ReadExecutableVersion(QString(), major, minor, release, build)) {
        PrintError(QStringLiteral("qxcli: Build information not available."));
        return 1;
    }
    PrintLine(QStringLiteral("qxcli ") + FormatVersionText(major, minor, release, build));
    return 0;
}
