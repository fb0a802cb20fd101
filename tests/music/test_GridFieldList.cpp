// The music grid's field list: entries, the ticks the selection window starts with,
// and how the user's choice keeps, appends and removes columns.
#include "music/GridFieldList.h"

#include <gtest/gtest.h>

using GridFieldList::FieldChoice;

namespace {

// The label is the name itself, so an entry appended from such a choice repeats it: "Misc" gives
// Misc, 70, Misc.
FieldChoice field(const char* name, bool checked, int width = 70) {
    return {QString::fromLatin1(name), checked, width, QString::fromLatin1(name)};
}

// The order here is the field order in which newly ticked columns are appended, so the cases below
// depend on it.
QVector<FieldChoice> musicFields(bool cart, bool title, bool artist, bool misc) {
    return {field("CartNo", cart, 4), field("Title", title), field("Artist", artist),
            field("Misc", misc)};
}

} // namespace

TEST(GridFieldList, DefaultShowsTheFourMusicFieldsWithTheirSizes) {
    // An entry is name, width and title, each followed by a tab. The default entries have no
    // read-only part.
    EXPECT_EQ(GridFieldList::musicDefault(),
              QStringList({"CartNo\t4\tCartNo\t", "Title\t70\tTitle\t", "Artist\t70\tArtist\t",
                           "Misc\t70\tMisc\t"}));
}

TEST(GridFieldList, EntryPartsAreReadBackWithFallbacks) {
    EXPECT_EQ(GridFieldList::fieldName("Title\t33\tSong\tF\t"), "Title");
    EXPECT_EQ(GridFieldList::width("Title\t33\tSong\tF\t"), 33);
    EXPECT_EQ(GridFieldList::title("Title\t33\tSong\tF\t"), "Song");
    EXPECT_EQ(GridFieldList::fieldName("Title"), "Title");
    // A missing width reads as 0, and a missing or empty title falls back on the field name.
    EXPECT_EQ(GridFieldList::width("Title"), 0);
    EXPECT_EQ(GridFieldList::title("Title\t12\t\t"), "Title");
    EXPECT_TRUE(GridFieldList::readOnly("Title\t33\tSong\tT\t"));
    EXPECT_FALSE(GridFieldList::readOnly("Title\t33\tSong\tF\t"));
    // Only the width changes and the parts behind it stay. An entry that is just a name gains a
    // width but no closing tab.
    EXPECT_EQ(GridFieldList::withWidth("Title\t33\tSong\tF\t", 9), "Title\t9\tSong\tF\t");
    EXPECT_EQ(GridFieldList::withWidth("Title", 9), "Title\t9");
}

TEST(GridFieldList, ShownFieldsMatchNamesWithoutLetterCase) {
    const QStringList entries{"title\t70\tTitle\t", "MISC\t70\tMisc\t", "Gone\t5\tGone\t"};
    // The answer has one tick for each table field, in the table's order, not one for each entry.
    // "title" and "MISC" tick the second and fourth field, and "Gone", which is no field of the
    // table, ticks nothing.
    EXPECT_EQ(GridFieldList::shownFields(entries, {"CartNo", "Title", "Artist", "Misc"}),
              QVector<bool>({false, true, false, true}));
}

// `name` becomes part of the test's name, so GoogleTest needs it to be unique and free of spaces
// and punctuation.
struct ChoiceCase {
    const char* name;
    QStringList before;
    QVector<FieldChoice> choices;
    QStringList after;
};

class ApplyChoices : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ApplyChoices, KeepsAppendsAndRemoves) {
    // The whole list is compared, so the order of the entries counts as much as their content.
    EXPECT_EQ(GridFieldList::applyChoices(GetParam().before, GetParam().choices), GetParam().after);
}

const QStringList kDefault = GridFieldList::musicDefault();

// Matching is stricter here than in `shownFields`: a choice for "Title" does not touch an entry
// named "title". Ticked fields that already have an entry leave it as it is; those without one are
// appended with the width and label of the choice.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyChoices,
    testing::Values(
        ChoiceCase{"AllTickedChangesNothing", kDefault, musicFields(true, true, true, true),
                   kDefault},
        ChoiceCase{
            "NothingTickedEmptiesTheList", kDefault, musicFields(false, false, false, false), {}},
        ChoiceCase{"UntickedColumnDisappears",
                   kDefault,
                   musicFields(true, true, true, false),
                   {"CartNo\t4\tCartNo\t", "Title\t70\tTitle\t", "Artist\t70\tArtist\t"}},
        // A column coming back goes to the right end with the field's width and label.
        ChoiceCase{"RetickedColumnGoesToTheEnd",
                   {"Title\t70\tTitle\t", "Artist\t70\tArtist\t"},
                   musicFields(true, true, true, false),
                   {"Title\t70\tTitle\t", "Artist\t70\tArtist\t", "CartNo\t4\tCartNo\t"}},
        ChoiceCase{"NewColumnsAppendInFieldOrder",
                   {"Artist\t70\tArtist\t"},
                   musicFields(false, true, true, true),
                   {"Artist\t70\tArtist\t", "Title\t70\tTitle\t", "Misc\t70\tMisc\t"}},
        // What the user did to a column that stays (width, title, place) is kept.
        ChoiceCase{"KeptColumnKeepsWidthTitleAndPlace",
                   {"Misc\t12\tNote\tF\t", "Title\t25\tSong\t"},
                   musicFields(false, true, false, true),
                   {"Misc\t12\tNote\tF\t", "Title\t25\tSong\t"}},
        // Only the first entry of a field is matched, and names must match exactly.
        ChoiceCase{"OnlyTheFirstExactEntryIsRemoved",
                   {"Title\t70\tTitle\t", "Title\t20\tAgain\t", "title\t9\tlower\t"},
                   {field("Title", false)},
                   {"Title\t20\tAgain\t", "title\t9\tlower\t"}},
        ChoiceCase{"EntriesOfOtherFieldsStay",
                   {"Gone\t5\tGone\t", "Title\t70\tTitle\t"},
                   {field("Title", true)},
                   {"Gone\t5\tGone\t", "Title\t70\tTitle\t"}}),
    [](const testing::TestParamInfo<ChoiceCase>& tested) { return tested.param.name; });
