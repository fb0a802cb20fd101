// Locate through the trigram index on both engines: every pattern length, match type
// and letter case, in each index order, from the start and from the middle, with Find
// Next to the end, finds the same rows in the same order whether the rows are read as
// they come or the index is asked at once; the index follows what another connection
// writes.
#include "data/QxSchema.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/db/cursor/DbTextIndex.h"
#include "platform/db/cursor/DbTrigramWords.h"
#include "support/DbTestServer.h"

#include <gtest/gtest.h>

using namespace dbtest;

namespace {

constexpr int kFillers = 300;
const int kAnyCase = DbTable::LocateCaseInsensitive;
const int kAnywhere = DbTable::LocateAnywhere;
const int kStart = DbTable::LocatePartialKey;

class DbTextIndexLocateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (setUpStopped())
            return;
        QString error;
        DbConnection& link = *db->link();
        ASSERT_TRUE(link.exec("BEGIN").passes(error)) << error.toStdString();
        const QString insert = "INSERT INTO \"Music\" (\"CartNo\", \"Title\", \"Artist\", "
                               "\"Misc\") VALUES (?, ?, ?, ?)";
        for (int i = 0; i < kFillers; ++i)
            ASSERT_TRUE(link.exec(insert, {QString("F%1").arg(i, 3, 10, QChar('0')),
                                           QString("Filler %1").arg(i, 3, 10, QChar('0')),
                                           QString("Band %1").arg(i % 10), QString("")})
                            .passes(error))
                << error.toStdString();
        const QStringList songs[] = {
            {"A100", "Love Me Do", "The Beatles", "Side A"},
            {"C200", "All You Need Is LOVE", "The Beatles", ""},
            {"K500", "Caf\u00e9 Ol\u00e9", "\u00dcn\u00efcode Band", ""},
            {"M300", "Lovely Day", "Bill Withers", "lo-fi edit"},
            {"Q600", "Say \"Hello\" Again", "Quote", "it's"},
            {"Z400", "Glove Story", "Zed", "50% off_now"},
        };
        for (const QStringList& s : songs)
            ASSERT_TRUE(link.exec(insert, {s[0], s[1], s[2], s[3]}).passes(error))
                << error.toStdString();
        ASSERT_TRUE(link.exec("COMMIT").passes(error)) << error.toStdString();
    }

    // The cart numbers of the whole table in the order of `index`.
    QStringList order(const QString& index) {
        DbTable t(db.get(), "Music");
        t.setIndexName(index);
        QStringList carts;
        if (!t.open())
            return carts;
        for (bool more = t.first() && !t.isEmpty(); more && !t.eof(); more = t.next())
            carts.append(t.fieldText("CartNo"));
        return carts;
    }

    // Find First from the start (or Find Next from `startAfter`), then Find Next to the
    // end: the cart numbers found, in order, one space between.
    static std::string findAll(DbTable& t, const QString& field, const QString& value, int options,
                               const QString& startAfter) {
        QStringList found;
        bool next = false;
        if (!startAfter.isEmpty()) {
            EXPECT_TRUE(t.locate("CartNo", startAfter, 0));
            next = true;
        }
        while (t.locate(field, value, options, next) && found.size() <= kFillers + 6) {
            found.append(t.fieldText("CartNo"));
            next = true;
        }
        EXPECT_TRUE(t.lastError().isEmpty()) << t.lastError().toStdString();
        return found.join(' ').toStdString();
    }
};

struct LocateCase {
    const char* field;
    const char* value;
    int options;
    QStringList carts; // every match, any order
};

