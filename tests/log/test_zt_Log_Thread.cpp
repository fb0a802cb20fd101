/*
 * Checks that queued log lines reach the log file whole, stamped and in order, and what becomes of
 * them when the file refuses them. Most tests play the writer's part on their own thread: they put
 * lines in the writer's queue, call WriteQueue or RunCycle, and read the file or the queue back. A
 * lock, /dev/full or a small full file system makes passes fail, which shows the waiting lines,
 * error counts and summary lines. Tests that use RunCycle call BeginExecute first. The last test
 * alone starts a real writer thread, to see that it ends.
 */
#include "LogTestSupport.h"
#include "log/zt_Log_Thread.h"
#include "platform/os/FileLock.h"
#include "platform/os/ProgramFolder.h"
#include "support/TempHome.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

// Month, day, hour, minute, second and milliseconds are all short of full width, so a stamp that
// forgets to pad shows at once: 42 ms must become 042.
const QDateTime Moment(QDate(2024, 3, 5), QTime(14, 7, 9, 42));

TEST(TLogQueue, StampsEachLineWithTheClockWhenAdded) {
    TLogQueue queue([] { return Moment; });
    queue.AddItem(QStringLiteral("[qxClient  ] Application start."));
    QString item;
    ASSERT_TRUE(queue.GetItem(item));
    EXPECT_EQ(item, QStringLiteral("2024-03-05 14:07:09.042 [qxClient  ] Application start."));
    // The item still holds the first line here, so finding it empty shows that a failed GetItem
    // also clears its argument.
    EXPECT_FALSE(queue.GetItem(item));
    EXPECT_TRUE(item.isEmpty());
}

TEST(TLogQueue, StampAlwaysUsesDashesAndPadsEveryField) {
    // Year 987 must come out as 0987. The blank at the end belongs to the stamp, as the text
    // follows it directly.
    const QDateTime early(QDate(987, 1, 2), QTime(3, 4, 5, 6));
    EXPECT_EQ(TLogQueue::Stamp(early), QStringLiteral("0987-01-02 03:04:05.006 "));
}

TEST(TztLogThread, WriteErrorsAreReportedAtTheDocumentedCounts) {
    struct Case {
        int count;
        bool reported;
    };
    // Reported counts are 1, then whole tens up to 100, whole hundreds up to 1000 and whole
    // thousands after that. So 20 is reported but 110 is not, and 1000 is but 1100 is not.
    const Case cases[] = {{1, true},     {2, false},    {9, false},   {10, true},    {20, true},
                          {55, false},   {100, true},   {101, false}, {110, false},  {200, true},
                          {900, true},   {999, false},  {1000, true}, {1100, false}, {2000, true},
                          {12000, true}, {12500, false}};
    for (const Case& c : cases)
        EXPECT_EQ(TztLogThread::IsWriteErrorReported(c.count), c.reported) << c.count;
}

class WriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        writer.LogFileName = dir.filePath(QStringLiteral("qxClient_EventLog.txt"));
    }

    // Goes through the writer's own queue. The writer is not started in these tests, so nothing is
    // written until a test calls WriteQueue.
    void Queue(const QString& text) { writer.Queue()->AddItem(text); }
    // Compares lines without their time stamps, which come from the real clock here and cannot be
    // predicted.
    QStringList FileTexts() {
        QStringList texts;
        for (const QString& line : ReadLines(writer.LogFileName))
            texts << Text(line);
        return texts;
    }

    // Declared before the writer, so the writer is destroyed first and the folder is removed after
    // it.
    QTemporaryDir dir;
    TztLogThread writer;
};

TEST_F(WriterTest, WritesAtMostTenLinesPerPassInQueueOrder) {
    QStringList queued;
    for (int i = 1; i <= 25; ++i) {
        queued << QStringLiteral("line %1").arg(i);
        Queue(queued.last());
    }
    // 25 lines at ten per pass leave 10, 20 and then 25 in the file. mid(0, written) is the
    // expected start of the queue, so a line out of order fails too.
    for (int written : {10, 20, 25}) {
        EXPECT_TRUE(writer.WriteQueue());
        EXPECT_EQ(FileTexts(), queued.mid(0, written));
    }
    EXPECT_EQ(writer.Queue()->ItemCount(), 0);
}

