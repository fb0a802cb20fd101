// qxcli replacing a stored library, on each engine, checked song by song afterwards:
// files that give no song are refused with the library left whole; a kill or a lost
// server mid-replace leaves the old library; an export during a replace writes the old
// library or the new one, never a mix; two replaces (or a replace and a case run) at
// once leave one file's songs.
#include "LibraryRunTest.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace importruns;
using dbtest::Engine;

namespace {

// Runs qxcli as a separate process against a library of known songs, disturbs or watches it, and
// then compares the stored songs with the ranges the song files were made from. The tests that
// need a fault or an export in the middle of a replace first wait for a sign of the deletion,
// either the printed text that waitForOutput looks for or a row in the server's activity table.
// The test parameter picks the engine, and the tests touch pg only on the remote one. The last
// test stands outside the fixture, with a home of its own, and measures the memory of the process
// it starts.
class ReplaceKeepsTheLibrary : public LibraryRunTest {
protected:
    std::unique_ptr<QProcess> start(const QStringList& args) const {
        return startQxcli(server, args);
    }
    // Waits (bounded) until the run's output holds `text`; false when it ended first.
    static bool waitForOutput(QProcess& process, const QString& text, QString& seen) {
        // One deadline of 120 seconds covers the whole wait, so a run that keeps printing other
        // text cannot prolong it.
        QDeadlineTimer deadline(120000);
        while (!deadline.hasExpired()) {
            // The result is ignored on purpose: after a timeout as after new data, the loop goes
            // on to read what there is and to look at the process state.
            process.waitForReadyRead(50);
            // The output is appended, so a text split over two reads is still found, and the
            // caller can show all that was printed when the wait fails.
            seen += QString::fromLocal8Bit(process.readAllStandardOutput());
            if (seen.contains(text))
                return true;
            // Tested only after the search, so a text in the last output of a run that has just
            // ended still counts.
            if (process.state() == QProcess::NotRunning)
                return false;
        }
        return false;
    }
};

TEST_P(ReplaceKeepsTheLibrary, FilesWithoutSongsAreRefusedWithEachSystem) {
    storeLibrary(0, 2000);
    QByteArray random(5 * 1024, '\0');
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    quint32 seed = 99;
    for (char& c : random) {
        seed = seed * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the lowest bits of such a generator repeat after a few
        // steps. The first step gives 1873839200, which shifted by 16 is 28592, and its low byte
        // is 0xB0.
        c = char(seed >> 16);
    }
    const QString fifo = home.file(QStringLiteral("fifo.dat"));
    // Opening a pipe for reading blocks until somebody writes to it, so a run that simply opened
    // this one would hang instead of ending with a message.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString longLine = home.file(QStringLiteral("long.dat"));
    ASSERT_TRUE(musicfiles::writeFile(longLine, musicfiles::cccLine("A1", "A", "T") + "\r\n" +
                                                    QByteArray(50 << 20, 'x')));
    const struct {
        const char* name;
        QByteArray bytes;
    } contents[] = {
        {"empty", QByteArray()},
        {"short", QByteArray("short file\r\n")},
        {"random", random},
    };
    QList<QPair<QString, QString>> files; // the file, and what the message must name
    for (const auto& c : contents) {
        const QString path = home.file(QString::fromLatin1(c.name) + QStringLiteral(".dat"));
        ASSERT_TRUE(musicfiles::writeFile(path, c.bytes));
        files.append({path, path});
    }
    // This device never reports an end, so it has to be refused for its type and not after reading
    // it.
    files.append({QStringLiteral("/dev/zero"), QStringLiteral("/dev/zero is not a regular file")});
    files.append({fifo, fifo + QStringLiteral(" is not a regular file")});
    for (const char* system : {"selector", "musicmaster", "powergold", "pavtools"}) {
        for (const auto& [path, message] : files) {
            SCOPED_TRACE(std::string(system) + " " + path.toStdString());
            const Finished f = run(replace(system, path));
            EXPECT_EQ(f.exitCode, 2) << f.out.toStdString() << f.err.toStdString();
            EXPECT_TRUE(f.err.contains(message)) << f.err.toStdString();
        }
    }
    // A line of 50 MB is refused with its number once it passes 1 MB.
    const Finished f = run(replace("selector", longLine));
    EXPECT_EQ(f.exitCode, 2);
    EXPECT_TRUE(f.err.contains("Line 2 of " + longLine + " is longer than 1 MB"))
        << f.err.toStdString();
    // One check covers the 21 refused runs above, five files for each of four systems and then the
    // long line, since a change by one of them would still show here.
    expectSongs(0, 2000);

    // The watch refuses an export truncated to nothing the same way.
    const QString watched = home.file(QStringLiteral("watched.dat"));
    auto watch =
        start({QStringLiteral("watch"), QStringLiteral("--once"), QStringLiteral("--system"),
               QStringLiteral("selector"), QStringLiteral("--replace"), QStringLiteral("--settle"),
               QStringLiteral("0.2"), watched});
    // The watched file does not exist yet; the pause lets the watch get going before the empty
    // file appears.
    QThread::msleep(300);
    ASSERT_TRUE(musicfiles::writeFile(watched, QByteArray()));
    const Finished w = finish(*watch);
    EXPECT_EQ(w.exitCode, 2) << w.err.toStdString();
    EXPECT_TRUE(w.err.contains("No songs found in " + watched + "; the library was left unchanged"))
        << w.err.toStdString();
    expectSongs(0, 2000);
}

TEST_P(ReplaceKeepsTheLibrary, AKillOrALostServerMidReplaceLeavesTheOldLibrary) {
    storeLibrary(0, 1000);
    const QString path = home.file(QStringLiteral("new.zmt"));
    // 200000 new songs against 1000 old ones keep the replace busy well beyond the half second it
    // is given before the fault.
    ASSERT_TRUE(musicfiles::writeFile(path, songFile(1000, 200000)));
    const bool remote = GetParam() == Engine::Remote;
    for (const char* how : {"kill -9", "server stopped"}) {
        if (!remote && QByteArray(how) == "server stopped")
            continue; // the embedded engine has no server
        SCOPED_TRACE(how);
        auto process = start(replace("pavtools", path));
        QString seen;
        ASSERT_TRUE(waitForOutput(*process, QStringLiteral("Deleting music."), seen))
            << seen.toStdString();
        QThread::msleep(500);
        // Without this check a replace that was already through would make the round test nothing,
        // or fail later with a misleading list of songs.
        ASSERT_EQ(process->state(), QProcess::Running) << "the replace ended before the fault";
        if (QByteArray(how) == "kill -9") {
            ::kill(pid_t(process->processId()), SIGKILL);
            // SIGKILL cannot be caught, so the run gets no chance to roll back by itself. The wait
            // makes sure it is gone before the library is read.
            ASSERT_TRUE(process->waitForFinished(30000));
        } else {
            pg->stop();
            const Finished f = finish(*process);
            EXPECT_EQ(f.exitCode, 2) << f.err.toStdString();
            // The server has to be up again before expectSongs can read the library.
            ASSERT_TRUE(pg->restart());
        }
        // Checked in each round, so the second fault also starts from the whole old library.
        expectSongs(0, 1000);
    }
}

// The server lost while a replace deletes the old songs: the run names the loss, and
// the driver's complaints about statements it could not free on the lost link stay out.
TEST_P(ReplaceKeepsTheLibrary, AServerLostDuringTheDeletionIsNamed) {
    if (GetParam() != Engine::Remote)
        GTEST_SKIP() << "the embedded engine has no server to lose";
    storeLibrary(0, 10000);
    const QString path = home.file(QStringLiteral("new.zmt"));
    // Here the new file is small and the stored library large, so that the deletion is the long
    // part of the run.
    ASSERT_TRUE(musicfiles::writeFile(path, songFile(100000, 1000)));
    // Each deletion takes a moment, as in a large library.
    QString error;
    // A statement trigger fires once for each DELETE, however many rows that takes, and its NULL
    // result is ignored, so the deletion goes on after the 20 ms. The sleep is also what the query
    // on pg_stat_activity below recognises.
    ASSERT_TRUE(execOn(server,
                       QStringLiteral("CREATE FUNCTION qx_test_slow() RETURNS trigger LANGUAGE "
                                      "plpgsql AS $$ BEGIN PERFORM pg_sleep(0.02); RETURN NULL; "
                                      "END $$"),
                       error) &&
                execOn(server,
                       QStringLiteral("CREATE TRIGGER qx_test_slow BEFORE DELETE ON \"Music\" "
                                      "FOR EACH STATEMENT EXECUTE FUNCTION qx_test_slow()"),
                       error))
        << error.toStdString();
    // Ending the session cuts off one connection while the server goes on; stopping the server
    // takes everything away. The run must report both in the same words.
    for (const bool stopServer : {false, true}) {
        SCOPED_TRACE(stopServer ? "server stopped" : "session ended");
        auto process = start(replace("pavtools", path));
        // A session of qxcli that is asleep is inside the trigger, so the fault is sure to hit
        // during a deletion. The pid is also the session to end in the first round.
        const QVariant pid = waitForRow(server,
                                        QStringLiteral("SELECT pid FROM pg_stat_activity WHERE "
                                                       "application_name LIKE 'qxcli %' AND "
                                                       "wait_event = 'PgSleep'"),
                                        *process);
        ASSERT_TRUE(pid.isValid()) << "the replace ended before it deleted";
        if (stopServer)
            pg->stop();
        else
            ASSERT_TRUE(execOn(
                server, QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid.toInt()), error))
                << error.toStdString();
        const Finished f = finish(*process);
        EXPECT_EQ(f.exitCode, 2) << f.err.toStdString();
        EXPECT_TRUE(
            f.out.contains(QStringLiteral("Attempt to empty music table ffEditMusic failed.")))
            << f.out.toStdString();
        EXPECT_TRUE(f.err.contains(DbConnection::lostText())) << f.err.toStdString();
        EXPECT_FALSE(f.err.contains(QStringLiteral("Unable to free statement")))
            << f.err.toStdString();
        if (stopServer) {
            ASSERT_TRUE(pg->restart());
        }
        expectSongs(0, 10000);
    }
}

