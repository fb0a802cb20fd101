/*
 * Checks the facts reported about the host: memory, processor, clock speed and system name. The
 * parsers and formatters are fed fixed text with exact expected results, while the functions that
 * query the running machine are checked only for properties that hold on different hosts.
 */
#include "platform/os/OsFacts.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseMemInfo, ReadsPhysicalAndSwapFiguresInBytes) {
    // Available memory must come from MemAvailable, not MemFree, and SwapCached must not be
    // mistaken for a swap figure. The kB values count 1024 bytes each, so the total is 16318480 *
    // 1024 = 16710123520.
    const QByteArray text = "MemTotal:       16318480 kB\n"
                            "MemFree:         1204948 kB\n"
                            "MemAvailable:    9876544 kB\n"
                            "SwapCached:          12 kB\n"
                            "SwapTotal:        2097148 kB\n"
                            "SwapFree:         2000000 kB\n";
    MemoryStatus status;
    ASSERT_TRUE(ParseMemInfo(text, status));
    EXPECT_EQ(status.totalPhysical, 16318480ULL * 1024);
    EXPECT_EQ(status.availablePhysical, 9876544ULL * 1024);
    EXPECT_EQ(status.totalPageFile, 2097148ULL * 1024);
    EXPECT_EQ(status.availablePageFile, 2000000ULL * 1024);
}

TEST(ParseMemInfo, TextWithoutTotalFails) {
    MemoryStatus status;
    // Without MemTotal the parse fails even though another valid line is present.
    EXPECT_FALSE(ParseMemInfo("MemFree: 12 kB\n", status));
    EXPECT_FALSE(ParseMemInfo("", status));
}

TEST(QueryMemoryStatus, VirtualSpaceIsLargerThanWhatTheProcessUses) {
    MemoryStatus status;
    ASSERT_TRUE(QueryMemoryStatus(status));
    EXPECT_GT(status.totalPhysical, 0u);
    EXPECT_GT(status.availableVirtual, 0u);
    EXPECT_LT(status.availableVirtual, status.totalVirtual);
    EXPECT_EQ(status.totalVirtual, UserAddressSpaceSize());
}

TEST(ParseCpuInfo, TakesTheFirstProcessorsFamilyModelAndStepping) {
    // The revision is the model in the high byte and the stepping in the low one: model 158 is
    // 0x9E and stepping 10 is 0x0A, giving 0x9E0A. Later processors only raise the count, so
    // family 15 of the second one is ignored. Keys must match whole, or "model name" would
    // overwrite the model.
    const struct {
        const char* name;
        QByteArray text;
        int count, type, level, revision;
    } cases[] = {
        {"modern x86",
         "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 158\n"
         "model name\t: Intel(R) Core(TM) i7\nstepping\t: 10\n\n"
         "processor\t: 1\ncpu family\t: 15\nmodel\t\t: 1\nstepping\t: 2\n",
         2, 586, 6, 0x9E0A},
        {"486", "processor : 0\ncpu family : 4\nmodel : 8\nstepping : 0\n", 1, 486, 4, 0x0800},
        {"386", "processor : 0\ncpu family : 3\nmodel : 0\nstepping : 0\n", 1, 386, 3, 0},
        {"not x86", "processor : 0\nBogoMIPS : 50.00\nCPU architecture: 8\n", 1, 0, 0, 0},
        {"empty", "", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessorFacts facts;
        ParseCpuInfo(c.text, facts);
        EXPECT_EQ(facts.count, c.count);
        EXPECT_EQ(facts.type, c.type);
        EXPECT_EQ(facts.level, c.level);
        EXPECT_EQ(facts.revision, c.revision);
    }
}

TEST(SpeedInMHz, RoundsToTheNearestMegahertz) {
    // The speed is cycles * frequency / ticks / 1000000, so 1000001 cycles in 400000 ticks of a
    // 1000000000 Hz counter give 2500.0025. Zero ticks must not cause a division by zero.
    const struct {
        qint64 cycles, ticks, frequency;
        int mhz;
    } cases[] = {
        {1000001, 400000, 1000000000, 2500},  // 2,500.0025 MHz
        {1000500, 1000000, 1000000000, 1001}, // 1,000.5 MHz rounds up
        {1000499, 1000000, 1000000000, 1000}, // 1,000.499 MHz rounds down
        {3000000, 1000, 1000000, 3000},       // a microsecond counter
        {1000001, 0, 1000000000, 1},          // the counter did not move
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpeedInMHz(c.cycles, c.ticks, c.frequency), c.mhz)
            << c.cycles << " cycles in " << c.ticks << " ticks";
}

TEST(MeasureProcessorSpeed, GivesAPositiveClock) {
    // The measured speed depends on the host, so only the lower bound can be checked.
    EXPECT_GE(MeasureProcessorSpeed(), 1);
}

TEST(ParseOSReleaseName, ReadsThePrettyName) {
    // Surrounding quotes of either kind are removed, escaped quotes are unescaped and runs of
    // blanks shrink to one. A plain NAME is no substitute when PRETTY_NAME is absent.
    const struct {
        QByteArray text;
        const char* name;
    } cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME=Alpine\n", "Alpine"},
        {"PRETTY_NAME='Quoted  \\\"Name\\\"'\n", "Quoted \"Name\""},
        {"NAME=Other\n", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseOSReleaseName(c.text), QString::fromUtf8(c.name)) << c.text.constData();
}

TEST(ComposeOSDescription, JoinsNameKernelAndBuildWithSingleBlanks) {
    // The build is the third number of the kernel version: 6.8.12-generic gives 12, while
    // 6.1.0-18-amd64 gives 0, not 18. A kernel text without such a number gives 0, and an empty
    // one drops the build part altogether.
    const struct {
        const char* prettyName;
        const char* kernel;
        const char* description;
    } cases[] = {
        {"Debian GNU/Linux 12 (bookworm)", "6.1.0-18-amd64",
         "Debian GNU/Linux 12 (bookworm) 6.1.0-18-amd64 (Build 0)"},
        {"Ubuntu  24.04 LTS ", "6.8.12-generic", "Ubuntu 24.04 LTS 6.8.12-generic (Build 12)"},
        {"", "5.15.153", "5.15.153 (Build 153)"},
        {"Linux", "odd", "Linux odd (Build 0)"},
        {"Linux", "", "Linux"},
        {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            ComposeOSDescription(QString::fromUtf8(c.prettyName), QString::fromUtf8(c.kernel)),
            QString::fromUtf8(c.description));
}

TEST(OSDescriptionText, NamesTheRunningSystem) {
    const QString description = OSDescriptionText();
    // The text differs between hosts, so only its form is checked: not empty, no double blanks,
    // and a build part.
    EXPECT_FALSE(description.isEmpty());
    EXPECT_FALSE(description.contains(QStringLiteral("  ")));
    EXPECT_TRUE(description.contains(QStringLiteral("(Build ")));
}

TEST(GetOSVersionCode, LinuxIsALaterVersion) {
    EXPECT_EQ(GetOSVersionCode(), 19);
}

} // namespace
