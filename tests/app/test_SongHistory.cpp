// Two studios on one library, each in a main window of its own: what one studio
// changes by mistake the other sees in "History..." and puts back with Revert, as a
// person does it with clicks and keys. A revert of a song that changed since its
// history was shown is refused as any stale edit, and nothing is lost.
#include "StudioWindow.h"
#include "app/CartMasksPage.h"
#include "app/HistoryDlg.h"
#include "app/MusicPage.h"
#include "platform/db/notices/DbChangeListener.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBNavigator.h"
#include "support/CloseTestWindow.h"
#include "support/ModalWindows.h"
#include "support/NothingHeld.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr int kShowsWithin = 5000;

class SongHistoryTest : public StudioWindowTest {
protected:
    void SetUp() override {
        StudioWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The second studio's window; the error channel is caught again after it, for
        // each window installs its own reporter.
        errors.reset();
        second = std::make_unique<TfrmMain>(QStringList{QStringLiteral("qxClient")});
        second->DMQXClient()->ffDb1->setAliasName(server->alias());
        second->show();
        QApplication::processEvents();
        ASSERT_TRUE(second->Connected());
        nothingheld::Watch(second.get());
        errors = std::make_unique<ReportedErrors>();
    }
    void TearDown() override {
        errors.reset();
        CloseTestWindow(second);
        StudioWindowTest::TearDown();
    }

    // Makes `w` the active window, where the keys go.
    void activate(TfrmMain& w) {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    void showTabOf(TfrmMain& w, int index) {
        QTabBar* tabs = w.cxPageControlMain->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        QApplication::processEvents();
    }
    void clickMenuItem(TfrmMain& w, QMenu* menu, QAction* item) {
        QMenuBar* bar = w.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }
    // Waits until the script has worked the windows a pop-up menu opened (the menu does
    // not wait).
    static bool played(ModalWindows& script) {
        return QTest::qWaitFor([&] { return script.finished() || !script.failure().isEmpty(); },
                               30000) &&
               script.finished();
    }
    // Right-clicks the grid's cell that shows `text` in its first column.
    void rightClickCell(DBGrid* grid, const QString& text) {
        clickCell(grid, text);
        QTableView* view = grid->view();
        for (int row = 0; row < grid->model().rowCount(); ++row) {
            const QModelIndex cell = grid->model().index(row, 0);
            if (cell.data().toString() == text) {
                const QPoint at = view->visualRect(cell).center();
                QContextMenuEvent event(QContextMenuEvent::Mouse, at,
                                        view->viewport()->mapToGlobal(at));
                QApplication::sendEvent(view->viewport(), &event);
                return;
            }
        }
        ADD_FAILURE() << "no cell shows " << text.toStdString();
    }
    // A step of a script: the history window, worked by `act`.
    static void historyStep(ModalWindows& script, const std::function<void(TfrmHistory&)>& act) {
        script.step(QStringLiteral("History"), ModalWindows::is<TfrmHistory>(),
                    [act](QWidget* modal) { act(*qobject_cast<TfrmHistory*>(modal)); });
    }
    // The history window's rows: when, who, action, old values, new values.
    static QStringList row(TfrmHistory& h, int i) {
        QStringList texts;
        QTreeWidgetItem* item = h.LVChanges->topLevelItem(i);
        for (int c = 0; item && c < 5; ++c)
            texts << item->text(c);
        return texts;
    }
    static void chooseRow(TfrmHistory& h, int i) {
        QTreeWidget* list = h.LVChanges;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(i)).center());
    }
    QString stored(const QString& table, const QString& key, const QString& value,
                   const QString& field) {
        std::unique_ptr<DbTable> cursor = otherCursor(table);
        EXPECT_TRUE(cursor->locate(key, value, 0)) << value.toStdString();
        return cursor->fieldText(field);
    }

    std::unique_ptr<TfrmMain> second;
};