const LocateCase kCases[] = {
    // 1 and 2 characters: never asked of the index.
    {"Title", "o", kAnyCase | kAnywhere, {"A100", "C200", "K500", "M300", "Q600", "Z400"}},
    {"Title", "\u00e9", kAnywhere, {"K500"}},
    {"Title", "ov", kAnyCase | kAnywhere, {"A100", "C200", "M300", "Z400"}},
    {"Title", "Lo", kStart, {"A100", "M300"}},
    // 3 characters and more.
    {"Title", "love", kAnyCase | kAnywhere, {"A100", "C200", "M300", "Z400"}},
    {"Title", "love", kAnywhere, {"Z400"}},
    {"Title", "LOVE", kAnywhere, {"C200"}},
    {"Title", "Love", kAnywhere, {"A100", "M300"}},
    {"Title", "lov", kAnyCase | kStart, {"A100", "M300"}},
    {"Title", "lov", kStart, {}},
    {"Title", "lovely day", kAnyCase, {"M300"}},
    {"Title", "lovely day", 0, {}},
    {"Title", "Lovely Day", 0, {"M300"}},
    {"Title", "\"hello\"", kAnyCase | kAnywhere, {"Q600"}},
    {"Title", "caf\u00e9 ol", kAnyCase | kStart, {"K500"}},
    {"Title",
     "filler 29",
     kAnyCase | kAnywhere,
     {"F290", "F291", "F292", "F293", "F294", "F295", "F296", "F297", "F298", "F299"}},
    // A word most rows hold beside a rare one: PostgreSQL asks its index for the rare one.
    {"Title", "filler 123", kAnyCase | kAnywhere, {"F123"}},
    {"Title", "Filler 123", kAnywhere, {"F123"}},
    {"Title", "FILLER 123", kAnywhere, {}},
    {"Title",
     "ller 12",
     kAnyCase | kAnywhere,
     {"F120", "F121", "F122", "F123", "F124", "F125", "F126", "F127", "F128", "F129"}},
    {"Title", "filler 123 ", kAnyCase | kAnywhere, {}},
    {"Title", "filler 1234", kAnyCase | kAnywhere, {}},
    {"Title", "xyz", kAnyCase | kAnywhere, {}},
    {"Title", "lovex", kAnyCase | kAnywhere, {}},
    {"Artist", "beat", kAnyCase | kAnywhere, {"A100", "C200"}},
    {"Artist", "the beatles", kAnyCase, {"A100", "C200"}},
    {"Artist", "\u00dcn\u00efc", kAnywhere, {"K500"}},
    {"Artist", "band 77", kAnyCase | kAnywhere, {}},
    {"Misc", "50% off_", kAnyCase | kAnywhere, {"Z400"}},
    {"Misc", "0%o", kAnyCase | kAnywhere, {}},
    {"Misc", "lo-", kAnywhere, {"M300"}},
    {"Misc", "IT'S", kAnyCase | kAnywhere, {"Q600"}},
};

// Only the rows of `carts`, in the order of `all`, after `startAfter` when given.
std::string expected(const QStringList& all, const QStringList& carts, const QString& startAfter) {
    QStringList out;
    const int from = startAfter.isEmpty() ? 0 : int(all.indexOf(startAfter)) + 1;
    for (int i = from; i < all.size(); ++i)
        if (carts.contains(all[i]))
            out.append(all[i]);
    return out.join(' ').toStdString();
}

TEST_P(DbTextIndexLocateTest, EveryPatternFindsTheSameRowsInIndexOrderWithOrWithoutTheIndex) {
    QStringList indexed;
    QString error;
    // PostgreSQL's statistics tell which words of a value most rows hold.
    if (db->link()->isRemote()) {
        ASSERT_TRUE(db->link()->exec("ANALYZE \"Music\"").passes(error)) << error.toStdString();
    }
    ASSERT_TRUE(
        DbTextIndex::indexedFields(*db->link(), *QxSchema::table("Music"), indexed).passes(error))
        << error.toStdString();
    EXPECT_EQ(indexed.join(" ").toStdString(), "Title Artist Misc");
    for (const char* index : {"CartIdx", "TitleIdx", "ArtistIdx"}) {
        const QStringList all = order(index);
        ASSERT_EQ(all.size(), kFillers + 6);
        DbTable t(db.get(), "Music");
        t.setIndexName(index);
        ASSERT_TRUE(t.open()) << t.lastError().toStdString();
        // The index asked at once, after a few rows read in order, and never needed.
        for (const int window : {0, 3, 2048}) {
            t.setLocateWindow(window);
            for (const QString& startAfter : {QString(), all[all.size() / 2]}) {
                for (const LocateCase& c : kCases) {
                    SCOPED_TRACE(QString("%1 window %2 after '%3': %4 '%5' options %6")
                                     .arg(index)
                                     .arg(window)
                                     .arg(startAfter, c.field, c.value)
                                     .arg(c.options)
                                     .toStdString());
                    EXPECT_EQ(findAll(t, c.field, c.value, c.options, startAfter),
                              expected(all, c.carts, startAfter));
                }
            }
        }
    }
}

