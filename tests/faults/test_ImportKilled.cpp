// qxcli import killed outright mid-run on the embedded engine: the library opens
// afterwards, passes SQLite's own integrity check and holds exactly the songs of the
// batches committed before the kill, in file order; a new run then completes it.
#include "ImportRuns.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <signal.h>

using namespace importruns;

// Runs the import as a separate process, waits until songs show up in the library, then kills it
// and examines what is left on disk. The surviving cart numbers are checked first for count, then
// against the start of the input file, before a second run over that same file has to bring the
// total to kSongs.
TEST(ImportKilled, KeepsEveryCommittedBatchAndAnIntactFile) {
    TempHome home;
    constexpr int kSongs = 200000;
    const QString path = home.file(QStringLiteral("songs.zmt"));
    ASSERT_TRUE(musicfiles::writeFile(path, songFile(0, kSongs)));

    QString found;
    std::unique_ptr<QProcess> run = startImport(QStringLiteral("Local"), path);
    ASSERT_TRUE(waitForSongs(QStringLiteral("Local"), 300, *run, 120000, found))
        << "the import ended before it could be killed (" << found.toStdString()
        << "): " << run->readAllStandardError().toStdString();
    ::kill(pid_t(run->processId()), SIGKILL);
    // SIGKILL cannot be caught, so the import gets no chance to commit or clean up. Waiting here
    // ensures the process is gone before the library is opened, and CrashExit shows that it did
    // not exit by itself.
    ASSERT_TRUE(run->waitForFinished(30000));
    ASSERT_EQ(run->exitStatus(), QProcess::CrashExit);

    DbConnection link;
    QString error;
    ASSERT_TRUE(link.openEmbedded(DbClient::embeddedPath(QxSchema::kAlias), false).passes(error))
        << error.toStdString();
    QVector<QVariantList> rows;
    ASSERT_TRUE(link.exec(QStringLiteral("PRAGMA integrity_check"), {}, &rows).passes(error))
        << error.toStdString();
    // SQLite answers with the single row "ok" for a sound file, otherwise with rows describing the
    // damage.
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first().value(0).toString(), QStringLiteral("ok"));
    link.close();

    QStringList carts;
    ASSERT_TRUE(storedCarts(QStringLiteral("Local"), carts, error)) << error.toStdString();
    EXPECT_LT(carts.size(), kSongs) << "killed after the end";
    // For example, 1700 stored songs pass, while 1742 would mean a batch was partly kept.
    EXPECT_EQ(carts.size() % 100, 0) << "a batch is committed whole or not at all";
    carts.sort();
    QStringList expected;
    for (int i = 0; i < carts.size(); ++i)
        expected << QString::fromLatin1(cart(i));
    // Both lists are sorted as text, so only the set of carts counts: with 300 stored, exactly
    // cart(0) to cart(299).
    expected.sort();
    EXPECT_EQ(carts, expected) << "the songs stored are the first ones of the file";

    std::unique_ptr<QProcess> again = startImport(QStringLiteral("Local"), path);
    ASSERT_TRUE(again->waitForFinished(240000));
    EXPECT_EQ(again->exitCode(), 0) << again->readAllStandardError().toStdString();
    ASSERT_TRUE(storedCarts(QStringLiteral("Local"), carts, error)) << error.toStdString();
    EXPECT_EQ(carts.size(), kSongs);
}
