// The library on one PostgreSQL server, which stops while the main window shows the
// music grid, a song's title half retyped in its edit. The window says that it
// reconnects by itself and keeps the typing, read-only, to be read and copied; the
// controls that need the server are off. Once the server is back the window is
// connected again on its own, the controls come back and the edit posts under the
// check against other studios' changes. Exit always closes the window, asking first
// when an edit would be lost.
#include "ServerWindowTest.h"
#include "app/CartMasksPage.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRecordCountLabel.h"
#include "support/ModalWindows.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace importruns;

namespace {

class ServerLostTest : public ServerWindowTest {
protected:
    ServerLostTest() : ServerWindowTest(dbtest::OwnPgServer::Kind::Single) {}

    MusicPage& music() { return *window->MusicDataPage; }
    DBEdit* title() { return music().wwDBTitle; }

    // Clicks the second song's title in the grid, then types at the end of its title
    // edit.
    void typeIntoTheSecondTitle() {
        QTableView* view = music().wwDBGridMusic->view();
        const QModelIndex second = view->model()->index(view->currentIndex().row() + 1, 1);
        ASSERT_EQ(second.data().toString(), "Title 1");
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(second).center());
        QApplication::processEvents();
        ASSERT_EQ(currentCart(), QString::fromLatin1(cart(1)));
        QTest::mouseClick(title(), Qt::LeftButton);
        title()->end(false);
        QTest::keyClicks(title(), QStringLiteral(" live"));
        QApplication::processEvents();
        ASSERT_EQ(window->DMQXClient()->ffEditMusic->state(), DbTable::State::Edit);
    }
    // Off while the server is gone, on once it is back: the controls that read or
    // change the library.
    void expectServerControls(bool on) {
        const CartMasksPage& masks = *window->MasksPage;
        for (QWidget* control : std::initializer_list<QWidget*>{
                 music().wwDBGridMusic, music().wwDBNavigator1, music().abcDBRecordCount1,
                 window->abcSpeedBtnSearch, window->abcSpeedBtnLocate, masks.DBGrid1,
                 masks.DBNavigator1, masks.DBNavigator2, masks.abcAddMask})
            EXPECT_EQ(control->isEnabled(), on) << control->objectName().toStdString();
        for (QAction* command :
             {window->mnuSearchMusic, window->mnuLocateMusic, window->mnuImportMusic,
              window->mnuExportMusicData, window->mnuEmptyMusicDB, window->mnuProperCaseMusic,
              window->mnuUpperCaseMusic, window->mnuMaintenance->menuAction()})
            EXPECT_EQ(command->isEnabled(), on) << command->text().toStdString();
    }
    void showTab(int index) {
        QTabBar* tabs = window->cxPageControlMain->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        QApplication::processEvents();
    }
    // Types into the second song's title and loses the server: the typing stays, to be
    // read and copied but not changed, and what needs the server is off, also after
    // a look at the other tab.
    void typeThenLoseTheServer() {
        ASSERT_NO_FATAL_FAILURE(startWindow());
        ASSERT_NO_FATAL_FAILURE(typeIntoTheSecondTitle());
        ASSERT_NO_FATAL_FAILURE(loseTheServer());

        EXPECT_EQ(title()->text(), "Title 1 live");
        EXPECT_EQ(music().wwDBCartNo->text(), QString::fromLatin1(cart(1)));
        EXPECT_TRUE(title()->isEnabled());
        EXPECT_TRUE(title()->isReadOnly());
        QTest::mouseClick(title(), Qt::LeftButton);
        QTest::keyClick(title(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(title(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), "Title 1 live");
        QTest::keyClick(title(), Qt::Key_End);
        QTest::keyClicks(title(), QStringLiteral("x"));
        EXPECT_EQ(title()->text(), "Title 1 live");
        EXPECT_GT(music().wwDBGridMusic->model().rowCount(), 1) << "the grid went blank";
        expectServerControls(false);
        showTab(0);
        showTab(1);
        expectServerControls(false);
    }
    // The server starts again: the window reconnects by itself, the edit as it was.
    void restartTheServer() {
        ASSERT_TRUE(servers->restart());
        ASSERT_TRUE(reconnects()) << window->StatusPanel0->text().toStdString();
        EXPECT_EQ(window->DMQXClient()->ffEditMusic->state(), DbTable::State::Edit);
        EXPECT_EQ(title()->text(), "Title 1 live");
        EXPECT_FALSE(title()->isReadOnly());
        expectServerControls(true);
    }
};

TEST_F(ServerLostTest, TheTypingIsKeptReadOnlyAndPostsOnceTheServerIsBack) {
    ASSERT_NO_FATAL_FAILURE(typeThenLoseTheServer());
    ASSERT_NO_FATAL_FAILURE(restartTheServer());
    QTest::keyClicks(title(), QStringLiteral(" again"));
    clickNavigator(DBNavigator::Post);
    EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
    EXPECT_EQ(window->DMQXClient()->ffEditMusic->state(), DbTable::State::Browse);
    EXPECT_EQ(storedTitle(cart(1)), "Title 1 live again");
    // The grid reads on from the server.
    clickNavigator(DBNavigator::Next);
    EXPECT_EQ(currentCart(), QString::fromLatin1(cart(2)));
}

// The check against changes by others still holds for the typing kept over the loss.
TEST_F(ServerLostTest, TheKeptTypingDoesNotOverwriteAnotherStudiosChange) {
    ASSERT_NO_FATAL_FAILURE(typeThenLoseTheServer());
    ASSERT_NO_FATAL_FAILURE(restartTheServer());
    keptEditMeetsAnotherStudiosChange();
}

// File > Exit while the server is gone: without an edit the window closes at once;
// with one it asks first, No keeps the window and the typing, Yes closes it without
// storing anything.
TEST_F(ServerLostTest, ExitClosesTheWindowAskingFirstWhenAnEditWouldBeLost) {
    struct Case {
        const char* situation;
        bool typed;
        QStringList answers; // to Exit's question, one Exit each
    };
    const QString question = DbConnection::lostText() +
                             "\r\n\r\nThe changes being edited cannot be saved. Exit anyway "
                             "and lose them?";
    for (const Case& c : {Case{"nothing being edited", false, {}},
                          Case{"a title being typed", true, {"No", "Yes"}}}) {
        SCOPED_TRACE(c.situation);
        ASSERT_NO_FATAL_FAILURE(startWindow());
        if (c.typed) {
            ASSERT_NO_FATAL_FAILURE(typeIntoTheSecondTitle());
        }
        ASSERT_NO_FATAL_FAILURE(loseTheServer());
        expectServerControls(false);

        for (const QString& answer : c.answers) {
            SCOPED_TRACE(answer.toStdString());
            ASSERT_TRUE(window->isVisible());
            ModalWindows asked;
            asked.programMessage(answer);
            window->Exit1->trigger();
            ASSERT_TRUE(WaitUntil([&] { return asked.finished(); }, 10000))
                << "Exit did not ask: " << asked.failure().toStdString();
            EXPECT_EQ(asked.messages().join('|').toStdString(), question.toStdString());
            if (answer == "No") {
                EXPECT_EQ(title()->text(), "Title 1 live");
            }
        }
        if (c.answers.isEmpty()) {
            ModalWindows unasked;
            unasked.thenAnswerEvery();
            window->Exit1->trigger();
            EXPECT_EQ(unasked.messages(), QStringList());
        }
        EXPECT_FALSE(window->isVisible()) << "Exit left the window open";
        errors.reset();
        window.reset();
        ASSERT_TRUE(servers->restart());
        EXPECT_EQ(storedTitle(cart(1)), "Title 1");
    }
}

} // namespace
