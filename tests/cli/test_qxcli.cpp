/*
 * Starts the built qxcli as a child process and checks what its caller sees: the exit code, the
 * lines on standard output and the text on standard error. The tests hand their arguments to
 * RunCli and judge the CliRun it returns. The child inherits this process's environment as it is
 * at the call, so a test that needs a program folder of its own makes its TempHome before running
 * the command. Several tests then look for "db" in that folder to prove that a refused command, a
 * help request or a listing created no database.
 */
#include "platform/os/OsFacts.h"
#include "platform/os/ProgramFolder.h"

#include "support/TempHome.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct CliRun {
    // Stays -1 when the process did not end normally, which matches none of the codes 0, 1 and 2
    // that the tests expect.
    int exitCode = -1;
    QStringList out; // stdout lines
    QString err;
};

// Runs the built qxcli (QXCLI, else the one beside this test) with the given
// arguments and environment.
CliRun RunCli(const QStringList& args,
              const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QString program = qEnvironmentVariable("QXCLI");
    if (program.isEmpty())
        program = QFileInfo(ExecutablePath()).absolutePath() + QStringLiteral("/qxcli");
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    CliRun run;
    // The wait is in milliseconds, two minutes here. It also returns false when the program could
    // not be started, so a wrong path ends in this branch, as does a crash, which the exit status
    // tells from a normal end.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        // This marks the test as failed but does not stop it. The caller goes on with exit code -1
        // and no lines, which is why tests assert the exit code or the number of lines before they
        // index into the output.
        ADD_FAILURE() << "qxcli did not finish: " << program.toStdString();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n');
    // Splitting "a\nb\n" gives "a", "b" and an empty piece after the last line feed, which is no
    // line. Empty output gives one empty piece, so last() has something to read and the list ends
    // up empty. Just one piece is dropped, so a blank line printed at the end still shows.
    if (run.out.last().isEmpty())
        run.out.removeLast();
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// Clears the three display variables in both cases, so the result does not depend on the desktop
// or the build machine the test runs on. With a display, Qt's offscreen platform then supplies a
// screen without a display server.
QProcessEnvironment WithDisplay(bool display) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    if (display)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// The whole output is compared with a literal, so a new version or build number has to be entered
// here too, and an extra line fails the test.
TEST(QxcliVersion, PrintsTheVersionFromItsOwnNote) {
    const CliRun run = RunCli({QStringLiteral("--version")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QStringList({"qxcli 2.1.0 [Build: 2.1.0.37]"}));
}

TEST(QxcliUsage, ABadCommandLineSaysWhyPrintsUsageAndExitsWith2) {
    TempHome home;
    const struct {
        QStringList args;
        const char* reason;
        bool usage; // the general usage follows the reason
    } cases[] = {
        {{"bogus"}, "unknown command \"bogus\"", true},
        {{}, "no command given", true},
        {{"-v"}, "unknown command \"-v\"", true},
        {{""}, "unknown command \"\"", true},
        {{"--server"}, "--server needs a server name", true},
        {{"--server", "Local"}, "no command given", true},
        {{"aliases", "--server"}, "--server needs a server name", false},
        {{"init", "--server"}, "--server needs a server name", false},
        // Commands without options of their own refuse any, before they open anything.
        {{"empty", "--dry-run"}, "qxcli empty: unknown option --dry-run", true},
        {{"init", "--roles", "--all"}, "qxcli init: unknown or incomplete argument: --all", false},
        {{"aliases", "all"}, "qxcli aliases: unexpected argument \"all\"", true},
        {{"sysinfo", "-x"}, "qxcli sysinfo: unknown option -x", true},
        {{"--server", "Local", "sysinfo"}, "qxcli sysinfo: unknown option --server", true},
        {{"--version", "now"}, "qxcli --version: unexpected argument \"now\"", true},
        {{"--server", "Local", "empty", "--force"}, "qxcli empty: unknown option --force", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        // Comparing with the flag checks both directions: the general usage must be there when it
        // is true and must be absent when it is false.
        EXPECT_EQ(run.err.contains(QStringLiteral("Usage: qxcli")), c.usage)
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.reason))) << run.err.toStdString();
    }
    // All cases share one TempHome, so a single look after the loop covers them, including the two
    // that name init. A failure here does not tell which case made the database.
    EXPECT_FALSE(QFileInfo::exists(home.file("db"))) << "a bad command line changes nothing";
}

