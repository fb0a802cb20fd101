// The batch tool on a library it cannot write (the database file mounted read-only in
// a mount namespace of the run's own): every command fails, says why on standard
// error, never prints a success line, and the library stays as it was.
#include "CliRun.h"
#include "CliSongs.h"
#include "data/QxSchema.h"
#include "music/MusicFiles.h"
#include "platform/db/link/DbClient.h"
#include "platform/db/link/DbConnection.h"
#include "support/TempHome.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

// Runs qxcli with `file` read-only for it alone; empty reason when it could.
CliRun RunCliOnReadOnly(const QString& file, const QStringList& args, QString& skip) {
    QProcess process;
    // The shell takes the file as $0 and "--" as $1; shift drops the latter, and what is left is
    // qxcli with its arguments. Binding the file onto itself makes it a mount point, which can
    // then be remounted read-only alone. The namespace made by -m keeps this from the rest of the
    // system, and exec lets qxcli's exit status come through as the shell's own.
    process.start("unshare", QStringList{"-m", "sh", "-c",
                                         "mount --bind \"$0\" \"$0\" && mount -o remount,ro,bind "
                                         "\"$0\" \"$0\" || exit 99; shift; exec \"$@\"",
                                         file, "--", QxcliProgram()} +
                                 args);
    CliRun run;
    // Also false when unshare cannot be started. The skip reason stays empty then, so the caller
    // checks the unfilled result instead of skipping.
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitCode();
    run.out =
        QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    // 99 is the script's own status for a mount that failed; standard error then holds the message
    // from mount.
    if (process.exitStatus() != QProcess::NormalExit || run.exitCode == 99)
        skip = "cannot mount in a mount namespace of its own: " + run.err;
    return run;
}

using ReadOnlyRun = std::function<CliRun(const QStringList& args, QString& skip)>;

// Each command against a library that `run` makes read-only: it fails, says why on
// standard error (the engine's `refusal`), prints no success line, changes nothing.
void RunOnReadOnlyLibrary(const TempHome& home, const QStringList& on, const ReadOnlyRun& run,
                          const QString& refusal) {
    // R003 is not among the songs the callers store, so an import that got through would show as
    // an additional line in the export.
    const QString songs = home.file("songs.dat");
    ASSERT_TRUE(musicfiles::writeFile(songs, musicfiles::cccLine("R003", "New", "Song") + "\r\n"));
    const QStringList exportAll = on + QStringList{"export", "--format", "txt", "--out", "-"};
    // The state every case is compared with. Both callers must have stored exactly two songs, and
    // the export writes one line for each.
    const QStringList before = RunCli(exportAll).out;
    ASSERT_EQ(before.size(), 2);
    // A null neverPrinted skips the checks of the output and the saved log further down; only the
    // case command has a success line to look for.
    const struct {
        const char* name;
        QStringList args;
        QString says;             // on standard error, besides the refusal
        const char* neverPrinted; // on standard output
    } cases[] = {
        {"case", {"case", "upper"}, "The run failed and was rolled back: ", "Music UPPER-CASED."},
        {"empty", {"empty"}, "The music table was not emptied: ", nullptr},
        {"import",
         {"import", "--system", "selector", "--append", songs},
         "The library cannot be written: ",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString skip;
        const CliRun result = run(on + c.args, skip);
        // The skip returns from this function and leaves the remaining cases unrun, since they
        // would need the same mount.
        if (!skip.isEmpty())
            GTEST_SKIP() << skip.toStdString();
        EXPECT_NE(result.exitCode, 0);
        EXPECT_TRUE(result.err.contains(c.says)) << result.err.toStdString();
        if (QString(c.name) != "import") { // its refusals are in the printed log
            EXPECT_TRUE(result.err.contains(refusal)) << result.err.toStdString();
        }
        if (c.neverPrinted) {
            EXPECT_FALSE(result.out.join('\n').contains(QString::fromLatin1(c.neverPrinted)))
                << result.out.join('\n').toStdString();
            QFile saved(home.file("Music_EventLog.txt"));
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << "the failed run saved no log";
            const QString log = QString::fromUtf8(saved.readAll());
            EXPECT_FALSE(log.contains(QString::fromLatin1(c.neverPrinted))) << log.toStdString();
            EXPECT_TRUE(log.contains("no song was changed")) << log.toStdString();
        }
        // Read by an ordinary run after each command, so a change is pinned to the command that
        // made it.
        EXPECT_EQ(RunCli(exportAll).out, before);
    }
}

TEST(QxcliReadOnlyLibrary, OnTheEmbeddedEngineEveryCommandFailsSaysWhyAndChangesNothing) {
    // Mounting needs root's rights, and findExecutable returns an empty string when the tool is
    // not on the path.
    if (::geteuid() != 0 || QStandardPaths::findExecutable("unshare").isEmpty())
        GTEST_SKIP() << "mounting the database read-only needs root and unshare";
    TempHome home;
    // The database must exist and hold its songs before the runs below, because a bind mount needs
    // an existing file.
    ASSERT_EQ(RunCli({"init"}).exitCode, 0);
    AddSongs(QString(), {{"R001", "first title", "an artist"}, {"R002", "second", "other"}});
    const QString database = DbClient::embeddedPath(QxSchema::kAlias);
    RunOnReadOnlyLibrary(
        home, {},
        [&](const QStringList& args, QString& skip) {
            // This run may set skip, when the mount cannot be made. The text expected below is
            // SQLite's own message for a write to a read-only database.
            return RunCliOnReadOnly(database, args, skip);
        },
        "attempt to write a readonly database");
}

TEST(QxcliReadOnlyLibrary, OnPostgreSqlEveryCommandFailsSaysWhyAndChangesNothing) {
    QX_SKIP_WITHOUT_POSTGRESQL();
    // The setting made below stays with the database and would make other tests fail on a shared
    // server.
    dbtest::OwnPgServer server;
    if (server.server().isEmpty())
        GTEST_SKIP() << "no PostgreSQL server could be started";
    TempHome home;
    const QStringList on{"--server", server.server()};
    // Creating the library and adding the songs must come before the ALTER DATABASE, since
    // sessions opened after it cannot write by default.
    ASSERT_EQ(RunCli(on + QStringList{"init"}).exitCode, 0);
    AddSongs(server.server(), {{"R001", "first title", "an artist"}, {"R002", "second", "other"}});
    {
        // Every later session of the database is read-only.
        dbtest::ServerSession session(server.server(), QxSchema::kAlias);
        ASSERT_TRUE(session.ok()) << session.error().toStdString();
        DbDatabase db(&session.session, session.alias(), "Master");
        ASSERT_TRUE(db.setActive(true));
        QString error;
        // PostgreSQL applies a database's default settings when a session starts. This session is
        // therefore not affected, while each qxcli process connects anew and gets the read-only
        // default.
        ASSERT_TRUE(db.link()
                        ->exec("ALTER DATABASE \"" + QxSchema::kAlias +
                               "\" SET default_transaction_read_only = on")
                        .passes(error))
            << error.toStdString();
    }
    // Nothing is mounted here, so the runner leaves the skip reason alone and an ordinary run is
    // enough. The expected text is the part of PostgreSQL's error that stays the same whichever
    // statement was refused.
    RunOnReadOnlyLibrary(
        home, on, [](const QStringList& args, QString&) { return RunCli(args); },
        "read-only transaction");
}

} // namespace
