// The embedded library's run lock file as another program or a person may leave it. A
// link, a folder or a FIFO in its place is refused before anything changes, and a
// link's target is never written. A lock file deleted or replaced under a long append
// stops that append at its next commit, and a second run started then never runs
// beside it: it waits for the append to end (or gives up), then runs alone.
#include "LibraryRunTest.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace importruns;
using dbtest::Engine;

namespace {

class RunLockFile : public LibraryRunTest {
protected:
    static QString lockPath() {
        return DbClient::embeddedPath(QxSchema::kAlias) + QStringLiteral(".run-lock");
    }
    static void removeLockFile() {
        QFile::remove(lockPath());
        QDir().rmdir(lockPath());
    }
    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
};

TEST_P(RunLockFile, SomethingElseInItsPlaceIsRefusedAndLeftAsItIs) {
    storeLibrary(0, 10);
    const QString kept = home.file(QStringLiteral("kept.txt"));
    const QByteArray keptText = "a file of the user's own\n";
    ASSERT_TRUE(musicfiles::writeFile(kept, keptText));
    const QString nowhere = home.file(QStringLiteral("nowhere.txt"));
    const QString path = home.file(QStringLiteral("songs.zmt"));
    ASSERT_TRUE(musicfiles::writeFile(path, songFile(10, 10)));
    const QByteArray lock = QFile::encodeName(lockPath());
    const struct {
        const char* name;
        std::function<bool()> make;
    } cases[] = {
        {"a link to a file", [&] { return QFile::link(kept, lockPath()); }},
        {"a link to no file", [&] { return QFile::link(nowhere, lockPath()); }},
        {"a folder", [&] { return QDir().mkdir(lockPath()); }},
        {"a FIFO", [&] { return ::mkfifo(lock.constData(), 0600) == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        removeLockFile();
        ASSERT_TRUE(c.make());
        for (const QStringList& args :
             {QStringList{QStringLiteral("import"), QStringLiteral("--system"),
                          QStringLiteral("pavtools"), QStringLiteral("--append"), path},
              QStringList{QStringLiteral("empty")}}) {
            const Finished f = run(args);
            EXPECT_EQ(f.exitCode, 2) << f.out.toStdString() << f.err.toStdString();
            EXPECT_TRUE(f.err.contains(QStringLiteral("The library cannot be written: the lock "
                                                      "file %1 is not a regular file")
                                           .arg(lockPath())))
                << f.err.toStdString();
        }
        expectSongs(0, 10);
        EXPECT_EQ(contents(kept), keptText);
        EXPECT_FALSE(QFileInfo::exists(nowhere));
    }
    // A lock file of its own again, the run goes through.
    removeLockFile();
    const Finished f = run({QStringLiteral("import"), QStringLiteral("--system"),
                            QStringLiteral("pavtools"), QStringLiteral("--append"), path});
    EXPECT_EQ(f.exitCode, 0) << f.err.toStdString();
    expectSongs(0, 20);
}

TEST_P(RunLockFile, ALockFileGoneUnderAnAppendNeverLetsASecondRunInBesideIt) {
    constexpr int kSongs = 200000;
    const QString path = home.file(QStringLiteral("songs.zmt"));
    ASSERT_TRUE(musicfiles::writeFile(path, songFile(0, kSongs)));
    const QString other = home.file(QStringLiteral("other.run-lock"));
    const struct {
        const char* name;
        std::function<bool()> take;
    } cases[] = {
        {"deleted", [&] { return QFile::remove(lockPath()); }},
        {"replaced by another file",
         [&] {
             return musicfiles::writeFile(other, "another program's\n") &&
                    ::rename(QFile::encodeName(other).constData(),
                             QFile::encodeName(lockPath()).constData()) == 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(run({QStringLiteral("empty")}).exitCode, 0);
        std::unique_ptr<QProcess> appending = startImport(server, path);
        QString found;
        ASSERT_TRUE(waitForSongs(server, 300, *appending, 120000, found))
            << "the append ended first (" << found.toStdString()
            << "): " << appending->readAllStandardError().toStdString();
        ASSERT_TRUE(c.take());
        const Finished emptying = run({QStringLiteral("empty")});
        const Finished appended = finish(*appending);

        // The append stops at its next commit, saying why; what it committed before
        // is what it reports.
        EXPECT_EQ(appended.exitCode, 2) << appended.err.toStdString();
        EXPECT_TRUE(appended.out.contains(
            QStringLiteral("The lock file %1 of this run was deleted or replaced while the run "
                           "held it, so the run stopped; what it had not committed was rolled "
                           "back.")
                .arg(lockPath())))
            << appended.out.toStdString();
        const Report report = parseReport(appended.err);
        EXPECT_GE(report.added, 300);
        EXPECT_LT(report.added, kSongs);
        // The emptying ran after the append, on all it had stored, or not at all.
        if (emptying.exitCode == 0) {
            EXPECT_TRUE(emptying.out.contains(
                QStringLiteral("Deleting music. %1 records to process.").arg(report.added)))
                << emptying.out.toStdString() << appended.err.toStdString();
            expectSongs(0, 0);
        } else {
            EXPECT_EQ(emptying.exitCode, 2);
            EXPECT_TRUE(emptying.err.contains(QStringLiteral("The library is busy: ")))
                << emptying.err.toStdString();
            expectSongs(0, report.added);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RunLockFile, testing::Values(Engine::Embedded),
                         dbtest::engineName);

} // namespace