TEST_P(SongHistoryTest, ASongEditedInOneWindowIsRevertedFromHistoryInTheOther) {
    // The first studio types a wrong title over song S003 and posts it.
    activate(*window);
    showTab(1);
    MusicPage& mine = *window->MusicDataPage;
    clickCell(mine.wwDBGridMusic, QStringLiteral("S003"));
    click(mine.wwDBTitle);
    press(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("Wrong title"));
    click(mine.wwDBNavigator1->button(DBNavigator::Post));
    ASSERT_TRUE(errors->isEmpty()) << errors->joined().toStdString();

    // The second studio sees it, opens the song's history from the Edit menu and
    // reverts the change.
    activate(*second);
    showTabOf(*second, 1);
    MusicPage& theirs = *second->MusicDataPage;
    DbTable& theirMusic = *second->DMQXClient()->ffEditMusic;
    clickCell(theirs.wwDBGridMusic, QStringLiteral("S003"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return theirMusic.fieldText(QStringLiteral("Title")) == "Wrong title"; },
        kShowsWithin));
    ASSERT_TRUE(second->mnuHistory->isEnabled());
    QStringList before, after;
    QString caption;
    ModalWindows revert;
    historyStep(revert, [&](TfrmHistory& h) {
        caption = h.windowTitle();
        before = row(h, 0);
        chooseRow(h, 0);
        QTest::mouseClick(h.BtnRevert, Qt::LeftButton);
        after = row(h, 0);
        QTest::mouseClick(h.BtnClose, Qt::LeftButton);
    });
    clickMenuItem(*second, second->mnuEdit, second->mnuHistory);
    ASSERT_TRUE(revert.finished()) << revert.failure().toStdString();
    EXPECT_EQ(caption, "History of S003");
    ASSERT_EQ(before.size(), 5);
    EXPECT_TRUE(before[0].endsWith(" UTC")) << before[0].toStdString();
    EXPECT_TRUE(before[1].contains('@')) << before[1].toStdString();
    EXPECT_EQ(before.mid(2), QStringList({"update", "Title: Song 3", "Title: Wrong title"}));
    // The revert is a change of its own, on top.
    ASSERT_EQ(after.size(), 5);
    EXPECT_EQ(after.mid(2), QStringList({"update", "Title: Wrong title", "Title: Song 3"}));
    EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
    EXPECT_EQ(stored("Music", "CartNo", "S003", "Title"), "Song 3");
    // The first studio sees it put back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mine.wwDBTitle->text() == "Song 3"; }, kShowsWithin))
        << mine.wwDBTitle->text().toStdString();
}

