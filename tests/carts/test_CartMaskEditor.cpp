// Cart masks: the stored text and the sorted list, the rules of add, edit and
// delete, and writing the list back to the category row on both engines.
#include "carts/CartMaskEditor.h"
#include "platform/db/cursor/DbTable.h"
#include "support/DbTestServer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

using Result = CartMaskEditor::Result;

namespace {

// Commas separate masks unless they stand inside quotes, and the quotes themselves are removed.
// Empty entries vanish, so doubled, leading or trailing commas do no harm.
TEST(CartMaskText, SplitsTheStoredText) {
    struct Case {
        const char* stored;
        QStringList masks;
    } const cases[] = {
        {"", {}},
        {"KX01", {"KX01"}},
        {"KX01,,KX02", {"KX01", "KX02"}},
        {"\"A,B1\",KX02", {"A,B1", "KX02"}},
        {",KX01,", {"KX01"}},
        {" KX1, AB ", {" KX1", " AB "}}, // never trimmed
        {"\"\",KX01", {"KX01"}},         // an empty quoted mask is dropped
        {"\"AB,C", {"AB,C"}},            // an unclosed quote runs to the end
        {"ZZ01,AA01", {"ZZ01", "AA01"}}, // in stored order; sorting is the list's
    };
    for (const Case& c : cases)
        EXPECT_EQ(CartMaskEditor::Split(c.stored), c.masks) << c.stored;
}

// 52 masks of four characters with 51 commas make 259. The first 51 masks and their trailing comma
// fill exactly 255, so the last mask is lost whole.
TEST(CartMaskText, OnlyTheFirst255CharactersCount) {
    QStringList masks;
    for (int i = 0; i < 52; ++i)
        masks.append(QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0')));
    const QString joined = CartMaskEditor::Join(masks);
    ASSERT_EQ(joined.size(), 259);
    EXPECT_EQ(CartMaskEditor::Split(joined), masks.mid(0, 51));
    // A cut inside a mask keeps the fragment: 50 masks and 50 commas take 250 characters, leaving
    // three of "M050".
    EXPECT_EQ(CartMaskEditor::Split(joined.left(253)).last(), "M05");
}

TEST(CartMaskText, JoinsWithCommasOnly) {
    EXPECT_EQ(CartMaskEditor::Join({}), "");
    EXPECT_EQ(CartMaskEditor::Join({"AA01", "ZZ01"}), "AA01,ZZ01");
}

// Expects a list that is already sorted. "BB01" equals "bb01" when case is ignored, so it goes
// behind it, at 2 and not 1.
TEST(CartMaskText, SortedPositionIgnoresCaseAndPutsEqualsAfter) {
    const QStringList masks{"AA01", "bb01", "CC01"};
    EXPECT_EQ(CartMaskEditor::SortedPosition(masks, "0000"), 0);
    EXPECT_EQ(CartMaskEditor::SortedPosition(masks, "BB01"), 2);
    EXPECT_EQ(CartMaskEditor::SortedPosition(masks, "ZZZZ"), 3);
}

// Gives each test one category row without masks and an editor attached to the table that stands
// on it.
class CartMaskEditorTest : public dbtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Returning from the base SetUp does not end this one, so its early stop has to be asked
        // for before db is used.
        if (setUpStopped())
            return;
        cats = std::make_unique<DbTable>(db.get(), "CARTCAT");
        cats->setIndexName("CatIdx");
        ASSERT_TRUE(cats->open());
        ASSERT_TRUE(cats->append());
        cats->setFieldText("Category", "Jingles");
        ASSERT_TRUE(cats->post());
        editor.setTable(cats.get());
    }

    // Writes the text straight through the table, past the editor's rules, then reloads so the
    // editor's list matches the row. A failed ASSERT leaves only this helper, not the calling
    // test.
    void store(const QString& masks) {
        ASSERT_TRUE(cats->edit());
        cats->setFieldText("Masks", masks);
        ASSERT_TRUE(cats->post());
        editor.Reload();
    }
    // Reads through a second table, so it sees what was really posted and not the edit buffer of
    // cats. It uses EXPECT because ASSERT cannot be used in a function that returns a value.
    QString stored() {
        DbTable other(db.get(), "CARTCAT");
        EXPECT_TRUE(other.open());
        return other.fieldText("Masks");
    }

    // The editor gets only a raw pointer to this table. Declared first, the table is destroyed
    // after the editor.
    std::unique_ptr<DbTable> cats;
    CartMaskEditor editor;
    ShownText message;
};

TEST_P(CartMaskEditorTest, ReloadSortsAndSaveStoresTheSortedList) {
    store("ZZ01,AA01");
    EXPECT_EQ(editor.Masks(), QStringList({"AA01", "ZZ01"}));
    EXPECT_EQ(editor.Save(message), Result::Done);
    EXPECT_EQ(stored(), "AA01,ZZ01");
    store("");
    EXPECT_TRUE(editor.Masks().isEmpty());
    EXPECT_EQ(editor.Save(message), Result::Done);
    EXPECT_EQ(stored(), "");
}

