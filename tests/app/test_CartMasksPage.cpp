// The cart masks and messages tab over the real data module, on the embedded
// engine and on PostgreSQL when QX_TEST_PG is set: the mask list follows the
// category, the buttons ask and store, new messages take the category, and a
// second client's stale change is refused.
#include "app/CartMasksPage.h"
#include "data/DM_QXClient.h"
#include "platform/widgets/DBDateTimePicker.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBNavigator.h"
#include "support/DbTestServer.h"
#include "support/ModalWindows.h"
#include "support/ReportedErrors.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// What the main window does with the data module's notification.
class NotifyReceiver : public QObject {
public:
    // Stays null until Client's constructor has built the tab, so a notification delivered before
    // then is dropped by the null check instead of reaching a missing page.
    CartMasksPage* page = nullptr;

protected:
    void customEvent(QEvent* event) override {
        // The type is compared first because the static_cast below is valid only for a
        // DMNotifyEvent.
        if (int(event->type()) == WM_DM_NOTIFY && page)
            page->ReloadMasks(static_cast<DMNotifyEvent*>(event)->takeCode());
    }
};

// One client of the database: its data module and its tab.
struct Client {
    // The tab is built whether or not the data module started, so a client can also be made
    // unconnected; `started` tells which. The events run at the end let pending notifications fill
    // the list before a test reads it.
    Client(const QString& server, const QString& alias, bool start = true) : dm(&receiver) {
        dm.ffDb1->setAliasName(alias);
        started = start && dm.fStartDB(server);
        page = std::make_unique<CartMasksPage>(&dm);
        receiver.page = page.get();
        page->resize(700, 520);
        page->show();
        QApplication::processEvents();
    }
    QStringList shown() const {
        QStringList items;
        for (int i = 0; i < page->LBMasks->count(); ++i)
            items.append(page->LBMasks->item(i)->text());
        return items;
    }
    // Makes the row both current and selected, as Qt keeps the two states apart. The row must
    // exist, because item() returns null outside the list.
    void select(int row) {
        page->LBMasks->setCurrentRow(row);
        page->LBMasks->item(row)->setSelected(true);
    }

    // The order of these members matters. The data module is given the receiver's address, and the
    // tab the data module's, so destruction in reverse order takes the tab down first and the
    // receiver after both.
    NotifyReceiver receiver;
    TDMQXClient dm;
    std::unique_ptr<CartMasksPage> page;
    bool started = false;
};

// A dialog that came up, and how it was answered.
struct Shown {
    QString title;
    QString text; // the message, or the prompt's label
    // What the edit held before the answer was typed over it; empty when the dialog has no edit.
    QString startText;
};

// Each test starts with three categories stored by client `a`, which then stands on the first,
// Jingles. A test queues its answers with answerNext before the call that brings a dialog up, then
// checks `dialogs` for what was asked and `stored` for what reached the table.
class CartMasksPageTest : public dbtest::OnEngine {
protected:
    void SetUp() override {
        OnEngine::SetUp();
        // A skip or failure in the base class only returns from its own SetUp, so this one has to
        // ask before going on.
        if (setUpStopped())
            return;
        schema = std::make_unique<dbtest::ServerSession>(dbtest::serverFor(GetParam()));
        ASSERT_TRUE(schema->ok()) << schema->error().toStdString();
        a = newClient();
        ASSERT_TRUE(a->started);
        // The mask texts cover three forms: one out of order, one with an empty entry between two
        // commas, and one whose quoted mask contains a comma itself.
        for (const auto& [category, masks] :
             {std::pair{"Jingles", "ZZ01,AA01"}, std::pair{"News", "KX01,,KX02"},
              std::pair{"Promos", "\"A,B1\",KX02"}}) {
            ASSERT_TRUE(a->dm.ffCartCat->append());
            a->dm.ffCartCat->setFieldText("Category", category);
            a->dm.ffCartCat->setFieldText("Masks", masks);
            ASSERT_TRUE(a->dm.ffCartCat->post()) << a->dm.ffCartCat->lastError().toStdString();
        }
        // The last post leaves the table on Promos. Going back to the first record and running the
        // events puts Jingles in the list before a test begins.
        ASSERT_TRUE(a->dm.ffCartCat->first());
        QApplication::processEvents();
        user.thenHandEvery([this](QWidget* dialog) { // not expected: noted and closed
            dialogs.append({dialog->windowTitle(), QStringLiteral("<unexpected>"), {}});
            // A modal dialog that nobody answers would hold the test up for good.
            if (auto* d = qobject_cast<QDialog*>(dialog))
                d->reject();
        });
    }

