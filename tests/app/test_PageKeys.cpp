// The keys of the two pages, pressed where a person has the focus: each navigator
// button's key from the grid and from the record's edits, the grid's own keys (which
// win in the grid), the context menu key, and F6 / Shift+F6 between a page's parts.
#include "StudioWindow.h"
#include "app/CartMasksPage.h"
#include "app/MusicPage.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBNavigator.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableView>

namespace {

// Drives the main window with key presses and judges the result by three things: where the
// client's table stands, what state it is in, and which widget holds the focus. The fixture's
// accessors reach the window's own pages and tables, so a moved cursor shows up at once, while a
// stored value is read back through a separate cursor. Within a test the steps form a chain: each
// key starts from the record and focus the one before it left, so reordering or inserting a step
// changes the expected values after it.
class PageKeysTest : public StudioWindowTest {
protected:
    MusicPage& music() { return *window->MusicDataPage; }
    CartMasksPage& masks() { return *window->MasksPage; }
    DbTable& songs() { return *window->DMQXClient()->ffEditMusic; }
    QString cart() { return songs().fieldText(QStringLiteral("CartNo")); }
    // Pending events are processed first so that the focus change has taken effect before it is
    // checked. A failed ASSERT returns from this helper alone, not from the test that called it.
    void focusOn(QWidget* control) {
        control->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(control->hasFocus());
    }
};

TEST_P(PageKeysTest, EachNavigatorKeyWorksFromTheEditsOfTheRecord) {
    showTab(1);
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* cart; // where the music table stands afterwards
        DbTable::State state;
    } steps[] = {
        {"next", Qt::Key_Down, Qt::ControlModifier, "S001", DbTable::State::Browse},
        {"next page", Qt::Key_PageDown, Qt::ControlModifier, "S011", DbTable::State::Browse},
        {"save bookmark", Qt::Key_B, Qt::ControlModifier, "S011", DbTable::State::Browse},
        {"prior", Qt::Key_Up, Qt::ControlModifier, "S010", DbTable::State::Browse},
        {"prior page", Qt::Key_PageUp, Qt::ControlModifier, "S000", DbTable::State::Browse},
        {"go to bookmark", Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier, "S011",
         DbTable::State::Browse},
        {"edit", Qt::Key_F2, Qt::NoModifier, "S011", DbTable::State::Edit},
        {"cancel", Qt::Key_Escape, Qt::NoModifier, "S011", DbTable::State::Browse},
        {"insert", Qt::Key_Insert, Qt::NoModifier, "", DbTable::State::Insert},
        {"cancel the insert", Qt::Key_Escape, Qt::NoModifier, "S011", DbTable::State::Browse},
        {"refresh", Qt::Key_F5, Qt::NoModifier, "S011", DbTable::State::Browse},
    };
    focusOn(music().wwDBTitle);
    // The expected songs follow from one another: next goes from S000 to S001, a page is ten
    // songs, so next page gives S011, and prior then prior page give S010 and S000. The bookmark
    // saved on S011 is therefore reached from a different song. An inserted record has an empty
    // cart number until cancelling returns to S011.
    for (const auto& step : steps) {
        press(step.key, step.modifiers);
        EXPECT_EQ(cart(), step.cart) << step.what;
        EXPECT_EQ(songs().state(), step.state) << step.what;
        // The focus must stay in the title, or the following key would no longer be pressed from
        // an edit.
        EXPECT_EQ(QApplication::focusWidget(), music().wwDBTitle) << step.what;
    }

    // Typed, Ctrl+Return posts.
    press(Qt::Key_End);
    // End has put the caret behind the existing title, so "Song 11" becomes "Song 11 live" instead
    // of being overwritten.
    type(QStringLiteral(" live"));
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(songs().state(), DbTable::State::Browse);
    EXPECT_TRUE(otherCursor(QStringLiteral("Music"))
                    ->locate(QStringLiteral("Title"), QStringLiteral("Song 11 live"), 0));
    EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
}

