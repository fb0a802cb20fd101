// The ini file underneath both settings classes: rewrites keep what they do not
// understand, never leave a half-written file, and the two classes agree.
#include "settings/EasyIni.h"
#include "settings/IniFile.h"
#include "settings/IniTestFiles.h"
#include "settings/ztIniFiles.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <thread>
#include <unistd.h>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    TempHome home;
    QString path = home.file("qxClient.ini");
};

TEST_F(IniFileTest, RewriteKeepsCommentsAndUnknownLines) {
    const QString original = "; settings of the studio PC\r\n"
                             "stray line before any section\r\n"
                             "[MainUI]\r\n"
                             "# chosen by hand\r\n"
                             "TabIndex = 0\r\n"
                             "no equals sign here\r\n"
                             "\r\n"
                             "[MusicEditGrid]\r\n"
                             "Columns=CartNo;;Title\r\n";
    writeText(path, original);
    IniFile ini(path);
    ASSERT_TRUE(ini.writeString("mainui", "tabindex", "1"));
    ASSERT_TRUE(ini.writeString("MainUI", "SkinIdx", "2"));
    ASSERT_TRUE(ini.writeString("Defaults", "DefaultServer", "alpha"));

    QString expected = original;
    expected.replace("TabIndex = 0", "TabIndex=1");
    expected.replace("no equals sign here\r\n", "no equals sign here\r\nSkinIdx=2\r\n");
    expected += "[Defaults]\r\nDefaultServer=alpha\r\n";
    EXPECT_EQ(fileText(path).toStdString(), expected.toStdString());
    EXPECT_EQ(ini.readString("MusicEditGrid", "Columns", ""), "CartNo;;Title");
}

TEST_F(IniFileTest, EraseSectionTakesItsCommentsButNoOtherSection) {
    writeText(path, "[A]\nx=1\n;about A\n[B]\ny=2\n[a]\nz=3\n");
    IniFile ini(path);
    EXPECT_TRUE(ini.eraseSection("A"));
    EXPECT_EQ(fileText(path), "[B]\ny=2\n");
    EXPECT_FALSE(ini.eraseSection("A")); // nothing left to remove, file not rewritten
}

TEST_F(IniFileTest, TextThatWouldSpillIntoOtherLinesIsNotWritten) {
    writeText(path, "[S]\nk=v\n");
    IniFile ini(path);
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {{"S", "k", "v\n[Evil]\nx=1"},
                 {"S", "k\r", "v"},
                 {"S]x", "k", "v"},
                 {"S", "a=b", "v"},
                 {"S", ";k", "v"},
                 {"S", "[k", "v"}};
    for (const auto& c : cases)
        EXPECT_FALSE(ini.writeString(c.section, c.key, c.value)) << c.section << c.key;
    EXPECT_EQ(fileText(path), "[S]\nk=v\n");
}

TEST_F(IniFileTest, FailedWriteLeavesTheOldFileIntact) {
    // The replacement is written beside the file under a longer name; a name at the
    // system's limit leaves no room for it, so the write fails even for root.
    const QString longPath = home.file(QString(251, QChar('q')) + ".ini");
    writeText(longPath, "[S]\nk=old\n");
    IniFile ini(longPath);
    EXPECT_FALSE(ini.writeString("S", "k", "new"));
    EXPECT_EQ(fileText(longPath), "[S]\nk=old\n");

    // A missing folder: nothing is created, nothing reported.
    IniFile nowhere(home.file("missing/qxClient.ini"));
    EXPECT_FALSE(nowhere.writeString("S", "k", "v"));
    EXPECT_FALSE(QDir(home.file("missing")).exists());

    // Through the store: the failure is swallowed and the file keeps its text.
    TIniEditor editor;
    editor.SetFileLocation(TIniEditor::PathInFileName);
    editor.SetFileName(longPath);
    editor.WriteStr("S", "k", "newer");
    editor.EraseSection("S");
    EXPECT_EQ(editor.ReadStr("S", "k", ""), "old");
}

