// The "Music Data" tab against a real database: its controls, the two finders with
// their dialogs answered from a timer, sorting, field selection, the stored layout,
// editing, and the error a duplicate cart number gives on post.
#include "app/MusicPage.h"
#include "data/DM_QXClient.h"
#include "music/dbFldList.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBRecordCountLabel.h"
#include "platform/widgets/IndexSearchForm.h"
#include "platform/widgets/LocateForm.h"
#include "support/DbTestServer.h"
#include "support/ModalWindows.h"
#include "support/ReportedErrors.h"
#include "support/TempHome.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace dbtest;

namespace {

// A song that start() stores after the numbered filler songs. The cart must have four characters
// and differ from the other carts, or the post in add() fails.
struct Song {
    const char* cart;
    const char* title;
    const char* artist;
};

// Puts a real music page into a plain main window, over a data module connected to the engine the
// test parameter names. A test calls start() to connect, store songs and show the page, or show()
// alone to get a page without a connection. The page and the tests share the cursor of
// ffEditMusic, so currentCart() tells where a finder or the navigator has left the page. Members
// are destroyed in reverse order: the data module goes before its server session and the window,
// and the home goes last.
class MusicPageTest : public OnEngine {
protected:
    // The base class may already have ended the set-up, and then nothing here may be built. The
    // alias is set on the data module before start() connects with it.
    void SetUp() override {
        OnEngine::SetUp();
        if (setUpStopped())
            return;
        const bool embedded = GetParam() == Engine::Embedded;
        // The embedded engine uses a fixed alias, while the server engine gets one from
        // uniqueAlias().
        server = std::make_unique<ServerSession>(
            serverFor(GetParam()), embedded ? QStringLiteral("Qvorda") : uniqueAlias());
        ASSERT_TRUE(server->ok()) << server->error().toStdString();
        dm = std::make_unique<TDMQXClient>(&window);
        dm->ffDb1->setAliasName(server->alias());
    }
    // Frees a page that the window has not taken over. After show() the pointer is null, and
    // deleting null does nothing.
    void TearDown() override { delete page; }

    // Connects, fills the music table and shows the tab.
    void start(int filler, std::initializer_list<Song> songs = {}) {
        // The connection has to stand before the transaction and the appends that follow.
        ASSERT_TRUE(dm->fStartDB(serverFor(GetParam())));
        DbTable& music = *dm->ffEditMusic;
        ASSERT_TRUE(dm->ffDb1->startTransaction());
        // Filler carts are the loop number padded to four digits: 150 gives cart "0150", title
        // "Song 150" and artist "Band 3", as 150 % 7 is 3.
        for (int i = 0; i < filler; ++i)
            add(QString::number(i).rightJustified(4, '0'), QStringLiteral("Song %1").arg(i),
                QStringLiteral("Band %1").arg(i % 7));
        for (const Song& s : songs)
            add(s.cart, s.title, s.artist);
        ASSERT_TRUE(dm->ffDb1->commit());
        // The page is built after the cursor is back on the first song, which is why tests with
        // filler songs can expect cart "0000" at the start.
        ASSERT_TRUE(music.refresh());
        ASSERT_TRUE(music.first());
        show();
    }
    // Appends through the page's own table and moves its cursor. A failed ASSERT leaves this
    // helper but not the loop in start() that called it.
    void add(const QString& cart, const QString& title, const QString& artist) {
        DbTable& music = *dm->ffEditMusic;
        ASSERT_TRUE(music.append());
        music.setFieldText("CartNo", cart);
        music.setFieldText("Title", title);
        music.setFieldText("Artist", artist);
        ASSERT_TRUE(music.post()) << music.lastError().toStdString();
    }
    // Hands the page to the window and lets pending events run, so that widgets have their sizes
    // and positions before a test clicks on them.
    void show() {
        page = new MusicPage(dm.get());
        window.setCentralWidget(page);
        page = nullptr; // the window owns it now
        window.resize(800, 600);
        window.show();
        QApplication::processEvents();
    }
    // Asks the window, because the page member is null by now. It gives null when the central
    // widget is something else, as in the Screenshot test.
    MusicPage* tab() const { return qobject_cast<MusicPage*>(window.centralWidget()); }
    QString currentCart() const { return dm->ffEditMusic->fieldText("CartNo"); }
    // The grid's text in the current row of a column.
    QString gridText(const QString& field) const {
        // The grid model's own current row is used, so a grid that did not follow the table's
        // cursor shows up as a wrong text.
        const DBGrid* grid = tab()->wwDBGridMusic;
        const int row = grid->model().currentRow();
        return grid->model().index(row, grid->columnOf(field)).data().toString();
    }
    // The stored title of a cart, read on a cursor of its own.
    QString storedTitle(const QString& cart) {
        // A second table object doesn't share the page's edit buffer, so typed text that has not
        // been posted is not seen here. The key look-up needs the cart index to be set first.
        DbTable other(dm->ffDb1, "Music");
        other.setIndexName("CartIdx");
        if (!other.open() || !other.findKey({cart}))
            return QStringLiteral("<none>");
        return other.fieldText("Title");
    }