TEST_P(PageKeysTest, TheGridKeepsItsOwnKeysAndOpensItsMenuFromTheKeyboard) {
    showTab(1);
    QTableView* view = music().wwDBGridMusic->view();
    focusOn(view);
    press(Qt::Key_End, Qt::ControlModifier); // the grid's own: the last song
    EXPECT_EQ(cart(), "S039");
    press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(cart(), "S000");
    press(Qt::Key_Down, Qt::ControlModifier); // the navigator's, the same move
    EXPECT_EQ(cart(), "S001");

    // F2 opens the cell rather than only putting the song in edit; Esc closes it.
    press(Qt::Key_F2);
    // The cast gives null when the focus is not in a line edit, and the ASSERT then stops the test
    // before the pointer is used.
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr) << "no cell editor has the focus";
    // A line edit elsewhere on the page would pass the cast too; this ties it to the grid.
    EXPECT_TRUE(view->viewport()->isAncestorOf(cell));
    EXPECT_EQ(songs().state(), DbTable::State::Edit);
    // One Escape has to do both: close the cell and take the song out of edit.
    press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), view);
    EXPECT_EQ(songs().state(), DbTable::State::Browse);

    // Both pairs spell out Qt::KeyboardModifiers because the elements of the braced list must have
    // one type.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
          std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        press(key, modifiers);
        QMenu* menu = music().GridPopupMenu;
        ASSERT_TRUE(menu->isVisible()) << key;
        EXPECT_EQ(QApplication::activePopupWidget(), menu);
        // Over the current cell.
        const QRect current = view->visualRect(view->currentIndex());
        // The cell's rectangle is in viewport coordinates and the menu's position in screen
        // coordinates, hence the mapping.
        EXPECT_TRUE(QRect(view->viewport()->mapToGlobal(current.topLeft()), current.size())
                        .contains(menu->pos()))
            << key;
        // The menu has to be closed before the second pass, or its visibility would prove nothing
        // about Shift+F10.
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_FALSE(menu->isVisible());
    }
    EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
}

TEST_P(PageKeysTest, F6GoesRoundThePartsOfAPageAndBackToWhereTheFocusWas) {
    CartMasksPage& page = masks();
    focusOn(page.DBGrid1->view());
    const QWidget* forward[] = {page.LBMasks, page.DBGrid2->view(), page.DBEdit1,
                                page.DBGrid1->view()};
    // Four presses make a full round, ending on the grid it started from.
    for (const QWidget* expected : forward) {
        press(Qt::Key_F6);
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
    }
    // The message lines again, on the line left last.
    press(Qt::Key_F6, Qt::ShiftModifier);
    // Two steps back from the category grid: first the message lines, then the message grid.
    press(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), page.DBGrid2->view());
    press(Qt::Key_F6);
    // Two Tabs move from DBEdit1 to DBEdit3, a line other than the one F6 enters at first, so the
    // return below shows that the place was remembered.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), page.DBEdit3);
    press(Qt::Key_F6, Qt::ShiftModifier);
    press(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), page.DBEdit3);

    showTab(1);
    focusOn(music().wwDBGridMusic->view());
    press(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), music().wwDBCartNo);
    press(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), music().wwDBGridMusic->view());
}

// The two navigators of the first page each answer in their own part only.
TEST_P(PageKeysTest, ANavigatorKeyMovesTheListWhoseGroupHasTheFocus) {
    CartMasksPage& page = masks();
    DbTable& categories = *window->DMQXClient()->ffCartCat;
    DbTable& messages = *window->DMQXClient()->ffMsg;
    focusOn(page.DBGrid1->view());
    press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(categories.fieldText(QStringLiteral("Category")), "News");
    // Fixes the starting message, so that "Sports" below can be put down to the second Ctrl+Down.
    ASSERT_EQ(messages.fieldText(QStringLiteral("Desc")), "Headlines");
    press(Qt::Key_F6);
    press(Qt::Key_F6); // the messages
    press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(messages.fieldText(QStringLiteral("Desc")), "Sports");
    // The category has not moved along with the message.
    EXPECT_EQ(categories.fieldText(QStringLiteral("Category")), "News");
    EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
}

QX_INSTANTIATE_ON_BOTH_ENGINES(PageKeysTest);

} // namespace