TEST_F(WriterTest, WritesUtf8TextWithCrLfLineEnds) {
    Queue(QStringLiteral("Café – Søren"));
    writer.WriteQueue();
    const QByteArray bytes = ReadBytes(writer.LogFileName);
    // The blank before the text is the end of the stamp, and the accented letters and the dash
    // take several bytes each in UTF-8.
    EXPECT_TRUE(bytes.endsWith(QStringLiteral(" Café – Søren\r\n").toUtf8()));
    EXPECT_EQ(bytes.count('\n'), 1);
}

TEST_F(WriterTest, LockedFileKeepsLinesQueuedAndCountsTheFailures) {
    WriteBytes(writer.LogFileName, "");
    const QStringList queued = {QStringLiteral("first"), QStringLiteral("second")};
    for (const QString& text : queued)
        Queue(text);
    {
        // A shared lock, the kind a reader takes, is enough to keep the writer out. It ends with
        // the block, so the passes below can write.
        FileLock viewer(writer.LogFileName, FileLock::Mode::Shared);
        ASSERT_TRUE(viewer.isLocked());
        // 25 failed passes queue an error line at counts 1, 10 and 20, behind the two lines
        // already waiting. The total of 25 follows in the summary.
        for (int pass = 0; pass < 25; ++pass)
            EXPECT_FALSE(writer.WriteQueue());
        EXPECT_EQ(ReadBytes(writer.LogFileName), QByteArray());
    }
    // Runs until the queue is empty instead of a fixed number of passes, because a pass that
    // succeeds can leave a summary line to write.
    while (writer.Queue()->ItemCount() > 0)
        ASSERT_TRUE(writer.WriteQueue());
    const QString open = QStringLiteral("Unable to open log file ") + writer.LogFileName;
    EXPECT_EQ(FileTexts(),
              QStringList({queued[0], queued[1], open + QStringLiteral(" for write. (1)"),
                           open + QStringLiteral(" for write. (10)"),
                           open + QStringLiteral(" for write. (20)"),
                           QStringLiteral("Last write error count: 25")}));
    // A successful write starts the count again, so the next failure would be reported as number
    // 1.
    EXPECT_EQ(writer.WriteErrorCount, 0);
}

// A full disk (/dev/full refuses every write) is a failed pass like a locked file:
// no line leaves the queue, and the failure is reported at the same counts.
TEST_F(WriterTest, AFullDiskKeepsEveryLineQueuedAndReportsLikeAFailedOpen) {
    // The device can be opened and fails on writing, so this takes the write error's path and not
    // the one for a failed open.
    writer.LogFileName = QStringLiteral("/dev/full");
    for (const char* text : {"a", "b", "c"})
        Queue(QString::fromLatin1(text));
    for (int pass = 0; pass < 12; ++pass)
        EXPECT_FALSE(writer.WriteQueue());
    EXPECT_EQ(writer.WriteErrorCount, 12);
    const QString error = QStringLiteral("Unable to write queue item to disk.");
    // Twelve failures are reported at counts 1 and 10, hence two error lines behind the three
    // texts.
    EXPECT_EQ(Drain(*writer.Queue()), QStringList({"a", "b", "c", error, error}));
}

