// Two qxcli import runs into one library at once, on each engine, with files that
// share half their songs: every song ends up stored once, each run accounts for
// every record it read (added, updated or refused) and its exit status matches.
#include "LibraryRunTest.h"

#include <gtest/gtest.h>

using namespace importruns;
using dbtest::Engine;

namespace {

using ImportTwoAtOnce = LibraryRunTest;

TEST_P(ImportTwoAtOnce, StoresEverySongOnceAndCountsWhatItRefused) {
    constexpr int kEach = 3000, kShared = 1500;
    const QString first = home.file(QStringLiteral("first.zmt"));
    const QString second = home.file(QStringLiteral("second.zmt"));
    ASSERT_TRUE(musicfiles::writeFile(first, songFile(0, kEach)));
    ASSERT_TRUE(musicfiles::writeFile(second, songFile(kEach - kShared, kEach)));

    // The library is made first: two first runs racing to create it is another matter.
    QProcess init;
    init.start(qxcliPath(), {QStringLiteral("--server"), server, QStringLiteral("init")});
    ASSERT_TRUE(init.waitForFinished(120000));
    ASSERT_EQ(init.exitCode(), 0) << init.readAllStandardError().toStdString();

    std::unique_ptr<QProcess> runs[] = {startImport(server, first), startImport(server, second)};
    for (auto& run : runs) {
        ASSERT_TRUE(run->waitForFinished(240000));
        const QString err = QString::fromLocal8Bit(run->readAllStandardError());
        SCOPED_TRACE(err.toStdString());
        ASSERT_EQ(run->exitStatus(), QProcess::NormalExit);
        const Report report = parseReport(err);
        if (run->exitCode() == 2) {
            // It could not run at all (the other run held the library): it says why and
            // changed nothing of its own.
            EXPECT_LE(report.added, 0);
            continue;
        }
        EXPECT_EQ(report.read, kEach);
        EXPECT_EQ(report.added + report.updated + report.unchanged + report.refused.size(), kEach);
        EXPECT_EQ(run->exitCode(), report.refused.isEmpty() ? 0 : 1);
    }

    expectSongs(0, 2 * kEach - kShared);
}

// Two first runs on a server without the library: both make it (or find it made by
// the other one at that moment) and store their songs.
TEST_P(ImportTwoAtOnce, TwoFirstRunsBothMakeTheLibrary) {
    constexpr int kEach = 300;
    const QString first = home.file(QStringLiteral("first.zmt"));
    const QString second = home.file(QStringLiteral("second.zmt"));
    ASSERT_TRUE(musicfiles::writeFile(first, songFile(0, kEach)));
    ASSERT_TRUE(musicfiles::writeFile(second, songFile(kEach, kEach)));

    std::unique_ptr<QProcess> runs[] = {startImport(server, first), startImport(server, second)};
    for (auto& run : runs) {
        ASSERT_TRUE(run->waitForFinished(240000));
        const QString err = QString::fromLocal8Bit(run->readAllStandardError());
        EXPECT_EQ(run->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run->exitCode(), 0) << err.toStdString();
        EXPECT_EQ(parseReport(err).added, kEach) << err.toStdString();
    }
    expectSongs(0, 2 * kEach);
}

QX_INSTANTIATE_ON_BOTH_ENGINES(ImportTwoAtOnce);

} // namespace
