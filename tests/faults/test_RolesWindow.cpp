// The main window signed in as each of the library's roles, on a PostgreSQL server of
// the test's own whose owner set the roles up: it offers what the role allows, says
// why the rest is off, and a right taken away while it is open is told as such by the
// post it refuses, which keeps what was typed.
#include "ServerWindowTest.h"
#include "app/CartMasksPage.h"
#include "platform/db/link/DbRoles.h"
#include "support/CloseTestWindow.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

using importruns::cart;
using importruns::ServerWindowTest;

// Signs the main window in under different logins and works its menus and fields as a user would,
// while a second connection, the owner's, hands out the roles and looks at the stored songs. SetUp
// opens that connection and grants one role to each of three logins before a window exists.
// startWindowAs then picks the login through the PGUSER environment variable, which belongs to the
// whole process and is therefore put back in TearDown.
class RolesWindowTest : public ServerWindowTest {
protected:
    RolesWindowTest() : ServerWindowTest(dbtest::OwnPgServer::Kind::Single) {}

    void SetUp() override {
        ServerWindowTest::SetUp();
        // The base may have skipped or failed, and a return there does not stop this method, so it
        // must not go on to use the schema.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Opened before a test changes PGUSER. The variable counts only when a connection is made,
        // so this one keeps the owner's rights throughout.
        owner = schema->client.connectDatabase(QxSchema::kAlias);
        ASSERT_NE(owner, nullptr) << schema->client.lastError().toStdString();
        for (const auto& [login, role] :
             {std::pair{"qxt_reader", DbRoles::kReader}, std::pair{"qxt_editor", DbRoles::kEditor},
              std::pair{"qxt_librarian", DbRoles::kLibrarian}}) {
            QString done, error;
            ASSERT_EQ(DbRoles::grant(*owner, QString::fromLatin1(login), role, done, error),
                      DbRoles::Outcome::Done)
                << error.toStdString();
        }
    }
    void TearDown() override {
        ServerWindowTest::TearDown();
        // Otherwise the next test in this process would connect with the last login used here.
        qputenv("PGUSER", "qxtest");
    }
    // The window as the program starts it, its links made as `login`.
    void startWindowAs(const char* login) {
        // Must come before startWindow, whose links take the login from it.
        qputenv("PGUSER", login);
        startWindow();
    }

    // The second song's title as the owner reads it.
    QString ownersTitle() {
        QVector<QVariantList> rows;
        QString error;
        // A failed read returns its error text in place of the title, so the comparison in the
        // test fails and shows the reason.
        if (!owner
                 ->exec(QStringLiteral("SELECT \"Title\" FROM \"Music\" WHERE \"CartNo\" = ?"),
                        {QString::fromLatin1(cart(1))}, &rows)
                 .passes(error))
            return error;
        return rows.value(0).value(0).toString();
    }

    std::unique_ptr<DbConnection> owner;
};