TEST_P(ReplaceKeepsTheLibrary, AnExportDuringAReplaceWritesOneLibraryWhole) {
    storeLibrary(0, 1000);
    const QString path = home.file(QStringLiteral("new.zmt"));
    ASSERT_TRUE(musicfiles::writeFile(path, songFile(1000, 100000)));
    auto replacing = start(replace("pavtools", path));
    QString seen;
    ASSERT_TRUE(waitForOutput(*replacing, QStringLiteral("Deleting music."), seen));
    const QString csv = home.file(QStringLiteral("export.csv"));
    // With CartNo as the only field, each line of the file is one cart number and can be compared
    // directly.
    const Finished exported =
        run({QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("csv"),
             QStringLiteral("--fields"), QStringLiteral("CartNo"), QStringLiteral("--out"), csv});
    // Has to be read before finish() waits for the replace to end, because it decides which check
    // below applies.
    const bool stillRunning = replacing->state() == QProcess::Running;
    EXPECT_EQ(finish(*replacing).exitCode, 0);
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList carts;
    // The values, without the quotes and the byte-order mark a CSV file starts with.
    for (QString line : QString::fromUtf8(file.readAll()).remove(QChar(0xFEFF)).split('\n'))
        if (!line.trimmed().isEmpty())
            carts << line.trimmed().remove(QLatin1Char('"'));
    // Sorted so that the order in which the export wrote the songs does not matter.
    carts.sort();
    // A replace still at work has not put its songs in place, so only carts 0 to 999 are right. If
    // it has ended, the export may have read before or after the change, and either library is
    // right as long as it is whole.
    if (stillRunning)
        EXPECT_EQ(carts, expectedCarts(0, 1000)) << "the export waited for the replace";
    else
        EXPECT_TRUE(carts == expectedCarts(0, 1000) || carts == expectedCarts(1000, 100000));
    expectSongs(1000, 100000);
}