// The cases build on each other, as the stored text grows from row to row. A space counts as a
// character, and "AA01" goes before "ab 1" because case is ignored.
TEST_P(CartMaskEditorTest, AddTakesExactlyFourCharactersAsTyped) {
    struct Case {
        const char* typed;
        Result result;
        const char* storedAfter;
    } const cases[] = {
        {"KX1", Result::Refused, ""},
        {"KX001", Result::Refused, ""},
        {"", Result::Refused, ""},
        {"ab 1", Result::Done, "ab 1"},
        {"AA01", Result::Done, "AA01,ab 1"},
        {"AA01", Result::Done, "AA01,AA01,ab 1"}, // a duplicate is stored twice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared each round, so that a refusal's text cannot linger into a round that expects
        // none.
        message = ShownText();
        EXPECT_EQ(editor.Add(c.typed, message), c.result);
        EXPECT_EQ(message.logged, c.result == Result::Refused ? CartMaskEditor::kWrongLength : "");
        EXPECT_EQ(stored(), c.storedAfter);
        EXPECT_EQ(editor.Masks().join(','), c.storedAfter);
    }
}

// An edited mask stays at its index even when that breaks the sort order; only the reload moves
// it. Six characters pass here although Add would refuse them.
TEST_P(CartMaskEditorTest, EditKeepsThePlaceAndHasNoLengthRule) {
    store("AA01,BB01,CC01");
    EXPECT_EQ(editor.Replace(0, "ZZZZZZ", message), Result::Done);
    EXPECT_EQ(editor.Masks(), QStringList({"ZZZZZZ", "BB01", "CC01"}));
    EXPECT_EQ(stored(), "ZZZZZZ,BB01,CC01");
    editor.Reload();
    EXPECT_EQ(editor.Masks(), QStringList({"BB01", "CC01", "ZZZZZZ"}));
}

// Removal goes by position, so one of two equal masks survives. Index 5 lies past the two that are
// left and is refused.
TEST_P(CartMaskEditorTest, DeleteRemovesOneMask) {
    store("AA01,AA01,BB01");
    EXPECT_EQ(editor.Remove(1, message), Result::Done);
    EXPECT_EQ(stored(), "AA01,BB01");
    EXPECT_EQ(editor.Remove(5, message), Result::Refused);
}

// 51 masks with 50 commas make 254 characters. Adding one more needs a comma and four characters,
// 259 in all, which is over the limit of 255.
TEST_P(CartMaskEditorTest, AChangeThatWouldNotFitIsRefusedAndNothingIsStored) {
    QStringList masks;
    for (int i = 0; i < 51; ++i)
        masks.append(QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0')));
    store(masks.join(','));
    ASSERT_EQ(stored().size(), 254);
    EXPECT_EQ(editor.Add("N000", message), Result::Refused);
    EXPECT_EQ(message.logged, CartMaskEditor::kTooLong);
    EXPECT_EQ(editor.Masks(), masks);
    EXPECT_EQ(stored(), masks.join(','));
    // A refusal must not leave the row in edit.
    EXPECT_EQ(cats->state(), DbTable::State::Browse);
    EXPECT_EQ(editor.Replace(0, "M0000", message), Result::Done) << "255 characters fit";
    EXPECT_EQ(stored().size(), 255);
    // Two more characters would make 257, so the old mask stays in the list as well as in the row.
    EXPECT_EQ(editor.Replace(1, "M00100", message), Result::Refused);
    EXPECT_EQ(editor.Masks()[1], "M001");
    EXPECT_EQ(stored().size(), 255);
}

// The row keeps the user's other unposted change (here the category's name) and
// the new list, in edit, for the user to post again or cancel.
TEST_P(CartMaskEditorTest, AFailedPostIsReportedAndKeepsTheRowInEdit) {
    store("AA01");
    // Plays the other user: it changes the same row after cats has read it, which makes the later
    // post from cats fail.
    DbTable other(db.get(), "CARTCAT");
    ASSERT_TRUE(other.open());
    ASSERT_TRUE(other.edit());
    other.setFieldText("Masks", "XX01");
    ASSERT_TRUE(other.post());
    // The row is already in edit with a change of its own when Add is called, so the editor has to
    // work inside that edit.
    ASSERT_TRUE(cats->edit());
    ASSERT_TRUE(cats->setFieldText("Category", "Renamed"));
    // Failed differs from Refused: the mask was acceptable and went into the list, but the
    // database turned the post down.
    EXPECT_EQ(editor.Add("BB01", message), Result::Failed);
    EXPECT_TRUE(message.logged.contains("changed by another user")) << message.logged.toStdString();
    EXPECT_EQ(cats->state(), DbTable::State::Edit);
    EXPECT_EQ(cats->fieldText("Category"), "Renamed");
    EXPECT_EQ(cats->fieldText("Masks"), "AA01,BB01");
    EXPECT_EQ(stored(), "XX01");
}

// The TEST_P bodies above run only through this instantiation, once for each engine.
QX_INSTANTIATE_ON_BOTH_ENGINES(CartMaskEditorTest);

} // namespace
