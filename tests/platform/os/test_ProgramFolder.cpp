/*
 * Checks where the program keeps its data and its settings. The first test feeds made-up facts to
 * ChooseProgramFolders, one table row at a time, so the choice is tried for layouts this machine
 * does not have. The second asks ProgramFolder and SettingsFolder about the running test
 * executable. A home folder from QXCLIENT_HOME comes first, then the executable's own folder, then
 * the user's two folders. The expected paths end in one slash.
 */
#include "platform/os/ProgramFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(ProgramFolder, HomeThenPortableThenTheUsersFolders) {
    struct Case {
        const char* what;
        const char* home;
        bool writable, installedLayout;
        const char* data;
        const char* settings;
    };
    // The executable is in /opt/qx/bin; the user's folders are those of ~user.
    const Case cases[] = {
        {"portable copy", "", true, false, "/opt/qx/bin/", "/opt/qx/bin/"},
        {"read-only folder", "", false, false, "/home/u/.local/share/qxClient/",
         "/home/u/.config/qxClient/"},
        {"installed, run by whoever may write there", "", true, true,
         "/home/u/.local/share/qxClient/", "/home/u/.config/qxClient/"},
        {"installed and read-only", "", false, true, "/home/u/.local/share/qxClient/",
         "/home/u/.config/qxClient/"},
        {"QXCLIENT_HOME over a portable copy", "/srv/qx", true, false, "/srv/qx/", "/srv/qx/"},
        {"QXCLIENT_HOME over an installed one", "/srv/qx/./", false, true, "/srv/qx/", "/srv/qx/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolderFacts facts;
        facts.home = QString::fromLatin1(c.home);
        facts.executableFolder = QStringLiteral("/opt/qx/bin");
        facts.executableFolderWritable = c.writable;
        // An installed layout outweighs write access: with both flags true the data still goes to
        // /home/u/.local/share/qxClient/ and not beside the executable.
        facts.installedLayout = c.installedLayout;
        facts.userDataFolder = QStringLiteral("/home/u/.local/share/qxClient");
        facts.userConfigFolder = QStringLiteral("/home/u/.config/qxClient");
        const ProgramFolders folders = ChooseProgramFolders(facts);
        EXPECT_EQ(folders.data, QString::fromLatin1(c.data));
        EXPECT_EQ(folders.settings, QString::fromLatin1(c.settings));
    }
}

// The tests run from the build tree: a portable layout beside the test executable.
TEST(ProgramFolder, BuildTreeIsPortableUnlessQxclientHomeIsSet) {
    // The environment belongs to the whole process, so the old value is kept and put back for
    // tests that run later.
    const QByteArray saved = qgetenv("QXCLIENT_HOME");
    qunsetenv("QXCLIENT_HOME");
    const QString beside = QFileInfo(ExecutablePath()).absolutePath() + QLatin1Char('/');
    EXPECT_EQ(ProgramFolder(), beside);
    EXPECT_EQ(SettingsFolder(), beside);
    qputenv("QXCLIENT_HOME", "/tmp/qx-elsewhere");
    EXPECT_EQ(ProgramFolder(), QStringLiteral("/tmp/qx-elsewhere/"));
    EXPECT_EQ(SettingsFolder(), QStringLiteral("/tmp/qx-elsewhere/"));
    qputenv("QXCLIENT_HOME", saved);
    if (saved.isEmpty())
        qunsetenv("QXCLIENT_HOME");
}

} // namespace