// Help goes to standard output with exit code 0, and the command asked about does
// not run (init makes no database).
TEST(QxcliUsage, HelpPrintsTheUsageOfQxcliOrOfOneCommandWithoutRunningIt) {
    const QString general = QStringLiteral("Usage: qxcli [--server NAME] COMMAND [ARGUMENT]...");
    const QString init = QStringLiteral("Usage: qxcli [--server NAME] init [--roles]");
    struct Case {
        QStringList args;
        QString firstLine;
    };
    // The cases with a server name port 1 on this machine, which is not expected to answer: help
    // has to be printed without connecting, wherever --help or -h stands after the command.
    const Case cases[] = {
        {{"--help"}, general},
        {{"-h"}, general},
        {{"init", "--help"}, init},
        {{"--server", "nobody@127.0.0.1:1", "init", "-h"}, init},
        {{"init", "--server", "nobody@127.0.0.1:1", "--help"}, init},
        {{"aliases", "--help"}, QStringLiteral("Usage: qxcli [--server NAME] aliases")},
        {{"sysinfo", "--help"}, QStringLiteral("Usage: qxcli sysinfo")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // A new folder for each case ties a database found below to the case that made it.
        TempHome home;
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        ASSERT_FALSE(run.out.isEmpty());
        EXPECT_EQ(run.out.first(), c.firstLine);
        EXPECT_TRUE(run.out.contains(QStringLiteral("  -h, --help     show this help and exit")));
        EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("db"))));
    }
}

// The command list of "qxcli --help" is the command table: every command listed
// there answers "--help" with its own usage line and summary.
TEST(QxcliUsage, EveryListedCommandHasItsOwnUsage) {
    const CliRun help = RunCli({QStringLiteral("--help")});
    ASSERT_EQ(help.exitCode, 0);
    const qsizetype start = help.out.indexOf(QStringLiteral("Commands:"));
    ASSERT_GE(start, 0) << help.out.join('\n').toStdString();
    QStringList listed;
    // The list ends at the first blank line or at the end of the output. Each row is taken for one
    // command, so a summary wrapped onto a second row would have its first word run as a command.
    for (qsizetype i = start + 1; i < help.out.size() && !help.out[i].isEmpty(); ++i)
        listed << help.out[i];
    // With an empty list the loop below would pass without checking a thing, so one known row has
    // to be found first.
    EXPECT_TRUE(
        listed.contains(QRegularExpression(QStringLiteral("  init +create the database.*"))))
        << listed.join('\n').toStdString();
    for (const QString& row : listed) {
        // Skipping empty fields ignores the indent and the padding between the columns: "  init
        // create it" gives the name "init" and the summary "create it".
        const QString name = row.section(' ', 0, 0, QString::SectionSkipEmpty);
        const QString summary = row.section(' ', 1, -1, QString::SectionSkipEmpty);
        SCOPED_TRACE(name.toStdString());
        const CliRun run = RunCli({name, QStringLiteral("--help")});
        EXPECT_EQ(run.exitCode, 0);
        ASSERT_GE(run.out.size(), 3);
        EXPECT_TRUE(run.out[0].startsWith(QStringLiteral("Usage: qxcli ")));
        // The usage line is split into words so that the name must stand there as a word of its
        // own, not as part of another.
        EXPECT_TRUE(run.out[0].split(' ').contains(name)) << run.out[0].toStdString();
        // The summary is the third line of a command's help, after the usage line and one more.
        // There it ends with a full stop, and case is ignored, so "create it" in the list agrees
        // with "Create it." in the help.
        EXPECT_EQ(run.out[2].toLower(), summary.toLower() + QLatin1Char('.'));
    }
}

// Every command that works on a database explains --server in the same words.
TEST(QxcliUsage, CommandsOnADatabaseShareTheServerOption) {
    const QStringList server = {
        QStringLiteral("  --server NAME  the database server: NAME@HOST[:PORT] for PostgreSQL; "
                       "empty"),
        QStringLiteral("                 or Local for the embedded database (the default)")};
    // This list is kept by hand: a new command that takes --server is not checked until its name
    // is added.
    for (const char* name : {"init", "aliases", "import", "export", "empty", "case", "watch"}) {
        SCOPED_TRACE(name);
        const CliRun run = RunCli({QString::fromLatin1(name), QStringLiteral("--help")});
        ASSERT_EQ(run.exitCode, 0);
        const qsizetype at = run.out.indexOf(server[0]);
        ASSERT_GE(at, 0) << run.out.join('\n').toStdString();
        // value() gives an empty string past the end of the list, so a missing second line fails
        // the comparison instead of reading out of range.
        EXPECT_EQ(run.out.value(at + 1), server[1]);
        // The space after NAME keeps the usage line out of the count: there "[--server NAME]" has
        // a bracket in that place. The option must therefore be explained exactly once.
        EXPECT_EQ(run.out.filter(QStringLiteral("--server NAME ")).size(), 1)
            << run.out.join('\n').toStdString();
    }
}

