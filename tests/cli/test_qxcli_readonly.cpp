// The batch tool on a library it cannot write (the database file mounted read-only in
// a mount namespace of the run's own): every command fails, says why on standard
// error, never prints a success line, and the library stays as it was.
#include "CliRun.h"
#include "CliSongs.h"
#include "music/MusicFiles.h"
#include "platform/db/DbClient.h"
#include "platform/db/QxSchema.h"
#include "support/TempHome.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Runs qxcli with `file` read-only for it alone; empty reason when it could.
CliRun RunCliOnReadOnly(const QString& file, const QStringList& args, QString& skip) {
    QProcess process;
    process.start("unshare", QStringList{"-m", "sh", "-c",
                                         "mount --bind \"$0\" \"$0\" && mount -o remount,ro,bind "
                                         "\"$0\" \"$0\" || exit 99; shift; exec \"$@\"",
                                         file, "--", QxcliProgram()} +
                                 args);
    CliRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitCode();
    run.out =
        QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit || run.exitCode == 99)
        skip = "cannot mount in a mount namespace of its own: " + run.err;
    return run;
}

TEST(QxcliReadOnlyLibrary, EveryCommandFailsSaysWhyAndChangesNothing) {
    if (::geteuid() != 0 || QStandardPaths::findExecutable("unshare").isEmpty())
        GTEST_SKIP() << "mounting the database read-only needs root and unshare";
    TempHome home;
    ASSERT_EQ(RunCli({"init"}).exitCode, 0);
    AddSongs(QString(), {{"R001", "first title", "an artist"}, {"R002", "second", "other"}});
    const QString songs = home.file("songs.dat");
    ASSERT_TRUE(musicfiles::writeFile(songs, musicfiles::cccLine("R003", "New", "Song") + "\r\n"));
    const QString database = DbClient::embeddedPath(QxSchema::kAlias);
    const QByteArray before =
        RunCli({"export", "--format", "txt", "--out", "-"}).out.join('\n').toUtf8();
    ASSERT_FALSE(before.isEmpty());

    const struct {
        const char* name;
        QStringList args;
        const char* says;         // on standard error
        const char* neverPrinted; // on standard output
    } cases[] = {
        {"case",
         {"case", "upper"},
         "The run failed and was rolled back: attempt to write a "
         "readonly database",
         "Music UPPER-CASED."},
        {"empty",
         {"empty"},
         "The music table was not emptied: attempt to write a readonly database",
         nullptr},
        {"import", {"import", "--system", "selector", "--append", songs}, "R003", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString skip;
        const CliRun run = RunCliOnReadOnly(database, c.args, skip);
        if (!skip.isEmpty())
            GTEST_SKIP() << skip.toStdString();
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.says))) << run.err.toStdString();
        if (c.neverPrinted)
            EXPECT_FALSE(run.out.join('\n').contains(QString::fromLatin1(c.neverPrinted)))
                << run.out.join('\n').toStdString();
        EXPECT_EQ(RunCli({"export", "--format", "txt", "--out", "-"}).out.join('\n').toUtf8(),
                  before);
    }
}

} // namespace