    // Every client made here uses the same schema alias, so what one stores the others can read.
    // With `start` false the data module is never started.
    std::unique_ptr<Client> newClient(bool start = true) {
        return std::make_unique<Client>(dbtest::serverFor(GetParam()), schema->alias(), start);
    }

    // The next dialog that comes up gets `text` typed into its edit (when it has
    // one) and `button` pressed; answers are used in the order given.
    void answerNext(const QString& button, const QString& text = QString()) {
        // The captures are copies because the step runs later, when answerNext has long returned.
        user.next([this, button, text](QWidget* dialog) {
            Shown seen{dialog->windowTitle(), {}, {}};
            if (auto* message = dialog->findChild<QLabel*>("Message"))
                seen.text = message->text();
            if (auto* prompt = dialog->findChild<QLabel*>("Prompt"))
                seen.text = prompt->text();
            if (auto* edit = dialog->findChild<QLineEdit*>("Edit")) {
                seen.startText = edit->text();
                // Null and empty differ here: leaving `text` out keeps what the edit proposes,
                // while an empty string that is not null would clear it.
                if (!text.isNull())
                    edit->setText(text);
            }
            // Noted before the click, so that `dialogs` keeps the order of appearance even if the
            // click brings up the next dialog.
            dialogs.append(seen);
            dialog->findChild<QPushButton*>(button)->click();
        });
    }

    // Looks up the client's current category through a table object of its own, so it sees the
    // posted row and not an edit still pending in the client's ffCartCat. The category name comes
    // from that buffer, so with an unposted rename it would search for the new name.
    QString stored(Client& client) {
        DbTable* cats = client.dm.ffCartCat;
        DbTable other(client.dm.ffDb1, "CARTCAT");
        other.setIndexName("CatIdx");
        EXPECT_TRUE(other.open());
        return other.findKey({cats->fieldText("Category")}) ? other.fieldText("Masks")
                                                            : QStringLiteral("<absent>");
    }

    // A person's click on a navigator button.
    static void clickButton(DBNavigator* navigator, DBNavigator::Button which) {
        QTest::mouseClick(navigator->button(which), Qt::LeftButton);
        QApplication::processEvents();
    }
    // Clicks the grid's current cell and types `text` into it, leaving the cell open.
    static void typeIntoCell(DBGrid* grid, const QString& text) {
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // view around it.
        QTableView* view = grid->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->currentIndex()).center());
        QApplication::processEvents();
        QTest::keyClicks(view, text.left(1)); // the first key opens the cell's editor
        // The editor exists only once the first key has arrived, so it is looked up afterwards and
        // given the remaining text: for "Jingles Old" the view gets "J" and the editor "ingles
        // Old".
        QWidget* editor = view->indexWidget(view->currentIndex());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text.mid(1));
    }

    TempHome home;
    ReportedErrors errors; // what the tab reports through the error channel
    // Declared before `a`, so the client is gone before the session whose schema it works in.
    std::unique_ptr<dbtest::ServerSession> schema;
    std::unique_ptr<Client> a;
    QVector<Shown> dialogs;
    ModalWindows user; // after `dialogs`, which its answers fill
};

