// Typing after a navigator's + goes into the new record, wherever the keyboard focus
// was before: the main window on both engines, lists holding rows, driven with
// clicks and keys, and what was stored read back by a second studio.
#include "StudioWindow.h"
#include "app/CartMasksPage.h"
#include "app/MusicPage.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBNavigator.h"

#include <QTableView>
#include <QToolButton>
#include <functional>

namespace {

class NavigatorFocusTest : public StudioWindowTest {
public: // the cases' first steps click as the test does
    using StudioWindowTest::click;
    using StudioWindowTest::clickCell;

protected:
    bool stored(const QString& table, const QString& field, const QString& value) {
        return otherCursor(table)->locate(field, value, 0);
    }
};

struct TypingCase {
    const char* situation;
    int tab;
    std::function<void(NavigatorFocusTest&, TfrmMain&)> before; // where the user was
    std::function<DBNavigator*(TfrmMain&)> navigator;
    bool insertKey; // the Insert key adds the record, else the navigator's +
    bool downKey;   // the Down key posts it, else the navigator's ✔
    const char* typed;
    const char* table;
    const char* field;
};

TEST_P(NavigatorFocusTest, WhatIsTypedAfterAddingGoesIntoTheNewRecord) {
    const auto categories = [](TfrmMain& w) { return w.MasksPage->DBNavigator1; };
    const auto messages = [](TfrmMain& w) { return w.MasksPage->DBNavigator2; };
    const auto songs = [](TfrmMain& w) { return w.MusicDataPage->wwDBNavigator1; };
    const auto onNews = [](NavigatorFocusTest& t, TfrmMain& w) {
        t.clickCell(w.MasksPage->DBGrid1, QStringLiteral("News"));
    };
    const TypingCase cases[] = {
        {"category, just after the window came up", 0, nullptr, categories, false, false, "Jingles",
         "CARTCAT", "Category"},
        {"category, Insert key on a clicked row, Down", 0,
         [](NavigatorFocusTest& t, TfrmMain& w) {
             t.clickCell(w.MasksPage->DBGrid1, QStringLiteral("Promos"));
         },
         categories, true, true, "Station IDs", "CARTCAT", "Category"},
        {"message, after clicking a category", 0, onNews, messages, false, false, "Weather",
         "MESSAGES", "Desc"},
        {"message line, while in Line 2", 0,
         [onNews](NavigatorFocusTest& t, TfrmMain& w) {
             onNews(t, w);
             t.click(w.MasksPage->DBEdit2);
         },
         messages, false, false, "Rain later", "MESSAGES", "Line2"},
        {"song, after showing the tab", 1, nullptr, songs, false, false, "W123", "Music", "CartNo"},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.situation);
        showTab(c.tab);
        if (c.before)
            c.before(*this, *window);
        DBNavigator* navigator = c.navigator(*window);
        if (c.insertKey)
            press(Qt::Key_Insert);
        else
            click(navigator->button(DBNavigator::Insert));
        type(QString::fromLatin1(c.typed));
        if (c.downKey)
            press(Qt::Key_Down);
        else
            click(navigator->button(DBNavigator::Post));
        EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
        EXPECT_TRUE(stored(c.table, c.field, c.typed)) << "the typed text was not stored";
        // Nothing typed went elsewhere: the categories keep their names.
        for (const char* category : {"Ads", "News", "Promos"})
            EXPECT_TRUE(stored("CARTCAT", "Category", category)) << category;
        EXPECT_FALSE(stored("CARTCAT", "Category", "")) << "a category without a name";
    }
    std::unique_ptr<DbTable> message = otherCursor("MESSAGES");
    ASSERT_TRUE(message->locate("Desc", "Weather", 0));
    EXPECT_EQ(message->fieldText("Category"), "News");
}

// On the first or the last song, after a post, a cancel or a refresh the buttons that
// would move past that end are off and those that move the other way are on.
TEST_P(NavigatorFocusTest, TheMovingButtonsFollowTheEndAfterPostCancelAndRefresh) {
    enum class Then { Post, Cancel, Refresh };
    struct EndCase {
        const char* situation;
        DBNavigator::Button end;
        Then then;
    };
    const EndCase cases[] = {
        {"post on the last song", DBNavigator::Last, Then::Post},
        {"cancel on the last song", DBNavigator::Last, Then::Cancel},
        {"refresh on the last song", DBNavigator::Last, Then::Refresh},
        {"post on the first song", DBNavigator::First, Then::Post},
        {"cancel on the first song", DBNavigator::First, Then::Cancel},
        {"refresh on the first song", DBNavigator::First, Then::Refresh},
    };
    showTab(1);
    MusicPage& page = *window->MusicDataPage;
    DBNavigator& navigator = *page.wwDBNavigator1;
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.situation);
        // From the other end, so that the end is reached by the click.
        click(
            navigator.button(c.end == DBNavigator::Last ? DBNavigator::First : DBNavigator::Last));
        click(navigator.button(c.end));
        if (c.then == Then::Refresh) {
            click(navigator.button(DBNavigator::Refresh));
        } else {
            click(page.wwDBTitle);
            type(QStringLiteral("!"));
            click(navigator.button(c.then == Then::Post ? DBNavigator::Post : DBNavigator::Cancel));
        }
        EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
        const bool atLast = c.end == DBNavigator::Last;
        for (DBNavigator::Button b : {DBNavigator::Next, DBNavigator::Last, DBNavigator::NextPage})
            EXPECT_EQ(navigator.button(b)->isEnabled(), !atLast)
                << navigator.button(b)->toolTip().toStdString();
        for (DBNavigator::Button b :
             {DBNavigator::First, DBNavigator::Prior, DBNavigator::PriorPage})
            EXPECT_EQ(navigator.button(b)->isEnabled(), atLast)
                << navigator.button(b)->toolTip().toStdString();
    }
}

QX_INSTANTIATE_ON_BOTH_ENGINES(NavigatorFocusTest);

} // namespace
