// The batch tool's music commands as processes, on the embedded engine and on a
// PostgreSQL server of the test's own: export, empty and case with their exit codes,
// what they print and which files they touch.
#include "CliRun.h"
#include "CliSongs.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/db/link/DbConnection.h"
#include "platform/os/ProgramFolder.h"
#include "support/CsvReader.h"
#include "support/DbTestServer.h"
#include "support/TempHome.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void refuseUpdates(const QString& server) {
    dbtest::ServerSession session(server, QStringLiteral("Qvorda"));
    ASSERT_TRUE(session.ok());
    DbDatabase db(&session.session, session.alias(), QStringLiteral("Master"));
    ASSERT_TRUE(db.setActive(true));
    QString error;
    const bool remote = db.link()->isRemote();
    if (remote) {
        ASSERT_TRUE(db.link()
                        ->exec("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE "
                               "EXCEPTION 'refused'; "
                               "END $$ LANGUAGE plpgsql")
                        .passes(error))
            << error.toStdString();
    }
    ASSERT_TRUE(
        db.link()
            ->exec(
                remote
                    ? "CREATE TRIGGER refuse BEFORE UPDATE ON \"Music\" FOR EACH ROW EXECUTE "
                      "FUNCTION "
                      "refuse()"
                    : "CREATE TRIGGER refuse BEFORE UPDATE ON \"Music\" BEGIN SELECT RAISE(ABORT, "
                      "'refused'); END")
            .passes(error))
        << error.toStdString();
}

// One run of every command in the order a user might type them; the commands share
// the one database of the program on the server, so they run in turn.
void RunTheMusicCommands(const QString& server) {
    TempHome home;
    QStringList on;
    if (!server.isEmpty())
        on = {"--server", server};
    const QString log = home.file("Music_EventLog.txt");

    // Emptying a database that does not exist yet makes it, and asks nothing.
    CliRun run = RunCli(on + QStringList{"empty"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    AddSongs(server, {{"S001", "HIGHWAY TO HELL", "AC/DC"},
                      {"S002", "ÉTÉ \"SUMMER\", ONE; <b>", "THE BAND"},
                      {"S000", "ZZ LAST TITLE", "ABBA"}});

    // Export: the default columns and order, then chosen ones, then a file that cannot be
    // written (exit 2, reason on standard error, nothing left behind).
    const QString csv = home.file("music.csv");
    run = RunCli(on + QStringList{"export", "--format", "csv", "--headings", "--out", csv});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadDelimited(readAll(csv), ','),
              (QVector<QStringList>{{"CartNo", "Title", "Artist", "Misc"},
                                    {"S000", "ZZ LAST TITLE", "ABBA", ""},
                                    {"S001", "HIGHWAY TO HELL", "AC/DC", ""},
                                    {"S002", "ÉTÉ \"SUMMER\", ONE; <b>", "THE BAND", ""}}));
    const QString txt = home.file("music.txt");
    run = RunCli(on + QStringList{"export", "--format", "txt", "--fields", "Title,CartNo", "--sort",
                                  "Artist", "--recno", "--title", "Songs", "--out", txt});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(readAll(txt), "Songs\r\n1\tZZ LAST TITLE\tS000\r\n2\tHIGHWAY TO HELL\tS001\r\n"
                            "3\tÉTÉ \"SUMMER\", ONE; <b>\tS002\r\n");
    EXPECT_EQ(RunCli(on + QStringList{"export", "--format", "csv", "--sort", "Misc", "--out", csv})
                  .exitCode,
              2); // no index on Misc
    const QString nowhere = home.file("missing/music.html");
    run = RunCli(on + QStringList{"export", "--format", "html", "--out", nowhere});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(nowhere)) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(home.file("missing")));
    EXPECT_EQ(RunCli(on + QStringList{"export", "--format", "xls", "--out", csv}).exitCode, 2);
    EXPECT_FALSE(QFile::exists(log)); // export never touches the import log

    // Proper case with words kept from a file; the log is saved and printed.
    const QString keep = home.file("keep.txt");
    {
        QFile file(keep);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("AC/DC\nABBA\n");
    }
    run = RunCli(on + QStringList{"case", "proper", "--keep", keep});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(run.out.size(), 2);
    EXPECT_TRUE(run.out[1].endsWith("Music Proper-Cased. 3 records processed. [pCapitalizeMusic]"));
    EXPECT_EQ(readAll(log), run.out.join("\r\n") + "\r\n");
    run = RunCli(on + QStringList{"export", "--format", "txt", "--out", txt});
    EXPECT_EQ(readAll(txt), "S000\tZz Last Title\tABBA\t\r\nS001\tHighway To Hell\tAC/DC\t\r\n"
                            "S002\tété \"Summer\", One; <b>\tThe Band\t\r\n");

    // A run the server refuses is rolled back: exit 1, nothing changed.
    refuseUpdates(server);
    run = RunCli(on + QStringList{"case", "upper"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(readAll(log).contains("Music UPPER-CASED.")) << readAll(log).toStdString();
    EXPECT_TRUE(readAll(log).contains("Upper-casing music failed: ")) << readAll(log).toStdString();
    EXPECT_TRUE(readAll(log).contains("It was rolled back; no song was changed."));
    const QString before = readAll(txt);
    run = RunCli(on + QStringList{"export", "--format", "txt", "--out", txt});
    EXPECT_EQ(readAll(txt), before);
    EXPECT_EQ(RunCli(on + QStringList{"case", "sideways"}).exitCode, 2);

    // Emptying leaves the import log alone.
    const QString logBefore = readAll(log);
    run = RunCli(on + QStringList{"empty"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    run = RunCli(on + QStringList{"export", "--format", "csv", "--out", csv});
    EXPECT_EQ(readAll(csv), "");
    EXPECT_EQ(readAll(log), logBefore);
}

TEST(QxcliMusic, CommandsOnTheEmbeddedEngine) {
    RunTheMusicCommands(QString());
}

TEST(QxcliMusic, CommandsOnPostgreSql) {
    QX_SKIP_WITHOUT_POSTGRESQL();
    // A server of this test's own: the commands work on the program's one database.
    dbtest::OwnPgServer server;
    if (server.server().isEmpty())
        GTEST_SKIP() << "no PostgreSQL server could be started";
    RunTheMusicCommands(server.server());
}

} // namespace