TEST_F(IniFileTest, ReadOnlyFolderKeepsTheOldFile) {
    writeText(path, "[S]\nk=old\n");
    QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(home.file("probe"));
    const bool stillWritable = probe.open(QIODevice::WriteOnly);
    if (stillWritable)
        probe.remove();
    else
        EXPECT_FALSE(IniFile(path).writeString("S", "k", "new"));
    QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (stillWritable)
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_EQ(fileText(path), "[S]\nk=old\n");
}

// A settings file that exists but cannot be read is never replaced by one holding
// only the new key; reads give their defaults and writes fail.
TEST_F(IniFileTest, AnUnreadableFileIsNeverRewritten) {
    const QByteArray original = "[MainUI]\nTabIndex=1\n[ServerList]\nCount=3\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(original);
    }
    // The folder lets anyone write, so only the unreadable file stands in the way.
    QFile::setPermissions(home.path(), QFileDevice::Permissions(0x7777));
    QFile::setPermissions(path, QFileDevice::Permissions());
    {
        // Root reads everything: check file access as an ordinary user instead
        // (for this thread only).
        struct FileAccessAsNobody {
            FileAccessAsNobody() : root(::geteuid() == 0) {
                if (root)
                    ::setfsuid(65534);
            }
            ~FileAccessAsNobody() {
                if (root)
                    ::setfsuid(0);
            }
            bool root;
        } nobody;
        IniFile ini(path);
        EXPECT_EQ(ini.readString("MainUI", "TabIndex", "default"), "default");
        EXPECT_FALSE(ini.writeString("MainUI", "SkinIdx", "2"));
        EXPECT_FALSE(ini.eraseSection("ServerList"));
        EXPECT_FALSE(ini.writeSection("MusicEditGrid", {{"Title", "70;;Title;;"}}));
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), original);
}

// An ini written as Windows text keeps its bytes: it is read as Windows-1252 and
// written back so, unless a new value has no Windows-1252 form.
TEST_F(IniFileTest, AWindowsTextFileKeepsItsCharacters) {
    struct Case {
        const char* name;
        QByteArray before;
        QString newValue;
        QByteArray after;
    };
    const Case cases[] = {
        {"Windows text stays Windows text", "[S]\r\nName=Caf\xe9 \x80 \x93\r\n", "Gr\u00fcn",
         "[S]\r\nName=Caf\xe9 \x80 \x93\r\nNew=Gr\xfcn\r\n"},
        {"UTF-8 stays UTF-8", "[S]\r\nName=Caf\xc3\xa9\r\n", "Gr\u00fcn",
         "[S]\r\nName=Caf\xc3\xa9\r\nNew=Gr\xc3\xbcn\r\n"},
        {"a value beyond Windows-1252 turns the file into UTF-8", "[S]\r\nName=Caf\xe9\r\n",
         "\u65e5", "[S]\r\nName=Caf\xc3\xa9\r\nNew=\xe6\x97\xa5\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.before);
        }
        IniFile ini(path);
        EXPECT_EQ(ini.readString("S", "Name", QString()).left(4), "Caf\u00e9");
        ASSERT_TRUE(ini.writeString("S", "New", c.newValue));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.after);
        EXPECT_EQ(ini.readString("S", "New", QString()), c.newValue);
    }
}

