// The music grid shows what the table holds, where it stands: its scroll thumb sits
// at the top while the first rows are shown, also after a post or a Refresh, and no
// empty band is left where a row belongs after a delete or a cancelled insert. The
// main window on both engines, 40 songs, driven with clicks and keys.
#include "StudioWindow.h"
#include "app/MusicPage.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBNavigator.h"
#include "support/ModalWindows.h"

#include <QScrollBar>

namespace {

class GridDisplayTest : public StudioWindowTest {
protected:
    void SetUp() override {
        StudioWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        showTab(1);
        ASSERT_LT(grid().visibleRows(), kSongs);
    }
    DBGrid& grid() { return *window->MusicDataPage->wwDBGridMusic; }
    void clickButton(DBNavigator::Button which) {
        click(window->MusicDataPage->wwDBNavigator1->button(which));
    }
    // The cart numbers on screen, top to bottom ("" for the row being inserted).
    QStringList shown() {
        QStringList carts;
        for (int row = 0; row < grid().model().rowCount(); ++row)
            carts.append(grid().model().index(row, grid().columnOf("CartNo")).data().toString());
        return carts;
    }
    // The cart numbers from `first`, as many as fit.
    QStringList cartsFrom(int first) {
        QStringList carts;
        for (int i = first; i < first + grid().visibleRows() && i < kSongs; ++i)
            carts.append(QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')));
        return carts;
    }
    enum Thumb { Top, Middle, Bottom };
    Thumb thumb() {
        const QScrollBar* bar = grid().recordBar();
        return bar->value() == bar->minimum()   ? Top
               : bar->value() == bar->maximum() ? Bottom
                                                : Middle;
    }
};

TEST_P(GridDisplayTest, TheThumbFollowsTheRowsOnScreen) {
    clickButton(DBNavigator::Next);
    clickButton(DBNavigator::Next);
    const struct {
        const char* step;
        std::function<void()> act;
        int firstShown;
        Thumb thumb;
    } steps[] = {
        {"Refresh", [&] { clickButton(DBNavigator::Refresh); }, 0, Top},
        {"Post",
         [&] {
             click(window->MusicDataPage->wwDBTitle);
             type(" again");
             clickButton(DBNavigator::Post);
         },
         0, Top},
        {"last record", [&] { clickButton(DBNavigator::Last); }, kSongs - grid().visibleRows(),
         Bottom},
        {"Refresh at the end", [&] { clickButton(DBNavigator::Refresh); },
         kSongs - grid().visibleRows(), Bottom},
        {"first record, then ten on",
         [&] {
             clickButton(DBNavigator::First);
             clickButton(DBNavigator::NextPage);
         },
         -1, Middle},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
        if (s.firstShown >= 0) {
            EXPECT_EQ(shown(), cartsFrom(s.firstShown));
        }
        EXPECT_EQ(thumb(), s.thumb);
    }
}

TEST_P(GridDisplayTest, NoRowIsMissingAfterADeleteOrACancelledInsert) {
    ModalWindows confirm; // "Delete record?" gets OK
    confirm.thenAnswerEvery();
    const struct {
        const char* step;
        std::function<void()> act;
        QStringList shown;
        const char* current;
    } steps[] = {
        {"third record deleted",
         [&] {
             clickButton(DBNavigator::Next);
             clickButton(DBNavigator::Next);
             clickButton(DBNavigator::Delete);
         },
         QStringList{"S000", "S001"} + cartsFrom(3).mid(0, grid().visibleRows() - 2), "S003"},
        {"refused insert cancelled",
         [&] {
             clickButton(DBNavigator::Insert);
             type("ab");
             clickButton(DBNavigator::Post); // an incomplete cart number is refused
             errors->clear();
             clickButton(DBNavigator::Cancel);
         },
         QStringList{"S000", "S001"} + cartsFrom(3).mid(0, grid().visibleRows() - 2), "S003"},
        {"first record deleted",
         [&] {
             clickButton(DBNavigator::First);
             clickButton(DBNavigator::Delete);
         },
         QStringList{"S001"} + cartsFrom(3).mid(0, grid().visibleRows() - 1), "S001"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
        EXPECT_EQ(shown(), s.shown);
        EXPECT_EQ(window->DMQXClient()->ffEditMusic->fieldText("CartNo"), s.current);
    }
}

QX_INSTANTIATE_ON_BOTH_ENGINES(GridDisplayTest);

} // namespace
