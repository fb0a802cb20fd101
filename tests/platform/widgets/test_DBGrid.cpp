// The data grid over a table of a few thousand songs: it follows the cursor and
// holds only the rows on screen, edits in place, drops an untouched new record and
// asks before deleting.
#include "WidgetTestDb.h"
#include "platform/widgets/DBGrid.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

using namespace widgettest;

namespace {

// Below 10000, so every cart number fits four digits and the text order of the index is also the
// numeric order: the record at position 1500 has cart number "1500".
constexpr int kSongs = 3000;

class DBGridTest : public DataControlTest {
protected:
    void SetUp() override {
        DataControlTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so this one
        // has to stop by itself before it uses the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        music = std::make_unique<DbTable>(db.get(), "Music");
        music->setIndexName("CartIdx");
        ASSERT_TRUE(music->open()) << music->lastError().toStdString();
        source.setDataSet(music.get());
        // The songs go in before the grid is attached, so the grid does not have to follow 3000
        // appends. addSongs leaves the cursor on the first record, where every test starts.
        addSongs(*music, kSongs);
        grid.setColumns({column("CartNo"), column("Title")});
        // The number of rows in the window depends on the grid's size, so the size is fixed and
        // the grid shown before the data arrives; the tests ask visibleRows() instead of assuming
        // a number.
        grid.resize(400, 300);
        grid.show();
        grid.setDataSource(&source);
        QCoreApplication::processEvents();
    }

    static DBGridColumn column(const QString& field) {
        DBGridColumn c;
        c.fieldName = field;
        return c;
    }

    // The cart number shown on the grid's current row.
    QString currentCart() const {
        const int row = grid.model().currentRow();
        return grid.model().index(row, 0).data().toString();
    }
    QString indicator() const {
        return grid.model()
            .headerData(grid.model().currentRow(), Qt::Vertical, Qt::DisplayRole)
            .toString();
    }
    // Keys go to the inner view, not to an open cell editor. The events are processed afterwards
    // so that updates the grid has queued are done before the test looks.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(grid.view(), Qt::Key(k), mods);
        QCoreApplication::processEvents();
    }
    // What another cursor reads for a cart number.
    QString storedTitle(const QString& cart) {
        // A second cursor has its own record buffer, so it reads what was posted and not what
        // `music` holds while editing. "<absent>" keeps a missing record apart from one with an
        // empty title.
        DbTable other(db.get(), "Music");
        other.setIndexName("CartIdx");
        EXPECT_TRUE(other.open());
        return other.findKey({cart}) ? other.fieldText("Title") : QStringLiteral("<absent>");
    }

    // Members are destroyed in reverse order: the grid goes first, then its source, then the
    // table, so nothing outlives what it is bound to.
    std::unique_ptr<DbTable> music;
    DbDataSource source;
    DBGrid grid;
};

TEST_P(DBGridTest, ShowsAWindowOfRowsThatFollowsTheCursor) {
    const int visible = grid.visibleRows();
    ASSERT_GT(visible, 3);
    // The model holds only the window, so its row numbers are places on screen and not record
    // numbers; currentCart() therefore reads the row that currentRow() names.
    EXPECT_EQ(grid.model().rowCount(), visible);
    EXPECT_EQ(grid.model().currentRow(), 0);
    EXPECT_EQ(currentCart(), "0000");

    ASSERT_TRUE(music->moveBy(1500));
    QCoreApplication::processEvents();
    EXPECT_EQ(currentCart(), "1500");
    EXPECT_EQ(grid.model().rowCount(), visible);

    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(music->fieldText("CartNo"), "2999");
    EXPECT_EQ(grid.model().currentRow(), visible - 1) << "the last record stands at the bottom";
    // With 10 visible rows the window would hold the records 2990 to 2999, so its top row is 3000
    // - 10 = 2990.
    EXPECT_EQ(grid.model().index(0, 0).data().toString(),
              QString::number(kSongs - visible).rightJustified(4, '0'));
    EXPECT_EQ(grid.recordBar()->value(), grid.recordBar()->maximum());

    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(music->fieldText("CartNo"), "0000");
    EXPECT_EQ(grid.recordBar()->value(), grid.recordBar()->minimum());
}