    TempHome home;
    QMainWindow window;
    std::unique_ptr<ServerSession> server;
    std::unique_ptr<TDMQXClient> dm;
    MusicPage* page = nullptr;
    ReportedErrors errors; // what the page reports through the error channel
};

// Its cart sorts after the digits of the filler songs, so it is not the current record at the
// start and a finder must really move to reach it.
const Song kWinding{"W123", "The Long And Winding Road", "Beatles"};

} // namespace

// Pins the fixed texts, hints and options of the page, with three songs so that the count and the
// edits have something to show.
TEST_P(MusicPageTest, ControlsCarryTheirTextsHintsAndSettings) {
    start(3);
    MusicPage& p = *tab();
    EXPECT_EQ(p.wwDBGridMusic->toolTip(), "Click on column headers to sort");
    EXPECT_TRUE(p.wwDBGridMusic->options().testFlag(DBGrid::AlternateRows));
    EXPECT_TRUE(p.wwDBGridMusic->options().testFlag(DBGrid::WordWrap));
    EXPECT_TRUE(p.wwDBGridMusic->options().testFlag(DBGrid::ConfirmDelete));
    EXPECT_TRUE(p.wwDBGridMusic->view()->tabKeyNavigation());
    // The alternate rows take the tooltip background, so the check holds for whatever palette the
    // platform has.
    EXPECT_EQ(p.wwDBGridMusic->view()->palette().color(QPalette::AlternateBase),
              p.wwDBGridMusic->view()->palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(p.GBMusicRecord->title(), " Music Record Information ");
    EXPECT_TRUE(p.GBMusicRecord->font().bold());
    EXPECT_EQ(p.abcDBRecordCount1->text(), "3 Records");

    // Ties each edit to its label, so that caption, buddy and hint are checked as one set.
    struct EditCase {
        DBEdit* edit;
        QLabel* label;
        const char* caption;
        const char* hint;
    } edits[] = {
        {p.wwDBCartNo, p.LabelCartNo, "Cart Number", "Cart number - must be unique"},
        {p.wwDBTitle, p.LabelTitle, "Song Title", "The title of the song - max 70 characters"},
        {p.wwDBArtist, p.LabelArtist, "Artist", "The artist for the song - max 70 characters"},
        {p.wwDBMisc, p.LabelMisc, "Miscellaneous", "A note of your choosing - max 70 characters"},
    };
    for (const EditCase& c : edits) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.label->text(), c.caption);
        EXPECT_EQ(c.label->buddy(), c.edit);
        EXPECT_EQ(c.edit->toolTip(), c.hint);
        // Qt hands a parent's font down to its children, so the edits inside the bold group box
        // stay plain only if their own font says so.
        EXPECT_FALSE(c.edit->font().bold());
    }
    EXPECT_EQ(p.wwDBCartNo->text(), "0000");

    // Each hint ends with the button's key.
    const char* hints[] = {"Move to first record (Ctrl+Home)",
                           "Move backward 10 records (Ctrl+PgUp)",
                           "Move to prior record (Ctrl+Up)",
                           "Move to next record (Ctrl+Down)",
                           "Move forward 10 records (Ctrl+PgDown)",
                           "Move to last record (Ctrl+End)",
                           "Insert new record (Ins)",
                           "Delete current record (Ctrl+Del)",
                           "Edit current record (F2)",
                           "Post changes of current record (Ctrl+Return)",
                           "Cancel changes made to current record (Esc)",
                           "Refresh the contents of the dataset (F5)",
                           "Bookmark current record (Ctrl+B)",
                           "Go back to saved bookmark (Ctrl+Shift+B)"};
    QList<QToolButton*> buttons = p.wwDBNavigator1->findChildren<QToolButton*>();
    // findChildren gives no left-to-right order, so the buttons are sorted by position to line up
    // with the hints.
    std::sort(buttons.begin(), buttons.end(),
              [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
    // Stops the test before the loop could index past a shorter list.
    ASSERT_EQ(buttons.size(), 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(buttons[i]->toolTip(), hints[i]);
        EXPECT_TRUE(buttons[i]->isVisible());
    }
    EXPECT_TRUE(p.wwDBNavigator1->button(DBNavigator::Next)->autoRepeat());

    // The two separators count as actions, so the three commands stand at 0, 2 and 4.
    const QList<QAction*> items = p.GridPopupMenu->actions();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0], p.puMnuFieldSelect);
    EXPECT_EQ(items[0]->text(), "&Select Fields to Display");
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), "&Export Data");
    EXPECT_TRUE(items[3]->isSeparator());
    EXPECT_EQ(items[4]->text(), "&History...");
}

