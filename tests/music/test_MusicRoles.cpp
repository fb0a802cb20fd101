// Who may do what on a shared library, asked of the data layer itself, past every check
// of the window: the server of the test's own holds the library with its roles set up by
// its owner and a login in each. The server refuses what a role does not allow, and the
// refusal reads as such, never as a lost connection.
#include "data/QxSchema.h"
#include "music/MusicFiles.h"
#include "music/ffMusicUtil.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbRoles.h"
#include "support/DbTestServer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kRefused =
    QStringLiteral("You may not change the library: ask the music director (the server says: ");

enum class Role { Reader, Editor, Librarian };

QString loginOf(Role role) {
    switch (role) {
    case Role::Reader:
        return QStringLiteral("qxt_reader");
    case Role::Editor:
        return QStringLiteral("qxt_editor");
    case Role::Librarian:
        return QStringLiteral("qxt_librarian");
    }
    return {};
}

// The library opened as one login, with its music table.
struct Login {
    // Every link of the login is made here: libpq takes the user from PGUSER.
    explicit Login(const QString& server, const QString& user) {
        qputenv("PGUSER", user.toUtf8());
        session = std::make_unique<dbtest::ServerSession>(server, QxSchema::kAlias);
        db = std::make_unique<DbDatabase>(&session->session, QxSchema::kAlias,
                                          QStringLiteral("Master"));
        music = std::make_unique<DbTable>(db.get(), QStringLiteral("Music"));
        music->setIndexName(QStringLiteral("CartIdx"));
        music->setHistoryKey({QStringLiteral("CartNo")}); // as the window's music table
        opened = session->ok() && db->setActive(true) && music->open();
        qputenv("PGUSER", "qxtest");
    }
    QStringList titles() {
        QStringList all;
        EXPECT_TRUE(music->refresh());
        for (bool more = music->first() && !music->isEmpty(); more; more = music->next())
            all << music->fieldText("Title");
        return all;
    }

    std::unique_ptr<dbtest::ServerSession> session;
    std::unique_ptr<DbDatabase> db;
    std::unique_ptr<DbTable> music;
    bool opened = false;
};

class MusicRolesTest : public testing::Test {
protected:
    void SetUp() override {
        QX_SKIP_WITHOUT_POSTGRESQL();
        pg = std::make_unique<dbtest::OwnPgServer>();
        ASSERT_FALSE(pg->server().isEmpty()) << "could not start a server of our own";
        owner = std::make_unique<Login>(pg->server(), QStringLiteral("qxtest"));
        ASSERT_TRUE(owner->opened) << owner->db->lastError().toStdString();
        for (const auto& [role, group] :
             {std::pair{Role::Reader, DbRoles::kReader}, std::pair{Role::Editor, DbRoles::kEditor},
              std::pair{Role::Librarian, DbRoles::kLibrarian}}) {
            QString done, error;
            ASSERT_EQ(DbRoles::grant(*owner->db->link(), loginOf(role), group, done, error),
                      DbRoles::Outcome::Done)
                << error.toStdString();
        }
        ASSERT_TRUE(owner->db->startTransaction());
        for (const char* cart : {"A001", "A002"}) {
            ASSERT_TRUE(owner->music->append());
            owner->music->setFieldText("CartNo", cart);
            owner->music->setFieldText("Title", QStringLiteral("song %1").arg(cart));
            ASSERT_TRUE(owner->music->post()) << owner->music->lastError().toStdString();
        }
        ASSERT_TRUE(owner->db->commit());
    }
    std::unique_ptr<Login> as(Role role) {
        auto login = std::make_unique<Login>(pg->server(), loginOf(role));
        EXPECT_TRUE(login->opened) << login->session->error().toStdString();
        return login;
    }

    TempHome home;
    std::unique_ptr<dbtest::OwnPgServer> pg;
    std::unique_ptr<Login> owner;
};