TEST_P(SongHistoryTest, ARevertOfASongChangedSinceItsHistoryShowedIsRefused) {
    activate(*second);
    showTabOf(*second, 1);
    MusicPage& theirs = *second->MusicDataPage;
    DbTable& theirMusic = *second->DMQXClient()->ffEditMusic;
    // An edit in the second window gives the song a history.
    clickCell(theirs.wwDBGridMusic, QStringLiteral("S005"));
    QTest::mouseClick(theirs.wwDBArtist, Qt::LeftButton);
    QTest::keyClick(theirs.wwDBArtist, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(theirs.wwDBArtist, QStringLiteral("Other Band"));
    click(theirs.wwDBNavigator1->button(DBNavigator::Post));
    ASSERT_TRUE(errors->isEmpty()) << errors->joined().toStdString();

    // While its history shows (opened from the grid's pop-up menu), the first studio
    // changes the artist again, and the second window reads the song anew.
    QStringList refused;
    ModalWindows script;
    script.menuItem(QStringLiteral("History..."));
    historyStep(script, [&](TfrmHistory& h) {
        EXPECT_EQ(row(h, 0).mid(2),
                  QStringList({"update", "Artist: Band 5", "Artist: Other Band"}));
        std::unique_ptr<DbTable> first = otherCursor(QStringLiteral("Music"));
        EXPECT_TRUE(first->locate(QStringLiteral("CartNo"), QStringLiteral("S005"), 0));
        EXPECT_TRUE(first->edit());
        first->setFieldText(QStringLiteral("Artist"), QStringLiteral("Their Band"));
        EXPECT_TRUE(first->post()) << first->lastError().toStdString();
        QTest::qWait(2 * DbChangeListener::kPollMs);
        chooseRow(h, 0);
        QTest::mouseClick(h.BtnRevert, Qt::LeftButton);
        refused = errors->list();
        QTest::mouseClick(h.BtnClose, Qt::LeftButton);
    });
    rightClickCell(theirs.wwDBGridMusic, QStringLiteral("S005"));
    ASSERT_TRUE(played(script)) << script.failure().toStdString();
    EXPECT_EQ(script.menuItemsEnabled(), QList<bool>({true}));
    ASSERT_EQ(refused.size(), 1) << refused.join("; ").toStdString();
    EXPECT_TRUE(refused[0].contains("changed by another user")) << refused[0].toStdString();
    errors->clear();
    // The revert stays in edit, and Cancel leaves the other studio's artist stored.
    EXPECT_EQ(theirMusic.state(), DbTable::State::Edit);
    EXPECT_EQ(theirs.wwDBArtist->text(), "Band 5");
    click(theirs.wwDBNavigator1->button(DBNavigator::Cancel));
    EXPECT_EQ(theirMusic.state(), DbTable::State::Browse);
    EXPECT_EQ(stored("Music", "CartNo", "S005", "Artist"), "Their Band");
    EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
}

// A category renamed in one window is renamed back from the categories grid's pop-up
// menu in the other.
TEST_P(SongHistoryTest, ACategoryRenamedInOneWindowIsRevertedInTheOther) {
    activate(*window);
    showTab(0);
    CartMasksPage& mine = *window->MasksPage;
    clickCell(mine.DBGrid1, QStringLiteral("Promos"));
    QTableView* view = mine.DBGrid1->view();
    QTest::keyClick(view, Qt::Key_F2);
    QApplication::processEvents();
    press(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("Promo spots"));
    press(Qt::Key_Return);
    click(mine.DBNavigator1->button(DBNavigator::Post));
    ASSERT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
    ASSERT_EQ(stored("CARTCAT", "Category", "Promo spots", "Category"), "Promo spots");

    activate(*second);
    showTabOf(*second, 0);
    CartMasksPage& theirs = *second->MasksPage;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (int r = 0; r < theirs.DBGrid1->model().rowCount(); ++r)
                if (theirs.DBGrid1->model().index(r, 0).data() == "Promo spots")
                    return true;
            return false;
        },
        kShowsWithin));
    QStringList shown;
    int rowsAfter = 0;
    ModalWindows script;
    script.menuItem(QStringLiteral("History..."));
    historyStep(script, [&](TfrmHistory& h) {
        shown = row(h, 0).mid(2);
        chooseRow(h, 0);
        QTest::mouseClick(h.BtnRevert, Qt::LeftButton);
        // The revert and the rename: the categories were made before the windows kept
        // their history.
        rowsAfter = h.LVChanges->topLevelItemCount();
        QTest::mouseClick(h.BtnClose, Qt::LeftButton);
    });
    rightClickCell(theirs.DBGrid1, QStringLiteral("Promo spots"));
    ASSERT_TRUE(played(script)) << script.failure().toStdString();
    EXPECT_EQ(shown, QStringList({"update", "Category: Promos", "Category: Promo spots"}));
    EXPECT_EQ(rowsAfter, 2);
    EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
    EXPECT_EQ(stored("CARTCAT", "Category", "Promos", "Category"), "Promos");
}

QX_INSTANTIATE_ON_BOTH_ENGINES(SongHistoryTest);

} // namespace