TEST_P(MusicPageTest, AnEmptyTableReadsZeroRecords) {
    start(0);
    EXPECT_EQ(tab()->abcDBRecordCount1->text(), "0 Records");
}

TEST_P(MusicPageTest, LocateFindsALowerCasePartOfATitleAndOKMovesTheGrid) {
    start(40, {kWinding});
    // Red is a value the page has to replace: the check box takes its colour from the dialog, so a
    // page that left DialogColor alone would be noticed below.
    dm->DialogColor = Qt::red;
    // Tested for null only, after the dialog has closed. What has to be compared later, such as
    // the colour, is copied out while the form is open.
    LocateForm* seen = nullptr;
    QColor checkBoxColour;
    ModalWindows user;
    // The handler is queued before LocateMusic() is called, because that call does not return
    // until the dialog is closed.
    user.next([&](QWidget* modal) {
        auto* form = qobject_cast<LocateForm*>(modal);
        ASSERT_NE(form, nullptr);
        seen = form;
        checkBoxColour = form->CaseSensitiveCheckBox->palette().color(QPalette::Window);
        EXPECT_EQ(form->windowTitle(), "Locate Field Value");
        EXPECT_EQ(form->fieldName(), "Title");
        EXPECT_FALSE(form->CaseSensitiveCheckBox->isChecked());
        EXPECT_TRUE(form->FindNextButton->isDefault());
        EXPECT_EQ(form->FieldNameCombo->count(), 4);
        // The title holds "Winding", so small letters find it only as a part and without regard to
        // case. Return works as Find Next because that is the default button.
        QTest::keyClicks(form->SearchValue, "winding");
        QTest::keyClick(form->SearchValue, Qt::Key_Return); // Find Next
        form->OKButton->click();
    });
    tab()->LocateMusic();
    ASSERT_NE(seen, nullptr);
    // The colour is the grid's title colour, set just before the dialog opened.
    EXPECT_EQ(checkBoxColour, tab()->palette().color(QPalette::Button));
    // The pick must show in three places: the table's cursor, the grid's row and the edit beside
    // it.
    EXPECT_EQ(currentCart(), "W123");
    EXPECT_EQ(gridText("Title"), kWinding.title);
    EXPECT_EQ(tab()->wwDBTitle->text(), kWinding.title);
}

TEST_P(MusicPageTest, LocateWithoutMatchSaysSoAndCancelMovesNothing) {
    start(5, {kWinding});
    QString message;
    // Starts as true, the value the test does not want, so a handler that never ran cannot pass
    // for a disabled button.
    bool okEnabled = true;
    ModalWindows user;
    user.next([&](QWidget* modal) {
        auto* form = qobject_cast<LocateForm*>(modal);
        ASSERT_NE(form, nullptr);
        QTest::keyClicks(form->SearchValue, "yesterday");
        form->FindFirstButton->click();
        message = form->MessageLabel->text();
        okEnabled = form->OKButton->isEnabled();
        form->CancelButton->click();
    });
    tab()->LocateMusic();
    EXPECT_EQ(message, LocateForm::notFoundText());
    EXPECT_FALSE(okEnabled);
    // The failed search and Cancel leave the page on its first song.
    EXPECT_EQ(currentCart(), "0000");
}