TEST_P(CartMasksPageTest, BrowsingTheCategoriesRebuildsTheListEachTime) {
    // The stored "ZZ01,AA01" is shown sorted, the empty entry in "KX01,,KX02" is dropped, and the
    // quoted "A,B1" stays one mask.
    const QStringList expected[] = {{"AA01", "ZZ01"}, {"KX01", "KX02"}, {"A,B1", "KX02"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        if (i > 0)
            a->page->DBNavigator1->click(DBNavigator::Next);
        QApplication::processEvents();
        EXPECT_EQ(a->shown(), expected[i]);
    }
}

TEST_P(CartMasksPageTest, AddAsksForAMaskAndStoresTheSortedList) {
    answerNext("OK", "BB01");
    a->page->abcAddMaskClick();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].title, "Add Mask for Jingles");
    EXPECT_EQ(dialogs[0].text, "Enter 4-character Mask: ");
    EXPECT_EQ(dialogs[0].startText, "????");
    // The row held "ZZ01,AA01". Adding BB01 writes the whole list anew in sorted order instead of
    // appending to the text.
    EXPECT_EQ(stored(*a), "AA01,BB01,ZZ01");
    // The list on screen is rebuilt by way of the data module's notification, so pending events
    // are run before it is read.
    QApplication::processEvents();
    EXPECT_EQ(a->shown(), QStringList({"AA01", "BB01", "ZZ01"}));

    answerNext("OK", "abc"); // the prompt, then the refusal
    answerNext("OK");
    a->page->abcAddMaskClick();
    ASSERT_EQ(dialogs.size(), 3);
    EXPECT_EQ(dialogs[2].text, "Mask must be 4 characters long!");
    EXPECT_EQ(stored(*a), "AA01,BB01,ZZ01");

    // CC01 has the right length, so only the Cancel button can be what keeps it out.
    answerNext("Cancel", "CC01");
    a->page->abcAddMaskClick();
    EXPECT_EQ(stored(*a), "AA01,BB01,ZZ01");
}

TEST_P(CartMasksPageTest, AddWhileNotConnectedDoesNothing) {
    std::unique_ptr<Client> offline = newClient(false);
    offline->page->abcAddMaskClick();
    // No answer was queued, so a prompt would have been noted here by the fixture's handler as
    // unexpected.
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(offline->page->LBMasks->count(), 0);
}

TEST_P(CartMasksPageTest, EditAndDeleteNeedASelectedMask) {
    struct Case {
        void (CartMasksPage::*click)();
        const char* message;
    } const cases[] = {
        {&CartMasksPage::abcEditMaskClick, "You must select a mask before editing."},
        {&CartMasksPage::abcDelMaskClick, "You must select a mask before attempting to delete!"},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        answerNext("OK");
        (a->page.get()->*c.click)();
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_EQ(dialogs[0].text, c.message);
    }
    // Still in the unsorted order of the set-up, which shows that the row was not rewritten: a
    // stored change would have sorted it.
    EXPECT_EQ(stored(*a), "ZZ01,AA01");
}

TEST_P(CartMasksPageTest, EditReplacesTheSelectedMaskWithoutALengthRuleAndDeleteRemovesIt) {
    // Row 0 is AA01, since rows count in the sorted list and not in the stored text, which begins
    // with ZZ01.
    a->select(0);
    answerNext("OK", "AAAAAA");
    a->page->abcEditMaskClick();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].title, "Change mask AA01");
    EXPECT_EQ(dialogs[0].text, "Enter revised mask: ");
    EXPECT_EQ(dialogs[0].startText, "AA01");
    EXPECT_EQ(stored(*a), "AAAAAA,ZZ01");
    // Rows are chosen by number, so the list must show the edited masks first; row 1 is then ZZ01.
    QApplication::processEvents();
    a->select(1);
    // Deleting asks no question: none is queued, and the fixture would have rejected one.
    a->page->abcDelMaskClick();
    EXPECT_EQ(stored(*a), "AAAAAA");
    QApplication::processEvents();
    EXPECT_EQ(a->shown(), QStringList{"AAAAAA"});
}