TEST_P(DbTextIndexLocateTest, TheIndexFollowsInsertsEditsAndDeletesOfAnotherConnection) {
    DbTable t(db.get(), "Music");
    t.setIndexName("CartIdx");
    t.setLocateWindow(0);
    ASSERT_TRUE(t.open());
    const int options = kAnyCase | kAnywhere;
    ASSERT_EQ(findAll(t, "Title", "love", options, {}), "A100 C200 M300 Z400");

    std::unique_ptr<DbConnection> other = server->client.connectDatabase(server->alias());
    ASSERT_TRUE(other);
    const char* writes[] = {
        "INSERT INTO \"Music\" (\"CartNo\", \"Title\") VALUES ('B150', 'Brand New Day')",
        "UPDATE \"Music\" SET \"Title\" = 'Brand New Love' WHERE \"CartNo\" = 'B150'",
        "UPDATE \"Music\" SET \"Title\" = 'Lovesick' WHERE \"CartNo\" = 'A100'",
        "UPDATE \"Music\" SET \"Title\" = 'Yesterday' WHERE \"CartNo\" = 'A100'",
        "UPDATE \"Music\" SET \"Artist\" = 'Lovers' WHERE \"CartNo\" = 'F005'",
        "UPDATE \"Music\" SET \"Title\" = 'Glove Story', \"Misc\" = 'glove' WHERE \"CartNo\" = "
        "'Z400'",
        "INSERT INTO \"Music\" (\"CartNo\", \"Title\") VALUES ('D160', 'Love Gone')",
        // an id given by hand, below those handed out
        "INSERT INTO \"Music\" (\"qx_rowid\", \"CartNo\", \"Title\") VALUES (-5, 'E170', "
        "'Lovelorn')",
        "DELETE FROM \"Music\" WHERE \"CartNo\" IN ('C200', 'D160')",
    };
    for (const char* sql : writes) {
        QString error;
        ASSERT_TRUE(other->exec(sql).passes(error)) << sql << ": " << error.toStdString();
    }
    // First while the other connection holds the write lock (the changes cannot be
    // folded into the embedded index yet), then once it let go.
    for (const bool otherWriting : {true, false}) {
        SCOPED_TRACE(otherWriting ? "another connection writing" : "nobody writing");
        QString error;
        if (otherWriting) {
            ASSERT_TRUE(
                other->exec(other->isRemote() ? "BEGIN" : "BEGIN IMMEDIATE").passes(error) &&
                other->exec("INSERT INTO \"Music\" (\"CartNo\") VALUES ('W001')").passes(error))
                << error.toStdString();
        }
        EXPECT_EQ(findAll(t, "Title", "love", options, {}), "B150 E170 M300 Z400");
        EXPECT_EQ(findAll(t, "Title", "me do", options, {}), "");
        EXPECT_EQ(findAll(t, "Title", "lovesick", options, {}), "");
        EXPECT_EQ(findAll(t, "Title", "brand new day", options, {}), "");
        EXPECT_EQ(findAll(t, "Title", "yesterday", options, {}), "A100");
        EXPECT_EQ(findAll(t, "Artist", "lover", options, {}), "F005");
        EXPECT_EQ(findAll(t, "Misc", "glove", options, {}), "Z400");
        EXPECT_EQ(findAll(t, "Misc", "off_now", options, {}), "");
        if (otherWriting) {
            ASSERT_TRUE(other->exec("ROLLBACK").passes(error)) << error.toStdString();
        }
    }
    // The embedded index now holds exactly the table's rows, no more: what it held of
    // the rows changed or deleted left it as it was put in.
    QString error;
    if (!db->link()->isRemote()) {
        EXPECT_TRUE(db->link()
                        ->exec("INSERT INTO \"Music_qx_text\" (\"Music_qx_text\", rank) VALUES "
                               "('integrity-check', 1)")
                        .passes(error))
            << error.toStdString();
    }
}

