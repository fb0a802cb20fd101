/*
 * Runs an EventLog on a file in a temporary folder and checks the lines its writer leaves there.
 * Events reach the file through a queue, so the tests stop the writer before they read the lines
 * back. Starting and stopping can add lines of their own, which is why expected lines are found by
 * their position from one end or by filtering, not by comparing the whole file.
 */
#include "LogTestSupport.h"
#include "log/EventLog.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class EventLogTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("qxClient_EventLog.txt")); }

    // Declared before the log, so it is destroyed after it: the folder still exists while the log
    // is being torn down.
    QTemporaryDir dir;
    EventLog log;
};

TEST_F(EventLogTest, LinesCarryTheStampAndThePaddedSource) {
    struct Case {
        QString source, message, text;
    };
    // The source is padded to ten characters but never cut: "qxClient" gets two spaces, while the
    // twelve characters of "LogViewer123" widen the brackets.
    const Case cases[] = {
        {"qxClient", "Application start.", "[qxClient  ] Application start."},
        {"LogViewer123", "Shown.", "[LogViewer123] Shown."},
        {"", "empty", "[          ] empty"},
    };
    log.StartLogThread(path(), false);
    for (const Case& c : cases)
        log.LogEvent(c.source, c.message);
    log.StopLogThread();

    const QStringList lines = ReadLines(path());
    // The closing lines follow the three events, hence at least three; stopping here also keeps
    // the indexing below in range.
    ASSERT_GE(lines.size(), 3);
    const QRegularExpression stamp("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3} ");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(stamp.match(lines[i]).hasMatch()) << lines[i].toStdString();
        EXPECT_EQ(Text(lines[i]), cases[i].text);
    }
}

TEST_F(EventLogTest, LastLinesAtClose) {
    struct Case {
        bool debugAtStart, debugAtClose;
    };
    // The mode changes between start and close, which shows that the start line follows the mode
    // at the start and the terminating line the mode at the close.
    for (const Case c :
         {Case{false, false}, Case{true, true}, Case{false, true}, Case{true, false}}) {
        QFile::remove(path());
        log.StartLogThread(path(), c.debugAtStart);
        ASSERT_NE(log.Queue(), nullptr);
        log.SetDebugMode(c.debugAtClose);
        log.StopLogThread();

        QStringList texts;
        for (const QString& line : ReadLines(path()))
            texts << Text(line);
        EXPECT_EQ(texts.filter("Started. Version: ").size(), c.debugAtStart ? 1 : 0);
        // Index of the up-time line, which a debugging close pushes up by one. With four lines and
        // debug on at close it is 4 - 1 - 1 = 2: the closing line is at 1 and the terminating line
        // at 3.
        const int last = texts.size() - 1 - (c.debugAtClose ? 1 : 0);
        ASSERT_GE(last, 1);
        EXPECT_EQ(texts[last - 1], QStringLiteral("[qxClient  ] Application closing."));
        EXPECT_TRUE(texts[last].contains(QStringLiteral("] Up time: 0 day(s), ")));
        if (c.debugAtClose) {
            const QRegularExpression terminating(
                "\\] Terminating\\. \\d+ item\\(s\\) in queue, Size: \\d+$");
            EXPECT_TRUE(terminating.match(texts.last()).hasMatch()) << texts.last().toStdString();
        }
    }
}

// The event log keeps itself below its size limit: a file already over it is cut
// back to its newest lines as soon as the writer starts.
TEST_F(EventLogTest, AnOversizedLogIsTrimmedToItsNewestLinesWhenTheWriterStarts) {
    QByteArray old;
    for (int i = 0; old.size() < 2500000; ++i)
        old += "2024-01-01 00:00:00.000 [qxClient  ] old line " + QByteArray::number(i) +
               QByteArray(60, '.') + "\r\n";
    // The search starts at size - 3 to pass over the final CR LF, so it finds the end of the line
    // before; the last line starts two bytes later and loses its own line end.
    const QString lastOld =
        QString::fromLatin1(old.mid(old.lastIndexOf("\r\n", old.size() - 3) + 2).chopped(2));
    WriteBytes(path(), old);
    log.StartLogThread(path(), false);
    log.LogEvent(QStringLiteral("qxClient"), QStringLiteral("after the trim"));
    log.StopLogThread();

    const QStringList lines = ReadLines(path());
    EXPECT_LT(QFileInfo(path()).size(), 2000000);
    EXPECT_TRUE(lines.contains(lastOld));
    EXPECT_EQ(lines.filter("[qxClient  ] after the trim").size(), 1);
    EXPECT_EQ(lines.filter("Log file maintenance complete.").size(), 1);
}

TEST_F(EventLogTest, ReadyEventIsSharedByName) {
    log.StartLogThread(path(), false);
    NamedEvent probe(QStringLiteral("LogThreadReady"));
    // Checked without waiting, so StartLogThread may return only once the writer is ready.
    EXPECT_TRUE(probe.IsSet());
    EXPECT_TRUE(log.LogThread()->Ready);
}

TEST_F(EventLogTest, NothingHappensWithoutAWriter) {
    log.LogEvent(QStringLiteral("qxClient"), QStringLiteral("too early"));
    EXPECT_EQ(log.Queue(), nullptr);
    log.StartLogThread(path(), false);
    log.StopLogThread();
    log.LogEvent(QStringLiteral("qxClient"), QStringLiteral("too late"));
    // A second stop, with no writer left, must do no harm.
    log.StopLogThread();
    const QByteArray bytes = ReadBytes(path());
    EXPECT_FALSE(bytes.contains("too early"));
    EXPECT_FALSE(bytes.contains("too late"));
}

} // namespace
