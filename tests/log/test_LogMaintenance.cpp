/*
 * Calls the log's maintenance step directly and compares both the files it leaves and the messages
 * it queues. For a single log file, the step moves the file to a backup name, writes the newest
 * lines back and removes the backup; for daily logs it deletes files by age. The messages stay in
 * the writer's queue until a test drains it, so each drain also gives the next run an empty queue
 * to start from.
 */
#include "LogTestSupport.h"
#include "log/LogMaintenance.h"
#include "log/zt_Log_Thread.h"
#include "platform/os/FileLock.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// n lines of the given length (line end not counted), each ended by CR LF.
QByteArray Lines(int n, int length) {
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes += QByteArray::number(i).leftJustified(length, '.') + "\r\n";
    return bytes;
}

class SingleFileMaintenance : public ::testing::Test {
protected:
    void SetUp() override {
        writer.LogFileName = dir.filePath(QStringLiteral("qxClient_EventLog.txt"));
        writer.MaintPauseMs = 0;
        // Counted in thousands of bytes, not in 1024s: 1 means a limit of 1000 bytes.
        writer.MaxLogSizeK = 1;
        backup = dir.filePath(QStringLiteral("qxClient_EventLog.BK1"));
    }

    QTemporaryDir dir;
    TztLogThread writer;
    QString backup;
};

TEST_F(SingleFileMaintenance, KeepsTheNewestLinesOfAFileAboveTheLimit) {
    struct Case {
        const char* name;
        QByteArray content;
        QByteArray expected;
    };
    // Limit 1000: lines are skipped until their lengths reach size - 500.
    const QByteArray tail = Lines(12, 98);
    // Line ends do not count towards the skipped length. In the first case seven lines give only
    // 686 of the 704 needed, so the eighth goes too, and 4 * 100 + 6 = 406 bytes remain. In the
    // last case the first line alone, 1099 long, passes 1105 - 500 = 605.
    const Case cases[] = {
        // 1204 bytes: 8 lines of 98 reach 704; the last line lacks its line end.
        {"last line without line end", tail + "tail", tail.mid(8 * 100) + "tail\r\n"},
        // 1800 bytes whose lines add up to only 600: every line goes.
        {"all short lines", QByteArray("a\r\n").repeated(600), QByteArray()},
        // Lone LF ends are read as lines and written back with CR LF.
        {"lf line ends", QByteArray(1099, 'x') + "\nkeep\n", "keep\r\n"},
    };
    for (const Case& c : cases) {
        WriteBytes(writer.LogFileName, c.content);
        writer.pDoLogMaint();
        EXPECT_EQ(ReadBytes(writer.LogFileName), c.expected) << c.name;
        EXPECT_FALSE(QFileInfo::exists(backup)) << c.name;
        // The sizes in brackets are those before and after the trim: 1204 and 406 for the first
        // case, 1800 and 0 for the second.
        EXPECT_EQ(
            Drain(*writer.Queue()),
            QStringList(
                {QStringLiteral("Log file maintenance started. [%1]").arg(c.content.size()),
                 QStringLiteral("Log file maintenance complete. [%1]").arg(c.expected.size())}))
            << c.name;
    }
}

TEST_F(SingleFileMaintenance, TrimsALargeFileToUnderHalfTheLimit) {
    writer.MaxLogSizeK = 2000;
    const QByteArray content = Lines(25000, 98); // 2,500,000 bytes
    WriteBytes(writer.LogFileName, content);
    writer.pDoLogMaint();
    // 15,307 lines of 98 are the first to reach 1,500,000.
    const int skipped = 15307;
    const QByteArray expected = content.mid(skipped * 100);
    EXPECT_EQ(ReadBytes(writer.LogFileName), expected);
    // Each skipped line also takes away two bytes of line end that were not counted, so the result
    // falls below half the limit by at least that much: 9,693 lines are left, 969,300 bytes
    // against a bound of 969,386.
    EXPECT_LE(expected.size(), 1000000 - 2 * skipped);
    EXPECT_EQ(
        Drain(*writer.Queue()),
        QStringList({"Log file maintenance started. [2500000]",
                     QStringLiteral("Log file maintenance complete. [%1]").arg(expected.size())}));
}

// Only a debugging writer says that there was nothing to trim.
TEST_F(SingleFileMaintenance, FileNotAboveTheLimitIsLeftAlone) {
    const struct {
        bool debug;
        QStringList queued;
    } cases[] = {
        {false, {}},
        {true, {"Log file maximum size: 1000 Current Size: 1000"}},
    };
    // Exactly 1000 bytes, the limit itself: only a larger file is trimmed. It is written once, as
    // neither run may change it.
    const QByteArray content = Lines(10, 98);
    WriteBytes(writer.LogFileName, content);
    for (const auto& c : cases) {
        writer.DebugMode = c.debug;
        writer.pDoLogMaint();
        EXPECT_EQ(ReadBytes(writer.LogFileName), content);
        EXPECT_EQ(Drain(*writer.Queue()), c.queued) << "debug " << c.debug;
    }
}