TEST_F(RolesWindowTest, EachRoleIsOfferedWhatItMayDoAndTheStatusLineSaysWhy) {
    // The status is what follows the server's name; it is empty for the librarian, for whom
    // nothing is off. The flags tell whether the role may edit songs and whether it may start
    // imports and maintenance.
    const struct {
        const char* login;
        QString status;
        bool edits, runs;
    } cases[] = {
        {"qxt_reader", " - Signed in as qxt_reader: read only", false, false},
        {"qxt_editor", " - Signed in as qxt_editor: editor: import and maintenance are off", true,
         false},
        {"qxt_librarian", QString(), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.login);
        ASSERT_NO_FATAL_FAILURE(startWindowAs(c.login));
        EXPECT_EQ(window->StatusPanel0->text(), "Connected to: " + servers->server() + c.status);
        for (QAction* run : {window->mnuImportMusic, window->mnuEmptyMusicDB,
                             window->mnuProperCaseMusic, window->mnuUpperCaseMusic})
            EXPECT_EQ(run->isEnabled(), c.runs) << run->text().toStdString();
        EXPECT_EQ(window->mnuMaintenance->menuAction()->isEnabled(), c.runs);
        EXPECT_TRUE(window->mnuExportMusicData->isEnabled());
        EXPECT_TRUE(window->mnuSearchMusic->isEnabled());
        EXPECT_EQ(window->MasksPage->abcAddMask->isEnabled(), c.edits);
        EXPECT_EQ(window->MusicDataPage->wwDBNavigator1->button(DBNavigator::Insert)->isEnabled(),
                  c.edits);

        // Tried as the reader too: typing and posting must then leave the title alone without
        // raising an error.
        typeOntoTheTitle(QStringLiteral(" by ") + c.login);
        clickNavigator(DBNavigator::Post);
        EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
        EXPECT_EQ(storedTitle(cart(1)),
                  c.edits ? QStringLiteral("Title 1 by ") + c.login : QStringLiteral("Title 1"));
        QString error;
        // The owner puts the title back, or the librarian's round would start from "Title 1 by
        // qxt_editor".
        ASSERT_TRUE(owner
                        ->exec(QStringLiteral("UPDATE \"Music\" SET \"Title\" = 'Title 1' "
                                              "WHERE \"CartNo\" = ?"),
                               QVariantList{QString::fromLatin1(cart(1))})
                        .passes(error))
            << error.toStdString();
        // Closed in each round, so that the next one opens a window with links made as the next
        // login.
        CloseTestWindow(window);
        errors.reset();
    }
}

TEST_F(RolesWindowTest, ARightTakenAwayWhileConnectedIsToldByThePostAndTheEditStays) {
    ASSERT_NO_FATAL_FAILURE(startWindowAs("qxt_editor"));
    // The music director makes the editor a reader.
    QString done, error;
    ASSERT_EQ(DbRoles::grant(*owner, QStringLiteral("qxt_editor"), DbRoles::kReader, done, error),
              DbRoles::Outcome::Done)
        << error.toStdString();
    // The reader role was granted first, so the login is never without one. PostgreSQL checks
    // rights at each statement, so the open connection loses the right to write at once.
    ASSERT_EQ(DbRoles::revoke(*owner, QStringLiteral("qxt_editor"), DbRoles::kEditor, done, error),
              DbRoles::Outcome::Done)
        << error.toStdString();
    typeOntoTheTitle(QStringLiteral(" typed"));
    // The window has not noticed the change yet: typing still opens an edit, and only the post
    // meets the refusal.
    ASSERT_EQ(window->DMQXClient()->ffEditMusic->state(), DbTable::State::Edit);
    clickNavigator(DBNavigator::Post);
    // Comparing the whole list also proves that the refusal is told once, with nothing beside it.
    EXPECT_EQ(errors->list(),
              QStringList{"You may not change the library: ask the music director (the server "
                          "says: permission denied for table Music)."})
        << errors->joined().toStdString();
    EXPECT_EQ(window->MusicDataPage->wwDBTitle->text(), "Title 1 typed");
    // Still in the edit state, which the second post below relies on, as nothing is typed again.
    EXPECT_EQ(window->DMQXClient()->ffEditMusic->state(), DbTable::State::Edit);
    EXPECT_TRUE(window->Connected());
    // The line still names the role found at sign-in; a refused post does not alter it.
    EXPECT_EQ(window->StatusPanel0->text(),
              "Connected to: " + servers->server() +
                  " - Signed in as qxt_editor: editor: import and maintenance are off");
    EXPECT_EQ(ownersTitle(), "Title 1");

    // The right given back, the same edit is stored.
    ASSERT_EQ(DbRoles::grant(*owner, QStringLiteral("qxt_editor"), DbRoles::kEditor, done, error),
              DbRoles::Outcome::Done);
    // Emptied so that the check after the next post speaks of that post alone.
    errors->clear();
    clickNavigator(DBNavigator::Post);
    EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
    EXPECT_EQ(ownersTitle(), "Title 1 typed");
}

} // namespace