TEST_P(DBGridTest, ArrowsAndPagesMoveTheCursorAndScrollAtTheEdge) {
    const int visible = grid.visibleRows();
    // With 10 visible rows, nine presses reach the bottom row and the tenth scrolls by one, which
    // puts 0010 at the bottom and 0001 at the top. A page is one row less than the window:
    // PageDown goes to 10 + 9 = 19, PageUp back to 10, and Up to 9.
    for (int i = 0; i < visible; ++i)
        key(Qt::Key_Down);
    EXPECT_EQ(music->fieldText("CartNo"), QString::number(visible).rightJustified(4, '0'));
    EXPECT_EQ(grid.model().currentRow(), visible - 1) << "scrolled by one row";
    EXPECT_EQ(grid.model().index(0, 0).data().toString(), "0001");
    key(Qt::Key_PageDown);
    EXPECT_EQ(music->fieldText("CartNo"),
              QString::number(visible + visible - 1).rightJustified(4, '0'));
    key(Qt::Key_PageUp);
    key(Qt::Key_Up);
    EXPECT_EQ(music->fieldText("CartNo"), QString::number(visible - 1).rightJustified(4, '0'));
    EXPECT_EQ(currentCart(), music->fieldText("CartNo"));
}

TEST_P(DBGridTest, TypingEditsInPlaceAndLeavingTheRowPosts) {
    key(Qt::Key_Down);
    // Column 1 is the title; the row stays the cursor's own, so only the cell changes.
    grid.view()->setCurrentIndex(grid.model().index(grid.model().currentRow(), 1));
    QCoreApplication::processEvents();
    // The first key goes to the view, which opens an editor with that character in place of the
    // old title. Later keys must go to the editor widget itself, and the stored result is "XYZ",
    // not "Song 1XYZ".
    QTest::keyClicks(grid.view(), "X");
    EXPECT_EQ(music->state(), DbTable::State::Edit);
    EXPECT_EQ(indicator(), "I");
    QWidget* editor = grid.view()->indexWidget(grid.view()->currentIndex());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "YZ");
    // Sent to the view while the editor is still open: leaving the row has to take the editor's
    // text, post the record and then move on to 0002.
    key(Qt::Key_Down);
    EXPECT_EQ(music->state(), DbTable::State::Browse);
    EXPECT_EQ(storedTitle("0001"), "XYZ");
    EXPECT_EQ(music->fieldText("CartNo"), "0002");
    EXPECT_TRUE(errors.isEmpty()) << errors.joined().toStdString();
}

TEST_P(DBGridTest, EscapeCancelsTheEdit) {
    grid.view()->setCurrentIndex(grid.model().index(0, 1));
    QTest::keyClicks(grid.view(), "Q");
    QWidget* editor = grid.view()->indexWidget(grid.view()->currentIndex());
    ASSERT_NE(editor, nullptr);
    // One Escape in the editor both closes it and cancels the record's edit, so the state is
    // Browse again and the cell shows the stored title.
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(music->state(), DbTable::State::Browse);
    EXPECT_EQ(storedTitle("0000"), "Song 0");
    EXPECT_EQ(grid.model().index(0, 1).data().toString(), "Song 0");
}

TEST_P(DBGridTest, AnUntouchedNewRecordIsDroppedOnLeavingTheRow) {
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    // Two steps down give row 2, on record 0002. The new row takes row 2 and pushes 0002 to row 3;
    // Up then drops it and lands on 0001, the record above.
    const int row = grid.model().currentRow();
    key(Qt::Key_Insert);
    EXPECT_EQ(music->state(), DbTable::State::Insert);
    EXPECT_EQ(indicator(), "*");
    EXPECT_EQ(grid.model().currentRow(), row) << "the new row stands where the cursor was";
    EXPECT_EQ(grid.model().index(row + 1, 0).data().toString(), "0002");
    key(Qt::Key_Up);
    EXPECT_EQ(music->state(), DbTable::State::Browse);
    EXPECT_EQ(music->fieldText("CartNo"), "0001");
    EXPECT_EQ(music->recordCount(), kSongs);
}

