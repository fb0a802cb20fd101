// The settings store as the program uses it: typed reads with defaults, the erase
// rules of WriteStr, and how FileName and FileLocation make the file's path.
#include "settings/EasyIni.h"
#include "settings/IniTestFiles.h"
#include "support/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Each test gets a settings file in a temporary home. The members depend on their order: path is
// made from home, and the constructor body hands it to ini, so home must be declared before path.
class EasyIniTest : public ::testing::Test {
protected:
    EasyIniTest() {
        // With PathInFileName the name is the whole path, which keeps the program's own folder out
        // of these tests.
        ini.SetFileLocation(TIniEditor::PathInFileName);
        ini.SetFileName(path);
    }
    // Replaces the whole file by one section with one key, past the store's own writing. Tests can
    // thus plant texts that the typed writers would not produce, and ini must see the new file on
    // its next read.
    void store(const QString& key, const QString& value) {
        writeText(path, "[S]\n" + key + "=" + value + "\n");
    }

    TempHome home;
    QString path = home.file("qxClient.ini");
    TIniEditor ini;
};

TEST_F(EasyIniTest, TextsRoundTripAndMatchNamesWithoutLetterCase) {
    ini.WriteStr("Defaults", "DefaultServer", "Studio A");
    EXPECT_EQ(ini.ReadStr("DEFAULTS", "defaultserver", "none"), "Studio A");
    EXPECT_EQ(ini.ReadStr("Defaults", "Other", "none"), "none");
    EXPECT_EQ(ini.ReadStr("Missing", "DefaultServer", "none"), "none");
    ini.WriteStr("defaults", "DEFAULTSERVER", "Studio B");
    EXPECT_EQ(ini.ReadStr("Defaults", "DefaultServer", ""), "Studio B");
    // The second write used other letter case and must have replaced the first entry; one added
    // beside it would make the count 2.
    EXPECT_EQ(fileText(path).count("DefaultServer", Qt::CaseInsensitive), 1);
}