TEST_P(ReplaceKeepsTheLibrary, TwoRunsAtOnceLeaveOneFilesSongs) {
    storeLibrary(0, 100);
    const QString first = home.file(QStringLiteral("first.zmt"));
    const QString second = home.file(QStringLiteral("second.zmt"));
    ASSERT_TRUE(musicfiles::writeFile(first, songFile(1000, 60000)));
    // The files hold carts 1000 to 60999 and 100000 to 159999, and the old library 0 to 99. No
    // ranges overlap, so a mix cannot pass for one file's songs.
    ASSERT_TRUE(musicfiles::writeFile(second, songFile(100000, 60000)));
    std::unique_ptr<QProcess> runs[] = {start(replace("pavtools", first)),
                                        start(replace("pavtools", second))};
    auto casing = start({QStringLiteral("case"), QStringLiteral("upper")});
    int finished = 0;
    for (auto& process : runs) {
        const Finished f = finish(*process);
        SCOPED_TRACE(f.err.toStdString());
        // A run that finds the library taken may give up, but only with the message that says so.
        if (f.exitCode == 2) {
            EXPECT_TRUE(f.err.contains("The library is busy: qxcli ")) << f.err.toStdString();
            continue;
        }
        EXPECT_EQ(f.exitCode, 0);
        ++finished;
    }
    // Being busy is no excuse for both: one replace must have gone through.
    EXPECT_GE(finished, 1);
    const Finished c = finish(*casing);
    EXPECT_TRUE(c.exitCode == 0 || (c.exitCode == 2 && c.err.contains("The library is busy: ")))
        << c.exitCode << c.err.toStdString();
    QStringList carts;
    QString error;
    ASSERT_TRUE(storedCarts(server, carts, error)) << error.toStdString();
    carts.sort();
    EXPECT_TRUE(carts == expectedCarts(1000, 60000) || carts == expectedCarts(100000, 60000) ||
                carts == expectedCarts(0, 100))
        << carts.size() << " songs that are no one file's";
}

