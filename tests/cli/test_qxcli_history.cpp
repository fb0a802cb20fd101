// qxcli history --cart as a process on both engines: a song's changes made in the
// program and by runs, newest first, one a line; what it refuses.
#include "CliRun.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/db/link/DbConnection.h"
#include "support/DbTestServer.h"
#include "support/TempHome.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The changes a studio makes in its window: through a cursor that keeps the history.
void EditAsTheWindowDoes(const QString& server) {
    dbtest::ServerSession session(server, QStringLiteral("Qvorda"));
    ASSERT_TRUE(session.ok()) << session.error().toStdString();
    DbDatabase db(&session.session, session.alias(), QStringLiteral("Master"));
    ASSERT_TRUE(db.setActive(true)) << db.lastError().toStdString();
    DbTable music(&db, QStringLiteral("Music"));
    music.setHistoryKey({QStringLiteral("CartNo")});
    ASSERT_TRUE(music.open());
    for (const char* cart : {"S001", "S002"}) {
        ASSERT_TRUE(music.append());
        music.setFieldText("CartNo", cart);
        music.setFieldText("Title", "One");
        ASSERT_TRUE(music.post()) << music.lastError().toStdString();
    }
    ASSERT_TRUE(music.edit());
    music.setFieldText("Title", "Two");
    music.setFieldText("Artist", "Band");
    ASSERT_TRUE(music.post()) << music.lastError().toStdString();

    // A run that rewrote S001 long before, with the song as it was before it, as
    // the runs keep them.
    QString error;
    for (const QString& sql :
         {QString("INSERT INTO \"qx_runs\" (\"kind\", \"file_name\", \"who\", \"started\", "
                  "\"ended\", \"status\") VALUES ('import-append', 'songs.txt', 'ops@studio', "
                  "'2000-01-04T10:00:00.000Z', '2000-01-04T10:00:05.000Z', 'committed')"),
          QString("INSERT INTO \"qx_run_rows\" (\"run_id\", \"op\", \"song_id\", \"CartNo\", "
                  "\"Title\", \"Artist\", \"Misc\") SELECT max(\"id\"), 'before', 1, 'S001', "
                  "'Old', 'Old Band', '' FROM \"qx_runs\"")})
        ASSERT_TRUE(db.link()->exec(sql).passes(error)) << sql.toStdString() << error.toStdString();
}

void RunTheHistoryCommand(const QString& server) {
    TempHome home;
    QStringList on;
    if (!server.isEmpty())
        on = {"--server", server};

    // A library without any change of the song prints nothing.
    CliRun run = RunCli(on + QStringList{"history", "--cart", "S001"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.join('\n').toStdString();

    EditAsTheWindowDoes(server);
    if (testing::Test::HasFatalFailure())
        return;
    run = RunCli(on + QStringList{"history", "--cart", "S002"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(run.out.size(), 2) << run.out.join('\n').toStdString();
    const QString arrow = QString::fromUtf8(" \u2192 ");
    EXPECT_TRUE(
        run.out[0].endsWith("  update  Title: One; Artist: " + arrow + "Title: Two; Artist: Band"))
        << run.out[0].toStdString();
    EXPECT_TRUE(
        run.out[1].endsWith("  insert  -" + arrow + "CartNo: S002; Title: One; Artist: ; Misc: "))
        << run.out[1].toStdString();
    // time (UTC), who
    const QStringList parts = run.out[0].split("  ");
    EXPECT_TRUE(parts[0].endsWith('Z')) << parts[0].toStdString();
    EXPECT_TRUE(parts[1].contains('@')) << parts[1].toStdString();

    // A run's change comes with the run: the song it kept was gone after it, until the
    // window added it again.
    run = RunCli(on + QStringList{"history", "--cart", "S001"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(run.out.size(), 2) << run.out.join('\n').toStdString();
    EXPECT_TRUE(run.out[0].contains("  insert  -")) << run.out[0].toStdString();
    EXPECT_TRUE(run.out[1].contains("  ops@studio  delete (run 1, import-append)  CartNo: S001; "
                                    "Title: Old; Artist: Old Band; Misc: " +
                                    arrow + "-"))
        << run.out[1].toStdString();

    // An import that rewrites S002 shows with its run: the fields it changed, as they
    // were before it and as it left them.
    const QString songs = home.file("songs.csv");
    QFile file(songs);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("CartNo,Title,Artist,Misc\nS002,Three,Band 3,new\nS003,Four,Band 4,new\n");
    file.close();
    run = RunCli(on + QStringList{"import", "--system", "text", "--append", songs});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.join('\n').toStdString();
    run = RunCli(on + QStringList{"history", "--cart", "S002"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(run.out.size(), 3) << run.out.join('\n').toStdString();
    EXPECT_TRUE(run.out[0].contains(QRegularExpression(
        "  update \\(run \\d+, import-append\\)  Title: Two; Artist: Band; Misc: " + arrow +
        "Title: Three; Artist: Band 3; Misc: new$")))
        << run.out[0].toStdString();
    // A case run keeps every song; only what it changed shows, and a second one that
    // changes nothing leaves no line.
    for (int i = 0; i < 2; ++i) {
        run = RunCli(on + QStringList{"case", "upper"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.join('\n').toStdString();
    }
    run = RunCli(on + QStringList{"history", "--cart", "S002"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(run.out.size(), 4) << run.out.join('\n').toStdString();
    EXPECT_TRUE(run.out[0].contains(
        QRegularExpression("  update \\(run \\d+, case-upper\\)  Title: Three; Artist: Band 3" +
                           arrow + "Title: THREE; Artist: BAND 3$")))
        << run.out[0].toStdString();
    // A song the import added has its adding, with the run (below the case run).
    run = RunCli(on + QStringList{"history", "--cart", "S003"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(run.out.size(), 2) << run.out.join('\n').toStdString();
    EXPECT_TRUE(run.out[1].contains(
        QRegularExpression("  insert \\(run \\d+, import-append\\)  -" + arrow + "-$")))
        << run.out[1].toStdString();

    // What it does not understand it refuses before it opens anything.
    struct Refused {
        QStringList args;
        const char* says;
    } const refused[] = {
        {{"history", "--cart"}, "unknown or incomplete argument: --cart"},
        {{"history", "--cart", "S001", "--cart", "S002"}, "--cart is given twice"},
        {{"history", "--cart", "S001", "--json"}, "--json and --cart do not go together"},
        {{"history", "--cart", "S001", "--all"}, "unknown or incomplete argument: --all"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.args.join(' ').toStdString());
        run = RunCli(on + r.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(r.says)) << run.err.toStdString();
    }
}

TEST(QxcliHistory, ASongsChangesOnTheEmbeddedEngine) {
    RunTheHistoryCommand(QString());
}

TEST(QxcliHistory, ASongsChangesOnPostgreSql) {
    QX_SKIP_WITHOUT_POSTGRESQL();
    // A server of this test's own: the command works on the program's one database.
    dbtest::OwnPgServer server;
    if (server.server().isEmpty())
        GTEST_SKIP() << "no PostgreSQL server could be started";
    RunTheHistoryCommand(server.server());
}

} // namespace