TEST(QxcliSysinfo, PrintsSystemAndUserAndMachineThenTheFactLines) {
    for (bool display : {true, false}) {
        SCOPED_TRACE(display ? "with a display" : "without a display");
        const CliRun run = RunCli({QStringLiteral("sysinfo")}, WithDisplay(display));
        EXPECT_EQ(run.exitCode, 0);
        ASSERT_GE(run.out.size(), 3);
        // The expected texts are worked out in this process, which runs on the same machine and as
        // the same user as the child.
        EXPECT_EQ(run.out[0], OSDescriptionText());
        EXPECT_EQ(run.out[1], QStringLiteral("User Name: ") + GetCurrentUserName());
        EXPECT_EQ(run.out[2], QStringLiteral("Computer Name: ") + GetMachineName());
        for (const char* line : {"--- Physical Memory ---", "--- Page Memory ---",
                                 "--- Virtual Memory ---", "--- Monitor Number 1 ( ID: 0 ) ---"}) {
            const bool screenLine = QByteArray(line).contains("Monitor");
            // The memory headings are expected in both runs. The monitor heading must appear with
            // a display and must be absent without one.
            EXPECT_EQ(run.out.contains(QString::fromLatin1(line)), !screenLine || display) << line;
        }
        const QString joined = run.out.join('\n');
        // The number of colours may be grouped with commas, full stops or spaces, so "16,777,216"
        // matches. The multiline option lets ^ match at the start of each line of the joined text.
        const QRegularExpression depthLine(QStringLiteral("^Depth: [\\d,. ]+ Colors - "),
                                           QRegularExpression::MultilineOption);
        EXPECT_EQ(joined.contains(depthLine), display);
        EXPECT_TRUE(joined.contains(QRegularExpression(
            QStringLiteral("^Processor Speed: \\d+ mHz$"), QRegularExpression::MultilineOption)));
    }
}

// The schema set-up and the alias list, on the embedded engine of a fresh program
// folder and, when a test server is given, on PostgreSQL.
TEST(QxcliDatabase, InitCreatesTheSchemaOnceAndAliasesListsIt) {
    struct Case {
        const char* name;
        QString server;
    };
    const Case cases[] = {{"embedded", QString()},
                          {"postgresql", qEnvironmentVariable("QX_TEST_PG")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An unset variable reads as an empty string, which would otherwise run the embedded case
        // a second time under the name of PostgreSQL.
        if (QString(c.name) == "postgresql" && c.server.isEmpty())
            continue; // no test server
        TempHome home;
        QStringList server;
        if (!c.server.isEmpty())
            server = {QStringLiteral("--server"), c.server};

        const CliRun first = RunCli(server + QStringList{QStringLiteral("init")});
        ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
        EXPECT_TRUE(first.out.last().contains("Qvorda on ")) << first.out.join('\n').toStdString();
        if (c.server.isEmpty()) { // the shared server may hold it from another test
            EXPECT_EQ(first.out, QStringList("Created database Qvorda on Local with its tables "
                                             "and indexes."))
                << "a database made now did not hold the schema before";
        }

        // Running init again on a database that has the schema is a success, not an error, and
        // reports it in a single line.
        const CliRun second = RunCli(server + QStringList{QStringLiteral("init")});
        ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
        EXPECT_EQ(second.out.size(), 1) << second.out.join('\n').toStdString();
        EXPECT_TRUE(second.out.last().endsWith("already holds the schema."));

        const CliRun aliases = RunCli(server + QStringList{QStringLiteral("aliases")});
        ASSERT_EQ(aliases.exitCode, 0) << aliases.err.toStdString();
        // A whole line must equal the name, but its case is free: "qvorda" passes as well.
        EXPECT_TRUE(aliases.out.contains(QStringLiteral("Qvorda"), Qt::CaseInsensitive))
            << aliases.out.join('\n').toStdString();
    }
}

// Listing the databases of a program folder that has none creates nothing.
TEST(QxcliDatabase, AliasesOnAFreshProgramFolderCreatesNoDatabase) {
    TempHome home;
    const CliRun run = RunCli({QStringLiteral("aliases")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(home.file("db"))) << "the listing made the database";
}

// The command line is valid here and the work itself fails, so the exit code is 1 and not the 2 of
// a bad command line. The wording of the reason is left open; it just may not be blank.
TEST(QxcliDatabase, AnUnreachableServerFailsWithAReason) {
    TempHome home;
    const CliRun run = RunCli({QStringLiteral("--server"), QStringLiteral("nobody@127.0.0.1:1"),
                               QStringLiteral("aliases")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.err.trimmed().isEmpty());
}

} // namespace