TEST_F(SingleFileMaintenance, LeftoverBackupIsDeletedFirstUnlessReadOnly) {
    const QByteArray content = Lines(20, 98);
    for (bool readOnly : {true, false}) {
        WriteBytes(writer.LogFileName, content);
        WriteBytes(backup, "old backup\r\n");
        // On a Unix system a read-only file can still be deleted from a writable folder, so the
        // maintenance has to respect the permission itself.
        if (readOnly)
            QFile::setPermissions(backup, QFileDevice::ReadOwner | QFileDevice::ReadUser);
        writer.pDoLogMaint();
        const QStringList messages = Drain(*writer.Queue());
        if (readOnly) {
            // The run ends after its first message, with the log neither moved nor trimmed.
            EXPECT_EQ(messages, QStringList({"Log file maintenance started. [2000]"}));
            EXPECT_EQ(ReadBytes(writer.LogFileName), content);
            EXPECT_EQ(ReadBytes(backup), "old backup\r\n");
            // Makes the backup writable again, or the next pass could not put its own content
            // there.
            QFile::setPermissions(backup, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        } else {
            EXPECT_EQ(messages.size(), 2);
            // 2000 bytes need 1500 skipped: 15 lines give 1470 and 16 give 1568, so the last four
            // lines stay.
            EXPECT_EQ(ReadBytes(writer.LogFileName), content.mid(16 * 100));
            EXPECT_FALSE(QFileInfo::exists(backup));
        }
    }
}

TEST_F(SingleFileMaintenance, FileHeldByAViewerIsNotMoved) {
    const QByteArray content = Lines(20, 98);
    WriteBytes(writer.LogFileName, content);
    // Held until the test ends, so it covers the whole maintenance run. Holder and writer share
    // one process here, so the lock has to work within a process as well.
    FileLock viewer(writer.LogFileName, FileLock::Mode::Shared);
    writer.pDoLogMaint();
    EXPECT_EQ(ReadBytes(writer.LogFileName), content);
    EXPECT_FALSE(QFileInfo::exists(backup));
    EXPECT_EQ(Drain(*writer.Queue()),
              QStringList({"Log file maintenance started. [2000]",
                           "Rename of original file to backup file failed."}));
}

TEST(DailyFileMaintenance, DeletesTheFilesTenToNineteenDaysBack) {
    QTemporaryDir dir;
    // A fixed clock keeps the file names and the ages in step, whatever day the test runs.
    const QDateTime now(QDate(2024, 3, 20), QTime(12, 0));
    TztLogThread writer([now] { return now; });
    writer.DailyLog = true;
    writer.LogFolder = dir.path();
    writer.DailyLogCount = 10;
    for (int back = 0; back < 30; ++back)
        WriteBytes(writer.GetDailyLogFileName(now.date().addDays(-back)), "line\r\n");

    writer.pDoLogMaint();
    QStringList expected;
    // Ten files are kept, today's included, and the ten days before them are cleared, newest
    // first: 10 March back to 1 March. The file of 29 February, 20 days back, is already outside
    // that range and stays.
    for (int back = 10; back < 20; ++back)
        expected << "Log file maintenance: Deleted file " +
                        writer.GetDailyLogFileName(now.date().addDays(-back));
    expected << "Log file maintenance: Deleted 10 file(s).";
    EXPECT_EQ(Drain(*writer.Queue()), expected);
    for (int back = 0; back < 30; ++back)
        EXPECT_EQ(QFileInfo::exists(writer.GetDailyLogFileName(now.date().addDays(-back))),
                  back < 10 || back >= 20)
            << back;

    // With nothing left in the range a second run queues no message, not even a count of zero.
    writer.pDoLogMaint();
    EXPECT_EQ(writer.Queue()->ItemCount(), 0);
}

TEST(ztCreateTFile, EmptiesOrCreatesTheFileAndReportsFailures) {
    QTemporaryDir dir;
    TLogQueue queue;
    const QString existing = dir.filePath(QStringLiteral("existing.txt"));
    WriteBytes(existing, "old lines\r\n");
    EXPECT_TRUE(ztCreateTFile(existing, queue));
    EXPECT_TRUE(QFileInfo::exists(existing));
    EXPECT_EQ(ReadBytes(existing), QByteArray());

    // The parent folder does not exist and is not created, so opening fails. The failed close is
    // reported as well, giving two messages for one call; the successful call before it added
    // none.
    const QString unreachable = dir.filePath(QStringLiteral("missing/folder.txt"));
    EXPECT_FALSE(ztCreateTFile(unreachable, queue));
    EXPECT_EQ(Drain(queue),
              QStringList({"Unable to initialize file " + unreachable + " [ztCreateTFile]",
                           "Unable to close file " + unreachable + " [ztCreateTFile]"}));
}

TEST(LogMaintenanceBackup, ReplacesOnlyTheFileNamesExtension) {
    // Only a dot after the last slash starts an extension: the one in "/p.d/log" belongs to the
    // folder, so the new ending is appended. With several dots only the last part is replaced.
    const std::pair<QString, QString> cases[] = {
        {"/p/qxClient_EventLog.txt", "/p/qxClient_EventLog.BK1"},
        {"/p.d/log", "/p.d/log.BK1"},
        {"a.b.txt", "a.b.BK1"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(LogMaintenance::BackupName(name), expected);
}

} // namespace
