// The music edit cursor under the grid's commands: a title click chooses the order,
// the sort image follows the index, and a finder's pick moves the cursor by cart number.
#include "music/MusicCursor.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/db/link/DbDatabase.h"
#include "support/DbTestServer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

using namespace dbtest;

namespace {

// Fixture for the cursor tests: an open Music table ordered by CartIdx, holding four songs whose
// title order differs from their cart order. Carts c003 and C003 differ in case alone, so a match
// that ignored case would land on the wrong song.
class MusicCursorTest : public dbtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // When the base set-up stopped, music stays null and no table is opened.
        if (setUpStopped())
            return;
        music = std::make_unique<DbTable>(db.get(), "Music");
        ASSERT_TRUE(music->setIndexName("CartIdx"));
        ASSERT_TRUE(music->open()) << music->lastError().toStdString();
        for (const auto& [cart, title] : {std::pair{"A001", "Zebra"}, std::pair{"B002", "Apple"},
                                          std::pair{"c003", "Mango"}, std::pair{"C003", "Kiwi"}}) {
            ASSERT_TRUE(music->append());
            music->setFieldText("CartNo", cart);
            music->setFieldText("Title", title);
            ASSERT_TRUE(music->post()) << music->lastError().toStdString();
        }
        // Gives the tests a known start, wherever the appends left the cursor.
        ASSERT_TRUE(music->first());
    }

    // The tests expect 0 for the field that orders the table and -1 for another one.
    int image(const char* field) const { return MusicCursor::titleImageIndex(*music, field); }

    std::unique_ptr<DbTable> music;
};

} // namespace

TEST_P(MusicCursorTest, TitleClickOnAnIndexedFieldOrdersByItAndMovesTheImage) {
    EXPECT_EQ(image("CartNo"), 0);
    EXPECT_EQ(image("Title"), -1);
    ASSERT_TRUE(MusicCursor::sortByField(*music, "Title"));
    EXPECT_EQ(music->indexName(), "TitleIdx");
    EXPECT_EQ(image("CartNo"), -1);
    EXPECT_EQ(image("Title"), 0);
    ASSERT_TRUE(music->first());
    EXPECT_EQ(music->fieldText("Title"), "Apple");
}

TEST_P(MusicCursorTest, TitleClickWithoutAnIndexChangesNothing) {
    ASSERT_TRUE(MusicCursor::sortByField(*music, "Title"));
    // By title the songs run Apple, Kiwi, Mango, Zebra, so one step from the first lands on Kiwi
    // and here is C003.
    ASSERT_TRUE(music->first());
    ASSERT_TRUE(music->next());
    const QString here = music->fieldText("CartNo");
    EXPECT_FALSE(MusicCursor::sortByField(*music, "Misc"));
    EXPECT_EQ(music->indexName(), "TitleIdx");
    EXPECT_EQ(image("Title"), 0);
    EXPECT_EQ(image("Misc"), -1);
    EXPECT_EQ(music->fieldText("CartNo"), here);
}

TEST_P(MusicCursorTest, GotoCartNoMatchesExactlyWhateverTheOrder) {
    ASSERT_TRUE(MusicCursor::sortByField(*music, "Title"));
    // The cases share one cursor and depend on their order: a miss must leave it where the last
    // hit put it, so A00 and a001 both still show Zebra from the A001 case.
    struct Case {
        const char* cart;
        bool found;
        const char* title; // where the cursor is afterwards
    } cases[] = {{"C003", true, "Kiwi"},
                 {"c003", true, "Mango"},
                 {"A001", true, "Zebra"},
                 {"A00", false, "Zebra"},
                 {"a001", false, "Zebra"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cart);
        EXPECT_EQ(MusicCursor::gotoCartNo(*music, c.cart), c.found);
        EXPECT_EQ(music->fieldText("Title"), c.title);
    }
}

QX_INSTANTIATE_ON_BOTH_ENGINES(MusicCursorTest);