TEST_F(EasyIniTest, EmptyNamesReadDefaultsAndWriteNothing) {
    ini.WriteStr("", "k", "v");
    ini.WriteStr("S", "", "v");
    EXPECT_FALSE(QFile::exists(path));
    ini.WriteStr("S", "k", "v");
    EXPECT_EQ(ini.ReadStr("S", "", "d"), "d");
    EXPECT_EQ(ini.ReadStr("", "k", "d"), "d");

    TIniEditor unnamed;
    unnamed.WriteStr("S", "k", "v");
    EXPECT_EQ(unnamed.ReadStr("S", "k", "d"), "d");
    // The list starts with an entry so that the check proves ReadSection empties it even when
    // there is no file to read.
    QStringList names{"stale"};
    unnamed.ReadSection("S", names);
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(EasyIniTest, BooleansReadTheSharedTextForm) {
    const struct {
        const char* stored;
        bool expected;
    } cases[] = {{"yes", true}, {"True", true}, {"TRUE", true}, {"1", true},   {"0", false},
                 {"no", false}, {"T", false},   {"Y", false},   {"01", false}, {"", false}};
    for (const auto& c : cases) {
        store("Flag", c.stored);
        // The default is the opposite of the expected value, so a read that merely fell back would
        // fail. T therefore reads as false even with true as the default: an unknown text is
        // false, and the default is kept for a missing key.
        EXPECT_EQ(ini.ReadBool("S", "Flag", !c.expected), c.expected) << c.stored;
    }
    EXPECT_TRUE(ini.ReadBool("S", "Missing", true));
    EXPECT_FALSE(ini.ReadBool("S", "Missing", false));

    ini.WriteBool("S", "On", true);
    ini.WriteBool("S", "Off", false);
    EXPECT_EQ(ini.ReadStr("S", "On", ""), "True");
    EXPECT_EQ(ini.ReadStr("S", "Off", ""), "False");
}

// Numbers are read as reals and cut, not rounded: 12.9 gives 12, -3.7 gives -3, and 1e3 gives
// 1000. Text that is no number, or a number too large for an int such as 9999999999, gives the
// default of 7.
TEST_F(EasyIniTest, IntegersTruncateTowardZeroAndFallBackOnJunk) {
    const struct {
        const char* stored;
        int expected;
    } cases[] = {{"12.9", 12}, {"-3.7", -3},  {"42", 42},       {"abc", 7},
                 {"", 7},      {"1e3", 1000}, {"9999999999", 7}};
    for (const auto& c : cases) {
        store("N", c.stored);
        EXPECT_EQ(ini.ReadInt("S", "N", 7), c.expected) << c.stored;
    }
    EXPECT_EQ(ini.ReadInt("S", "Missing", -1), -1);
    // The smallest int is written as a subtraction because 2147483648 by itself does not fit an
    // int.
    ini.WriteInt("S", "N", -2147483647 - 1);
    EXPECT_EQ(ini.ReadInt("S", "N", 0), -2147483647 - 1);
}

TEST_F(EasyIniTest, OtherTypedValuesRoundTrip) {
    ini.WriteFloat("S", "F", 0.1);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "F", 5), 0.1);
    // 123456789.125 has an exact binary form, so the round trip can be compared with plain
    // equality; 0.1 has none and is compared with the small tolerance of EXPECT_DOUBLE_EQ.
    ini.WriteReal("S", "R", 123456789.125L);
    EXPECT_EQ(ini.ReadReal("S", "R", 0), 123456789.125L);
    // The time has whole seconds and no milliseconds, so the test asks for no finer precision than
    // that.
    const QDateTime when(QDate(2012, 6, 1), QTime(13, 45, 12));
    ini.WriteDateTime("S", "D", when);
    EXPECT_EQ(ini.ReadDateTime("S", "D", {}), when);
    ini.WriteChar("S", "C", QChar('x'));
    EXPECT_EQ(ini.ReadChar("S", "C", QChar('d')), QChar('x'));

    store("Junk", "not a number");
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "Junk", 2.5), 2.5);
    EXPECT_EQ(ini.ReadReal("S", "Junk", 1.5L), 1.5L);
    EXPECT_EQ(ini.ReadDateTime("S", "Junk", when), when);
    EXPECT_EQ(ini.ReadChar("S", "Missing", QChar('d')), QChar('d'));
}

TEST_F(EasyIniTest, EraseRules) {
    ini.WriteStr("ServerList", "Count", "2");
    ini.WriteStr("ServerList", "S0", "alpha");
    ini.WriteStr("Defaults", "DefaultServer", "alpha");

    ini.WriteStr("ServerList", "S0", ""); // empty value removes the key
    EXPECT_EQ(ini.ReadStr("ServerList", "S0", "gone"), "gone");
    EXPECT_FALSE(fileText(path).contains("S0"));

    ini.EraseEntry("ServerList", "Count");
    EXPECT_FALSE(ini.ValueExists("ServerList", "Count"));

    // Puts an entry back, so that there is a section with content for EraseSection to remove.
    ini.WriteStr("ServerList", "Count", "1");
    ini.EraseSection("ServerList"); // then nothing written: no section left at all
    EXPECT_FALSE(fileText(path).contains("ServerList"));
    EXPECT_FALSE(ini.SectionExists("ServerList"));

    ini.WriteStr("Defaults", "", ""); // empty key and value removes the section
    EXPECT_FALSE(fileText(path).contains("Defaults"));
}

TEST_F(EasyIniTest, SectionListingAndLookups) {
    // The note between the two keys must not be listed as a name. The names come back in file
    // order and in the file's own letter case, although the section is asked for in small letters.
    writeText(path, "[MusicData]\nLastImpType=2\n; a note\nLastImpFolder=/tmp/\n[Other]\nX=1\n");
    QStringList names;
    ini.ReadSection("musicdata", names);
    EXPECT_EQ(names, QStringList({"LastImpType", "LastImpFolder"}));
    EXPECT_TRUE(ini.SectionExists("MUSICDATA"));
    EXPECT_TRUE(ini.ValueExists("MusicData", "lastimptype"));
    // X exists, but under Other: a lookup stays within its section.
    EXPECT_FALSE(ini.ValueExists("MusicData", "X"));
    EXPECT_FALSE(ini.SectionExists("Nothing"));
}

