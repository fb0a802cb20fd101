#include "VersionCommand.h"

#include "CliOutput.h"
#include "about/ztUtils.h"

QString VersionText(int major, int minor, int release, int build) {
    return QStringLiteral("%1.%2.%3 [Build: %1.%2.%3.%4]")
        .arg(major)
        .arg(minor)
        .arg(release)
        .arg(build);
}

int RunVersionCommand(const QStringList&) {
    int major = 0, minor = 0, release = 0, build = 0;
    if (!ReadExecutableVersion(QString(), major, minor, release, build)) {
        PrintError(QStringLiteral("qxcli: Build information not available."));
        return 1;
    }
    PrintLine(QStringLiteral("qxcli ") + VersionText(major, minor, release, build));
    return 0;
}
