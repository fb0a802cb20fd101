// qxcli watch as a process on a fresh program folder and the embedded database: an
// export file written the ways programs write files, the runs it starts, what they
// log, and how the watch ends on a signal.
#include "music/MusicFiles.h"
#include "platform/os/ProgramFolder.h"
#include "support/DbTestServer.h"
#include "support/TempHome.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

using namespace musicfiles;

namespace {

constexpr int kPatience = 60000; // the longest any one wait may take, in ms
const QString kSaid = QStringLiteral("qxcli watch: ");

QString Qxcli() {
    const QString program = qEnvironmentVariable("QXCLI");
    return program.isEmpty() ? QFileInfo(ExecutablePath()).absolutePath() + "/qxcli" : program;
}

// Cart numbers "0000", "0001", ... in base 36, so that many songs stay distinct.
QByteArray Cart(int n) {
    return QByteArray::number(n, 36).toUpper().rightJustified(4, '0');
}

// A music data file of `count` songs.
QByteArray Songs(int count) {
    std::vector<ZtmSong> songs;
    songs.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        songs.push_back({Cart(i), "Title " + QByteArray::number(i), "Artist"});
    return ztmFile(songs);
}

// One qxcli watch process, its standard output and error read as they come.
class WatchProcess {
public:
    explicit WatchProcess(const QStringList& args) {
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(Qxcli(), QStringList{"watch"} + args);
    }
    ~WatchProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(kPatience);
        }
    }
    WatchProcess(const WatchProcess&) = delete;
    WatchProcess& operator=(const WatchProcess&) = delete;

    // Waits until the watch has said `count` lines in all (its "qxcli watch: " lines);
    // false when it has not by the deadline or has ended.
    bool waitForSaid(int count) {
        QDeadlineTimer deadline(kPatience);
        while (said().size() < count) {
            if (process_.state() == QProcess::NotRunning || deadline.hasExpired())
                return false;
            process_.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 1000)));
            output_ += QString::fromLocal8Bit(process_.readAll());
        }
        return true;
    }
    // Waits until the output holds `text`.
    bool waitForText(const QString& text) {
        QDeadlineTimer deadline(kPatience);
        while (!output_.contains(text)) {
            if (process_.state() == QProcess::NotRunning || deadline.hasExpired())
                return false;
            process_.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 1000)));
            output_ += QString::fromLocal8Bit(process_.readAll());
        }
        return true;
    }
    void signal(int number) { ::kill(pid_t(process_.processId()), number); }
    // The exit code, or -1 when the process did not end by itself in time.
    int exitCode() {
        if (!process_.waitForFinished(kPatience) || process_.exitStatus() != QProcess::NormalExit)
            return -1;
        output_ += QString::fromLocal8Bit(process_.readAll());
        return process_.exitCode();
    }

    // What the watch said, without the prefix, after its first line ("Watching ...").
    QStringList said() const {
        QStringList lines;
        for (const QString& line : output_.split('\n'))
            if (line.startsWith(kSaid) && !line.startsWith(kSaid + "Watching "))
                lines << line.mid(kSaid.size());
        return lines;
    }
    const QString& output() const { return output_; }

private:
    QProcess process_;
    QString output_;
};

class QxcliWatch : public testing::Test {
protected:
    QString path(const QString& name = "songs.zmt") const { return home.file(name); }

    // The event log's lines from the watch, without their stamp and tag.
    QStringList eventLog() const {
        QFile file(home.file("qxClient_EventLog.txt"));
        QStringList lines;
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        const QString tag = QStringLiteral("[qxcli     ] ");
        for (const QString& line : QString::fromUtf8(file.readAll()).split("\r\n"))
            if (line.indexOf(tag) == 24)
                lines << line.mid(24 + tag.size());
        return lines;
    }

    // The songs in the embedded database.
    qint64 storedSongs() const {
        qint64 count = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "watch-test");
            db.setDatabaseName(home.file("db/Qvorda.sqlite"));
            QSqlQuery query(db);
            if (db.open() && query.exec("SELECT COUNT(*) FROM Music") && query.next())
                count = query.value(0).toLongLong();
        }
        QSqlDatabase::removeDatabase("watch-test");
        return count;
    }

    TempHome home;
};

// A writer that keeps the file's name while it writes: truncate and write.
bool WriteInPlace(const QString& path, const QByteArray& bytes) {
    return writeFile(path, bytes);
}

// Writes beside the file and renames over it, as editors and careful exporters do.
bool WriteAndRename(const QString& path, const QByteArray& bytes) {
    const QString temporary = path + ".part";
    return writeFile(temporary, bytes) &&
           std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path)) == 0;
}