TEST_P(DBGridTest, ANewRecordTypedInIsPostedOnLeavingTheRow) {
    key(Qt::Key_Insert);
    QTest::keyClicks(grid.view(), "Z");
    QWidget* editor = grid.view()->indexWidget(grid.view()->currentIndex());
    ASSERT_NE(editor, nullptr);
    // The editor holds "Z" from the key that opened it, so these digits make the cart number
    // "Z999".
    QTest::keyClicks(editor, "999");
    key(Qt::Key_Down);
    EXPECT_EQ(music->state(), DbTable::State::Browse);
    EXPECT_EQ(music->recordCount(), kSongs + 1);
    // No title was typed, so empty text is right here; had the record not been posted, storedTitle
    // would give "<absent>".
    EXPECT_EQ(storedTitle("Z999"), "");
}

TEST_P(DBGridTest, CtrlDeleteAsksFirst) {
    QStringList asked;
    bool answer = false;
    // The callback captures `answer` by reference, so the same question is declined the first time
    // and accepted the second. After the deletion the cursor stands on 0001, the record that
    // followed.
    grid.setDeleteQuestion([&](QWidget*, const QString& question) {
        asked.append(question);
        return answer;
    });
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(asked, QStringList{"Delete record?"});
    EXPECT_EQ(music->recordCount(), kSongs);
    answer = true;
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(music->recordCount(), kSongs - 1);
    EXPECT_EQ(currentCart(), "0001");
    EXPECT_EQ(storedTitle("0000"), "<absent>");
}

// A screen reader reads the grid as a table of every record, each cell in its
// record's place; the record being inserted is a row of its own above the one the
// cursor was on, and the row's indicator says what is going on in words.
TEST_P(DBGridTest, AScreenReaderSeesEveryRecordInItsPlaceAndTheNewOne) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid.view());
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), kSongs);
    EXPECT_EQ(cells->columnCount(), 2);
    key(Qt::Key_PageDown);
    key(Qt::Key_PageDown);
    key(Qt::Key_Down);
    // recordNumber() counts from 1 and accessible rows from 0. The record must lie beyond the
    // first window, or a table that reported screen rows in place of record positions could pass
    // as well.
    const int at = int(music->recordNumber()) - 1;
    ASSERT_GT(at, grid.model().rowCount()) << "the record is to be far from the first";
    // Asks for the focused cell anew at each use, since inserting, cancelling and editing may each
    // change which cell that is.
    auto current = [&] { return table->focusChild()->tableCellInterface(); };
    EXPECT_EQ(current()->rowIndex(), at);
    EXPECT_EQ(table->focusChild()->text(QAccessible::Name), currentCart());
    EXPECT_TRUE(current()->rowHeaderCells()[0]->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(cells->cellAt(at + 1, 0)->text(QAccessible::Name),
              QString::number(at + 1).rightJustified(4, '0'));
    EXPECT_EQ(cells->selectedRows(), QList<int>{at});

    key(Qt::Key_Insert);
    EXPECT_EQ(cells->rowCount(), kSongs + 1);
    EXPECT_EQ(current()->rowIndex(), at);
    EXPECT_EQ(current()->rowHeaderCells()[0]->text(QAccessible::Name), "New record");
    // The new record takes row `at`, so the record that was there moves down by one. With at = 21,
    // row 22 read "0022" before the insert and reads "0021" during it.
    EXPECT_EQ(cells->cellAt(at + 1, 0)->text(QAccessible::Name),
              QString::number(at).rightJustified(4, '0'));
    key(Qt::Key_Escape);
    EXPECT_EQ(cells->rowCount(), kSongs);

    grid.view()->setCurrentIndex(grid.model().index(grid.model().currentRow(), 1));
    QCoreApplication::processEvents();
    QTest::keyClicks(grid.view(), "X");
    // Editing an existing record changes only the words of the row header; unlike an insert it
    // adds no row, so the position stays `at`.
    EXPECT_EQ(current()->rowHeaderCells()[0]->text(QAccessible::Name), "Editing");
    EXPECT_EQ(current()->rowIndex(), at);
}

