#include "ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// The user's folders are named after the program itself, not after whichever
// executable (qxClient or qxcli) asks, so that both share one set of files.
const QString kUserFolderName = QStringLiteral("qxClient");

QString AsFolder(const QString& path) {
    QString folder = QDir::cleanPath(path);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// access() rather than the permission bits: it also says no on a read-only mount.
bool FolderWritable(const QString& folder) {
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

ProgramFolderFacts CurrentFacts() {
    ProgramFolderFacts facts;
    facts.home = qEnvironmentVariable("QXCLIENT_HOME");
    facts.executableFolder = QFileInfo(ExecutablePath()).absolutePath();
    facts.executableFolderWritable = FolderWritable(facts.executableFolder);
    facts.installedLayout = QFileInfo(InstalledDataFolder()).isDir();
    facts.userDataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QLatin1Char('/') + kUserFolderName;
    facts.userConfigFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
        kUserFolderName;
    return facts;
}

ProgramFolders CurrentFolders() {
    const ProgramFolderFacts facts = CurrentFacts();
    const ProgramFolders folders = ChooseProgramFolders(facts);
    // The user's folders may not exist yet; a folder named in QXCLIENT_HOME or the
    // executable's own folder is taken as it is.
    if (folders.data == AsFolder(facts.userDataFolder)) {
        QDir().mkpath(folders.data);
        QDir().mkpath(folders.settings);
    }
    return folders;
}

} // namespace

ProgramFolders ChooseProgramFolders(const ProgramFolderFacts& facts) {
    if (!facts.home.isEmpty())
        return {AsFolder(facts.home), AsFolder(facts.home)};
    if (facts.executableFolderWritable && !facts.installedLayout)
        return {AsFolder(facts.executableFolder), AsFolder(facts.executableFolder)};
    return {AsFolder(facts.userDataFolder), AsFolder(facts.userConfigFolder)};
}

QString ExecutablePath() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString InstalledDataFolder() {
    return QDir::cleanPath(QFileInfo(ExecutablePath()).absolutePath() +
                           QStringLiteral("/../share/qxclient"));
}

QString ProgramFolder() {
    return CurrentFolders().data;
}

QString SettingsFolder() {
    return CurrentFolders().settings;
}