bool DeleteAndWrite(const QString& path, const QByteArray& bytes) {
    return QFile::remove(path) && writeFile(path, bytes);
}

// The file followed through each way of writing it: each step is one more thing the
// watch says, checked in order, so a run too many shows up at the next step.
TEST_F(QxcliWatch, FollowsEveryWayOfWritingTheFile) {
    const QString file = path();
    const QByteArray damaged = ztmFile({{"Z1", "T", "A"}}, 2, "Music Data File Version 2");
    struct Step {
        const char* name;
        bool (*write)(const QString&, const QByteArray&);
        QByteArray bytes;
        QString said; // what the watch says of it, after "Import of FILE started <time>"
    } steps[] = {
        {"made where there was none", WriteInPlace, Songs(1),
         ": 1 added, 0 updated, 0 refused; exit status 0."},
        {"rewritten in place", WriteInPlace, Songs(2),
         ": 2 added, 0 updated, 0 refused; exit status 0."},
        {"renamed over", WriteAndRename, Songs(3),
         ": 3 added, 0 updated, 0 refused; exit status 0."},
        {"deleted and made again", DeleteAndWrite, Songs(4),
         ": 4 added, 0 updated, 0 refused; exit status 0."},
        {"rewritten with the same content", WriteInPlace, Songs(4),
         file + " has the content imported last; not imported again."},
        {"damaged", WriteAndRename, damaged,
         " failed: Unknown version of music data file (" + file +
             ") 2:Music Data File Version 2; 0 added, 0 updated, 0 refused; exit status 2."},
        {"a good file after the damaged one", WriteInPlace, Songs(5),
         ": 5 added, 0 updated, 0 refused; exit status 0."},
    };
    WatchProcess watch({"--system", "pavtools", "--replace", "--settle", "0.3", file});
    ASSERT_TRUE(watch.waitForText(kSaid + "Watching " + file)) << watch.output().toStdString();
    QStringList expected;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(step.write(file, step.bytes));
        expected << step.said;
        ASSERT_TRUE(watch.waitForSaid(int(expected.size()))) << watch.output().toStdString();
        const QString said = watch.said().last();
        if (said.startsWith("Import of "))
            EXPECT_TRUE(said.startsWith("Import of " + file + " started ") &&
                        said.endsWith(step.said))
                << said.toStdString();
        else
            EXPECT_EQ(said, step.said);
    }
    watch.signal(SIGTERM);
    EXPECT_EQ(watch.exitCode(), 0) << watch.output().toStdString();
    EXPECT_EQ(watch.said().size(), expected.size() + 1) << watch.output().toStdString();
    EXPECT_EQ(watch.said().last(), "Watch stopped by signal 15.");
    EXPECT_EQ(storedSongs(), 5);

    // The event log holds the same lines, and the import log is the last run's.
    QStringList logged = eventLog();
    ASSERT_FALSE(logged.isEmpty());
    EXPECT_TRUE(logged.first().startsWith("Watching " + file));
    EXPECT_EQ(logged.last(), "Application closing.");
    EXPECT_EQ(logged.mid(1, logged.size() - 2), watch.said());
    QFile importLog(home.file("Music_EventLog.txt"));
    ASSERT_TRUE(importLog.open(QIODevice::ReadOnly));
    EXPECT_TRUE(importLog.readAll().contains("Music imported from " + file.toUtf8() +
                                             ". 5 records processed."));
}

// A writer that needs longer than the settle time for the whole file but never
// pauses that long: one import, of the whole file, after the last piece.
TEST_F(QxcliWatch, ASlowWriterGivesOneImportAfterTheLastPiece) {
    const QString file = path();
    const QByteArray bytes = Songs(300);
    WatchProcess watch({"--system", "pavtools", "--append", "--settle", "2.5", file});
    ASSERT_TRUE(watch.waitForText(kSaid + "Watching ")) << watch.output().toStdString();
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    const int pieces = 4;
    const qsizetype piece = bytes.size() / pieces + 1;
    for (int i = 0; i < pieces; ++i) {
        if (i > 0)
            QThread::msleep(1000);
        ASSERT_EQ(out.write(bytes.mid(i * piece, piece)), qMin(piece, bytes.size() - i * piece));
        ASSERT_TRUE(out.flush());
    }
    out.close();
    ASSERT_TRUE(watch.waitForSaid(1)) << watch.output().toStdString();
    EXPECT_TRUE(watch.said().first().endsWith(": 300 added, 0 updated, 0 refused; exit status 0."))
        << watch.output().toStdString();
    watch.signal(SIGINT);
    EXPECT_EQ(watch.exitCode(), 0);
    EXPECT_EQ(watch.said(), QStringList({watch.said().first(), "Watch stopped by signal 2."}));
}

