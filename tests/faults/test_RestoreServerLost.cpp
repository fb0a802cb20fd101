// The library's one PostgreSQL server stops while Maintenance > "Library History..." is
// open: the window says the connection was lost, a restore is refused with the reason
// before anything is asked and leaves the library as it was, and once the server is
// back the list reads again and holds no restore.
#include "ServerWindowTest.h"
#include "app/LibraryHistoryDlg.h"
#include "support/ModalWindows.h"

#include <QAction>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>

using namespace importruns;

namespace {

class RestoreServerLostTest : public ServerWindowTest {
protected:
    RestoreServerLostTest() : ServerWindowTest(dbtest::OwnPgServer::Kind::Single) {}
};

TEST_F(RestoreServerLostTest, ARestoreWithoutTheServerIsRefusedAndChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(startWindow());
    // A run to restore: Maintenance > Upper-Case Music.
    ModalWindows upper;
    upper.programMessage(QStringLiteral("Yes"));
    window->mnuUpperCaseMusic->trigger();
    ASSERT_TRUE(upper.finished()) << upper.failure().toStdString();
    ASSERT_EQ(storedTitle(cart(1)), "TITLE 1");

    int listedBefore = -1, listedAfter = -1;
    QStringList refusals;
    ModalWindows history;
    history.step(
        QStringLiteral("library history"), ModalWindows::is<TfrmLibraryHistory>(), [&](QWidget* w) {
            auto& dialog = *qobject_cast<TfrmLibraryHistory*>(w);
            const auto closed = qScopeGuard([&] { dialog.reject(); }); // also after a failure
            listedBefore = dialog.GridRuns->rowCount();
            loseTheServer();
            QTest::mouseClick(dialog.BtnRestore, Qt::LeftButton);
            refusals = errors->list();
            errors->clear();
            EXPECT_TRUE(servers->restart());
            EXPECT_TRUE(reconnects()) << window->StatusPanel0->text().toStdString();
            QTest::mouseClick(dialog.BtnRefresh, Qt::LeftButton);
            listedAfter = dialog.GridRuns->rowCount();
        });
    window->mnuLibraryHistory->trigger();
    ASSERT_TRUE(history.finished()) << history.failure().toStdString();

    EXPECT_EQ(listedBefore, 1);
    EXPECT_EQ(refusals.join('|').toStdString(),
              "The library was not restored: The connection to the database server was lost.");
    EXPECT_EQ(listedAfter, 1); // no restore ran
    EXPECT_EQ(storedTitle(cart(1)), "TITLE 1");
    EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
}

} // namespace
