// qxcli whose standard output is read by a program that has gone, as in
// `qxcli import ... | head -1` once head has its line: the run is not ended midway by
// the signal of the broken pipe. An append ends as it would, a replace is rolled back
// (its log reaches nobody), the reason goes to standard error, the exit status is 2
// and the import log is saved.
#include "LibraryRunTest.h"

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace importruns;
using dbtest::Engine;

namespace {

class ClosedOutput : public LibraryRunTest {
protected:
    // Runs qxcli with a standard output whose reading end is closed, and with the
    // broken pipe's signal as a shell leaves it to a command.
    Finished runIntoClosedPipe(const QStringList& args) const {
        QProcess process;
        process.setChildProcessModifier([] {
            int ends[2];
            if (::pipe(ends) == 0) {
                ::close(ends[0]);
                ::dup2(ends[1], STDOUT_FILENO);
                ::close(ends[1]);
            }
            std::signal(SIGPIPE, SIG_DFL);
        });
        process.start(qxcliPath(), QStringList{QStringLiteral("--server"), server} + args);
        return finish(process);
    }
    QStringList savedLog() const {
        QFile log(home.file(QStringLiteral("Music_EventLog.txt")));
        if (!log.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no log>")};
        return QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

TEST_P(ClosedOutput, AnAppendEndsAsItWouldAndAReplaceIsRolledBack) {
    storeLibrary(0, 1000);
    const QString more = home.file(QStringLiteral("more.zmt"));
    const QString other = home.file(QStringLiteral("other.zmt"));
    ASSERT_TRUE(musicfiles::writeFile(more, songFile(1000, 1000)));
    ASSERT_TRUE(musicfiles::writeFile(other, songFile(5000, 1000)));
    const struct {
        const char* name;
        QStringList args;
        const char* err;    // on standard error
        const char* logEnd; // the saved import log's last line ends so
        int first, count;   // the library afterwards
    } cases[] = {
        {"append",
         {QStringLiteral("import"), QStringLiteral("--system"), QStringLiteral("pavtools"),
          QStringLiteral("--append"), more},
         "qxcli: Cannot write to standard output. Broken pipe",
         " records processed. [pImportZTMVer01]",
         0,
         2000},
        {"replace", replace("pavtools", other),
         "Standard output cannot be written (Broken pipe); the library was left unchanged.",
         "Standard output cannot be written (Broken pipe); the library was left unchanged.", 0,
         2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(home.file(QStringLiteral("Music_EventLog.txt")));
        const Finished f = runIntoClosedPipe(c.args);
        EXPECT_EQ(f.exitCode, 2) << f.err.toStdString();
        EXPECT_TRUE(f.err.contains(QString::fromLatin1(c.err))) << f.err.toStdString();
        EXPECT_TRUE(savedLog().last().endsWith(QString::fromLatin1(c.logEnd)))
            << savedLog().join('\n').toStdString();
        expectSongs(c.first, c.count);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ClosedOutput, testing::Values(Engine::Embedded),
                         dbtest::engineName);

} // namespace