TEST_P(MusicPageTest, FindNextGoesOnFromTheRecordFoundLast) {
    // The first and third songs match "rain" in different capitals and the second doesn't, so a
    // correct search has to skip one record.
    start(0, {{"A001", "Rain", "X"}, {"A002", "Dry", "Y"}, {"A003", "More RAIN", "Z"}});
    QStringList found;
    ModalWindows user;
    user.next([&](QWidget* modal) {
        auto* form = qobject_cast<LocateForm*>(modal);
        ASSERT_NE(form, nullptr);
        QTest::keyClicks(form->SearchValue, "rain");
        // The first press finds A001, the record the table starts on; the second goes on to A003;
        // the third finds nothing and adds "-".
        for (int i = 0; i < 3; ++i) {
            found.append(form->FindNextClick() ? dm->ffMusicSearch->fieldText("CartNo")
                                               : QStringLiteral("-"));
        }
        form->OKButton->click();
    });
    tab()->LocateMusic();
    EXPECT_EQ(found, QStringList({"A001", "A003", "-"}));
    // The failed third search doesn't lose the last hit, so OK still takes A003.
    EXPECT_EQ(currentCart(), "A003");
}

// Typing part of a key moves the dialog's own grid, and OK carries that position over to the page.
TEST_P(MusicPageTest, SearchByCartIndexFollowsTheNearestKeyAndOKMovesTheGrid) {
    start(300);
    dm->DialogColor = Qt::red;
    QString gridCart;
    ModalWindows user;
    user.next([&](QWidget* modal) {
        auto* form = qobject_cast<IndexSearchForm*>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), "Search by Index");
        EXPECT_EQ(form->indexName(), "CartIdx");
        // "0149" sorts before "015" and "0150" after it, so 0150 is the nearest key from there on.
        QTest::keyClicks(form->SearchValue, "015");
        const DBGrid& grid = *form->Grid;
        // Read before OK is pressed, as the form's grid belongs to the open dialog; column 0 holds
        // the cart number.
        gridCart = grid.model().index(grid.model().currentRow(), 0).data().toString();
        form->OKButton->click();
    });
    tab()->SearchMusic();
    EXPECT_EQ(gridCart, "0150");
    EXPECT_EQ(currentCart(), "0150");
    EXPECT_EQ(gridText("CartNo"), "0150");
}

TEST_P(MusicPageTest, CancelledSearchMovesNothing) {
    start(30);
    ModalWindows user;
    user.next([](QWidget* modal) {
        auto* form = qobject_cast<IndexSearchForm*>(modal);
        ASSERT_NE(form, nullptr);
        // Cart 0020 exists among the 30 songs, so the search has a real hit that Cancel must drop.
        QTest::keyClicks(form->SearchValue, "0020");
        form->CancelButton->click();
    });
    tab()->SearchMusic();
    EXPECT_EQ(currentCart(), "0000");
}

TEST_P(MusicPageTest, FindersRefuseToRunWithoutAConnection) {
    // start() is left out on purpose here: the page is shown with a data module that has not
    // connected.
    show();
    // The two finders are called through member pointers, each with a fresh script, so each must
    // show its own message exactly once.
    for (const auto& run : {&MusicPage::SearchMusic, &MusicPage::LocateMusic}) {
        ModalWindows user;
        user.answer(QStringLiteral("OK"));
        (tab()->*run)();
        EXPECT_EQ(user.messages(), QStringList{"There is no connection to the database."});
    }
    // The menu's handler is called directly, without opening the menu; it must switch off field
    // selection and export.
    tab()->GridPopupMenuPopup();
    EXPECT_FALSE(tab()->puMnuFieldSelect->isEnabled());
    EXPECT_FALSE(tab()->puMnuExportData->isEnabled());
}