TEST_P(DBGridTest, TitleClicksNameTheField) {
    QStringList clicked;
    QObject::connect(&grid, &DBGrid::titleClicked, [&](const QString& f) { clicked.append(f); });
    // Emitting the header's own signal avoids working out a pixel position to click; section 1
    // must come out as the field name of the second column.
    emit grid.view()->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(clicked, QStringList{"Title"});
}

TEST_P(DBGridTest, DetachedGridShowsNothingAndNoLongerFollows) {
    grid.setDataSource(nullptr);
    EXPECT_EQ(grid.model().rowCount(), 0);
    // The table is moved directly to show that the grid stays empty. The Down key after that must
    // not reach the table either, so it is still on 0001.
    ASSERT_TRUE(music->next());
    EXPECT_EQ(grid.model().rowCount(), 0);
    key(Qt::Key_Down);
    EXPECT_EQ(music->fieldText("CartNo"), "0001");
}

// A column of N characters holds N of the widest letter on one line, and its title.
TEST_P(DBGridTest, ColumnsHoldTheirWidestCharactersAndTheirTitles) {
    const struct {
        int chars;
        const char* title;
    } cases[] = {{4, "C"}, {1, "Cart"}, {2, "A title wider than its column"}, {30, "Title"}};
    QTableView* view = grid.view();
    for (const auto& c : cases) {
        DBGridColumn cart = column("CartNo");
        cart.width = c.chars;
        cart.title = QString::fromLatin1(c.title);
        grid.setColumns({cart, column("Title")});
        // Measures the text as the view would draw it, with its own delegate and font, on a
        // one-cell model filled with W. The delegate's size hint includes its margins, which the
        // plain text width would leave out. The model owns the item it is given.
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.font = view->font();
        option.fontMetrics = view->fontMetrics();
        QStandardItemModel values;
        values.appendRow(new QStandardItem(QString(c.chars, QLatin1Char('W'))));
        const QModelIndex widest = values.index(0, 0);
        const int text = view->itemDelegate()->sizeHint(option, widest).width();
        EXPECT_GE(grid.columnWidthPixels(0), text + 1) << c.chars << " " << c.title;
        EXPECT_GE(grid.columnWidthPixels(0), view->horizontalHeader()->sectionSizeHint(0))
            << c.title;
    }
}

// A width the user drags is told in characters and kept when the font grows.
TEST_P(DBGridTest, ADraggedWidthKeepsItsCharactersWhenTheFontGrows) {
    QList<std::pair<int, int>> resized;
    QObject::connect(&grid, &DBGrid::columnResized, [&](int column, int chars) {
        resized.append({column, chars});
    });
    // Resizing the section stands for the user's drag. The pixel width made from 12 characters
    // must be told back as exactly 12, and only once.
    grid.view()->horizontalHeader()->resizeSection(1, grid.columnWidthForChars(1, 12));
    ASSERT_EQ(resized, (QList<std::pair<int, int>>{{1, 12}}));
    QFont larger = grid.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    grid.setFont(larger);
    QCoreApplication::processEvents();
    // After the font has doubled, the column must again be as wide as 12 characters of the new
    // font. The grid resizes the section itself for this, and that must not be reported as a drag,
    // so the list still has one entry.
    EXPECT_EQ(grid.columnWidthPixels(1), grid.columnWidthForChars(1, 12));
    EXPECT_GT(grid.columnWidthPixels(1),
              QFontMetrics(larger).horizontalAdvance(QString(12, QLatin1Char('W'))));
    EXPECT_EQ(resized.size(), 1) << "the grid's own widths are not the user's";
}

// TEST_P bodies run only for the parameters an instantiation supplies; without this line none of
// the tests above would run.
QX_INSTANTIATE_ON_BOTH_ENGINES(DBGridTest);

} // namespace
