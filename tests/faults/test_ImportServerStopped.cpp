// The PostgreSQL server stopped while qxcli import runs: the run ends with status 2,
// says the connection was lost and reports as stored only what was committed; once
// the server is back, every song of the batches committed before the stop is there
// and a new run completes the library.
#include "ImportRuns.h"
#include "support/DbTestServer.h"

#include <gtest/gtest.h>

using namespace importruns;

TEST(ImportServerStopped, KeepsTheCommittedSongsAndExitsWithTheReason) {
    QX_SKIP_WITHOUT_POSTGRESQL();
    dbtest::OwnPgServer pg;
    ASSERT_FALSE(pg.server().isEmpty()) << "could not start a server of our own";
    TempHome home;
    constexpr int kSongs = 200000;
    const QString path = home.file(QStringLiteral("songs.zmt"));
    ASSERT_TRUE(musicfiles::writeFile(path, songFile(0, kSongs)));

    QString found;
    std::unique_ptr<QProcess> run = startImport(pg.server(), path);
    ASSERT_TRUE(waitForSongs(pg.server(), 300, *run, 120000, found))
        << "the import ended before the stop (" << found.toStdString()
        << "): " << run->readAllStandardError().toStdString();
    pg.stop();
    ASSERT_TRUE(run->waitForFinished(120000)) << "the run hangs on the lost server";
    const QString err = QString::fromLocal8Bit(run->readAllStandardError());
    const QString out = QString::fromLocal8Bit(run->readAllStandardOutput());
    EXPECT_EQ(run->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run->exitCode(), 2) << err.toStdString();
    // The reason, in the program's own words, in the import log or the report.
    EXPECT_TRUE((out + err).contains(DbConnection::lostText()))
        << out.toStdString() << err.toStdString();

    ASSERT_TRUE(pg.restart());
    QStringList carts;
    QString error;
    ASSERT_TRUE(storedCarts(pg.server(), carts, error)) << error.toStdString();
    EXPECT_GE(carts.size(), 300);
    EXPECT_LT(carts.size(), kSongs);
    EXPECT_EQ(carts.size() % 100, 0) << "a batch is committed whole or not at all";
    QStringList expected;
    for (int i = 0; i < carts.size(); ++i)
        expected << QString::fromLatin1(cart(i));
    carts.sort();
    expected.sort();
    EXPECT_EQ(carts, expected) << "the songs stored are the first ones of the file";
    // The report counts what was stored; the songs of the batch lost with the server
    // are neither added nor refused but said to be not stored, or in doubt when the
    // stop fell on its commit (the server, gone, cannot say whether it made it).
    const Report report = parseReport(err);
    EXPECT_LE(report.added, carts.size()) << err.toStdString();
    EXPECT_LE(carts.size(), report.added + report.inDoubt) << err.toStdString();
    EXPECT_EQ(report.updated, 0);
    EXPECT_EQ(report.refused, QStringList()) << err.toStdString();
    // The stop may also fall between two batches, when nothing read is lost.
    EXPECT_EQ(report.read, report.added + report.notStored + report.inDoubt) << err.toStdString();

    std::unique_ptr<QProcess> again = startImport(pg.server(), path);
    ASSERT_TRUE(again->waitForFinished(240000));
    const QString againErr = QString::fromLocal8Bit(again->readAllStandardError());
    EXPECT_EQ(again->exitCode(), 0) << againErr.toStdString();
    EXPECT_EQ(parseReport(againErr).unchanged, expected.size())
        << "the new run finds the songs stored before the stop: " << againErr.toStdString();
    ASSERT_TRUE(storedCarts(pg.server(), carts, error)) << error.toStdString();
    EXPECT_EQ(carts.size(), kSongs);
}