TEST_P(MusicPageTest, TitleClickSortsByTitleAndMovesTheSortImage) {
    // Cart order and title order are opposite, so the first record tells which index is in use.
    start(0, {{"A001", "Zebra", "X"}, {"A002", "Apple", "Y"}});
    MusicPage& p = *tab();
    QHeaderView* titles = p.wwDBGridMusic->view()->horizontalHeader();
    // Tells whether a column's header carries a picture, which marks the sorted column.
    auto hasImage = [&](const char* field) {
        return !titles->model()
                    ->headerData(p.wwDBGridMusic->columnOf(field), Qt::Horizontal,
                                 Qt::DecorationRole)
                    .isNull();
    };
    EXPECT_TRUE(hasImage("CartNo"));
    EXPECT_FALSE(hasImage("Title"));
    // Section 1 is the Title column; the point lies 5 pixels inside its left edge at half height.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(1) + 5, titles->height() / 2));
    EXPECT_EQ(dm->ffEditMusic->indexName(), "TitleIdx");
    EXPECT_FALSE(hasImage("CartNo"));
    EXPECT_TRUE(hasImage("Title"));
    // The cursor is put back to the start, since the first record under the title index is the one
    // to compare.
    ASSERT_TRUE(dm->ffEditMusic->first());
    EXPECT_EQ(gridText("Title"), "Apple");
    // A click on Misc leaves index and picture with Title.
    p.wwDBGridMusicTitleButtonClick("Misc");
    EXPECT_EQ(dm->ffEditMusic->indexName(), "TitleIdx");
    EXPECT_TRUE(hasImage("Title"));
    EXPECT_FALSE(hasImage("Misc"));
}

TEST_P(MusicPageTest, FieldSelectionKeepsDraggedWidthsAndAppendsRetickedFields) {
    start(3);
    MusicPage& p = *tab();
    const int title = p.wwDBGridMusic->columnOf("Title");
    p.wwDBGridMusic->view()->horizontalHeader()->resizeSection(title, 120);
    // Read back from the grid rather than taken as 120, so the later comparison uses the width the
    // grid really has.
    const int dragged = p.wwDBGridMusic->columnWidthPixels(title);
    // Opens the field list, sets one field's tick and presses OK. The item is looked up by its
    // exact text and must be there once.
    auto choose = [&](const char* field, bool tick) {
        ModalWindows user;
        user.next([field, tick](QWidget* modal) {
            auto* form = qobject_cast<TfrmFieldList*>(modal);
            ASSERT_NE(form, nullptr);
            const QList<QListWidgetItem*> items =
                form->CheckList->findItems(QString::fromLatin1(field), Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1);
            items[0]->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
            form->BtnOK->click();
        });
        p.SelectGridFields();
    };
    choose("CartNo", false);
    // A field that is not shown has column -1.
    EXPECT_EQ(p.wwDBGridMusic->columnOf("CartNo"), -1);
    // The width may differ by one average character either way, because it need not survive the
    // rebuilding of the columns to the pixel.
    EXPECT_LE(
        std::abs(p.wwDBGridMusic->columnWidthPixels(p.wwDBGridMusic->columnOf("Title")) - dragged),
        p.fontMetrics().averageCharWidth());
    choose("CartNo", true);
    // A field ticked again goes to the end of the list instead of its old place, so CartNo is now
    // column 3 of four.
    EXPECT_EQ(p.fieldList().last(), "CartNo\t4\tCartNo\t");
    EXPECT_EQ(p.wwDBGridMusic->columnOf("CartNo"), 3);
}

TEST_P(MusicPageTest, ADamagedLayoutWarnsAndKeepsTheColumns) {
    start(1);
    // The entry lacks the double semicolon that parts the values, as in the good entry further
    // down.
    dm->IniDM->WriteStr("MusicEditGrid", "Title", "70 Title");
    ModalWindows user;
    user.answer(QStringLiteral("OK"));
    tab()->LoadLayout(*dm->IniDM);
    EXPECT_EQ(user.messages(), QStringList{"Key Delimiter Not Found"});
    // The four columns from before the failed load are still there.
    EXPECT_EQ(tab()->wwDBGridMusic->columns().size(), 4);
    // A good layout is taken over, and saved again as it came.
    dm->IniDM->WriteStr("MusicEditGrid", "Title", "30;;Song;;");
    tab()->LoadLayout(*dm->IniDM);
    // Title is the single entry in that section, so the loaded layout replaces four columns with
    // one, under the stored caption.
    ASSERT_EQ(tab()->wwDBGridMusic->columns().size(), 1);
    EXPECT_EQ(tab()->wwDBGridMusic->columns()[0].title, "Song");
    tab()->SaveLayout(*dm->IniDM);
    EXPECT_EQ(dm->IniDM->ReadStr("MusicEditGrid", "Title", ""), "30;;Song;;");
}