// A byte order mark belongs to no line, whatever the rest of the file is: kept on a
// rewrite, and never taken for part of the first section's name (a UTF-8 file with
// one stray Windows byte used to lose its first section, and a rewrite that replaced
// that byte brought the section back with its old values).
TEST_F(IniFileTest, AByteOrderMarkIsKeptAndNeverPartOfTheFirstLine) {
    struct Case {
        const char* name;
        QByteArray before;
        const char* nameBefore;
        QString newName;
        QByteArray after;
    };
    const Case cases[] = {
        {"UTF-8", "\xEF\xBB\xBF[S]\r\nName=Caf\xc3\xa9\r\n", "Caf\u00e9", "Gr\u00fcn",
         "\xEF\xBB\xBF[S]\r\nName=Gr\xc3\xbcn\r\n"},
        {"Windows text", "\xEF\xBB\xBF[S]\r\nName=Caf\xe9\r\n", "Caf\u00e9", "Gr\u00fcn",
         "\xEF\xBB\xBF[S]\r\nName=Gr\xfcn\r\n"},
        {"the stray byte goes with the rewrite",
         "\xEF\xBB\xBF[S]\r\nName=first\r\n[S]\r\nName=Caf\xe9\r\n", "first", "new",
         "\xEF\xBB\xBF[S]\r\nName=new\r\n[S]\r\nName=Caf\xe9\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.before);
        }
        IniFile ini(path);
        EXPECT_EQ(ini.readString("S", "Name", QString()), QString::fromUtf8(c.nameBefore));
        ASSERT_TRUE(ini.writeString("S", "Name", c.newName));
        EXPECT_EQ(ini.readString("S", "Name", QString()), c.newName);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.after);
    }
}

// Two programs saving at once: each rewrite reads, changes and replaces the file
// under the lock, so no key written by one is lost by the other.
TEST_F(IniFileTest, WritersAtTheSameTimeKeepEachOthersKeys) {
    constexpr int kKeys = 60;
    auto writer = [this](const QString& section) {
        IniFile ini(path);
        for (int i = 0; i < kKeys; ++i)
            EXPECT_TRUE(ini.writeString(section, QStringLiteral("K%1").arg(i), "v"));
    };
    std::thread first(writer, QStringLiteral("First"));
    std::thread second(writer, QStringLiteral("Second"));
    first.join();
    second.join();
    IniFile ini(path);
    for (const char* section : {"First", "Second"}) {
        QStringList missing;
        for (int i = 0; i < kKeys; ++i)
            if (!ini.valueExists(section, QStringLiteral("K%1").arg(i)))
                missing << QStringLiteral("K%1").arg(i);
        EXPECT_TRUE(missing.isEmpty()) << section << ": " << missing.join(' ').toStdString();
    }
}

TEST_F(IniFileTest, ZtIniFileSharesTheBoolFormWithTheStore) {
    TIniEditor editor;
    editor.SetFileLocation(TIniEditor::PathInFileName);
    editor.SetFileName(path);
    TztIniFile zt(path);

    zt.WriteBool("User_x", "DebugMode", true);
    EXPECT_EQ(editor.ReadStr("User_x", "DebugMode", ""), "True");
    EXPECT_TRUE(editor.ReadBool("User_x", "DebugMode", false));
    editor.WriteStr("User_x", "Flag", "yes");
    EXPECT_TRUE(zt.ReadBool("User_x", "flag", false));
    editor.WriteStr("User_x", "Flag", "Y");
    EXPECT_FALSE(zt.ReadBool("User_x", "Flag", true));
    EXPECT_TRUE(zt.ReadBool("User_x", "Missing", true));

    zt.WriteString("User_x", "Empty", ""); // stored as an empty entry, reads false
    EXPECT_TRUE(zt.ValueExists("USER_X", "empty"));
    EXPECT_FALSE(zt.ReadBool("User_x", "Empty", true));
}

TEST_F(IniFileTest, ZtIniFileIntegersAreDecimalOrTheDefault) {
    writeText(path, "[P]\nLeft=-120\nTop=12.9\nWidth=abc\nHeight=\n");
    TztIniFile zt(path);
    EXPECT_EQ(zt.ReadInteger("P", "Left", 5), -120);
    EXPECT_EQ(zt.ReadInteger("P", "Top", 5), 5);
    EXPECT_EQ(zt.ReadInteger("P", "Width", 5), 5);
    EXPECT_EQ(zt.ReadInteger("P", "Height", 5), 5);
    EXPECT_EQ(zt.ReadInteger("P", "Missing", 5), 5);
    zt.WriteInteger("P", "Top", 300);
    EXPECT_EQ(zt.ReadInteger("P", "top", 0), 300);
}

} // namespace
