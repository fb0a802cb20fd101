/*
 * Checks the start-up log's command-line switch and text lines, and the rule that enables the
 * music commands. The functions under test are given plain values and their results compared
 * directly, so no window or database is opened here and the tests can run in any order.
 */
#include "app/StartupLog.h"
#include "app/TabRule.h"

#include <gtest/gtest.h>

TEST(StartupLog, DebugSwitchInAnyCaseButNotAsAPrefix) {
    struct Case {
        QStringList arguments;
        bool expected;
    };
    // The match ignores case but must cover the whole argument, slash included, at any position
    // after the first.
    const Case cases[] = {
        {{"qxClient", "/DEBUG"}, true},
        {{"qxClient", "/debug"}, true},
        {{"qxClient", "-x", "/DeBuG"}, true},
        {{"qxClient", "/DEBUG1"}, false},
        {{"qxClient", "DEBUG"}, false},
        {{"/DEBUG"}, false}, // the program's own name is not an argument
        {{"qxClient"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartupLog::HasDebugSwitch(c.arguments), c.expected)
            << c.arguments.join(' ').toStdString();
}

TEST(StartupLog, LinesInOrderWithVersionOrItsAbsence) {
    StartupLog::Facts facts;
    facts.versionRead = true;
    facts.versionText = QStringLiteral("3.0.1 [Build: 3.0.1.12]");
    facts.userName = QStringLiteral("anna");
    facts.machineName = QStringLiteral("studio1");
    facts.buildTool = QStringLiteral("GCC 12.2.0");
    facts.commandLine = QStringLiteral("qxClient /DEBUG");
    const QStringList expected = {
        "Version: 3.0.1 [Build: 3.0.1.12]",
        "User: anna Machine: studio1",
        "Default memory manager installed.",
        "EurekaLog is INACTIVE.",
        "Compiler: GCC 12.2.0",
        "Command-line: qxClient /DEBUG",
    };
    EXPECT_EQ(StartupLog::Lines(facts), expected);

    // The version text stays filled in, so the flag alone must decide the first line.
    facts.versionRead = false;
    EXPECT_EQ(StartupLog::Lines(facts).first(), "Build information not available.");
}

TEST(TabRule, MusicCommandsFollowConnectionAndPage) {
    struct Case {
        bool connected;
        int page;
        std::optional<bool> expected;
    };
    // Without a connection the answer is false whatever the page. With one, page 0 gives false,
    // page 1 true and page 2 an empty optional, which is distinct from false.
    const Case cases[] = {
        {false, 0, false}, {false, 1, false}, {false, 5, false},
        {true, 0, false},  {true, 1, true},   {true, 2, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MusicCommandsEnabled(c.connected, c.page), c.expected)
            << c.connected << " page " << c.page;
}
