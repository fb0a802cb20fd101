#include "LogTestSupport.h"
#include "log/zt_Log_Thread.h"
#include "platform/os/FileLock.h"
#include "platform/os/ProgramFolder.h"
#include "support/TempHome.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QDateTime Moment(QDate(2024, 3, 5), QTime(14, 7, 9, 42));

TEST(TLogQueue, StampsEachLineWithTheClockWhenAdded) {
    TLogQueue queue([] { return Moment; });
    queue.AddItem(QStringLiteral("[qxClient  ] Application start."));
    QString item;
    ASSERT_TRUE(queue.GetItem(item));
    EXPECT_EQ(item, QStringLiteral("2024-03-05 14:07:09.042 [qxClient  ] Application start."));
    EXPECT_FALSE(queue.GetItem(item));
    EXPECT_TRUE(item.isEmpty());
}

TEST(TLogQueue, StampAlwaysUsesDashesAndPadsEveryField) {
    const QDateTime early(QDate(987, 1, 2), QTime(3, 4, 5, 6));
    EXPECT_EQ(TLogQueue::Stamp(early), QStringLiteral("0987-01-02 03:04:05.006 "));
}

TEST(TztLogThread, WriteErrorsAreReportedAtTheDocumentedCounts) {
    struct Case {
        int count;
        bool reported;
    };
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

    void Queue(const QString& text) { writer.Queue()->AddItem(text); }
    QStringList FileTexts() {
        QStringList texts;
        for (const QString& line : ReadLines(writer.LogFileName))
            texts << Text(line);
        return texts;
    }

    QTemporaryDir dir;
    TztLogThread writer;
};

TEST_F(WriterTest, WritesAtMostTenLinesPerPassInQueueOrder) {
    QStringList queued;
    for (int i = 1; i <= 25; ++i) {
        queued << QStringLiteral("line %1").arg(i);
        Queue(queued.last());
    }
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
    EXPECT_TRUE(bytes.endsWith(QStringLiteral(" Café – Søren\r\n").toUtf8()));
    EXPECT_EQ(bytes.count('\n'), 1);
}

TEST_F(WriterTest, LockedFileKeepsLinesQueuedAndCountsTheFailures) {
    WriteBytes(writer.LogFileName, "");
    const QStringList queued = {QStringLiteral("first"), QStringLiteral("second")};
    for (const QString& text : queued)
        Queue(text);
    {
        FileLock viewer(writer.LogFileName, FileLock::Mode::Shared);
        ASSERT_TRUE(viewer.isLocked());
        for (int pass = 0; pass < 25; ++pass)
            EXPECT_FALSE(writer.WriteQueue());
        EXPECT_EQ(ReadBytes(writer.LogFileName), QByteArray());
    }
    while (writer.Queue()->ItemCount() > 0)
        ASSERT_TRUE(writer.WriteQueue());
    const QString open = QStringLiteral("Unable to open log file ") + writer.LogFileName;
    EXPECT_EQ(FileTexts(),
              QStringList({queued[0], queued[1], open + QStringLiteral(" for write. (1)"),
                           open + QStringLiteral(" for write. (10)"),
                           open + QStringLiteral(" for write. (20)"),
                           QStringLiteral("Last write error count: 25")}));
    EXPECT_EQ(writer.WriteErrorCount, 0);
}

TEST_F(WriterTest, FailedWriteLosesOnlyTheLineInHand) {
    writer.LogFileName = QStringLiteral("/dev/full");
    for (const char* text : {"a", "b", "c"})
        Queue(QString::fromLatin1(text));
    EXPECT_TRUE(writer.WriteQueue());
    EXPECT_EQ(Drain(*writer.Queue()),
              QStringList({"b", "c", "Unable to write queue item to disk."}));
}

TEST_F(WriterTest, DailyFileNames) {
    TempHome home;
    struct Case {
        QString folder, suffix, ext;
        QDate date;
        QString expected;
    };
    const QString d = dir.path();
    const Case cases[] = {
        {d, "", "", QDate(2024, 3, 5), d + "/20240305_EventLog.txt"},
        {d + "/", "_Air", "log", QDate(2023, 12, 31), d + "/20231231_Air.log"},
        {"", "", "", QDate(2024, 1, 9), ProgramFolder() + "20240109_EventLog.txt"},
    };
    for (const Case& c : cases) {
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
    clock.Set(QDateTime(QDate(2024, 3, 6), QTime(0, 0, 0, 250)));
    writer.RunCycle();
    writer.RunCycle();
    clock.Set(QDateTime(QDate(2024, 3, 7), QTime(0, 0, 2, 0)));
    writer.RunCycle();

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
        writer.MaintInterval = 75;
        writer.BeginExecute();
        EXPECT_TRUE(
            QRegularExpression("^\\[TztLogThread: \\d+\\] $").match(writer.LogTag).hasMatch())
            << writer.LogTag.toStdString();
        QStringList expected;
        for (const QString& text : c.expected)
            expected << writer.LogTag + text;
        EXPECT_EQ(Drain(*writer.Queue()), expected) << c.debug << c.daily << c.autoMaint;
    }
}

TEST(TztLogThreadRun, EmptyLogFileNameWritesZtThreadLogInTheCurrentFolder) {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        TztLogThread writer;
        writer.BeginExecute();
        writer.Queue()->AddItem(QStringLiteral("hello"));
        writer.RunCycle();
        EXPECT_EQ(writer.LogFileName, QStringLiteral("ztThreadLog.txt"));
    }
    QDir::setCurrent(previous);
    EXPECT_EQ(ReadLines(dir.filePath(QStringLiteral("ztThreadLog.txt"))).size(), 1);
}

// Closing must not hang on a log file that stays locked: the last lines are dropped.
TEST(TztLogThreadRun, FinalFlushGivesUpOnAFileThatNeverOpens) {
    QTemporaryDir dir;
    TztLogThread writer;
    writer.LogFileName = dir.filePath(QStringLiteral("log.txt"));
    writer.FinalFlushTimeoutMs = 300;
    writer.ReadyEvent = std::make_shared<NamedEvent>(QString());
    WriteBytes(writer.LogFileName, "");
    FileLock viewer(writer.LogFileName, FileLock::Mode::Exclusive);
    writer.Start();
    ASSERT_TRUE(writer.ReadyEvent->Wait(5000));
    writer.Queue()->AddItem(QStringLiteral("never written"));
    writer.Terminate();
    writer.WaitFor();
    EXPECT_EQ(writer.Queue()->ItemCount(), 0);
    EXPECT_FALSE(writer.Ready);
    EXPECT_EQ(ReadBytes(writer.LogFileName), QByteArray());
}

} // namespace