// A small file system of its own, filled up, then given room again.
class FullFileSystem {
public:
    // Does not throw or fail the test when it cannot mount; the cause is kept for skipReason, and
    // the caller must ask for it before using the disk.
    FullFileSystem() {
        if (::geteuid() != 0) {
            reason_ = "mounting a small file system needs root";
            return;
        }
        // Any result but 0 counts as failure, which also covers a mount program that could not be
        // started.
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "qxfull", dir_.path()}) !=
            0) {
            reason_ = "cannot mount a tmpfs here";
            return;
        }
        mounted_ = true;
        QFile filler(fillerPath());
        if (filler.open(QIODevice::WriteOnly)) {
            const QByteArray block(4096, 'x');
            // Flushes after each block because QFile buffers: a write alone could succeed with no
            // room left. The 64k hold at most 16 blocks of 4096 bytes, so the loop ends soon.
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
    }
    // Unmounts before the members are destroyed, so the temporary folder is removed once nothing
    // is mounted on it.
    ~FullFileSystem() {
        if (mounted_)
            QProcess::execute("umount", {dir_.path()});
    }
    // Null means the disk is mounted and can be used.
    const char* skipReason() const { return mounted_ ? nullptr : reason_; }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // The filler was closed when the constructor ended, so removing it gives its space back at
    // once.
    void makeRoom() { QFile::remove(fillerPath()); }

private:
    QString fillerPath() const { return dir_.filePath("filler"); }
    QTemporaryDir dir_;
    bool mounted_ = false;
    const char* reason_ = "";
};

TEST_F(WriterTest, AFullFileSystemLosesNoLineAndLeavesNoPartOfOne) {
    FullFileSystem disk;
    if (disk.skipReason())
        GTEST_SKIP() << disk.skipReason();
    writer.LogFileName = disk.path("log.txt");
    // An empty file needs no data block, so it can be created on the full disk.
    WriteBytes(writer.LogFileName, "");
    const QString long_ = QString(3000, QChar('L'));
    const QStringList queued = {long_, QStringLiteral("second"), long_};
    for (const QString& text : queued)
        Queue(text);
    // Three failures make one error line, for count 1, and a summary of 3.
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_FALSE(writer.WriteQueue());
    // A line of 3000 characters that breaks off halfway would leave bytes here; the file must be
    // as empty as before.
    EXPECT_EQ(ReadBytes(writer.LogFileName), QByteArray());
    disk.makeRoom();
    while (writer.Queue()->ItemCount() > 0)
        ASSERT_TRUE(writer.WriteQueue());
    EXPECT_EQ(FileTexts(),
              QStringList({queued[0], queued[1], queued[2], "Unable to write queue item to disk.",
                           "Last write error count: 3"}));
}

// While the file cannot be written the queue keeps only the newest lines, and says
// how many it dropped once it can write again.
TEST_F(WriterTest, TheQueueIsBoundedWhileTheFileCannotBeWritten) {
    writer.MaxWaitingLines = 5;
    WriteBytes(writer.LogFileName, "");
    {
        FileLock viewer(writer.LogFileName, FileLock::Mode::Shared);
        ASSERT_TRUE(viewer.isLocked());
        Queue("before");
        // The limit applies while the file cannot be written, so one pass has to fail before the
        // flood of lines. It also queues an error line.
        EXPECT_FALSE(writer.WriteQueue());
        for (int i = 1; i <= 20; ++i)
            Queue(QStringLiteral("line %1").arg(i));
        EXPECT_EQ(writer.Queue()->ItemCount(), 5);
    }
    while (writer.Queue()->ItemCount() > 0)
        ASSERT_TRUE(writer.WriteQueue());
    EXPECT_EQ(FileTexts(), QStringList({"line 16", "line 17", "line 18", "line 19", "line 20",
                                        "Last write error count: 1",
                                        "17 line(s) dropped while the log file could not be "
                                        "written."}));
    // Once the file is written again, the queue is not bounded.
    for (int i = 0; i < 8; ++i)
        Queue("more");
    EXPECT_EQ(writer.Queue()->ItemCount(), 8);
}

