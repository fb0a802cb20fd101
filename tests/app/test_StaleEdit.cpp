// A post refused because a second studio changed or deleted the record has a way
// out: Refresh asks whether to drop the edit and, on Yes, shows the record as the
// server now holds it, so the refusal's own advice (refresh it and edit it again)
// works. The main window on both engines, driven with clicks and keys.
#include "StudioWindow.h"
#include "app/CartMasksPage.h"
#include "app/MusicPage.h"
#include "platform/db/notices/DbChangeListener.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBNavigator.h"
#include "support/ModalWindows.h"

#include <functional>

namespace {

class StaleEditTest : public StudioWindowTest {
public: // the cases' steps click as the test does
    using StudioWindowTest::click;
    using StudioWindowTest::clickCell;
    using StudioWindowTest::press;
};

struct StaleCase {
    const char* situation;
    int tab;
    std::function<void(StaleEditTest&, TfrmMain&)> select;      // the record to edit
    std::function<void(StaleEditTest&, TfrmMain&)> startTyping; // click into its value
    std::function<DBNavigator*(TfrmMain&)> navigator;
    std::function<DbTable*(TfrmMain&)> table;
    const char* tableName;
    const char* field;
    bool otherDeletes; // the second studio deletes the record, else changes the field
};

TEST_P(StaleEditTest, RefreshOnARefusedEditAsksAndReloadsTheRecord) {
    const auto onNews = [](StaleEditTest& t, TfrmMain& w) {
        t.clickCell(w.MasksPage->DBGrid1, QStringLiteral("News"));
    };
    const auto intoEdit = [](DBEdit* (*edit)(TfrmMain&)) {
        return [edit](StaleEditTest& t, TfrmMain& w) {
            t.click(edit(w));
            t.press(Qt::Key_A, Qt::ControlModifier);
        };
    };
    const auto categories = [](TfrmMain& w) { return w.MasksPage->DBNavigator1; };
    const auto categoryTable = [](TfrmMain& w) { return w.DMQXClient()->ffCartCat; };
    const StaleCase cases[] = {
        {"category name in the grid", 0,
         [](StaleEditTest& t, TfrmMain& w) {
             t.clickCell(w.MasksPage->DBGrid1, QStringLiteral("Ads"));
         },
         [](StaleEditTest&, TfrmMain&) {}, categories, categoryTable, "CARTCAT", "Category", false},
        {"message line in its edit", 0, onNews,
         intoEdit([](TfrmMain& w) { return w.MasksPage->DBEdit1; }),
         [](TfrmMain& w) { return w.MasksPage->DBNavigator2; },
         [](TfrmMain& w) { return w.DMQXClient()->ffMsg; }, "MESSAGES", "Line1", false},
        {"song title in its edit", 1, nullptr,
         intoEdit([](TfrmMain& w) { return w.MusicDataPage->wwDBTitle; }),
         [](TfrmMain& w) { return w.MusicDataPage->wwDBNavigator1; },
         [](TfrmMain& w) { return w.DMQXClient()->ffEditMusic; }, "Music", "Title", false},
        {"category deleted by the other studio", 0,
         [](StaleEditTest& t, TfrmMain& w) {
             t.clickCell(w.MasksPage->DBGrid1, QStringLiteral("Promos"));
         },
         [](StaleEditTest&, TfrmMain&) {}, categories, categoryTable, "CARTCAT", "Category", true},
    };
    for (const StaleCase& c : cases) {
        SCOPED_TRACE(c.situation);
        showTab(c.tab);
        if (c.select)
            c.select(*this, *window);
        DbTable& mine = *c.table(*window);
        DBNavigator* navigator = c.navigator(*window);
        const QString was = mine.fieldText(c.field);
        ASSERT_FALSE(was.isEmpty());

        c.startTyping(*this, *window);
        type(was + " (mine)");

        // The second studio posts first, while this one is still typing (the window
        // keeps what is typed when it hears of it).
        std::unique_ptr<DbTable> other = otherCursor(c.tableName);
        ASSERT_TRUE(other->locate(c.field, was, 0));
        if (c.otherDeletes) {
            ASSERT_TRUE(other->deleteRecord()) << other->lastError().toStdString();
        } else {
            ASSERT_TRUE(other->edit());
            other->setFieldText(c.field, was + " (theirs)");
            ASSERT_TRUE(other->post()) << other->lastError().toStdString();
        }
        QTest::qWait(2 * DbChangeListener::kPollMs);

        click(navigator->button(DBNavigator::Post));
        ASSERT_EQ(errors->list().size(), 1) << errors->joined().toStdString();
        EXPECT_TRUE(errors->list()[0].contains(c.otherDeletes ? "deleted by another user"
                                                              : "changed by another user"))
            << errors->joined().toStdString();
        errors->clear();

        // Refresh asks; No keeps the edit as typed, and nothing is reported.
        ModalWindows no;
        no.programMessage("No");
        click(navigator->button(DBNavigator::Refresh));
        ASSERT_TRUE(no.finished()) << no.failure().toStdString();
        EXPECT_TRUE(no.messages()[0].contains(c.otherDeletes ? "Another user has deleted"
                                                             : "Another user has changed"))
            << no.messages()[0].toStdString();
        EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
        EXPECT_NE(mine.state(), DbTable::State::Browse);
        EXPECT_EQ(mine.fieldText(c.field), was + " (mine)");

        // Yes drops it and shows the record as the server holds it now.
        ModalWindows yes;
        yes.programMessage("Yes");
        click(navigator->button(DBNavigator::Refresh));
        ASSERT_TRUE(yes.finished()) << yes.failure().toStdString();
        EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
        EXPECT_EQ(mine.state(), DbTable::State::Browse);
        if (c.otherDeletes) {
            EXPECT_NE(mine.fieldText(c.field), was);
            EXPECT_FALSE(otherCursor(c.tableName)->locate(c.field, was, 0));
            continue;
        }
        EXPECT_EQ(mine.fieldText(c.field), was + " (theirs)");

        // Edited again, it is stored.
        c.startTyping(*this, *window);
        type(was + " (mine)");
        click(navigator->button(DBNavigator::Post));
        EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
        EXPECT_TRUE(otherCursor(c.tableName)->locate(c.field, was + " (mine)", 0));
    }
}

// A song the second studio deleted while this one edited it: the post is refused,
// and Cancel leaves it for its neighbour (the next song, the one before at the end),
// which takes an edit at once.
TEST_P(StaleEditTest, CancelOnASongDeletedUnderneathMovesToItsNeighbour) {
    struct Case {
        const char* deleted;
        DBNavigator::Button from; // the end the song is reached from
        int steps;                // clicks on Next from there
        const char* neighbour;
    };
    const Case cases[] = {{"S005", DBNavigator::First, 5, "S006"},
                          {"S039", DBNavigator::Last, 0, "S038"}};
    showTab(1);
    MusicPage& page = *window->MusicDataPage;
    DBNavigator& navigator = *page.wwDBNavigator1;
    DbTable& music = *window->DMQXClient()->ffEditMusic;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        click(navigator.button(c.from));
        for (int i = 0; i < c.steps; ++i)
            click(navigator.button(DBNavigator::Next));
        ASSERT_EQ(music.fieldText("CartNo"), c.deleted);
        click(page.wwDBTitle);
        press(Qt::Key_A, Qt::ControlModifier);
        type("Mine");

        std::unique_ptr<DbTable> other = otherCursor("Music");
        ASSERT_TRUE(other->locate("CartNo", c.deleted, 0));
        ASSERT_TRUE(other->deleteRecord()) << other->lastError().toStdString();
        QTest::qWait(2 * DbChangeListener::kPollMs);

        click(navigator.button(DBNavigator::Post));
        ASSERT_EQ(errors->list().size(), 1) << errors->joined().toStdString();
        EXPECT_TRUE(errors->list()[0].contains("deleted by another user"))
            << errors->joined().toStdString();
        errors->clear();

        click(navigator.button(DBNavigator::Cancel));
        EXPECT_EQ(music.state(), DbTable::State::Browse);
        EXPECT_EQ(page.wwDBCartNo->text(), c.neighbour);
        EXPECT_EQ(page.wwDBGridMusic->view()->currentIndex().data().toString(), c.neighbour);

        click(page.wwDBTitle);
        press(Qt::Key_A, Qt::ControlModifier);
        type("Theirs now mine");
        click(navigator.button(DBNavigator::Post));
        EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
        std::unique_ptr<DbTable> check = otherCursor("Music");
        ASSERT_TRUE(check->locate("CartNo", c.neighbour, 0));
        EXPECT_EQ(check->fieldText("Title"), "Theirs now mine");
    }
}

QX_INSTANTIATE_ON_BOTH_ENGINES(StaleEditTest);

} // namespace