TEST_P(MusicPageTest, AnEditedSongIsPosted) {
    start(3);
    MusicPage& p = *tab();
    // With the old text selected, the first key typed replaces it.
    p.wwDBTitle->selectAll();
    QTest::keyClicks(p.wwDBTitle, "Here Comes The Sun");
    // The grid shows the typed title before Post, so it reads the record being edited and not the
    // stored one.
    EXPECT_EQ(gridText("Title"), "Here Comes The Sun");
    p.wwDBNavigator1->button(DBNavigator::Post)->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.joined().toStdString();
    EXPECT_EQ(dm->ffEditMusic->state(), DbTable::State::Browse);
    // The separate cursor shows that the title reached the table and not just the edit buffer.
    EXPECT_EQ(storedTitle("0000"), "Here Comes The Sun");
}

TEST_P(MusicPageTest, ADuplicateCartNumberOnPostIsReportedAndNothingElseChanges) {
    // The current song is 0000; giving it the number 0002 collides with the third song.
    start(3);
    MusicPage& p = *tab();
    p.wwDBCartNo->setFocus();
    p.wwDBCartNo->selectAll();
    QTest::keyClicks(p.wwDBCartNo, "0002");
    EXPECT_EQ(dm->ffEditMusic->fieldText("CartNo"), "0002");
    p.wwDBNavigator1->button(DBNavigator::Post)->click();
    // Has to be an ASSERT, because the next line takes the first entry.
    ASSERT_EQ(errors.list().size(), 1);
    const QString duplicate = errors.list()[0];
    EXPECT_TRUE(duplicate.contains("Duplicate key")) << duplicate.toStdString();
    EXPECT_TRUE(duplicate.contains("CartNo")) << duplicate.toStdString();
    // The song stays in edit with what was typed; the table is as it was.
    EXPECT_EQ(dm->ffEditMusic->state(), DbTable::State::Edit);
    // Both songs are read by key: 0000 is still found with its old title, and 0002 is still the
    // other song.
    EXPECT_EQ(storedTitle("0000"), "Song 0");
    EXPECT_EQ(storedTitle("0002"), "Song 2");
    EXPECT_EQ(dm->ffEditMusic->recordCount(), 3);
    // A finder's pick cannot leave the song either.
    ModalWindows user;
    user.next([](QWidget* modal) {
        auto* form = qobject_cast<IndexSearchForm*>(modal);
        ASSERT_NE(form, nullptr);
        // Cart 0001 exists, so it is not the search that fails: moving there would mean leaving
        // the unposted song, and that meets the same refusal again.
        QTest::keyClicks(form->SearchValue, "0001");
        form->OKButton->click();
    });
    p.SearchMusic();
    // The second attempt adds one error of its own, with the same text as the first.
    ASSERT_EQ(errors.list().size(), 2);
    EXPECT_EQ(errors.list()[1], duplicate);
    EXPECT_EQ(dm->ffEditMusic->state(), DbTable::State::Edit);
    EXPECT_EQ(storedTitle("0000"), "Song 0");
}

// One way of typing a cart number in two parts, with a Post after each part.
struct CartEntryCase {
    // Also typed in as the song's title, so that the stored record can be told by it.
    const char* situation;
    bool inGrid;       // typed into the grid's cell, else into the Cart Number edit
    const char* first; // refused on Post
    const char* rest;  // typed after the refusal; then Post stores the song
    // The four characters expected as the key: both parts joined, in capitals.
    const char* stored;
};

