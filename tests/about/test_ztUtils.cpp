/*
 * Checks the text lines that describe the machine (colour depth, monitors, memory, processor) and
 * a few small decisions, such as which monitor to use and how to capitalise a title. Most of the
 * functions get their facts as arguments, from a fake monitor list or a filled struct, so the
 * expected text is the same on every machine; the primary screen is the exception. Functions that
 * fill a list must replace what it held, which several tests show with a "stale" entry. Number
 * format and letter case follow the default QLocale, which is shared by the whole process, so
 * those tests set it and put it back.
 */
#include "about/ztUtils.h"

#include "settings/EasyIni.h"
#include "support/TempHome.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// Runs each test in a known number format, so "%.0n" figures can be spelt out.
class InLocale : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(previous_); }

private:
    // A default constructed QLocale takes the default in force at that moment. The fixture is
    // built before SetUp runs, so this holds the setting to go back to.
    QLocale previous_;
};

using ColorDepthText = InLocale;

TEST_F(ColorDepthText, NamesTheDepthAfterTheColourCount) {
    // The count is 2 to the power of the depth. 15 bits has a count but no name, so its line ends
    // after the dash and space. For 64 bits the count is one more than an unsigned 64 bit integer
    // can hold, so integer arithmetic would not do.
    const struct {
        int bits;
        const char* line;
    } cases[] = {
        {1, "2 Colors - MonoChrome"},
        {4, "16 Colors - 16 Color"},
        {8, "256 Colors - 256 Color (8 Bit)"},
        {15, "32,768 Colors - "},
        {16, "65,536 Colors - HiColor (16 Bit)"},
        {24, "16,777,216 Colors - TrueColor (24 Bit)"},
        {32, "4,294,967,296 Colors - TrueColor (32 Bit)"},
        {64, "18,446,744,073,709,551,616 Colors - UltraColor (64 Bit)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetColorDepthText(c.bits), QString::fromLatin1(c.line)) << c.bits;
}

TEST_F(ColorDepthText, UsesTheLocalesThousandsSeparator) {
    // Replaces the English default set by the fixture, whose TearDown still restores the earlier
    // one.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(GetColorDepthText(32), QStringLiteral("4.294.967.296 Colors - TrueColor (32 Bit)"));
}

TEST_F(ColorDepthText, DescribesThePrimaryScreen) {
    const QString line = GetColorDepthText();
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    // The screen's depth differs between machines, so the call without an argument is compared
    // with the one given that depth.
    EXPECT_EQ(line, GetColorDepthText(QGuiApplication::primaryScreen()->depth()));
}

MonitorInfo Monitor(int left, bool primary, int number) {
    return {QRect(left, 0, 1920, 1080), primary, number};
}

TEST(PrimaryMonitorIndex, PicksTheFirstFlaggedPrimary) {
    // The first flagged monitor wins even when others are flagged too. With none flagged, or no
    // monitors at all, the answer is 0, so a result of 0 does not prove that a monitor exists.
    const struct {
        const char* name;
        QVector<MonitorInfo> monitors;
        int index;
    } cases[] = {
        {"one monitor, flagged", {Monitor(0, true, 0)}, 0},
        {"one monitor, not flagged", {Monitor(0, false, 0)}, 0},
        {"second is primary", {Monitor(0, false, 0), Monitor(1920, true, 1)}, 1},
        {"two flagged", {Monitor(0, false, 0), Monitor(1920, true, 1), Monitor(3840, true, 2)}, 1},
        {"none flagged", {Monitor(0, false, 0), Monitor(1920, false, 1)}, 0},
        {"no monitors", {}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrimaryMonitorIndex(FakeMonitorList(c.monitors)), c.index) << c.name;
}

TEST(GetMonitorInfoLines, ListsCountSizeAndEachMonitor) {
    // The primary is the second monitor, with another size than the first, so the expected screen
    // size of 1280 by 1024 can only come from the primary. Its negative left edge must be printed
    // as it is.
    const FakeMonitorList monitors(
        {{QRect(0, 0, 1920, 1080), false, 0}, {QRect(-1280, 56, 1280, 1024), true, 1}});
    QStringList lines{QStringLiteral("stale")};
    ASSERT_TRUE(GetMonitorInfoLines(lines, monitors));
    EXPECT_EQ(lines, QStringList({"Monitor Count: 2", "Screen Width: 1280", "Screen Height: 1024",
                                  "--- Monitor Number 1 ( ID: 0 ) ---", "Monitor[0] Left: 0",
                                  "Monitor[0] Top: 0", "Monitor[0] Width: 1920",
                                  "Monitor[0] Height: 1080", "--- Monitor Number 2 ( ID: 1 ) ---",
                                  "Monitor[1] Left: -1280", "Monitor[1] Top: 56",
                                  "Monitor[1] Width: 1280", "Monitor[1] Height: 1024"}));
}

class ReadMonitorNumTest : public ::testing::Test {
protected:
    QString iniWith(const QString& value) {
        // Every call writes to the same file, so each case replaces the value of the one before.
        const QString path = home_.file(QStringLiteral("qxClient.ini"));
        TIniEditor ini;
        ini.SetFileLocation(TIniEditor::PathInFileName);
        ini.SetFileName(path);
        ini.WriteStr(QStringLiteral("User_tester"), QStringLiteral("MonitorNum"), value);
        return path;
    }

    TempHome home_;
    // The primary has index 1, so falling back to the primary can be told apart from a plain 0.
    FakeMonitorList twoMonitors_{{Monitor(0, false, 0), Monitor(1920, true, 1)}};
};

TEST_F(ReadMonitorNumTest, KeepsAnExistingMonitorElseTakesThePrimary) {
    // A number outside 0 to 1, such as 2 or -1, gives the primary, 1. Text that is no number and a
    // missing key give 0, the same as a stored 0, and not the primary.
    const struct {
        const char* stored; // empty: no key
        int index;
    } cases[] = {{"0", 0}, {"1", 1}, {"2", 1}, {"-1", 1}, {"many", 0}, {"", 0}};
    for (const auto& c : cases) {
        const QString path = iniWith(QString::fromLatin1(c.stored));
        EXPECT_EQ(ReadMonitorNum(path, QStringLiteral("User_tester"), QStringLiteral("MonitorNum"),
                                 twoMonitors_),
                  c.index)
            << "stored " << c.stored;
    }
}

TEST_F(ReadMonitorNumTest, MissingFileGivesZero) {
    // The result is 0 although the primary is 1: a missing file acts like a missing key.
    EXPECT_EQ(ReadMonitorNum(home_.file(QStringLiteral("absent.ini")), QStringLiteral("User_x"),
                             QStringLiteral("MonitorNum"), twoMonitors_),
              0);
}

using MemoryInfoLines = InLocale;

TEST_F(MemoryInfoLines, FormatsEachFigureAndTheShareUsed) {
    MemoryStatus status;
    status.totalPhysical = 17179869184;    // 16 GiB
    status.availablePhysical = 4294967296; // a quarter left: 75% used
    status.totalPageFile = 3000;
    status.availablePageFile = 1001; // 33.36% left: 100 - 33 = 67% used
    // Only the physical and page figures are followed by a share used; the virtual ones end the
    // list with the two amounts.
    status.totalVirtual = 140737488351232;
    status.availableVirtual = 140737000000000;
    QStringList lines{QStringLiteral("stale")};
    ASSERT_TRUE(GetMemoryInfoLines(lines, status));
    EXPECT_EQ(lines,
              QStringList({"--- Physical Memory ---", "Total Memory: 17,179,869,184",
                           "Available Memory: 4,294,967,296", "Memory Used: 75%",
                           "--- Page Memory ---", "Total Page File Size: 3,000",
                           "Available Page Size: 1,001", "Page File Used: 67%",
                           "--- Virtual Memory ---", "Total Virtual Memory: 140,737,488,351,232",
                           "Available Virtual Memory: 140,737,000,000,000"}));
}

TEST_F(MemoryInfoLines, NoSwapShowsNothingUsed) {
    // The page file figures keep their defaults, which stand for no swap. A total of zero allows
    // no division, yet the line must still appear and read 0%.
    MemoryStatus status;
    status.totalPhysical = 1024;
    status.availablePhysical = 1024;
    QStringList lines;
    ASSERT_TRUE(GetMemoryInfoLines(lines, status));
    EXPECT_TRUE(lines.contains(QStringLiteral("Memory Used: 0%")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Page File Used: 0%")));
}

TEST(ProcessorInfoLines, ListsTheFactsAndTheClock) {
    // Types with a name are written with two spaces after the colon, "Unknown" with one. 8664 is
    // among the unknown ones.
    const struct {
        int type;
        const char* typeLine;
    } cases[] = {
        {386, "Processor Type:  386"},     {486, "Processor Type:  486"},
        {586, "Processor Type:  Pentium"}, {4000, "Processor Type:  MIPS Risc 4000"},
        {21064, "Processor Type:  ALPHA"}, {0, "Processor Type: Unknown"},
        {8664, "Processor Type: Unknown"},
    };
    for (const auto& c : cases) {
        ProcessorFacts facts;
        facts.architecture = 9;
        facts.count = 8;
        facts.type = c.type;
        facts.level = 6;
        // The revision is split into its two bytes, written in decimal: 0x9E is 158 and 0x0A is
        // 10, hence "158.10".
        facts.revision = 0x9E0A;
        QStringList lines;
        ASSERT_TRUE(GetProcessorInfoLines(lines, facts, 3600));
        EXPECT_EQ(lines, QStringList({"Processor ID: 9", "Numbers of Processors: 8",
                                      QString::fromLatin1(c.typeLine), "Level 6  Rev. 158.10",
                                      "Processor Speed: 3600 mHz"}));
    }
}

TEST(RegisteredOwnerLines, NothingToAddIsStillSuccess) {
    QStringList lines{QStringLiteral("stale")};
    // A true result does not mean that there is a line to show: the list is emptied and stays
    // empty.
    EXPECT_TRUE(GetRegisteredOwnerLines(lines));
    EXPECT_TRUE(lines.isEmpty());
}

TEST(IsThemedOS, ThemedCodes) {
    for (int code : {8, 10, 12, 13, 17, 19})
        EXPECT_TRUE(IsThemedOS(code)) << code;
    // The themed codes are no unbroken range: 9 and 11 lie between themed ones and are not themed,
    // so a simple lower limit would be wrong.
    for (int code : {-1, 0, 5, 7, 9, 11, 20, 21})
        EXPECT_FALSE(IsThemedOS(code)) << code;
}

using ProperCase = InLocale;

TEST_F(ProperCase, CapitalisesWordStartsExceptBeforeASlash) {
    // A letter is raised at the start and after a space, bracket, hyphen, slash, quote, comma or
    // full stop, but not after an apostrophe. In "X Y/Z" the Y stands right before the slash and
    // stays small, while in "AB/CD" the A is followed by B and is raised. The À after a space is
    // raised although the É at the start is not.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"SONG TITLE (LIVE)", "Song Title (Live)"},
        {"AB/CD", "Ab/Cd"},
        {"ROCK-N-ROLL", "Rock-N-Roll"},
        {"X Y/Z", "X y/Z"},
        {"", ""},
        {"a", "A"},
        {"DON'T STOP \"LIVE\",AGAIN.MIX", "Don't Stop \"Live\",Again.Mix"},
        {"ÉTÉ À PARIS", "été À Paris"}, // only an ASCII first letter is raised
        {"1999 (REMIX)", "1999 (Remix)"},
    };
    // The accented case is stored as UTF-8, so reading it as Latin-1 would turn each accented
    // letter into two characters.
    for (const auto& c : cases)
        EXPECT_EQ(ToProperCase(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// ASCII text takes a shortcut past the locale's case mapping, except where the locale
// maps ASCII letters its own way: Turkish lowers I to a dotless i (with ICU), which is
// no ASCII letter and so is not raised at the start.
TEST_F(ProperCase, FollowsALocaleThatCasesAsciiLettersItsOwnWay) {
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Asks the locale at run time, after the default is set, because the answer depends on whether
    // Qt uses ICU. With a dotless i the first word keeps its small letter; with a plain i it
    // becomes "Irmak". The second word is "Ile" either way.
    const QString lowerI = QLocale().toLower(QStringLiteral("I"));
    const QString expected = lowerI == u"i" ? QStringLiteral("Irmak Ile") : lowerI + "rmak Ile";
    EXPECT_EQ(ToProperCase(QStringLiteral("IRMAK ILE")), expected);
}

} // namespace