TEST_P(CartMasksPageTest, AMaskThatWouldNotFitIsRefusedAndNothingIsStored) {
    QStringList masks;
    for (int i = 0; i < 51; ++i)
        masks.append(QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0')));
    ASSERT_TRUE(a->dm.ffCartCat->edit());
    // 51 masks of 4 characters and 50 commas make 254 characters, which still fit. With N000 there
    // would be 52 masks and 51 commas, 259 characters, and that is refused.
    a->dm.ffCartCat->setFieldText("Masks", masks.join(','));
    ASSERT_TRUE(a->dm.ffCartCat->post());
    QApplication::processEvents();
    answerNext("OK", "N000");
    answerNext("OK");
    a->page->abcAddMaskClick();
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(dialogs[1].text, CartMaskEditor::kTooLong);
    EXPECT_EQ(stored(*a), masks.join(','));
    EXPECT_EQ(a->page->LBMasks->count(), 51);
}

TEST_P(CartMasksPageTest, ANewMessageTakesTheSelectedCategory) {
    a->page->DBNavigator1->click(DBNavigator::Next);
    QApplication::processEvents();
    a->page->DBNavigator2->click(DBNavigator::Insert);
    a->page->DBEdit1->setFocus();
    a->page->DBEdit1->insert(QStringLiteral("Weather at ten"));
    emit a->page->DBEdit1->textEdited(a->page->DBEdit1->text());
    a->page->DBNavigator2->click(DBNavigator::Post);
    DbTable* msgs = a->dm.ffMsg;
    EXPECT_EQ(msgs->state(), DbTable::State::Browse);
    // The test never sets this field; the value comes from the category the first navigator stands
    // on.
    EXPECT_EQ(msgs->fieldText("Category"), "News");
    EXPECT_EQ(msgs->fieldText("Line1"), "Weather at ten");
    EXPECT_EQ(msgs->recordCount(), 1);
}

TEST_P(CartMasksPageTest, ASecondClientsStaleChangeIsRefusedAndNothingIsOverwritten) {
    // The second client has to read the row before the first one changes it; that is what makes
    // its own change stale later.
    std::unique_ptr<Client> b = newClient();
    ASSERT_TRUE(b->started);
    EXPECT_EQ(b->shown(), QStringList({"AA01", "ZZ01"}));

    answerNext("OK", "BB01");
    a->page->abcAddMaskClick();
    EXPECT_EQ(stored(*a), "AA01,BB01,ZZ01");

    // The second client has renamed the category in its grid, not yet posted, when
    // it adds a mask: the refusal is reported and the rename is kept, in edit.
    typeIntoCell(b->page->DBGrid1, "Jingles Old");
    answerNext("OK", "CC01");
    b->page->abcAddMaskClick();
    ASSERT_EQ(errors.list().size(), 1);
    EXPECT_TRUE(errors.list()[0].contains("changed by another user"))
        << errors.joined().toStdString();
    EXPECT_EQ(stored(*a), "AA01,BB01,ZZ01");
    // The refused post leaves the row open with the second client's own values. Its masks lack
    // BB01 because the list was built from the copy it had read earlier.
    EXPECT_EQ(b->dm.ffCartCat->state(), DbTable::State::Edit);
    EXPECT_EQ(b->dm.ffCartCat->fieldText("Category"), "Jingles Old");
    EXPECT_EQ(b->dm.ffCartCat->fieldText("Masks"), "AA01,CC01,ZZ01");

    // After Cancel and Refresh the second client sees the first one's mask and can
    // add its own.
    clickButton(b->page->DBNavigator1, DBNavigator::Cancel);
    // Cancel has to come first: Refresh posts an open row, as the typed cell test shows, and the
    // stale row would be refused again.
    clickButton(b->page->DBNavigator1, DBNavigator::Refresh);
    QApplication::processEvents();
    EXPECT_EQ(b->shown(), QStringList({"AA01", "BB01", "ZZ01"}));
    answerNext("OK", "CC01");
    b->page->abcAddMaskClick();
    EXPECT_EQ(stored(*a), "AA01,BB01,CC01,ZZ01");
}

struct TypedCellCase {
    const char* situation;
    bool messages; // the message grid under the second category, else the categories
    // Pressed while the cell's editor is still open, so the typed text has yet to reach the field.
    DBNavigator::Button leaveBy;
};

// What is typed into a new row's open cell is stored with it, whichever navigator
// button posts the row.
TEST_P(CartMasksPageTest, TextTypedIntoANewRowsCellIsStoredByTheNavigator) {
    const TypedCellCase cases[] = {
        {"category, Post", false, DBNavigator::Post},
        {"category, Refresh", false, DBNavigator::Refresh},
        {"message, Post", true, DBNavigator::Post},
        {"message, Refresh", true, DBNavigator::Refresh},
    };
    for (const TypedCellCase& c : cases) {
        SCOPED_TRACE(c.situation);
        CartMasksPage& p = *a->page;
        // The category cases leave the table on the row they added, so the first message case has
        // to go back to News. The second one finds it there already.
        if (c.messages && a->dm.ffCartCat->fieldText("Category") != "News") {
            clickButton(p.DBNavigator1, DBNavigator::First); // Jingles, then News
            clickButton(p.DBNavigator1, DBNavigator::Next);
            ASSERT_EQ(a->dm.ffCartCat->fieldText("Category"), "News");
        }
        DBNavigator* navigator = c.messages ? p.DBNavigator2 : p.DBNavigator1;
        DBGrid* grid = c.messages ? p.DBGrid2 : p.DBGrid1;
        DbTable* table = c.messages ? a->dm.ffMsg : a->dm.ffCartCat;
        const char* field = c.messages ? "Desc" : "Category";
        // The button's number keeps the texts within one table apart, so the Refresh case cannot
        // pass by finding the row that the Post case stored.
        const QString typed = QStringLiteral("Weather %1").arg(int(c.leaveBy));
        clickButton(navigator, DBNavigator::Insert);
        typeIntoCell(grid, typed);
        clickButton(navigator, c.leaveBy);
        EXPECT_TRUE(errors.isEmpty()) << errors.joined().toStdString();
        EXPECT_EQ(table->state(), DbTable::State::Browse);
        DbTable other(a->dm.ffDb1, c.messages ? "MESSAGES" : "CARTCAT");
        ASSERT_TRUE(other.open());
        EXPECT_TRUE(other.locate(field, typed, 0)) << "stored without the typed text";
        // locate has put `other` on the new message, so this reads that row's category.
        if (c.messages) {
            EXPECT_EQ(other.fieldText("Category"), "News");
        }
    }
}

TEST_P(CartMasksPageTest, SingleColumnsTakeTheGridsFullWidth) {
    a->page->resize(900, 520);
    QApplication::processEvents();
    for (DBGrid* grid : {a->page->DBGrid1, a->page->DBGrid2})
        EXPECT_EQ(grid->columnWidthPixels(0), grid->view()->viewport()->width());
    EXPECT_EQ(a->page->LabelCatMask->x(), 5);
    EXPECT_EQ(a->page->LabelMsgLines->x(), 5);
}

// A taller window gives both grids more rows, in equal shares.
TEST_P(CartMasksPageTest, BothGridsShareTheExtraHeight) {
    CartMasksPage& p = *a->page;
    // The width stays the same in both measurements, so a difference in height can come only from
    // the taller window.
    auto heights = [&p](int height) {
        p.resize(1400, height);
        QApplication::processEvents();
        return std::pair(p.DBGrid1->height(), p.DBGrid2->height());
    };
    const auto [categoriesBefore, messagesBefore] = heights(520);
    const auto [categories, messages] = heights(1000);
    // The window grows by 480 pixels, about 240 for each grid. The bound of 200 leaves room for
    // the layout, and the 2 pixels below allow for rounding.
    EXPECT_GE(categories - categoriesBefore, 200);
    EXPECT_LE(std::abs((categories - categoriesBefore) - (messages - messagesBefore)), 2);
    EXPECT_GT(p.DBGrid1->visibleRows(), 10);
}

// Not a check: with QX_CARTS_SCREENSHOT set to a file name, the tab with sample
// data is saved there as a picture (scripts/screenshots.sh runs it under Xvfb).
TEST_P(CartMasksPageTest, Screenshot) {
    const QString file = qEnvironmentVariable("QX_CARTS_SCREENSHOT");
    if (file.isEmpty() || GetParam() != dbtest::Engine::Embedded)
        GTEST_SKIP() << "QX_CARTS_SCREENSHOT is not set";
    DbTable* msgs = a->dm.ffMsg;
    const struct {
        const char* desc;
        const char* lines[3];
        QDate begins, ends;
    } samples[] = {
        {"Morning drive ID",
         {"Good morning from your station", "Traffic and weather on the 5s", ""},
         QDate(2024, 6, 1),
         QDate(2024, 12, 31)},
        {"Summer contest",
         {"Win tickets all summer long", "Call in after the third song", "Rules online"},
         QDate(2024, 6, 21),
         QDate(2024, 9, 22)},
    };
    for (const auto& s : samples) {
        ASSERT_TRUE(msgs->append());
        msgs->setFieldText("Desc", s.desc);
        // Fills Line1 to Line3 from lines[0] to lines[2].
        for (int i = 0; i < 3; ++i)
            msgs->setFieldText(QStringLiteral("Line%1").arg(i + 1), s.lines[i]);
        msgs->setFieldValue("BegDate", s.begins);
        msgs->setFieldValue("EndDate", s.ends);
        ASSERT_TRUE(msgs->post());
    }
    ASSERT_TRUE(msgs->first());
    a->page->resize(696, 470);
    a->select(0);
    QApplication::processEvents();
    ASSERT_TRUE(a->page->grab().save(file));
}

QX_INSTANTIATE_ON_BOTH_ENGINES(CartMasksPageTest);

} // namespace