// A new song's cart number must have all four characters: Post refuses a shorter
// one with a message, the song stays in edit with what was typed, and once the
// number is complete Post stores it in capitals.
TEST_P(MusicPageTest, AnIncompleteCartNumberIsRefusedAndTheSongStaysInEdit) {
    // "ab1" is one character short and "x" completes it to "AB1X". In the grid case "cd" is
    // followed by "e" and a blank, and the blank counts as the fourth character, giving "CDE ".
    const CartEntryCase cases[] = {
        {"Cart Number edit", false, "ab1", "x", "AB1X"},
        {"grid cell", true, "cd", "e ", "CDE "},
    };
    start(3);
    MusicPage& p = *tab();
    for (const CartEntryCase& c : cases) {
        SCOPED_TRACE(c.situation);
        QTest::mouseClick(p.wwDBNavigator1->button(DBNavigator::Insert), Qt::LeftButton);
        // Lets the grid take in the new row before its current row is asked for.
        QApplication::processEvents();
        // Title and artist are filled in before the cart number, so an incomplete number is what
        // the first Post has to refuse.
        QTest::mouseClick(p.wwDBTitle, Qt::LeftButton);
        QTest::keyClicks(p.wwDBTitle, c.situation);
        QTest::mouseClick(p.wwDBArtist, Qt::LeftButton);
        QTest::keyClicks(p.wwDBArtist, "Tester");
        // Points at the widget that takes the keys: the Cart Number edit, or the cell's editor in
        // the grid case.
        QWidget* cart = p.wwDBCartNo;
        if (c.inGrid) {
            QTableView* view = p.wwDBGridMusic->view();
            const QModelIndex cell = view->model()->index(p.wwDBGridMusic->model().currentRow(),
                                                          p.wwDBGridMusic->columnOf("CartNo"));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(cell).center());
            QApplication::processEvents();
            // The first key goes to the view and opens the cell's editor, which then exists to be
            // fetched; the remaining keys go to that editor. For "cd" the view gets "c" and the
            // editor "d".
            QTest::keyClicks(view, QString(c.first).left(1));
            cart = view->indexWidget(view->currentIndex());
            ASSERT_NE(cart, nullptr);
            QTest::keyClicks(cart, QString(c.first).mid(1));
        } else {
            QTest::mouseClick(cart, Qt::LeftButton);
            QTest::keyClicks(cart, c.first);
        }
        QTest::mouseClick(p.wwDBNavigator1->button(DBNavigator::Post), Qt::LeftButton);
        ASSERT_EQ(errors.list().size(), 1) << errors.joined().toStdString();
        EXPECT_TRUE(errors.list()[0].contains("Invalid input value"))
            << errors.joined().toStdString();
        // The state is Insert and not Edit, because the song has not been stored yet.
        EXPECT_EQ(dm->ffEditMusic->state(), DbTable::State::Insert);
        EXPECT_EQ(storedTitle(""), "<none>") << "no blank key";
        // The refused text is still in the same widget, already in capitals, so the typing below
        // carries on behind it.
        EXPECT_EQ(qobject_cast<QLineEdit*>(cart)->text(), QString(c.first).toUpper());

        QTest::keyClicks(cart, c.rest);
        QTest::mouseClick(p.wwDBNavigator1->button(DBNavigator::Post), Qt::LeftButton);
        // Still the one error from the first Post, so the second one raised none.
        EXPECT_EQ(errors.list().size(), 1) << errors.joined().toStdString();
        EXPECT_EQ(dm->ffEditMusic->state(), DbTable::State::Browse);
        EXPECT_EQ(storedTitle(c.stored), c.situation);
        // The next case counts its errors from zero again.
        errors.clear();
    }
}

// Every stored cart number is in capitals; both finders find one typed in small
// letters.
TEST_P(MusicPageTest, FindersMatchCartNumbersWithoutRegardToCase) {
    start(30, {kWinding});
    ModalWindows user;
    user.next([](QWidget* modal) {
        auto* form = qobject_cast<IndexSearchForm*>(modal);
        ASSERT_NE(form, nullptr);
        // The stored key is W123; "w12" reaches it as the nearest key although the letter is
        // small.
        QTest::keyClicks(form->SearchValue, "w12");
        form->OKButton->click();
    });
    tab()->SearchMusic();
    EXPECT_EQ(currentCart(), "W123");

    // Moves away from the hit, so the second finder has to find it by itself.
    ASSERT_TRUE(dm->ffEditMusic->first());
    user.next([](QWidget* modal) {
        auto* form = qobject_cast<LocateForm*>(modal);
        ASSERT_NE(form, nullptr);
        form->setFieldName("CartNo");
        // Even with case sensitivity and exact match switched on, "w123" must find W123.
        form->CaseSensitiveCheckBox->setChecked(true);
        form->ExactMatchRadio->setChecked(true);
        QTest::keyClicks(form->SearchValue, "w123");
        QTest::mouseClick(form->FindFirstButton, Qt::LeftButton);
        form->OKButton->click();
    });
    tab()->LocateMusic();
    EXPECT_EQ(currentCart(), "W123");
}

