// Who may do what with the batch tool on a shared library: a server of the suite's own
// with the library's roles set up by its owner and three logins, one in each role.
// Each command is tried by each login: what the roles allow works, the rest ends with
// exit status 2 and the reason before anything changes.
#include "CliRun.h"
#include "music/MusicFiles.h"
#include "support/DbTestServer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The grants in SetUpTestSuite succeed only for logins the server already has, so a name changed
// here must also be one the test server knows. Two of these names are spelled out again in the
// messages below.
const QString kReader = QStringLiteral("qxt_reader");
const QString kEditor = QStringLiteral("qxt_editor");
const QString kLibrarian = QStringLiteral("qxt_librarian");
// Looked for as one unbroken piece of standard error, so a change in the wording, the punctuation
// or the login's name fails the refusal checks.
const QString kReadOnly = QStringLiteral("Signed in as qxt_reader: read only. You may not change "
                                         "the library: ask the music director.");
const QString kNoRuns = QStringLiteral("Signed in as qxt_editor: editor: import and maintenance "
                                       "are off. You may not change the library: ask the music "
                                       "director.");

// The server, library and memberships are built once and shared by the tests of this suite, so
// what one test leaves behind is what the next one finds. A test that changes a membership has to
// put it back.
class QxcliRoles : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Leaves pg_ null and ready_ false. on() dereferences pg_, so no command may be run in
        // this state.
        if (dbtest::sharedPgServer().isEmpty())
            return;
        pg_ = new dbtest::OwnPgServer();
        // Unlike the return above, pg_ is set here but ready_ stays false, so the assertion in
        // SetUp reports a failure.
        if (pg_->server().isEmpty())
            return;
        // A static function cannot use the fixture's home member, which exists only while a test
        // runs.
        TempHome home;
        const CliRun init = RunCli(on() + QStringList{"init", "--roles"});
        ready_ = init.exitCode == 0;
        // The && stops at the first failure: once ready_ is false the remaining grants are not
        // tried, and a later success cannot turn it true again.
        for (const auto& [login, role] :
             {std::pair{kReader, "qx_reader"}, std::pair{kEditor, "qx_editor"},
              std::pair{kLibrarian, "qx_librarian"}})
            ready_ = ready_ && RunCli(on() + QStringList{"grant", login, role}).exitCode == 0;
    }
    static void TearDownTestSuite() {
        delete pg_;
        pg_ = nullptr;
    }
    void SetUp() override {
        QX_SKIP_WITHOUT_POSTGRESQL();
        // A fatal failure in SetUp keeps the test's body from running, though TearDown still does.
        ASSERT_TRUE(ready_) << "the server, its library or its roles could not be set up";
    }
    // as() changes the environment of the whole test process, so without this the last login used
    // would carry over into later tests.
    void TearDown() override { qputenv("PGUSER", "qxtest"); }

    static QStringList on() { return {QStringLiteral("--server"), pg_->server()}; }
    // qxcli as `login`, the owner when empty.
    static CliRun as(const QString& login, const QStringList& args) {
        // The login goes to qxcli through the environment, not as an argument, and stays set after
        // the call until something sets it again.
        qputenv("PGUSER", (login.isEmpty() ? QStringLiteral("qxtest") : login).toUtf8());
        return RunCli(on() + args);
    }
    // The library as an export of the owner's reads it.
    static QStringList library() {
        // With "-" the export comes back as lines of standard output, so two states of the library
        // compare with ==. The call leaves PGUSER set to the owner.
        return as(QString(), {"export", "--format", "txt", "--out", "-"}).out;
    }

    static inline dbtest::OwnPgServer* pg_ = nullptr;
    static inline bool ready_ = false;
    TempHome home;
};

TEST_F(QxcliRoles, EachLoginRunsWhatItsRoleAllowsAndIsRefusedTheRestWithNothingChanged) {
    const QString songs = home.file("songs.dat");
    // Artist and title are in lower case so that "case upper" has something to change.
    ASSERT_TRUE(
        musicfiles::writeFile(songs, musicfiles::cccLine("R001", "an artist", "a title") + "\r\n" +
                                         musicfiles::cccLine("R002", "other", "second") + "\r\n"));
    // The librarian's import is run 1 of the history, the one the restore goes back to.
    const struct {
        const char* name;
        QStringList args;
        bool editorMay;
        bool readerMay;
        bool changes; // what the librarian's run does shows in the library
    } cases[] = {
        {"import", {"import", "--system", "selector", "--append", songs}, false, false, true},
        {"export", {"export", "--format", "csv", "--out", "-"}, true, true, false},
        {"history", {"history"}, true, true, false},
        {"song history", {"history", "--cart", "R001"}, true, true, false},
        {"case", {"case", "upper"}, false, false, true},
        {"restore", {"restore", "2"}, false, false, true},
        {"empty", {"empty"}, false, false, true},
    };
    // The order of the table matters: each command works on what the librarian's earlier ones
    // left. The import supplies the songs for "case upper", and "empty" comes last. The reader and
    // the editor go before the librarian, so they are refused on the very state the librarian then
    // changes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& login : {kReader, kEditor}) {
            SCOPED_TRACE(login.toStdString());
            const bool may = login == kReader ? c.readerMay : c.editorMay;
            const QStringList before = library();
            const CliRun run = as(login, c.args);
            // Commands open to these two logins only read, so the exit status is enough and the
            // checks for a refusal are skipped.
            if (may) {
                EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
                continue;
            }
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_TRUE(run.err.contains(login == kReader ? kReadOnly : kNoRuns))
                << run.err.toStdString();
            EXPECT_TRUE(run.out.isEmpty()) << run.out.join('\n').toStdString();
            EXPECT_EQ(library(), before) << "a refused command changed the library";
        }
        // Read just before the run, because the librarian's commands move the library on from one
        // case to the next.
        const QStringList before = library();
        const CliRun run = as(kLibrarian, c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        if (c.changes) {
            EXPECT_NE(library(), before) << "the librarian's run changed nothing";
        }
    }
    // The runs name who made them.
    const CliRun history = as(kReader, {"history"});
    ASSERT_EQ(history.exitCode, 0);
    // This comes after "empty", so it also shows that the history outlives the songs.
    EXPECT_TRUE(history.out.join('\n').contains("by qxt_librarian@"))
        << history.out.join('\n').toStdString();
}

