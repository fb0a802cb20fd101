// The music page's finders, opened from the tool bar of the main window on both
// engines and worked with clicks and keys: the search window names the fields it
// searches by and shows whole cart numbers.
#include "StudioWindow.h"
#include "app/MusicPage.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/IndexSearchForm.h"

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

INSTANTIATE_TEST_SUITE_P(Engines, MusicFindersTest,
                         testing::Values(dbtest::Engine::Embedded, dbtest::Engine::Remote),
                         dbtest::engineName);

} // namespace
