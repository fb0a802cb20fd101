// Navigator, edit, date picker and record-count label bound to the messages table:
// each follows the current record and the data set's state, writes back what is
// typed, and can be detached.
#include "WidgetTestDb.h"
#include "platform/widgets/DBDateTimePicker.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBRecordCountLabel.h"

#include <QCoreApplication>
#include <QTest>
#include <QToolButton>

using namespace widgettest;

namespace {

class DataControlsTest : public DataControlTest {
protected:
    void SetUp() override {
        DataControlTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        msgs = std::make_unique<DbTable>(db.get(), "MESSAGES");
        // All three messages share one category, and the tests count on reading them in the order
        // first, second, third.
        msgs->setIndexName("CatIdx");
        ASSERT_TRUE(msgs->open()) << msgs->lastError().toStdString();
        source.setDataSet(msgs.get());
        addMessage("News", "first", QDate(2024, 5, 1));
        // An invalid QDate leaves this message without a begin date, which the date picker test
        // needs for its blank display.
        addMessage("News", "second", QDate());
        addMessage("News", "third", QDate(2025, 1, 31));
        // Appending leaves the cursor on the last message, while the tests start from "first".
        ASSERT_TRUE(msgs->first());
    }

    void addMessage(const QString& cat, const QString& line, const QDate& begins) {
        ASSERT_TRUE(msgs->append());
        msgs->setFieldText("Category", cat);
        msgs->setFieldText("Line1", line);
        msgs->setFieldValue("BegDate", begins);
        ASSERT_TRUE(msgs->post()) << msgs->lastError().toStdString();
    }