TEST(EasyIniProperties, VersionIsFixedAndCannotBeAssigned) {
    TIniEditor ini;
    // The assignment goes through Qt's property system by name, and the value read back must be
    // the fixed one.
    ini.setProperty("Version", "9.99");
    EXPECT_EQ(ini.property("Version").toString(), "2.03 - 06/01/2012");
    EXPECT_EQ(ini.FileLocation(), TIniEditor::ApplicationPath);
    EXPECT_TRUE(ini.FileName().isEmpty());
}

// Path composition: folder of the program, name as given, ".ini" for a dotless path.
class EasyIniPathTest : public ::testing::Test {
protected:
    // ApplicationPath takes its folder from QXCLIENT_HOME, so setting the variable moves the
    // program folder without moving the executable.
    void programFolder(const QString& folder) { qputenv("QXCLIENT_HOME", folder.toLocal8Bit()); }
    TempHome home; // restores QXCLIENT_HOME afterwards
};

// A name with a full path, a drive letter included, ignores the folder, and backslashes become
// slashes. The dot is looked for in the whole path: /opt/qx.app/qxClient gets no ending because
// its folder already has one.
TEST_F(EasyIniPathTest, ComposesThePathFromLocationAndName) {
    const struct {
        const char* folder;
        TIniEditor::TFileLocation location;
        const char* name;
        const char* expected;
    } cases[] = {
        {"/opt/qx", TIniEditor::ApplicationPath, "/srv/conf/app.ini", "/srv/conf/app.ini"},
        {"/opt/qx", TIniEditor::ApplicationPath, "C:\\Data\\app", "C:/Data/app.ini"},
        {"/opt/qx", TIniEditor::ApplicationPath, "qx.cfg", "/opt/qx/qx.cfg"},
        {"/opt/qx", TIniEditor::ApplicationPath, "qxClient", "/opt/qx/qxClient.ini"},
        {"/opt/qx", TIniEditor::ApplicationPath, "\\sub\\qx", "/opt/qx/sub/qx.ini"},
        {"/opt/qx", TIniEditor::ApplicationPath, "sub\\qx", "/opt/qx/sub/qx.ini"},
        {"/opt/qx.app", TIniEditor::ApplicationPath, "qxClient", "/opt/qx.app/qxClient"},
        {"/opt/qx", TIniEditor::WindowsPath, "qx", "/etc/qx.ini"},
        {"/opt/qx", TIniEditor::PathInFileName, "/var/lib/qx", "/var/lib/qx.ini"},
        {"/opt/qx", TIniEditor::PathInFileName, "qx", "qx.ini"},
    };
    for (const auto& c : cases) {
        // The folder has to be set before SetFileLocation, which is the call that reads it.
        programFolder(c.folder);
        TIniEditor ini;
        ini.SetFileLocation(c.location);
        ini.SetFileName(c.name);
        EXPECT_EQ(ini.FilePath(), c.expected) << c.folder << " " << c.name;
    }
}

TEST_F(EasyIniPathTest, BaseFolderIsWorkedOutOnlyWhenLocationIsAssigned) {
    programFolder("/opt/qx");
    TIniEditor ini;
    // ApplicationPath is already the location of a new object, yet no folder has been worked out,
    // so the path is just x.ini.
    ini.SetFileName("x");
    EXPECT_EQ(ini.FilePath(), "x.ini");
    ini.SetFileLocation(TIniEditor::ApplicationPath); // same value, still works it out
    EXPECT_EQ(ini.FilePath(), "/opt/qx/x.ini");
}

TEST_F(EasyIniPathTest, RelativeNameInProgramFolderReachesTheFile) {
    // No folder is set here: the file is expected in the temporary home, which TempHome makes the
    // program folder.
    TIniEditor ini;
    ini.SetFileLocation(TIniEditor::ApplicationPath);
    ini.SetFileName("qxClient");
    ini.WriteInt("MainUI", "TabIndex", 1);
    EXPECT_TRUE(fileText(home.file("qxClient.ini")).contains("TabIndex=1"));
}

} // namespace
