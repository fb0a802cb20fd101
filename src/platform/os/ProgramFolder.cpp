#include "ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

QString ExecutablePath() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString ProgramFolder() {
    QString folder = qEnvironmentVariable("QXCLIENT_HOME");
    if (folder.isEmpty())
        folder = QFileInfo(ExecutablePath()).absolutePath();
    folder = QDir::cleanPath(folder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