// A look-up that fails (here the table is gone from under the cursor) is reported
// as the error it is, not as a value not found.
TEST_P(MusicPageTest, LocateReportsADatabaseErrorAsSuch) {
    start(5);
    QString message;
    ModalWindows user;
    user.next([&](QWidget* modal) {
        auto* form = qobject_cast<LocateForm*>(modal);
        ASSERT_NE(form, nullptr);
        QString error;
        // The table is dropped while the dialog is open, so opening it succeeds and the look-up is
        // the step that fails.
        ASSERT_TRUE(dm->ffDb1->link()->exec(QStringLiteral("DROP TABLE \"Music\"")).passes(error))
            << error.toStdString();
        QTest::keyClicks(form->SearchValue, "Song");
        QTest::mouseClick(form->FindFirstButton, Qt::LeftButton);
        message = form->MessageLabel->text();
        form->CancelButton->click();
    });
    tab()->LocateMusic();
    // The dialog must not claim that the value is missing; the failure goes through the error
    // channel instead, once.
    EXPECT_NE(message, LocateForm::notFoundText());
    ASSERT_EQ(errors.list().size(), 1);
    EXPECT_FALSE(errors.list()[0].isEmpty());
}

// Not a check: with QX_MUSIC_SCREENSHOT set to a file name, writes a picture of the
// tab holding a few hundred songs there (scripts/screenshots.sh).
TEST_P(MusicPageTest, Screenshot) {
    const QString file = qEnvironmentVariable("QX_MUSIC_SCREENSHOT");
    // Limited to one engine, so the two runs of this test do not write to the same file.
    if (file.isEmpty() || GetParam() != Engine::Embedded)
        GTEST_SKIP() << "QX_MUSIC_SCREENSHOT is not set";
    const char* words[] = {"Blue",  "Summer", "Night", "River", "Heart",  "Golden",  "Radio",
                           "Dream", "Rain",   "Fire",  "Road",  "Shadow", "Morning", "Love"};
    const char* artists[] = {"The Northern Lights", "Ana Ferreira",   "Cobalt Street",
                             "Marcus Bell Trio",    "Silver Harbour", "Jo Lindqvist"};
    // The steps of start() are repeated here because this page goes into a tab widget instead of
    // straight into the window.
    ASSERT_TRUE(dm->fStartDB(serverFor(GetParam())));
    ASSERT_TRUE(dm->ffDb1->startTransaction());
    // Song 20 gets "Radio Heart": 20 % 14 is 6, and 20 / 14 + 3 is 4. The second word moves on
    // after 14 songs, so titles repeat from song 196 on. As 7 % 6 is 1, the artists simply take
    // turns.
    for (int i = 0; i < 300; ++i)
        add(QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0')),
            QStringLiteral("%1 %2").arg(words[i % 14], words[(i / 14 + 3) % 14]),
            artists[(i * 7) % 6]);
    ASSERT_TRUE(dm->ffDb1->commit());
    ASSERT_TRUE(dm->ffEditMusic->refresh());
    ASSERT_TRUE(dm->ffEditMusic->first());
    auto* pages = new QTabWidget;
    pages->addTab(new QWidget, "Cart Masks / Messages");
    pages->addTab(new MusicPage(dm.get()), "Music Data");
    pages->setCurrentIndex(1);
    window.setCentralWidget(pages);
    window.resize(900, 620);
    window.show();
    QApplication::processEvents();
    // tab() would give null here, since the central widget is the tab widget; page 1 was created
    // as a MusicPage just above.
    auto* p = static_cast<MusicPage*>(pages->widget(1));
    p->wwDBGridMusicTitleButtonClick("Title");
    // Moves the selection four records on, and fails the test if the table can't go that far.
    ASSERT_TRUE(dm->ffEditMusic->moveBy(4));
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(file));
}

// A TEST_P runs only when its suite is instantiated; this line supplies the engines that
// GetParam() returns.
QX_INSTANTIATE_ON_BOTH_ENGINES(MusicPageTest);