TEST_F(QxcliRoles, OnlyTheOwnerSetsUpTheRolesAndTheirMembers) {
    for (const QString& login : {kReader, kEditor, kLibrarian}) {
        SCOPED_TRACE(login.toStdString());
        const CliRun init = as(login, {"init", "--roles"});
        EXPECT_EQ(init.exitCode, 2);
        // The message names the login that asked, so the expected text is put together anew on
        // each pass.
        EXPECT_TRUE(init.err.contains("Only the library's owner may give the roles their rights "
                                      "on it; " +
                                      login + " does not own it."))
            << init.err.toStdString();
        // On the reader's pass this is a login trying to raise itself to librarian.
        const CliRun grant = as(login, {"grant", kReader, "qx_librarian"});
        EXPECT_EQ(grant.exitCode, 2);
        // Only the part shared by the refusals is looked for, since their opening words differ
        // with the login.
        EXPECT_TRUE(grant.err.contains("You may not change the library: ask the music director"))
            << grant.err.toStdString();
    }
    // The owner again: nothing new to make, the grants given again.
    const CliRun again = as(QString(), {"init", "--roles"});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    // SetUpTestSuite has already made the roles. The text is joined to find the words inside any
    // line, while the check below needs one whole line to match exactly.
    EXPECT_FALSE(again.out.join('\n').contains("Created role"))
        << again.out.join('\n').toStdString();
    EXPECT_TRUE(again.out.contains(
        "Gave roles qx_reader, qx_editor and qx_librarian their rights on database Qvorda."));
}

TEST_F(QxcliRoles, GrantAndRevokeTakeOnlyPlainLoginsOfTheServerAndTheThreeRoles) {
    const struct {
        QStringList args;
        int exitCode;
        QString says;
    } cases[] = {
        {{"grant", "x\"; DROP TABLE \"Music\"; --", "qx_reader"},
         2,
         "\"x\"; DROP TABLE \"Music\"; --\" is not a plain login name."},
        {{"grant", "nobody", "qx_reader"}, 2, "The server has no login nobody."},
        {{"grant", kReader, "pg_read_all_data"},
         2,
         "\"pg_read_all_data\" is not a role of the library: say qx_reader, qx_editor or "
         "qx_librarian."},
        {{"grant", kReader}, 2, "qxcli grant: give a login and a role"},
        {{"revoke", kReader, "qx_reader", "now"}, 2, "qxcli revoke: give a login and a role"},
        {{"grant", kReader, "qx_reader"}, 0, "qxt_reader already is a member of qx_reader."},
        {{"revoke", kReader, "qx_editor"}, 0, "qxt_reader is not a member of qx_editor."},
    };
    // The last two cases rest on the memberships from SetUpTestSuite: qxt_reader is in qx_reader
    // and not in qx_editor. Asking for what is already so ends with 0 and a message, not with an
    // error.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = as(QString(), c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // Both streams are searched together, so the table need not say which one carries a
        // message.
        EXPECT_TRUE((run.out.join('\n') + run.err).contains(c.says))
            << run.err.toStdString() << run.out.join('\n').toStdString();
    }

    // A membership given and taken back: the login reads, then is refused.
    EXPECT_EQ(as(QString(), {"grant", kReader, "qx_editor"}).out,
              QStringList{"qxt_reader is now a member of qx_editor."});
    // Also puts qxt_reader back to the one role the suite gave it, which the other tests on this
    // server count on.
    EXPECT_EQ(as(QString(), {"revoke", kReader, "qx_editor"}).out,
              QStringList{"qxt_reader is no longer a member of qx_editor."});
    EXPECT_EQ(as(kReader, {"empty"}).exitCode, 2);
}

// Stands outside the fixture and passes no --server, so it needs no PostgreSQL and runs on the
// embedded database.
TEST(QxcliRolesEmbedded, TheLibraryFileDecidesAndRolesAreRefused) {
    TempHome home;
    ASSERT_EQ(RunCli({"init"}).exitCode, 0);
    const CliRun grant = RunCli({"grant", "someone", "qx_reader"});
    EXPECT_EQ(grant.exitCode, 2);
    EXPECT_TRUE(grant.err.contains("Roles are kept by a PostgreSQL server"))
        << grant.err.toStdString();
    // The plain init above succeeded in this same home, so it is --roles that is refused here.
    const CliRun init = RunCli({"init", "--roles"});
    EXPECT_EQ(init.exitCode, 2);
    EXPECT_TRUE(init.err.contains("Roles are kept by a PostgreSQL server"))
        << init.err.toStdString();
}

} // namespace
