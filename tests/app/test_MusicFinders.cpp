// The music page's two finders, opened from the tool bar of the main window on both
// engines and worked with clicks and keys: the search window names the fields it
// searches by and shows whole cart numbers; locate goes through the songs in the
// order the grid shows them.
#include "StudioWindow.h"
#include "app/MusicPage.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/IndexSearchForm.h"
#include "platform/widgets/LocateForm.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

class MusicFindersTest : public StudioWindowTest {
protected:
    MusicPage& page() { return *window->MusicDataPage; }
    QString currentCart() { return page().wwDBCartNo->text(); }
};

TEST_P(MusicFindersTest, SearchNamesTheFieldsAndShowsWholeCartNumbers) {
    showTab(1);
    QStringList choices;
    int cartWidth = 0, widestCart = 0;
    QString chosenRow;
    inWindow<IndexSearchForm>(window->abcSpeedBtnSearch, [&](IndexSearchForm& form) {
        for (int i = 0; i < form.IndexCombo->count(); ++i)
            choices << form.IndexCombo->itemText(i);
        QTableView* view = form.Grid->view();
        cartWidth = view->columnWidth(0);
        widestCart = view->fontMetrics().horizontalAdvance(QStringLiteral("WWWW"));
        form.IndexCombo->setFocus();
        QTest::keyClick(form.IndexCombo, Qt::Key_Down); // Song Title
        QTest::mouseClick(form.SearchValue, Qt::LeftButton);
        QTest::keyClicks(form.SearchValue, QStringLiteral("Song 2"));
        const DBGridModel& rows = form.Grid->model();
        chosenRow = rows.index(rows.currentRow(), 0).data().toString() + ' ' +
                    rows.index(rows.currentRow(), 1).data().toString();
        QTest::mouseClick(form.OKButton, Qt::LeftButton);
    });
    EXPECT_EQ(choices, QStringList({"Cart Number", "Song Title", "Artist"}));
    EXPECT_GE(cartWidth, widestCart);
    EXPECT_EQ(chosenRow, "S002 Song 2");
    EXPECT_EQ(window->DMQXClient()->ffMusicSearch->indexName(), "TitleIdx");
    EXPECT_EQ(currentCart(), "S002");
    EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
}

// Sorted by title ("Song 0", "Song 1", "Song 10", ...), the songs of "Band 3" come as
// S010, S017, ... rather than in cart order (S003, S010, ...).
TEST_P(MusicFindersTest, LocateGoesInTheGridsOrder) {
    showTab(1);
    QHeaderView* titles = page().wwDBGridMusic->view()->horizontalHeader();
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(1) + 5, titles->height() / 2));
    QApplication::processEvents();
    ASSERT_EQ(window->DMQXClient()->ffEditMusic->indexName(), "TitleIdx");
    QStringList found;
    inWindow<LocateForm>(window->abcSpeedBtnLocate, [&](LocateForm& form) {
        form.FieldNameCombo->setFocus();
        QTest::keyClick(form.FieldNameCombo, Qt::Key_Down); // Artist
        QTest::mouseClick(form.SearchValue, Qt::LeftButton);
        QTest::keyClicks(form.SearchValue, QStringLiteral("Band 3"));
        const DbTable& search = *window->DMQXClient()->ffMusicSearch;
        QTest::mouseClick(form.FindFirstButton, Qt::LeftButton);
        found << search.fieldText("CartNo");
        QTest::mouseClick(form.FindNextButton, Qt::LeftButton);
        found << search.fieldText("CartNo");
        QTest::mouseClick(form.OKButton, Qt::LeftButton);
    });
    EXPECT_EQ(found, QStringList({"S010", "S017"}));
    EXPECT_EQ(currentCart(), "S017");
    EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
}

QX_INSTANTIATE_ON_BOTH_ENGINES(MusicFindersTest);

} // namespace
