// What a screen reader finds in the running program: every control of the main window
// and of each dialog named in words, and the grids read as tables of their whole data
// set, the current cell with its title and its record's place. (That the changes are
// announced is seen on the accessibility bus itself, by tests/a11y.)
#include "ProgramDialogs.h"
#include "StudioWindow.h"
#include "app/CartMasksPage.h"
#include "app/HelpViewer.h"
#include "app/MusicPage.h"
#include "platform/widgets/DBDateTimePicker.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/IndexSearchForm.h"
#include "platform/widgets/LocateForm.h"
#include "support/AccessibleNames.h"

#include <QAccessible>
#include <QHeaderView>

namespace {

QString NameOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

class AccessibleNamesTest : public StudioWindowTest {
protected:
    QAccessibleInterface* musicTable() {
        return QAccessible::queryAccessibleInterface(window->MusicDataPage->wwDBGridMusic->view());
    }
    // The cell the screen reader is on: the table's focus child.
    QAccessibleInterface* currentCell() { return musicTable()->focusChild(); }
};

TEST_P(AccessibleNamesTest, EveryControlOfBothTabsAndOfEveryDialogIsNamedInWords) {
    for (int tab = 0; tab < window->cxPageControlMain->count(); ++tab) {
        showTab(tab);
        const QStringList unnamed = UnnamedControls(window.get());
        EXPECT_TRUE(unnamed.isEmpty()) << "main window, tab " << tab << ":\n  "
                                       << unnamed.join(QStringLiteral("\n  ")).toStdString();
    }
    const QStringList popup = UnnamedControls(window->MusicDataPage->GridPopupMenu);
    EXPECT_TRUE(popup.isEmpty()) << popup.join(QStringLiteral("\n  ")).toStdString();
    const QString textFile = home.file(QStringLiteral("songs.txt"));
    WriteTextSongFile(textFile);
    auto check = [](const QString& name, QWidget* dialog) {
        const QStringList unnamed = UnnamedControls(dialog);
        EXPECT_TRUE(unnamed.isEmpty())
            << name.toStdString() << ":\n  " << unnamed.join(QStringLiteral("\n  ")).toStdString();
    };
    VisitProgramDialogs(window.get(), textFile, check);
    // The help window, from Help > Help Contents.
    window->mnuHelpContents->trigger();
    QApplication::processEvents();
    check(QStringLiteral("help"), HelpViewer::instance());
    HelpViewer::CloseHelp();
    // The finders of the music tab.
    showTab(1);
    inWindow<IndexSearchForm>(window->abcSpeedBtnSearch, [&](IndexSearchForm& form) {
        check(QStringLiteral("index search"), &form);
        form.reject();
    });
    inWindow<LocateForm>(window->abcSpeedBtnLocate, [&](LocateForm& form) {
        check(QStringLiteral("locate"), &form);
        form.reject();
    });
}

// The names a screen reader says are the hints the controls show, and an edit is
// named by its label.
TEST_P(AccessibleNamesTest, ControlsAreNamedByTheirHintsAndEditsByTheirLabels) {
    MusicPage* music = window->MusicDataPage;
    CartMasksPage* masks = window->MasksPage;
    const struct {
        QObject* control;
        const char* name;
    } cases[] = {
        {music->wwDBNavigator1->button(DBNavigator::First), "Move to first record"},
        {music->wwDBNavigator1->button(DBNavigator::PriorPage), "Move backward 10 records"},
        {music->wwDBNavigator1->button(DBNavigator::RestoreBookmark), "Go back to saved bookmark"},
        {masks->DBNavigator1->button(DBNavigator::Insert), "Insert record"},
        {window->abcSpeedBtnSearch, "Search for a song using indexes"},
        {window->abcSpeedBtnLocate, "Locate a song on any info"},
        {window->abcSpeedBtnHelp, "Application Help"},
        {music->wwDBGridMusic->view(), "Music library"},
        {masks->DBGrid1->view(), "Cart categories"},
        {masks->DBGrid2->view(), "Messages"},
        {music->wwDBCartNo, "Cart Number"},
        {music->wwDBMisc, "Miscellaneous"},
        {masks->wwDBDateTimePicker1, "Beg Date"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameOf(c.control), c.name) << c.control->objectName().toStdString();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(music->wwDBGridMusic->view())
                  ->text(QAccessible::Description),
              "Click on column headers to sort. Sort order: CartNo");
}

// The music grid is a table of the whole library, whatever few rows are on the
// screen: moving the cursor announces the cell with its title and its record's place.
TEST_P(AccessibleNamesTest, TheMusicGridReadsAsATableOfTheWholeLibrary) {
    showTab(1);
    DBGrid* grid = window->MusicDataPage->wwDBGridMusic;
    ASSERT_LT(grid->model().rowCount(), kSongs) << "the test needs rows off the screen";
    QAccessibleInterface* table = musicTable();
    ASSERT_EQ(table->role(), QAccessible::Table);
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), kSongs);
    EXPECT_EQ(cells->columnCount(), 4);

    clickCell(grid, QStringLiteral("S002"));
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    QAccessibleInterface* cell = currentCell();
    ASSERT_NE(cell, nullptr);
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    EXPECT_EQ(cell->text(QAccessible::Name), "Song 3");
    EXPECT_EQ(place->rowIndex(), 3);
    EXPECT_EQ(place->columnIndex(), 1);
    ASSERT_EQ(place->columnHeaderCells().size(), 1);
    EXPECT_EQ(place->columnHeaderCells()[0]->text(QAccessible::Name), "Title");

    // To the end of the library: the last record is announced as the last row, and a
    // row far off the screen is an empty cell that costs no read.
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(currentCell()->text(QAccessible::Name), QStringLiteral("Song %1").arg(kSongs - 1));
    EXPECT_EQ(currentCell()->tableCellInterface()->rowIndex(), kSongs - 1);
    QAccessibleInterface* far = cells->cellAt(0, 1);
    ASSERT_NE(far, nullptr);
    EXPECT_TRUE(far->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(far->tableCellInterface()->rowIndex(), 0);
    EXPECT_TRUE(far->state().offscreen);
    EXPECT_EQ(cells->cellAt(kSongs - 1, 1)->text(QAccessible::Name),
              QStringLiteral("Song %1").arg(kSongs - 1));
}

// A click on a title sorts by it, and the table and the title say so.
TEST_P(AccessibleNamesTest, TheTableAndItsTitleSayWhichColumnSortsIt) {
    showTab(1);
    DBGrid* grid = window->MusicDataPage->wwDBGridMusic;
    QHeaderView* titles = grid->view()->horizontalHeader();
    const int artist = grid->columnOf(QStringLiteral("Artist"));
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(artist) + 5, titles->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(musicTable()->text(QAccessible::Description),
              "Click on column headers to sort. Sort order: Artist");
    QAccessibleInterface* header = musicTable()
                                       ->tableInterface()
                                       ->cellAt(0, artist)
                                       ->tableCellInterface()
                                       ->columnHeaderCells()[0];
    EXPECT_EQ(header->text(QAccessible::Name), "Artist");
    EXPECT_EQ(header->text(QAccessible::Description),
              "Click on column headers to sort. Sort order");
}

INSTANTIATE_TEST_SUITE_P(Embedded, AccessibleNamesTest,
                         ::testing::Values(dbtest::Engine::Embedded));

} // namespace