// One call is one line: line breaks inside a message cannot split it or forge
// another line.
TEST(TLogQueue, LineBreaksInATextAreWrittenAsVisibleEscapes) {
    struct Case {
        QString text, queued;
    };
    // Line feed and carriage return become two visible characters each, and the Unicode breaks
    // U+2028 and U+0085 become four-digit escapes. The second case looks like a stamped line of
    // its own and must stay part of the first.
    const Case cases[] = {
        {"plain", "plain"},
        {"FATAL: no\n2024-01-01 00:00:00.000 [qxClient  ] forged",
         "FATAL: no\\n2024-01-01 00:00:00.000 [qxClient  ] forged"},
        {"a\r\nb\rc", "a\\r\\nb\\rc"},
        {QString("x") + QChar(0x2028) + "y" + QChar(0x0085), "x\\u2028y\\u0085"},
    };
    TLogQueue queue([] { return Moment; });
    for (const Case& c : cases) {
        queue.AddItem(c.text);
        QString item;
        ASSERT_TRUE(queue.GetItem(item));
        EXPECT_EQ(Text(item), c.queued);
    }
}

TEST_F(WriterTest, DailyFileNames) {
    TempHome home;
    struct Case {
        QString folder, suffix, ext;
        QDate date;
        QString expected;
    };
    const QString d = dir.path();
    // An empty folder, suffix or extension falls back to the program's folder, "_EventLog" and
    // "txt". A folder that already ends in a slash does not get a second one.
    const Case cases[] = {
        {d, "", "", QDate(2024, 3, 5), d + "/20240305_EventLog.txt"},
        {d + "/", "_Air", "log", QDate(2023, 12, 31), d + "/20231231_Air.log"},
        {"", "", "", QDate(2024, 1, 9), ProgramFolder() + "20240109_EventLog.txt"},
    };
    for (const Case& c : cases) {
        // A new writer for each case, because the call fills empty fields with their defaults, as
        // the last two checks show.
        TztLogThread daily;
        daily.LogFolder = c.folder;
        daily.DailyLogSuffix = c.suffix;
        daily.LogFileExt = c.ext;
        EXPECT_EQ(daily.GetDailyLogFileName(c.date), c.expected);
        EXPECT_FALSE(daily.DailyLogSuffix.isEmpty());
        EXPECT_FALSE(daily.LogFileExt.isEmpty());
    }
}

TEST(TztLogThreadRun, UpTimeLineOnTheFirstCycleOfEachNewDay) {
    QTemporaryDir dir;
    ManualClock clock(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59, 500)));
    TztLogThread writer(clock.Function());
    writer.LogFileName = dir.filePath(QStringLiteral("log.txt"));
    writer.BeginExecute();
    writer.Queue()->AddItem(QStringLiteral("before midnight"));
    writer.RunCycle();
    // 750 ms after the start: the day has changed but no full second has passed, so the line says
    // 0 days and 00:00:00.
    clock.Set(QDateTime(QDate(2024, 3, 6), QTime(0, 0, 0, 250)));
    writer.RunCycle();
    // A second cycle on the same day must add no further line.
    writer.RunCycle();
    // One day and 2.5 seconds after the start. The half second is cut off, giving 1 day and
    // 00:00:02.
    clock.Set(QDateTime(QDate(2024, 3, 7), QTime(0, 0, 2, 0)));
    writer.RunCycle();

    // Formatted with the current locale, as in the log line, so the expected text holds on
    // machines with other date formats.
    const QString start = QLocale().toString(writer.StartTime, QLocale::ShortFormat);
    const QString upTime = writer.LogTag + QStringLiteral("Up time: %1 day(s), %2 (");
    EXPECT_EQ(ReadLines(writer.LogFileName),
              QStringList({
                  "2024-03-05 23:59:59.500 before midnight",
                  "2024-03-06 00:00:00.250 " + upTime.arg(0).arg("00:00:00") + start + ").",
                  "2024-03-07 00:00:02.000 " + upTime.arg(1).arg("00:00:02") + start + ").",
              }));
}