// An emptying lets the embedded index go of every row at once instead of queueing
// each deleted row: rolled back, the index is as it was; committed with new rows (one
// kept row with an id given by hand below 1), a locate finds exactly the rows there
// are, and once folded the index holds them and nothing else.
TEST_P(DbTextIndexLocateTest, AnEmptyingThatForgetsTheIndexKeepsLocateExact) {
    DbConnection& link = *db->link();
    QString error;
    ASSERT_TRUE(link.exec("INSERT INTO \"Music\" (\"qx_rowid\", \"CartNo\", \"Title\") VALUES "
                          "(-5, 'E170', 'Lovelorn')")
                    .passes(error))
        << error.toStdString();
    DbTable t(db.get(), "Music");
    t.setIndexName("CartIdx");
    t.setLocateWindow(0);
    ASSERT_TRUE(t.open());
    const int options = kAnyCase | kAnywhere;
    ASSERT_EQ(findAll(t, "Title", "love", options, {}), "A100 C200 E170 M300 Z400");
    const auto inStep = [&] {
        QString why;
        if (!link.isRemote()) {
            EXPECT_TRUE(link.exec("INSERT INTO \"Music_qx_text\" (\"Music_qx_text\", rank) "
                                  "VALUES ('integrity-check', 1)")
                            .passes(why))
                << why.toStdString();
        }
    };
    const auto forgetAndDelete = [&](const char* condition) {
        ASSERT_TRUE(link.exec("BEGIN").passes(error)) << error.toStdString();
        ASSERT_TRUE(DbTextIndex::forgetAll(link, *QxSchema::table("Music")).passes(error))
            << error.toStdString();
        ASSERT_TRUE(
            link.exec(QString("DELETE FROM \"Music\" WHERE %1").arg(condition)).passes(error))
            << error.toStdString();
    };

    forgetAndDelete("1 = 1");
    ASSERT_TRUE(link.exec("ROLLBACK").passes(error)) << error.toStdString();
    EXPECT_EQ(findAll(t, "Title", "love", options, {}), "A100 C200 E170 M300 Z400");
    inStep();

    forgetAndDelete("\"CartNo\" <> 'E170'");
    ASSERT_TRUE(link.exec("INSERT INTO \"Music\" (\"CartNo\", \"Title\") VALUES ('N100', 'Love "
                          "Again'), ('N200', 'Filler 001')")
                    .passes(error))
        << error.toStdString();
    EXPECT_EQ(findAll(t, "Title", "love", options, {}), "E170 N100");
    ASSERT_TRUE(link.exec("COMMIT").passes(error)) << error.toStdString();
    EXPECT_EQ(findAll(t, "Title", "love", options, {}), "E170 N100");
    EXPECT_EQ(findAll(t, "Title", "filler 0", options, {}), "N200");
    EXPECT_EQ(findAll(t, "Artist", "beatles", options, {}), "");
    inStep();
}

TEST(DbTrigramWordsTest, SplitsAValueIntoWordsOfThreeCharactersOrMore) {
    const struct {
        const char* value;
        const char* words;
    } cases[] = {
        {"Song 0999900", "Song|0999900"},
        {"rtist 6999", "rtist|6999"},
        {"ab", ""},
        {"a-b-c de", ""},
        {"50% off_now", "off|now"},
        {"Caf\u00e9 Ol\u00e9", "Caf\u00e9|Ol\u00e9"},
        {"\U0001D400\U0001D401\U0001D402 x", "\U0001D400\U0001D401\U0001D402"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DbTrigramWords::split(QString::fromUtf8(c.value)).join('|'),
                  QString::fromUtf8(c.words))
            << c.value;
}

TEST_P(DbTextIndexLocateTest, TheIndexIsAskedForTheWordsFewRowsHold) {
    const auto rare = [&](const QString& field, const QString& value) {
        QStringList words;
        QString error;
        EXPECT_TRUE(
            DbTrigramWords::rare(*db->link(), *QxSchema::table("Music"), field, value, words)
                .passes(error))
            << error.toStdString();
        return words.join('|').toStdString();
    };
    QString error;
    if (db->link()->isRemote()) {
        // Before the server's statistics tell which words are common: the whole value.
        EXPECT_EQ(rare("Title", "filler 123"), "");
        ASSERT_TRUE(db->link()->exec("ANALYZE \"Music\"").passes(error)) << error.toStdString();
    }
    EXPECT_EQ(rare("Title", "filler 123"), "123");
    EXPECT_EQ(rare("Title", "FILLER 123 lovely"), "123|lovely");
    EXPECT_EQ(rare("Title", "filler"), "");      // one word
    EXPECT_EQ(rare("Title", "lovely day"), "");  // none common
    EXPECT_EQ(rare("Title", "filler fill"), ""); // all common
    EXPECT_EQ(rare("Artist", "band beatles"), "beatles");
    EXPECT_EQ(rare("Artist", "50% band_xyz"), "xyz");
    // A word of letters beyond ASCII: pg_trgm makes no trigrams of it.
    EXPECT_EQ(rare("Title", "filler \u00e9\u00e9\u00e9 123"),
              db->link()->isRemote() ? "123" : "\u00e9\u00e9\u00e9|123");
    EXPECT_EQ(rare("Title", "filler \u00e9\u00e9\u00e9"),
              db->link()->isRemote() ? "" : "\u00e9\u00e9\u00e9");
    // An empty table tells nothing.
    ASSERT_TRUE(db->link()->exec("DELETE FROM \"Music\"").passes(error)) << error.toStdString();
    if (!db->link()->isRemote()) {
        EXPECT_EQ(rare("Title", "filler 123"), "");
    }
}

QX_INSTANTIATE_ON_BOTH_ENGINES(DbTextIndexLocateTest);

} // namespace