// A signal while the watch waits ends it at once, with 0.
TEST_F(QxcliWatch, ASignalBetweenRunsEndsTheWatchAtOnce) {
    const struct {
        const char* name;
        int signal;
        bool fileThere;
    } cases[] = {
        {"SIGTERM after the first run", SIGTERM, true},
        {"SIGINT after the first run", SIGINT, true},
        {"SIGTERM while there is no file yet", SIGTERM, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString("signal%1.zmt").arg(++n));
        if (c.fileThere) {
            ASSERT_TRUE(writeFile(file, Songs(2)));
        }
        WatchProcess watch({"--system", "pavtools", "--append", "--settle", "0.2", file});
        ASSERT_TRUE(watch.waitForText(kSaid + "Watching ")) << watch.output().toStdString();
        if (c.fileThere) {
            ASSERT_TRUE(watch.waitForSaid(1)) << watch.output().toStdString();
        }
        watch.signal(c.signal);
        EXPECT_EQ(watch.exitCode(), 0) << watch.output().toStdString();
        EXPECT_EQ(watch.said().last(), QString("Watch stopped by signal %1.").arg(c.signal));
    }
}

// SIGTERM during a long run: the batch being stored is committed, the run stops, the
// watch ends with 0, and every song the run line counts is in the table.
TEST_F(QxcliWatch, ASignalDuringARunKeepsTheCommittedSongs) {
    const int songs = 200000;
    const QString file = path();
    ASSERT_TRUE(writeFile(file, Songs(songs)));
    WatchProcess watch({"--system", "pavtools", "--replace", "--settle", "0.2", file});
    ASSERT_TRUE(watch.waitForText("Import Start: ")) << watch.output().toStdString();
    watch.signal(SIGTERM);
    EXPECT_EQ(watch.exitCode(), 0) << watch.output().toStdString();
    const QStringList said = watch.said();
    ASSERT_EQ(said.size(), 2) << watch.output().toStdString();
    const QString stopped = " stopped on request, the songs stored before kept: ";
    ASSERT_TRUE(said[0].contains(stopped)) << said[0].toStdString();
    EXPECT_TRUE(said[0].endsWith(" 0 updated, 0 refused; exit status 2.")) << said[0].toStdString();
    EXPECT_EQ(said[1], "Watch stopped by signal 15 after the run.");
    const qint64 added = said[0].section(stopped, 1).section(' ', 0, 0).toLongLong();
    EXPECT_GT(added, 0);
    EXPECT_LT(added, songs);
    EXPECT_EQ(added % 100, 0) << "a batch is committed whole";
    EXPECT_EQ(storedSongs(), added);
    EXPECT_TRUE(eventLog().contains(said[0]));
    QFile importLog(home.file("Music_EventLog.txt"));
    ASSERT_TRUE(importLog.open(QIODevice::ReadOnly));
    EXPECT_TRUE(importLog.readAll().trimmed().endsWith(
        "Import stopped on request; the songs stored before the stop are kept."));
}

// --once waits for the file, imports it once it has settled and exits with the
// import's exit code.
TEST_F(QxcliWatch, OnceImportsTheSettledFileAndExitsWithItsStatus) {
    const struct {
        const char* name;
        QByteArray bytes;
        int exitCode;
    } cases[] = {
        {"finished", Songs(3), 0},
        // As many songs as the library holds, so that the replace does not shrink it.
        {"counted error",
         ztmFile({{"D1", "T", "A"}, {"D1", "T", "A"}, {"E1", "T", "A"}, {"F1", "T", "A"}}), 1},
        {"refused by its header", ztmFile({{"A1", "T", "A"}}, 2, "Music Data File Version 2"), 2},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString("once%1.zmt").arg(++n));
        WatchProcess watch(
            {"--once", "--system", "pavtools", "--replace", "--settle", "0.2", file});
        ASSERT_TRUE(watch.waitForText(kSaid + "Watching ")) << watch.output().toStdString();
        ASSERT_TRUE(writeFile(file, c.bytes));
        EXPECT_EQ(watch.exitCode(), c.exitCode) << watch.output().toStdString();
        ASSERT_EQ(watch.said().size(), 1) << watch.output().toStdString();
        EXPECT_TRUE(watch.said().first().endsWith(QString("; exit status %1.").arg(c.exitCode)));
    }
}