TEST(TztLogThreadRun, StartLinesOnlyInDebugMode) {
    struct Case {
        bool debug, daily, autoMaint;
        QStringList expected;
    };
    // The number follows the locale as well, so the version may read 2.6 or 2,6.
    const QString version = QStringLiteral("Started. Version: ") + QLocale().toString(2.6);
    const Case cases[] = {
        {false, false, false, {}},
        {false, true, true, {}},
        {true,
         false,
         false,
         {version, "Single log file enabled.", "Automatic log maintenance disabled."}},
        {true,
         true,
         true,
         {version, "Daily log file enabled.", "Daily log count: 10",
          "Automatic log maintenance enabled.", "Log maintenance interval: 01:15:00"}},
    };
    for (const Case& c : cases) {
        TztLogThread writer;
        writer.DebugMode = c.debug;
        writer.DailyLog = c.daily;
        writer.AutoMaint = c.autoMaint;
        // 75 minutes, which the last case expects as 01:15:00.
        writer.MaintInterval = 75;
        writer.BeginExecute();
        EXPECT_TRUE(
            QRegularExpression("^\\[TztLogThread: \\d+\\] $").match(writer.LogTag).hasMatch())
            << writer.LogTag.toStdString();
        QStringList expected;
        for (const QString& text : c.expected)
            expected << writer.LogTag + text;
        // No pass is run, so the start lines are still in the queue and can be taken from there
        // without a file.
        EXPECT_EQ(Drain(*writer.Queue()), expected) << c.debug << c.daily << c.autoMaint;
    }
}

TEST(TztLogThreadRun, EmptyLogFileNameWritesZtThreadLogInTheCurrentFolder) {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back below, before the
    // temporary folder is removed.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        TztLogThread writer;
        writer.BeginExecute();
        writer.Queue()->AddItem(QStringLiteral("hello"));
        writer.RunCycle();
        // The default name is stored in the field, not just used for the write.
        EXPECT_EQ(writer.LogFileName, QStringLiteral("ztThreadLog.txt"));
    }
    QDir::setCurrent(previous);
    EXPECT_EQ(ReadLines(dir.filePath(QStringLiteral("ztThreadLog.txt"))).size(), 1);
}

// Closing must not hang on a log file that stays locked or on a full disk: the last
// lines are dropped once the final flush has tried for its time.
TEST(TztLogThreadRun, FinalFlushGivesUpOnAFileThatNeverTakesALine) {
    enum class Fault { Locked, FullDisk };
    for (const Fault fault : {Fault::Locked, Fault::FullDisk}) {
        SCOPED_TRACE(fault == Fault::Locked ? "locked" : "full disk");
        QTemporaryDir dir;
        TztLogThread writer;
        writer.LogFileName = fault == Fault::Locked ? dir.filePath(QStringLiteral("log.txt"))
                                                    : QStringLiteral("/dev/full");
        // Far below the 20 seconds allowed further down, so a writer that respects its limit ends
        // well in time.
        writer.FinalFlushTimeoutMs = 300;
        writer.ReadyEvent = std::make_shared<NamedEvent>(QString());
        // Filled in the locked case alone and kept until the end of the round, so the lock
        // outlasts the whole final flush.
        std::optional<FileLock> viewer;
        if (fault == Fault::Locked) {
            WriteBytes(writer.LogFileName, "");
            viewer.emplace(writer.LogFileName, FileLock::Mode::Exclusive);
        }
        writer.Start();
        // The thread must be running before the line is queued and Terminate is called, so that
        // the final flush is what meets the blocked file.
        ASSERT_TRUE(writer.ReadyEvent->Wait(5000));
        writer.Queue()->AddItem(QStringLiteral("never written"));
        writer.Terminate();
        // Bounded: a writer that never ends fails the test instead of hanging it.
        auto ended = std::async(std::launch::async, [&] { writer.WaitFor(); });
        if (ended.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "the writer did not end";
            // Returning is no way out here: the future from std::async waits in its destructor for
            // WaitFor, which would hang. Leaving the process at once avoids that.
            std::_Exit(1);
        }
        // The line that could not be written was dropped, not left behind in the queue.
        EXPECT_EQ(writer.Queue()->ItemCount(), 0);
        EXPECT_FALSE(writer.Ready);
        if (fault == Fault::Locked) {
            EXPECT_EQ(ReadBytes(writer.LogFileName), QByteArray());
        }
    }
}

} // namespace
