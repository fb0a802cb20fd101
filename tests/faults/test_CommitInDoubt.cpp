// A commit of a qxcli run whose answer is lost: the server has made the commit (it
// waits, as a server does for its synchronous standby, and the session ends before the
// answer goes out). With the server still up, the run finds out that its commit was
// made and says so; with the server stopped it cannot, and says that what the commit
// held is in doubt, with status 2. Never is a commit the server made reported as lost.
#include "LibraryRunTest.h"

#include <gtest/gtest.h>

using namespace importruns;
using dbtest::Engine;

namespace {

class CommitInDoubt : public LibraryRunTest {
protected:
    void SetUp() override {
        LibraryRunTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(run({QStringLiteral("init")}).exitCode, 0);
        // The server is told of a synchronous standby that never comes. Commits do not
        // wait for it (synchronous_commit is off), but those of transactions that
        // changed songs once holdCommits() is on: those wait for it, made already.
        ASSERT_TRUE(exec(QStringLiteral("ALTER SYSTEM SET synchronous_standby_names = 'nobody'")));
        ASSERT_TRUE(exec(QStringLiteral("SELECT pg_reload_conf()")));
        ASSERT_TRUE(exec(QStringLiteral(
            "CREATE FUNCTION qx_test_wait() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "PERFORM set_config('synchronous_commit', 'on', true); RETURN NULL; END $$")));
    }
    bool exec(const QString& sql) {
        QString error;
        const bool ok = execOn(server, sql, error);
        EXPECT_TRUE(ok) << error.toStdString();
        return ok;
    }
    bool holdCommits(bool hold) {
        return exec(hold ? QStringLiteral("CREATE CONSTRAINT TRIGGER qx_test_wait AFTER INSERT OR "
                                          "UPDATE OR DELETE ON \"Music\" DEFERRABLE INITIALLY "
                                          "DEFERRED FOR EACH ROW EXECUTE FUNCTION qx_test_wait()")
                         : QStringLiteral("DROP TRIGGER qx_test_wait ON \"Music\""));
    }
    // Waits for the run's commit that is held, then ends its session: alone, or by
    // stopping the server.
    void loseTheCommit(QProcess& running, bool stopServer) {
        const QVariant pid = waitForRow(
            server, QStringLiteral("SELECT pid FROM pg_stat_activity WHERE wait_event = 'SyncRep'"),
            running);
        ASSERT_TRUE(pid.isValid()) << "the run ended before its commit was held";
        if (stopServer)
            pg->stop();
        else
            ASSERT_TRUE(exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid.toInt())));
    }
    void runTheCases(bool serverStopped);
    QStringList titles() {
        Library library(server);
        QVector<QVariantList> rows;
        QString error;
        EXPECT_TRUE(library.link() &&
                    library.link()
                        ->exec(QStringLiteral("SELECT \"Title\" FROM \"Music\""), {}, &rows)
                        .passes(error))
            << error.toStdString();
        QStringList all;
        for (const QVariantList& row : rows)
            all << row.value(0).toString();
        return all;
    }
};

// Each kind of run, its commit lost with the session alone or with the server.
void CommitInDoubt::runTheCases(bool serverStopped) {
    const QString appended = home.file(QStringLiteral("appended.zmt"));
    const QString replacing = home.file(QStringLiteral("replacing.zmt"));
    ASSERT_TRUE(musicfiles::writeFile(appended, songFile(5000, 5000)));
    ASSERT_TRUE(musicfiles::writeFile(replacing, songFile(100000, 5000)));
    const QString notFound =
        DbConnection::lostText() +
        QStringLiteral(" Whether the server made the commit under way could not be found out.");
    const QStringList append = {QStringLiteral("import"), QStringLiteral("--system"),
                                QStringLiteral("pavtools"), QStringLiteral("--append"), appended};
    const QStringList replacement = replace("pavtools", replacing);
    const QStringList empty = {QStringLiteral("empty")};
    const QStringList upper = {QStringLiteral("case"), QStringLiteral("upper")};
    const auto replaced = [&](const Report&) { expectSongs(100000, 5000); };
    const auto emptied = [&](const Report&) { expectSongs(0, 0); };
    const auto upperCased = [&](const Report&) {
        EXPECT_EQ(titles().filter(QStringLiteral("TITLE ")).size(), 5000);
    };
    const struct {
        const char* name;
        QStringList args;
        bool serverStopped;
        int exitCode;
        const char* says; // on standard error
        std::function<void(const Report&)> stored;
    } cases[] = {
        // An append's commit found made is counted as stored; the run then ends with
        // the loss.
        {"append, session ended", append, false, 2,
         "The connection to the database server was lost.",
         [&](const Report& r) {
             EXPECT_EQ(r.added, 100);
             EXPECT_EQ(r.inDoubt, 0);
             expectSongs(0, 5000 + r.added);
         }},
        {"replace, session ended", replacement, false, 0, "Records read: 5000",
         [&](const Report& r) {
             EXPECT_EQ(r.added, 5000);
             replaced(r);
         }},
        {"empty, session ended", empty, false, 0, "", emptied},
        {"case, session ended", upper, false, 0, "", upperCased},
        // With the server stopped nothing can be found out: what the commit held is in
        // doubt (the server had made it), and nothing is said to be kept as it was.
        {"append, server stopped", append, true, 2, "Songs in doubt: ",
         [&](const Report& r) {
             EXPECT_EQ(r.inDoubt, 100);
             expectSongs(0, 5000 + r.added + r.inDoubt);
         }},
        {"replace, server stopped", replacement, true, 2, "Songs in doubt: 5000,",
         [&](const Report& r) {
             EXPECT_EQ(r.added, 0);
             replaced(r);
         }},
        {"empty, server stopped", empty, true, 2,
         "Whether the music table was emptied is in doubt: ", emptied},
        {"case, server stopped", upper, true, 2,
         "Whether the run's changes were stored is in doubt: ", upperCased},
    };
    for (const auto& c : cases) {
        if (c.serverStopped != serverStopped)
            continue;
        SCOPED_TRACE(c.name);
        storeLibrary(0, 5000);
        ASSERT_TRUE(holdCommits(true));
        std::unique_ptr<QProcess> running = startQxcli(server, c.args);
        ASSERT_NO_FATAL_FAILURE(loseTheCommit(*running, c.serverStopped));
        const Finished f = finish(*running);
        if (c.serverStopped) {
            ASSERT_TRUE(pg->restart());
        }
        ASSERT_TRUE(holdCommits(false));
        EXPECT_EQ(f.exitCode, c.exitCode) << f.out.toStdString() << f.err.toStdString();
        EXPECT_TRUE(f.err.contains(QString::fromLatin1(c.says))) << f.err.toStdString();
        EXPECT_EQ(f.err.contains(notFound), c.serverStopped) << f.err.toStdString();
        EXPECT_FALSE(f.err.contains(QStringLiteral("Songs not stored"))) << f.err.toStdString();
        EXPECT_FALSE((f.out + f.err).contains(QStringLiteral("left unchanged")));
        c.stored(parseReport(f.err));
    }
}

TEST_P(CommitInDoubt, ARunFindsOutThatItsCommitWasMade) {
    runTheCases(false);
}

TEST_P(CommitInDoubt, ARunThatCannotFindOutSaysItsCommitIsInDoubt) {
    runTheCases(true);
}

INSTANTIATE_TEST_SUITE_P(Engines, CommitInDoubt, testing::Values(Engine::Remote),
                         dbtest::engineName);

} // namespace