// A text file is watched with the options of the import command.
TEST_F(QxcliWatch, TakesTheTextOptionsOfTheImport) {
    const QString file = path("songs.txt");
    WatchProcess watch({"--once", "--system", "text", "--replace", "--map",
                        "CartNo=3,Title=1,Artist=2", "--delimiter", ";", "--settle", "0.2", file});
    ASSERT_TRUE(watch.waitForText(kSaid + "Watching ")) << watch.output().toStdString();
    ASSERT_TRUE(writeFile(file, "One,1;Band;W1\nTwo;Band;W2\n"));
    EXPECT_EQ(watch.exitCode(), 0) << watch.output().toStdString();
    ASSERT_EQ(watch.said().size(), 1) << watch.output().toStdString();
    EXPECT_TRUE(watch.said().first().endsWith(": 2 added, 0 updated, 0 refused; exit status 0."))
        << watch.output().toStdString();
}

// The choices kept for the file's name serve its runs, and each run says so.
TEST_F(QxcliWatch, TakesTheKeptChoicesAndSaysSo) {
    ASSERT_TRUE(writeFile(path("qxClient.ini"), "[TextImportMaps]\r\nPattern1=songs_####.txt\r\n"
                                                "Map1=CartNo=3,Title=1,Artist=2\r\n"));
    const QString file = path("songs_0501.txt");
    WatchProcess watch({"--once", "--system", "text", "--replace", "--settle", "0.2", file});
    ASSERT_TRUE(watch.waitForText(kSaid + "Watching ")) << watch.output().toStdString();
    ASSERT_TRUE(writeFile(file, "One,Band,W1\nTwo,Band,W2\n"));
    EXPECT_EQ(watch.exitCode(), 0) << watch.output().toStdString();
    EXPECT_TRUE(watch.output().contains(file + " is read with the choices kept for files named "
                                               "songs_####.txt: column map "
                                               "CartNo=3,Title=1,Artist=2."))
        << watch.output().toStdString();
    EXPECT_EQ(storedSongs(), 2);
}

// A run that cannot reach its server is logged and retried on the next change, even
// when the content is the same.
TEST_F(QxcliWatch, ARunWithoutItsServerIsRetriedOnTheNextChange) {
    const QString file = path();
    ASSERT_TRUE(writeFile(file, Songs(1)));
    WatchProcess watch({"--server", "nobody@127.0.0.1:1", "--system", "pavtools", "--append",
                        "--settle", "0.2", file});
    ASSERT_TRUE(watch.waitForSaid(1)) << watch.output().toStdString();
    ASSERT_TRUE(writeFile(file, Songs(1)));
    ASSERT_TRUE(watch.waitForSaid(2)) << watch.output().toStdString();
    for (const QString& said : watch.said())
        EXPECT_TRUE(said.contains(" failed: Cannot connect") && said.endsWith("exit status 2."))
            << said.toStdString();
    watch.signal(SIGTERM);
    EXPECT_EQ(watch.exitCode(), 0);
}

TEST_F(QxcliWatch, ImportsIntoPostgreSql) {
    QX_SKIP_WITHOUT_POSTGRESQL();
    const QString server = dbtest::sharedPgServer();
    const QString file = path();
    ASSERT_TRUE(writeFile(file, Songs(150)));
    WatchProcess watch({"--server", server, "--once", "--system", "pavtools", "--replace",
                        "--settle", "0.2", file});
    EXPECT_EQ(watch.exitCode(), 0) << watch.output().toStdString();
    ASSERT_EQ(watch.said().size(), 1) << watch.output().toStdString();
    EXPECT_TRUE(watch.said().first().endsWith(": 150 added, 0 updated, 0 refused; exit status 0."))
        << watch.output().toStdString();
}

TEST_F(QxcliWatch, BadArgumentsAndAMissingFolderEndWith2) {
    const QString file = path();
    const QStringList cases[] = {
        {"--system", "pavtools", file},
        {"--replace", file},
        {"--system", "pavtools", "--replace"},
        {"--system", "pavtools", "--replace", "--settle", "0", file},
        {"--system", "pavtools", "--replace", "--settle", "soon", file},
        {"--system", "pavtools", "--replace", "--settle", file},
        {"--system", "pavtools", "--replace", "--dry-run", file},
        {"--system", "pavtools", "--replace", home.file("no/such/folder/songs.zmt")},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        WatchProcess watch(args);
        EXPECT_EQ(watch.exitCode(), 2);
        EXPECT_TRUE(watch.output().contains("qxcli watch: ")) << watch.output().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(home.file("db")));
}

} // namespace