TEST_F(MusicRolesTest, EachLoginLearnsItsRightsWhenItConnects) {
    const struct {
        Role role;
        bool mayEdit, mayRun;
        QString readOnly, runRefusal;
    } cases[] = {
        {Role::Reader, false, false,
         "Signed in as qxt_reader: read only. You may not change the library: ask the music "
         "director.",
         "Signed in as qxt_reader: read only. You may not change the library: ask the music "
         "director."},
        {Role::Editor, true, false, QString(),
         "Signed in as qxt_editor: editor: import and maintenance are off. You may not change the "
         "library: ask the music director."},
        {Role::Librarian, true, true, QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(loginOf(c.role).toStdString());
        const std::unique_ptr<Login> login = as(c.role);
        ASSERT_TRUE(login->opened);
        EXPECT_EQ(login->db->rights().user, loginOf(c.role));
        EXPECT_EQ(login->db->rights().mayEdit, c.mayEdit);
        EXPECT_EQ(login->db->rights().mayRun, c.mayRun);
        EXPECT_EQ(login->db->readOnlyReason(), c.readOnly);
        EXPECT_EQ(login->db->runRefusal(), c.runRefusal);
    }
    // The owner of a library may do everything.
    EXPECT_TRUE(owner->db->rights().mayEdit && owner->db->rights().mayRun);
}

// Each statement the program's actions run, on the link itself, by each login: what
// its role allows works (and is rolled back), the rest is refused by the server.
TEST_F(MusicRolesTest, TheServerRefusesWhatTheRoleDoesNotAllowPastTheWindowsChecks) {
    const struct {
        const char* sql;
        Role lowest; // the least role that may
    } statements[] = {
        {"SELECT count(*) FROM \"Music\" JOIN \"CARTCAT\" ON true JOIN \"MESSAGES\" ON true",
         Role::Reader},
        {"SELECT count(*) FROM qx_history, qx_runs, qx_run_rows", Role::Reader},
        {"LISTEN qx_change", Role::Reader},
        {"INSERT INTO \"Music\" (\"CartNo\", \"Title\") VALUES ('Z999', 'new')", Role::Editor},
        {"UPDATE \"Music\" SET \"Title\" = 'changed'", Role::Editor},
        {"DELETE FROM \"Music\"", Role::Editor},
        {"INSERT INTO \"CARTCAT\" (\"Category\", \"Masks\") VALUES ('Rock', 'R***')", Role::Editor},
        {"INSERT INTO \"MESSAGES\" (\"Category\", \"Desc\") VALUES ('Rock', 'note')", Role::Editor},
        {"DELETE FROM \"MESSAGES\"", Role::Editor},
        {"INSERT INTO qx_runs (kind, started, status, who) VALUES ('empty', 'now', 'running', "
         "'me')",
         Role::Librarian},
        {"INSERT INTO qx_run_marks (run, commits) VALUES ('test', 0)", Role::Librarian},
        {"DELETE FROM qx_run_rows", Role::Librarian},
    };
    for (Role role : {Role::Reader, Role::Editor, Role::Librarian}) {
        SCOPED_TRACE(loginOf(role).toStdString());
        const std::unique_ptr<Login> login = as(role);
        ASSERT_TRUE(login->opened);
        DbConnection& link = *login->db->link();
        for (const auto& s : statements) {
            SCOPED_TRACE(s.sql);
            QString error;
            ASSERT_TRUE(link.exec(QStringLiteral("BEGIN")).passes(error)) << error.toStdString();
            const DbResult result = link.exec(QString::fromUtf8(s.sql));
            const bool done = result.passes(error);
            link.exec(QStringLiteral("ROLLBACK"));
            EXPECT_EQ(done, role >= s.lowest) << error.toStdString();
            if (done)
                continue;
            EXPECT_EQ(result.kind(), DbResult::Kind::Refused) << result.nativeCode().toStdString();
            EXPECT_TRUE(error.startsWith(kRefused + "permission denied for table"))
                << error.toStdString();
            EXPECT_FALSE(link.isLost());
        }
    }
    EXPECT_EQ(owner->titles(), QStringList({"song A001", "song A002"}));
}

// The runs on the whole library, started as a window's command would past its menu:
// the server refuses the run's record to whoever is no librarian, before any change.
TEST_F(MusicRolesTest, ARunByALoginThatIsNoLibrarianIsRefusedBeforeItChangesAnything) {
    for (Role role : {Role::Reader, Role::Editor}) {
        SCOPED_TRACE(loginOf(role).toStdString());
        const std::unique_ptr<Login> login = as(role);
        ASSERT_TRUE(login->opened);
        TffMusicImportClass emptying;
        EXPECT_FALSE(emptying.EmptyMusicTable(login->music.get(), true, false));
        EXPECT_TRUE(emptying.NotRun());
        EXPECT_TRUE(emptying.UncaughtError().startsWith(kRefused))
            << emptying.UncaughtError().toStdString();
        TffMusicImportClass upper;
        upper.pCapitalizeMusic(TffMusicImportClass::UpperCase, login->music.get(), false);
        EXPECT_TRUE(upper.NotRun());
        EXPECT_TRUE(upper.UncaughtError().startsWith(kRefused))
            << upper.UncaughtError().toStdString();
        EXPECT_EQ(login->titles(), QStringList({"song A001", "song A002"}));
    }
    const std::unique_ptr<Login> librarian = as(Role::Librarian);
    TffMusicImportClass upper;
    upper.pCapitalizeMusic(TffMusicImportClass::UpperCase, librarian->music.get(), false);
    EXPECT_EQ(upper.ErrorCount, 0) << upper.UncaughtError().toStdString();
    EXPECT_EQ(librarian->titles(), QStringList({"SONG A001", "SONG A002"}));
}

// The table's own check turns a reader's edit away; an editor's post stores the song
// with its history row; rights taken away meanwhile make the server refuse the post,
// which keeps the edit as typed.
TEST_F(MusicRolesTest, EditsFollowTheRightsAndARefusedPostKeepsWhatWasTyped) {
    const std::unique_ptr<Login> reader = as(Role::Reader);
    ASSERT_TRUE(reader->music->first());
    EXPECT_FALSE(reader->music->edit());
    EXPECT_EQ(reader->music->lastError(), reader->db->readOnlyReason());

    const std::unique_ptr<Login> editor = as(Role::Editor);
    ASSERT_TRUE(editor->music->first());
    ASSERT_TRUE(editor->music->edit());
    editor->music->setFieldText("Title", "edited");
    ASSERT_TRUE(editor->music->post()) << editor->music->lastError().toStdString();
    QVector<QVariantList> rows;
    QString error;
    ASSERT_TRUE(
        owner->db->link()
            ->exec("SELECT count(*) FROM qx_history WHERE who LIKE 'qxt_editor%'", {}, &rows)
            .passes(error))
        << error.toStdString();
    EXPECT_EQ(rows.value(0).value(0).toInt(), 1);

    QString done;
    ASSERT_EQ(
        DbRoles::revoke(*owner->db->link(), loginOf(Role::Editor), DbRoles::kEditor, done, error),
        DbRoles::Outcome::Done)
        << error.toStdString();
    ASSERT_TRUE(editor->music->edit());
    editor->music->setFieldText("Title", "typed after the revoke");
    EXPECT_FALSE(editor->music->post());
    EXPECT_TRUE(editor->music->lastError().startsWith(kRefused))
        << editor->music->lastError().toStdString();
    EXPECT_EQ(editor->music->state(), DbTable::State::Edit);
    EXPECT_EQ(editor->music->fieldText("Title"), "typed after the revoke");
    EXPECT_FALSE(editor->db->isLost());
    EXPECT_EQ(owner->titles().first(), "edited");
}

// A library whose roles have no rights on it yet gets them at its owner's next
// connection, once, and the upgrade says so.
TEST_F(MusicRolesTest, TheOwnersConnectionGivesTheRolesTheirRightsOnceAndSaysSo) {
    QString error;
    ASSERT_TRUE(
        owner->db->link()
            ->exec(
                "REVOKE ALL ON ALL TABLES IN SCHEMA public FROM qx_reader, qx_editor, qx_librarian")
            .passes(error))
        << error.toStdString();
    ASSERT_FALSE(Login(pg->server(), loginOf(Role::Reader)).opened)
        << "a reader without rights opened the music table";
    const QString gave = QStringLiteral(
        "Gave roles qx_reader, qx_editor and qx_librarian their rights on database Qvorda.");
    for (const QStringList& notes : {QStringList{gave}, QStringList{}}) {
        DbDatabase again(&owner->session->session, QxSchema::kAlias, QStringLiteral("Again"));
        ASSERT_TRUE(again.setActive(true)) << again.lastError().toStdString();
        EXPECT_EQ(again.upgradeNotes(), notes);
    }
    EXPECT_TRUE(Login(pg->server(), loginOf(Role::Reader)).opened);
}

} // namespace