    std::unique_ptr<DbTable> msgs;
    DbDataSource source;
};

using B = DBNavigator::Button;

// `bringAbout` runs on the table as the case before left it, apart from a cancelled edit, so a
// case that depends on the position has to set it itself.
struct NavigatorCase {
    const char* situation;
    std::function<void(DbTable&)> bringAbout;
    DBNavigator::Buttons enabled;
};

TEST_P(DataControlsTest, NavigatorButtonsFollowTheState) {
    // Post and Cancel are left out because nothing is being edited, and RestoreBookmark because
    // this test never saves a bookmark.
    const DBNavigator::Buttons browseMiddle = B::First | B::Prior | B::Next | B::Last | B::Insert |
                                              B::Delete | B::Edit | B::Refresh | B::PriorPage |
                                              B::NextPage | B::SaveBookmark;
    // For the end of the table, last() is followed by a next() that runs past it. While editing or
    // inserting, the moving buttons are off but Insert and Delete stay on. The closed case has to
    // come last, since nothing opens the table again.
    const NavigatorCase cases[] = {
        {"on the first record", [](DbTable& t) { t.first(); },
         browseMiddle & ~DBNavigator::Buttons(B::First | B::Prior | B::PriorPage)},
        {"in the middle", [](DbTable& t) { t.first(), t.next(); }, browseMiddle},
        {"past the last record", [](DbTable& t) { t.last(), t.next(); },
         browseMiddle & ~DBNavigator::Buttons(B::Next | B::Last | B::NextPage)},
        {"editing", [](DbTable& t) { t.edit(); },
         B::Insert | B::Delete | B::Post | B::Cancel | B::Refresh},
        {"inserting", [](DbTable& t) { t.insert(); },
         B::Insert | B::Delete | B::Post | B::Cancel | B::Refresh},
        {"closed", [](DbTable& t) { t.close(); }, {}},
    };
    DBNavigator nav;
    nav.setVisibleButtons(nav.standardButtons() | B::PriorPage | B::NextPage | B::SaveBookmark |
                          B::RestoreBookmark);
    nav.setDataSource(&source);
    for (const NavigatorCase& c : cases) {
        SCOPED_TRACE(c.situation);
        // Ends the edit or insert the previous case left open, so that "inserting", for example,
        // does not begin inside the edit of "editing".
        msgs->cancel();
        c.bringAbout(*msgs);
        for (int i = 0; i < DBNavigator::kButtonCount; ++i) {
            // Each button is one bit of the flag set, so shifting 1 by 0 up to kButtonCount - 1
            // visits all of them, hidden ones included.
            const B b = B(1 << i);
            EXPECT_EQ(nav.button(b)->isEnabled(), c.enabled.testFlag(b))
                << nav.button(b)->objectName().toStdString();
        }
    }
    nav.setDataSource(nullptr);
    EXPECT_FALSE(nav.button(B::Insert)->isEnabled());
}

TEST_P(DataControlsTest, NavigatorMovesPostsAndReturnsToABookmark) {
    DBNavigator nav;
    nav.setVisibleButtons(nav.standardButtons() | B::SaveBookmark | B::RestoreBookmark);
    nav.setDataSource(&source);
    EXPECT_FALSE(nav.button(B::PriorPage)->isVisible() && nav.isVisible());
    nav.button(B::Next)->click();
    EXPECT_EQ(msgs->fieldText("Line1"), "second");
    // The bookmark is taken on "second"; moving to "third" first makes sure that restoring it
    // really moves the cursor.
    nav.button(B::SaveBookmark)->click();
    nav.button(B::Last)->click();
    EXPECT_EQ(msgs->fieldText("Line1"), "third");
    nav.button(B::RestoreBookmark)->click();
    EXPECT_EQ(msgs->fieldText("Line1"), "second");
    nav.button(B::Edit)->click();
    // Written straight to the table, with no edit control in between, so only the navigator's Edit
    // and Post are at work. The refresh() below reads the record again, so the check is not
    // answered from the old buffer.
    msgs->setFieldText("Line2", "changed");
    nav.button(B::Post)->click();
    EXPECT_EQ(msgs->state(), DbTable::State::Browse);
    ASSERT_TRUE(msgs->refresh());
    EXPECT_EQ(msgs->fieldText("Line2"), "changed");
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(nav.button(B::Next)->toolTip(), "Next record (Ctrl+Down)");
}

TEST_P(DataControlsTest, NavigatorAsksBeforeDeleting) {
    DBNavigator nav;
    nav.setDataSource(&source);
    int asked = 0;
    // Declines the first time, as 1 > 1 is false, and agrees the second time, as 2 > 1 is true.
    // The count thus stays at 3 and then falls to 2, with the cursor on the message after the
    // deleted one.
    nav.setConfirmDelete([&] { return ++asked > 1; });
    nav.button(B::Delete)->click();
    EXPECT_EQ(msgs->recordCount(), 3);
    nav.button(B::Delete)->click();
    EXPECT_EQ(msgs->recordCount(), 2);
    EXPECT_EQ(msgs->fieldText("Line1"), "second");
}

TEST_P(DataControlsTest, EditFollowsTheRecordAndWritesBack) {
    DBEdit edit;
    edit.setDataField("Line1");
    edit.setDataSource(&source);
    EXPECT_EQ(edit.text(), "first");
    // The test sets no limit itself, so the 70 comes from the bound field.
    EXPECT_EQ(edit.maxLength(), 70);
    ASSERT_TRUE(msgs->next());
    EXPECT_EQ(edit.text(), "second");
    // One key is enough to put the record into edit and to write the text into the field, before
    // any post or loss of focus.
    QTest::keyClicks(&edit, "!");
    EXPECT_EQ(msgs->state(), DbTable::State::Edit);
    EXPECT_EQ(msgs->fieldText("Line1"), "second!");
    ASSERT_TRUE(msgs->post());
    msgs->setFieldText("Line1", "x"); // refused while browsing: the edit keeps its text
    EXPECT_EQ(edit.text(), "second!");
    msgs->edit();
    // While the record is in edit, a change made through the table shows up in the control at
    // once; cancel() then brings back the posted "second!".
    msgs->setFieldText("Line1", "set elsewhere");
    EXPECT_EQ(edit.text(), "set elsewhere");
    msgs->cancel();
    EXPECT_EQ(edit.text(), "second!");

    edit.setDataSource(nullptr);
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_TRUE(edit.isReadOnly());
    // Moving the table after detaching shows that the edit no longer listens; otherwise the next
    // message's text would appear.
    ASSERT_TRUE(msgs->next());
    EXPECT_TRUE(edit.text().isEmpty());
}

TEST_P(DataControlsTest, UpperCaseEditShowsAndStoresCapitals) {
    DBEdit edit;
    edit.setDataField("Line1");
    edit.setUpperCase(true);
    edit.setDataSource(&source);
    // The stored text is "first"; the capitals come from the control, as nothing has been typed
    // yet.
    EXPECT_EQ(edit.text(), "FIRST");
    edit.selectAll(); // typing over the selection puts the record into edit first
    QTest::keyClicks(&edit, "ab 1");
    EXPECT_EQ(msgs->fieldText("Line1"), "AB 1");
}

TEST_P(DataControlsTest, TypingInsideTheTextStartsEditWhereTheCursorIs) {
    DBEdit edit;
    edit.setDataField("Line1");
    edit.setDataSource(&source);
    ASSERT_EQ(edit.text(), "first");
    // The cursor stands between "fi" and "rst". The first key also starts the edit, and if that
    // put the cursor elsewhere the letters would land in the wrong place; kept, they give "fi" +
    // "xy" + "rst" with the cursor at 2 + 2 = 4.
    edit.setCursorPosition(2);
    QTest::keyClicks(&edit, "xy");
    EXPECT_EQ(msgs->state(), DbTable::State::Edit);
    EXPECT_EQ(msgs->fieldText("Line1"), "fixyrst");
    EXPECT_EQ(edit.cursorPosition(), 4);
}

struct CartEntryCase {
    const char* typed;
    const char* stored; // after Post; the old value when the entry is refused
    bool refused;
};

// A cart number edit takes exactly four characters of any kind, in capitals; Post
// refuses a shorter entry with a message and keeps the record in edit.
TEST_P(DataControlsTest, CartNumberEditTakesExactlyFourCharactersInCapitals) {
    const CartEntryCase cases[] = {
        {"ab 1", "AB 1", false},  {"abcd", "ABCD", false},
        {"abcde", "ABCD", false}, // a fifth character is not taken
        {"ab1", "K1", true},      {"", "K1", true},
    };
    for (const CartEntryCase& c : cases) {
        DbTable music(db.get(), "Music");
        music.setIndexName("CartIdx");
        ASSERT_TRUE(music.open());
        ASSERT_TRUE(music.first());
        // The first case finds no song and appends one; the later cases edit that same record, so
        // the table holds a single song and first() finds it again.
        if (music.isEmpty())
            ASSERT_TRUE(music.append());
        else
            ASSERT_TRUE(music.edit());
        // "K1" has only two characters, yet the table posts it: the rule of four belongs to the
        // edit control and not to the field.
        music.setFieldText("CartNo", "K1");
        ASSERT_TRUE(music.post());
        DbDataSource musicSource;
        musicSource.setDataSet(&music);
        DBEdit edit;
        edit.setFixedLength(4);
        edit.setDataField("CartNo");
        edit.setDataSource(&musicSource);
        DBNavigator navigator;
        navigator.setDataSource(&musicSource);
        EXPECT_EQ(edit.text(), "K1");
        edit.selectAll();
        // Clearing the text first starts the edit even in the case that types nothing, so Post has
        // an empty entry to refuse.
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClicks(&edit, c.typed);
        QTest::mouseClick(navigator.button(B::Post), Qt::LeftButton);
        const QStringList reported = errors.list();
        ASSERT_EQ(reported.size(), c.refused ? 1 : 0) << c.typed;
        if (c.refused) {
            EXPECT_TRUE(reported.last().contains("Invalid input value")) << c.typed;
            EXPECT_TRUE(reported.last().contains("exactly 4 characters")) << c.typed;
            EXPECT_EQ(music.state(), DbTable::State::Edit) << c.typed;
            // The refused entry stays in the control for correction, in capitals: "ab1" reads
            // "AB1". The cancel() below then gives it up, so the stored value is still "K1".
            EXPECT_EQ(edit.text(), QString(c.typed).toUpper()) << c.typed;
            music.cancel();
        }
        DbTable reread(db.get(), "Music");
        ASSERT_TRUE(reread.open() && reread.first());
        EXPECT_EQ(reread.fieldText("CartNo"), c.stored) << c.typed;
        // The errors pile up over the whole test, so they are cleared here; otherwise the next
        // case would count this one's message too.
        errors.clear();
    }
}

TEST_P(DataControlsTest, DatePickerFollowsTheRecordShowsNullBlankAndWritesBack) {
    DBDateTimePicker picker;
    picker.setDisplayFormat("dd/MM/yyyy");
    picker.setDataField("BegDate");
    picker.setDataSource(&source);
    EXPECT_EQ(picker.date(), QDate(2024, 5, 1));
    ASSERT_TRUE(msgs->next());
    EXPECT_TRUE(picker.isBlank());
    EXPECT_EQ(picker.text().trimmed(), "");
    // Setting a date on a blank picker puts the record into edit and fills the field, just as
    // typing does in DBEdit.
    picker.setDate(QDate(2026, 2, 3));
    EXPECT_EQ(msgs->state(), DbTable::State::Edit);
    ASSERT_TRUE(msgs->post());
    ASSERT_TRUE(msgs->refresh());
    EXPECT_EQ(msgs->fieldDateTime("BegDate").date(), QDate(2026, 2, 3));

    picker.setDataSource(nullptr);
    EXPECT_TRUE(picker.isBlank());
    EXPECT_TRUE(picker.isReadOnly());
}

TEST_P(DataControlsTest, ATwoDigitYearTypedFallsIn2000To2099) {
    DBDateTimePicker picker;
    picker.setDisplayFormat("dd/MM/yyyy");
    picker.setDataField("BegDate");
    picker.setDataSource(&source);
    picker.show();
    picker.setFocus();
    // With the year section selected, typing replaces the year alone, and the day and month of 1
    // May are kept.
    picker.setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(&picker, "99");
    QTest::keyClick(&picker, Qt::Key_Return);
    EXPECT_EQ(picker.date(), QDate(2099, 5, 1));
    // The field already has the date after Return, although nothing has been posted.
    EXPECT_EQ(msgs->fieldDateTime("BegDate").date(), QDate(2099, 5, 1));
    picker.setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(&picker, "1987");
    QTest::keyClick(&picker, Qt::Key_Return);
    EXPECT_EQ(picker.date(), QDate(1987, 5, 1)) << "four digits stay as typed";
}

// The navigator's buttons take no focus, so typing has not ended when Post is
// clicked: the year being typed is taken all the same.
TEST_P(DataControlsTest, ADateBeingTypedIsTakenByTheNavigatorsPost) {
    // The picker and the navigator are children of the form and are deleted with it, before the
    // fixture's data source goes.
    QWidget form;
    auto* picker = new DBDateTimePicker(&form);
    picker->setDisplayFormat("dd/MM/yyyy");
    picker->setDataField("BegDate");
    picker->setDataSource(&source);
    auto* navigator = new DBNavigator(&form);
    navigator->setDataSource(&source);
    navigator->move(0, 40);
    form.show();
    picker->setFocus();
    picker->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(picker, "25");
    // The year still shows as the two digits typed, which proves that the entry is unfinished when
    // Post is clicked. Post must have it taken as 2025 before the record is written.
    ASSERT_EQ(picker->text(), "01/05/25");
    QTest::mouseClick(navigator->button(B::Post), Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.joined().toStdString();
    EXPECT_EQ(msgs->state(), DbTable::State::Browse);
    DbTable reread(db.get(), "MESSAGES");
    reread.setIndexName("CatIdx");
    ASSERT_TRUE(reread.open() && reread.locate("Line1", "first", 0));
    EXPECT_EQ(reread.fieldDateTime("BegDate").date(), QDate(2025, 5, 1));
}

// Calls the expansion directly, without a picker or a database. Two digits are put after 20, so
// "00" gives 2000 and "99" gives 2099. "29/02/01" would become 29 February 2001, which is not a
// leap year, so the text comes back unchanged.
TEST(DatePickerYears, TwoDigitYearsAreExpanded) {
    struct Case {
        const char* typed;
        const char* expected;
    } const cases[] = {
        {"07/08/24", "07/08/2024"},
        {"01/01/00", "01/01/2000"},
        {"31/12/99", "31/12/2099"},
        {"07/08/1999", "07/08/1999"},
        {"29/02/01", "29/02/01"}, // no such day: left alone
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DBDateTimePicker::expandTwoDigitYear(c.typed, "dd/MM/yyyy"), c.expected)
            << c.typed;
}

TEST_P(DataControlsTest, RecordCountLabel) {
    DBRecordCountLabel label;
    EXPECT_EQ(label.text(), "Disabled");
    label.setDataSource(&source);
    EXPECT_EQ(label.text(), "3 Records");
    // A closed table counts as zero records, which is not the same as having no data source: that
    // shows "Disabled".
    msgs->close();
    EXPECT_EQ(label.text(), "0 Records");
    label.setEnabled(false);
    EXPECT_EQ(label.text(), "Disabled");
    // Enabled again before detaching, so that the last "Disabled" comes from the missing data
    // source alone.
    label.setEnabled(true);
    label.setDataSource(nullptr);
    EXPECT_EQ(label.text(), "Disabled");
}

QX_INSTANTIATE_ON_BOTH_ENGINES(DataControlsTest);

} // namespace