QX_INSTANTIATE_ON_BOTH_ENGINES(ReplaceKeepsTheLibrary);

// A POWERGOLD file of 1 GB goes through in less than 64 MiB. Long (it writes the
// file): run with QX_LONG_TESTS=1.
TEST(ReplaceKeepsTheLibraryLong, AGigabyteSongFileWithinSixtyFourMegabytes) {
    if (qEnvironmentVariable("QX_LONG_TESTS") != QStringLiteral("1"))
        GTEST_SKIP() << "QX_LONG_TESTS is not 1";
    TempHome home;
    const QString path = home.file(QStringLiteral("SONG.DAT"));
    // 1048576 records of 1024 bytes each.
    constexpr int kRecords = 1 << 20; // 1 GiB of records
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Every 1000th record is an active song; the rest are inactive.
        std::vector<musicfiles::PgSong> block;
        // The block is built once and reused for each mebibyte, so the test itself never holds the
        // whole file.
        for (int i = 0; i < 1024; ++i)
            block.push_back({1, "Title", "Artist", "X"});
        for (int at = 0; at < kRecords; at += 1024) {
            for (int i = 0; i < 1024; ++i) {
                const int record = at + i;
                block[size_t(i)].status = record % 1000 == 0 ? 0 : 1;
                // Records 2000 to 2999 all carry cart 2, but only record 2000 has status 0, so
                // each cart comes from one active song.
                block[size_t(i)].cart = cart(record / 1000);
            }
            // Also proves that a record takes 1024 bytes, on which the file size rests.
            ASSERT_EQ(file.write(musicfiles::pgFile(block)), 1024 * 1024);
        }
    }
    QProcess process;
    process.start(qxcliPath(), {QStringLiteral("import"), QStringLiteral("--system"),
                                QStringLiteral("powergold"), QStringLiteral("--replace"), path});
    ASSERT_TRUE(process.waitForFinished(1800000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    rusage usage{};
    // RUSAGE_CHILDREN counts only children that have ended and been waited for, so this must
    // follow waitForFinished.
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
    // Linux gives ru_maxrss in KiB, so the limit is 65536. For children it is the peak of the
    // largest one, not a sum.
    EXPECT_LT(usage.ru_maxrss, 64 * 1024) << "peak resident set in KiB";
    QStringList carts;
    QString error;
    ASSERT_TRUE(storedCarts(QStringLiteral("Local"), carts, error)) << error.toStdString();
    // Rounded up because record 0 is active too: 1049575 / 1000 gives 1049 songs, from records 0,
    // 1000 and so on to 1048000.
    EXPECT_EQ(carts.size(), (kRecords + 999) / 1000);
}

} // namespace
