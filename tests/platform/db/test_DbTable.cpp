// The table cursor against both engines: navigation, editing, master/detail,
// notifications, transactions and several clients on one database.
#include "data/QxSchema.h"
#include "platform/db/cursor/DbDataSource.h"
#include "platform/db/cursor/DbTable.h"
#include "support/DbTestServer.h"
#include "support/TempHome.h"

#include <QSignalSpy>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace dbtest;

namespace {

// Fixture for the table tests, which run once per engine through the instantiation at the end. On
// top of the server and database that EngineTest holds open, it offers three helpers: a second
// client on the same alias, a master and detail pair, and an insert that checks its own steps.
class DbTableTest : public EngineTest {
protected:
    // A second client on the same database.
    struct Other {
        // Activates the database and picks the index but leaves the table closed, so a test
        // decides when this client first reads and can write its own rows before that.
        Other(const QString& serverName, const QString& alias)
            : server(serverName, alias), db(&server.session, alias, "Master"), music(&db, "Music") {
            db.setActive(true);
            music.setIndexName("CartIdx");
        }
        // The order of these members matters: db takes the address of the server's session and
        // music the address of db, so they must be built in this order and are destroyed in
        // reverse.
        ServerSession server;
        DbDatabase db;
        DbTable music;
    };

    // Uses the fixture's own alias, so both clients meet in one database while having separate
    // sessions. The object is built in place on the heap because its members point at one another
    // and must not move.
    std::unique_ptr<Other> otherClient() {
        return std::make_unique<Other>(serverFor(GetParam()), server->alias());
    }

    // The messages as the first tab shows them: a detail of the categories.
    struct CategoriesAndMessages {
        // Wires the pair but opens neither table; the tests open cats first, then msgs. From then
        // on msgs shows just the rows whose Category equals that of the current cats row.
        explicit CategoriesAndMessages(DbDatabase* database)
            : cats(database, "CARTCAT"), msgs(database, "MESSAGES") {
            cats.setIndexName("CatIdx");
            catSource.setDataSet(&cats);
            msgs.setIndexName("CatIdx");
            msgs.setMasterSource(&catSource);
            msgs.setMasterFields("Category");
        }
        DbTable cats;
        // Stands between the two tables so that msgs is destroyed before the source it listens to,
        // and the source before the table it watches.
        DbDataSource catSource;
        DbTable msgs;
    };

    // The assertions return from this helper only, so after a failure the calling test is marked
    // failed but runs on. Without a title the song gets one made from its cart, such as "Title
    // K001" for K001, and the rollback test compares against that text.
    void addSong(DbTable& t, const QString& cart, const QString& title = QString()) {
        ASSERT_TRUE(t.append()) << t.lastError().toStdString();
        t.setFieldText("CartNo", cart);
        t.setFieldText("Title", title.isEmpty() ? "Title " + cart : title);
        ASSERT_TRUE(t.post()) << t.lastError().toStdString();
    }
};

TEST_P(DbTableTest, SchemaIsCompleteAndASecondInstallChangesNothing) {
    QStringList done;
    QString error;
    ASSERT_TRUE(DbSchemaInstaller::install(*db->link(), QxSchema::set(), done, error))
        << error.toStdString();
    // The installer reports in done what it had to change, so an empty list shows that the schema
    // was already complete and that a repeated install is harmless.
    EXPECT_TRUE(done.isEmpty()) << done.join("; ").toStdString();
    for (const char* name : {"CARTCAT", "MESSAGES", "SysData", "Music"}) {
        DbTable t(db.get(), name);
        EXPECT_TRUE(t.open()) << name << ": " << t.lastError().toStdString();
    }
    DbTable music(db.get(), "Music");
    ASSERT_EQ(music.fields().size(), 4);
    EXPECT_EQ(music.fields()[0].name, "CartNo");
    // These two widths, 4 for CartNo and 70 for Title, are what the test on cutting long text
    // relies on.
    EXPECT_EQ(music.fields()[0].size, 4);
    EXPECT_EQ(music.fields()[3].size, 70);
}

TEST_P(DbTableTest, AliasIsFoundWhateverItsCase) {
    // The look-up ignores case but hands back the alias in its stored spelling, not in the
    // spelling asked for. An unknown name gives an empty string.
    EXPECT_EQ(server->client.findAlias(server->alias().toUpper()), server->alias());
    EXPECT_TRUE(server->client.findAlias("no_such_alias").isEmpty());
}

TEST_P(DbTableTest, TextLongerThanTheFieldIsCutToItsWidth) {
    DbTable music(db.get(), "Music");
    ASSERT_TRUE(music.open());
    ASSERT_TRUE(music.insert());
    music.setFieldText("CartNo", "ABCDEFG");
    // An accented letter takes two bytes in UTF-8, so 70 of them are 140 bytes. Expecting 70
    // letters back proves that the width counts characters and that no letter is cut in half.
    music.setFieldText("Title", QString(100, QChar(0x00E9)));
    ASSERT_TRUE(music.post()) << music.lastError().toStdString();
    // Reads the row again, so the checks below see what the database stored and not what was left
    // in the edit buffer.
    ASSERT_TRUE(music.refresh());
    EXPECT_EQ(music.fieldText("CartNo"), "ABCD");
    EXPECT_EQ(music.fieldText("Title"), QString(70, QChar(0x00E9)));
}

TEST_P(DbTableTest, DetailFollowsItsMasterAndNewDetailRowsTakeTheMasterKey) {
    CategoriesAndMessages detail(db.get());
    DbTable& cats = detail.cats;
    DbTable& msgs = detail.msgs;
    ASSERT_TRUE(cats.open());
    for (const char* c : {"Jingles", "News"}) {
        cats.append();
        cats.setFieldText("Category", c);
        ASSERT_TRUE(cats.post());
    }
    ASSERT_TRUE(msgs.open()) << msgs.lastError().toStdString();
    // The loop above left News current, as the row posted last. Going back to Jingles must also
    // move the open detail table there before rows are added to it.
    ASSERT_TRUE(cats.first());
    EXPECT_EQ(cats.fieldText("Category"), "Jingles");
    for (const char* desc : {"first", "second"}) {
        // Category is not set by the test: insert() has to fill it from the master's current row,
        // or the new message would fall outside the range shown.
        ASSERT_TRUE(msgs.insert());
        EXPECT_EQ(msgs.fieldText("Category"), "Jingles");
        msgs.setFieldText("Desc", desc);
        msgs.setFieldDateTime("BegDate", QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
        ASSERT_TRUE(msgs.post()) << msgs.lastError().toStdString();
    }
    EXPECT_EQ(msgs.recordCount(), 2);
    // Only the master is moved here. The detail must requery by itself and come out empty, since
    // both messages belong to Jingles.
    ASSERT_TRUE(cats.next());
    EXPECT_EQ(cats.fieldText("Category"), "News");
    EXPECT_EQ(msgs.recordCount(), 0);
    EXPECT_TRUE(msgs.isEmpty());
    ASSERT_TRUE(cats.first());
    EXPECT_EQ(msgs.recordCount(), 2);
    EXPECT_EQ(msgs.fieldText("Desc"), "first");
    EXPECT_EQ(msgs.fieldDateTime("BegDate").date(), QDate(2024, 5, 1));
}

TEST_P(DbTableTest, WholeRecordChangesAreReportedWithoutAFieldAndValueChangesWithOne) {
    DbTable cats(db.get(), "CARTCAT");
    cats.setIndexName("CatIdx");
    ASSERT_TRUE(cats.open());
    for (const char* c : {"A", "B", "C", "D"}) {
        cats.append();
        cats.setFieldText("Category", c);
        ASSERT_TRUE(cats.post());
    }
    ASSERT_TRUE(cats.first());
    DbDataSource source;
    source.setDataSet(&cats);
    QSignalSpy spy(&source, &DbDataSource::dataChange);
    // Three moves lead from A through B and C to D, so none of them runs into the end. Each must
    // give exactly one signal, with an empty field name because the whole record changed.
    cats.next();
    cats.next();
    cats.next();
    ASSERT_EQ(spy.count(), 3);
    for (const QList<QVariant>& call : spy)
        EXPECT_TRUE(call.at(0).toString().isEmpty());
    spy.clear();
    ASSERT_TRUE(cats.edit());
    cats.setFieldText("Masks", "KX01");
    // The spy was cleared before edit(), so a count of one also shows that entering edit mode
    // sends no dataChange of its own.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "Masks");
    spy.clear();
    // While controls are disabled, the post and the move are held back. Enabling them again sends
    // a single signal for both, not one for each.
    cats.disableControls();
    ASSERT_TRUE(cats.post());
    cats.first();
    EXPECT_EQ(spy.count(), 0);
    cats.enableControls();
    EXPECT_EQ(spy.count(), 1);
}

TEST_P(DbTableTest, AFailedPostInATransactionLeavesTheOthersToCommit) {
    DbTable music(db.get(), "Music");
    music.setIndexName("CartIdx");
    ASSERT_TRUE(music.open());
    ASSERT_TRUE(db->startTransaction());
    addSong(music, "A001");
    ASSERT_TRUE(music.append());
    music.setFieldText("CartNo", "A001");
    // PostgreSQL refuses further statements in a transaction once one has failed, unless a
    // savepoint is rolled back. The failed post must therefore undo only itself, or A002 and A003
    // could not be stored.
    EXPECT_FALSE(music.post());
    EXPECT_TRUE(music.lastError().contains("Duplicate key")) << music.lastError().toStdString();
    EXPECT_TRUE(music.lastError().contains("CartNo"));
    // A refused post leaves the new row pending, so it has to be dropped before the next append.
    music.cancel();
    addSong(music, "A002");
    addSong(music, "A003");
    ASSERT_TRUE(db->commit()) << db->lastError().toStdString();
    EXPECT_FALSE(db->inTransaction());

    auto other = otherClient();
    ASSERT_TRUE(other->music.open());
    // Counting from another client shows what was really committed: A001 once, A002 and A003.
    EXPECT_EQ(other->music.recordCount(), 3);
}

// A screen reader tells the current record's place: it is counted once and then
// follows the moves, and a change of order or other clients' rows count it again.
TEST_P(DbTableTest, RecordNumberIsThePlaceInTheCurrentOrder) {
    DbTable music(db.get(), "Music");
    music.setIndexName("CartIdx");
    ASSERT_TRUE(music.open());
    // With no current record the number is 0; real places count from 1.
    EXPECT_EQ(music.recordNumber(), 0);
    // Titles run against the carts: N001 gets "Title Y" and N012 gets "Title N". A song's place in
    // title order is thus 13 minus its place in cart order, so the two orders cannot be mistaken
    // for each other.
    for (int i = 1; i <= 12; ++i)
        addSong(music, QString("N%1").arg(i, 3, 10, QChar('0')),
                QString("Title %1").arg(QChar('Z' - i)));
    struct Step {
        const char* what;
        std::function<bool()> move;
        qint64 number;
    };
    // The steps build on one another, so their order must stay. From 2, forward 5 gives 7 and back
    // 2 gives 5. Moving past the end stays on 12. N004 is fourth by cart, and switching to title
    // order keeps that row current, where it is 13 - 4 = 9.
    const Step steps[] = {
        {"first", [&] { return music.first(); }, 1},
        {"next", [&] { return music.next(); }, 2},
        {"forward 5", [&] { return music.moveBy(5); }, 7},
        {"back 2", [&] { return music.prior() && music.prior(); }, 5},
        {"last", [&] { return music.last(); }, 12},
        {"past the end", [&] { return music.next() || music.eof(); }, 12},
        {"key look-up", [&] { return music.findKey({"N004"}); }, 4},
        {"title order", [&] { return music.setIndexName("TitleIdx"); }, 9},
        {"back to the first", [&] { return music.first(); }, 1},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(step.move()) << step.what << ": " << music.lastError().toStdString();
        EXPECT_EQ(music.recordNumber(), step.number) << step.what;
    }
    ASSERT_TRUE(music.setIndexName("CartIdx"));
    ASSERT_TRUE(music.findKey({"N006"}));
    EXPECT_EQ(music.recordNumber(), 6);
    auto other = otherClient();
    ASSERT_TRUE(other->music.open());
    // N000 sorts before all our rows, so N006 moves from place 6 to 7 although it stays the
    // current record. A number merely carried along with our own moves would miss this.
    addSong(other->music, "N000");
    ASSERT_TRUE(music.syncWithServer());
    EXPECT_EQ(music.recordNumber(), 7);

    // A detail table counts within its master's range.
    CategoriesAndMessages detail(db.get());
    DbTable& cats = detail.cats;
    DbTable& msgs = detail.msgs;
    ASSERT_TRUE(cats.open());
    ASSERT_TRUE(msgs.open());
    for (const char* category : {"Ads", "News"}) {
        ASSERT_TRUE(cats.append());
        cats.setFieldText("Category", category);
        ASSERT_TRUE(cats.post());
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(msgs.append());
            msgs.setFieldText("Desc", QString("%1 %2").arg(category).arg(i));
            ASSERT_TRUE(msgs.post()) << msgs.lastError().toStdString();
        }
    }
    // There are six messages in all, three in each category. The last one under News must be
    // number 3, not 6.
    ASSERT_TRUE(msgs.last());
    EXPECT_EQ(msgs.fieldText("Category"), "News");
    EXPECT_EQ(msgs.recordNumber(), 3);
    ASSERT_TRUE(msgs.refresh());
    EXPECT_EQ(msgs.recordNumber(), 3) << "counted again";
}

TEST_P(DbTableTest, RollbackUndoesTheTransaction) {
    DbTable music(db.get(), "Music");
    music.setIndexName("CartIdx");
    ASSERT_TRUE(music.open());
    addSong(music, "K001");
    ASSERT_TRUE(db->startTransaction());
    ASSERT_TRUE(music.first());
    ASSERT_TRUE(music.edit());
    music.setFieldText("Title", "changed");
    ASSERT_TRUE(music.post());
    addSong(music, "K002");
    ASSERT_TRUE(db->rollback());
    // The table is not refreshed by the test: the rollback itself must make the open cursor drop
    // K002 and the changed title.
    EXPECT_EQ(music.recordCount(), 1);
    ASSERT_TRUE(music.first());
    EXPECT_EQ(music.fieldText("Title"), "Title K001");
}

TEST_P(DbTableTest, AnEditOfARowAnotherClientChangedOrDeletedIsRefused) {
    DbTable music(db.get(), "Music");
    music.setIndexName("CartIdx");
    ASSERT_TRUE(music.open());
    addSong(music, "C001");
    addSong(music, "C002");
    auto other = otherClient();
    ASSERT_TRUE(other->music.open());

    // C001: the other client changes it after we read it.
    ASSERT_TRUE(music.findKey({"C001"}));
    ASSERT_TRUE(other->music.findKey({"C001"}));
    ASSERT_TRUE(other->music.edit());
    other->music.setFieldText("Title", "theirs");
    ASSERT_TRUE(other->music.post());
    // Starting an edit on the stale row succeeds. The conflict comes to light at post(), which
    // compares with the row as it was read.
    ASSERT_TRUE(music.edit());
    music.setFieldText("Title", "mine");
    EXPECT_FALSE(music.post());
    EXPECT_TRUE(music.lastError().contains("changed by another user"));
    music.cancel();
    ASSERT_TRUE(music.refresh());
    EXPECT_EQ(music.fieldText("Title"), "theirs");

    // C002: the other client deletes it.
    ASSERT_TRUE(music.findKey({"C002"}));
    ASSERT_TRUE(other->music.findKey({"C002"}));
    ASSERT_TRUE(other->music.deleteRecord());
    ASSERT_TRUE(music.edit());
    music.setFieldText("Title", "mine");
    EXPECT_FALSE(music.post());
    EXPECT_TRUE(music.lastError().contains("deleted by another user"));
}

// A stale write must never land on a row other than the one read, nor overwrite a
// change made since, whoever made it: another client of ours that deletes the row
// and adds a new one (which must not get the freed id), or a plain SQL update by
// some other program (which must still move the row version).
TEST_P(DbTableTest, AStaleEditDeleteOrBookmarkNeverReachesAnotherRowOrChange) {
    enum class Intruder { DeleteAndInsert, PlainSqlUpdate };
    enum class Action { Edit, Delete, Bookmark };
    struct Case {
        const char* name;
        Intruder intruder;
        Action action;
    };
    const Case cases[] = {
        {"edit after delete and insert", Intruder::DeleteAndInsert, Action::Edit},
        {"delete after delete and insert", Intruder::DeleteAndInsert, Action::Delete},
        {"bookmark after delete and insert", Intruder::DeleteAndInsert, Action::Bookmark},
        {"edit after plain SQL update", Intruder::PlainSqlUpdate, Action::Edit},
        {"delete after plain SQL update", Intruder::PlainSqlUpdate, Action::Delete},
    };
    DbTable music(db.get(), "Music");
    music.setIndexName("CartIdx");
    ASSERT_TRUE(music.open());
    // Stays in the table through all the cases, so that first() has a row other than the marked
    // one to go to.
    addSong(music, "A000");
    auto other = otherClient();
    ASSERT_TRUE(other->music.open());
    // A bare connection without a table cursor plays the other program: its UPDATE does none of
    // the work that DbTable does when it posts.
    std::unique_ptr<DbConnection> script = other->server.client.connectDatabase(server->alias());
    ASSERT_TRUE(script) << other->server.client.lastError().toStdString();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ours is the newest row, so its id is the one a reusing engine hands out next.
        const QString ours = QStringLiteral("M%1").arg(++n, 3, 10, QChar('0'));
        const QString theirs = QStringLiteral("T%1").arg(n, 3, 10, QChar('0'));
        addSong(music, ours, "as read");
        const DbBookmark mark = music.bookmark();
        // The row that must survive our stale action with the title "theirs": the newly inserted
        // one after a delete and insert, or our own row after the plain update.
        const QString changed = c.intruder == Intruder::DeleteAndInsert ? theirs : ours;
        if (c.intruder == Intruder::DeleteAndInsert) {
            ASSERT_TRUE(other->music.refresh());
            ASSERT_TRUE(other->music.findKey({ours}));
            ASSERT_TRUE(other->music.deleteRecord()) << other->music.lastError().toStdString();
            addSong(other->music, theirs, "theirs");
        } else {
            QString error;
            ASSERT_TRUE(
                script
                    ->exec("UPDATE \"Music\" SET \"Title\" = 'theirs' WHERE \"CartNo\" = ?", {ours})
                    .passes(error))
                << error.toStdString();
        }
        switch (c.action) {
        case Action::Edit:
            ASSERT_TRUE(music.edit());
            music.setFieldText("Title", "mine");
            EXPECT_FALSE(music.post());
            music.cancel();
            break;
        case Action::Delete:
            // No edit comes before this, so the delete must itself check that the row is still the
            // one that was read.
            EXPECT_FALSE(music.deleteRecord());
            break;
        case Action::Bookmark:
            // Leaves the marked row first, so that the refusal comes from the bookmark and not
            // from where the cursor already stood.
            ASSERT_TRUE(music.first());
            EXPECT_FALSE(music.gotoBookmark(mark)) << music.fieldText("CartNo").toStdString();
            break;
        }
        // Looks through the other client, since our own cursor may still hold the stale row.
        ASSERT_TRUE(other->music.refresh());
        ASSERT_TRUE(other->music.findKey({changed})) << "their record is gone";
        EXPECT_EQ(other->music.fieldText("Title"), "theirs");
    }
}

// After a failed statement outside any savepoint, PostgreSQL turns COMMIT into a
// rollback; commit() must then say the work was not stored.
TEST_P(DbTableTest, CommitReportsWhatReallyHappenedToTheTransaction) {
    DbTable music(db.get(), "Music");
    music.setIndexName("CartIdx");
    ASSERT_TRUE(music.open());
    ASSERT_TRUE(db->startTransaction()) << db->lastError().toStdString();
    addSong(music, "K100");
    QString error;
    // Sent straight over the link, so no savepoint of a table post shields the transaction from
    // the failure.
    EXPECT_FALSE(db->link()->exec("SELECT * FROM qx_no_such_table").passes(error));
    const bool committed = db->commit().ok();
    EXPECT_FALSE(db->inTransaction());
    auto other = otherClient();
    ASSERT_TRUE(other->music.open());
    const bool stored = other->music.findKey({"K100"});
    // The rule for both engines: commit() reports success exactly when the row can be found
    // afterwards. The branches below then pin down which outcome each engine gives.
    EXPECT_EQ(committed, stored) << db->lastError().toStdString();
    if (GetParam() == Engine::Remote) {
        EXPECT_FALSE(committed);
        EXPECT_TRUE(db->lastError().contains("rolled back")) << db->lastError().toStdString();
    } else {
        EXPECT_TRUE(committed) << db->lastError().toStdString();
    }
    // The database stays usable for the next transaction.
    ASSERT_TRUE(db->startTransaction()) << db->lastError().toStdString();
    addSong(music, "K101");
    EXPECT_TRUE(db->commit()) << db->lastError().toStdString();
}

TEST_P(DbTableTest, RefreshShowsOtherClientsWork) {
    DbTable music(db.get(), "Music");
    music.setIndexName("CartIdx");
    ASSERT_TRUE(music.open());
    addSong(music, "R001");
    EXPECT_EQ(music.recordCount(), 1);
    auto other = otherClient();
    ASSERT_TRUE(other->music.open());
    addSong(other->music, "R000");
    ASSERT_TRUE(music.refresh());
    EXPECT_EQ(music.recordCount(), 2);
    ASSERT_TRUE(music.first());
    EXPECT_EQ(music.fieldText("CartNo"), "R000");
}

TEST_P(DbTableTest, KeyLookUpLocateAndBookmarks) {
    DbTable music(db.get(), "Music");
    music.setIndexName("CartIdx");
    ASSERT_TRUE(music.open());
    addSong(music, "B010", "Hello World");
    addSong(music, "B020", "Goodbye");
    addSong(music, "B030", "say HELLO again");

    // An exact look-up fails for a missing key, while findNearest() goes on to the next greater
    // one, here B020.
    EXPECT_FALSE(music.findKey({"B015"}));
    ASSERT_TRUE(music.findNearest({"B015"}));
    EXPECT_EQ(music.fieldText("CartNo"), "B020");
    const DbBookmark mark = music.bookmark();

    const int anywhere = DbTable::LocateCaseInsensitive | DbTable::LocateAnywhere;
    // The cursor stands on B020, yet B010 is found: without the fourth argument the search begins
    // at the first row. The field name is matched whatever its case.
    ASSERT_TRUE(music.locate("title", "hello", anywhere));
    EXPECT_EQ(music.fieldText("CartNo"), "B010");
    // With the last argument true the search goes on after the current row, so B010 is passed over
    // and B030 found. A third call finds nothing more.
    ASSERT_TRUE(music.locate("Title", "hello", anywhere, true));
    EXPECT_EQ(music.fieldText("CartNo"), "B030");
    EXPECT_FALSE(music.locate("Title", "hello", anywhere, true));
    // Without the case option nothing matches, as the titles hold only "Hello" and "HELLO".
    EXPECT_FALSE(music.locate("Title", "hello", DbTable::LocateAnywhere));
    // The field name must be one of the table's own, so a name carrying a quote and SQL is refused
    // with an error and does not become part of a statement.
    EXPECT_FALSE(music.locate("Title\"; DROP TABLE x", "a", anywhere));
    EXPECT_TRUE(music.lastError().contains("no field"));

    ASSERT_TRUE(music.bookmarkValid(mark));
    ASSERT_TRUE(music.gotoBookmark(mark));
    EXPECT_EQ(music.fieldText("CartNo"), "B020");
    ASSERT_TRUE(music.deleteRecord());
    // After a delete the following row becomes current, and the bookmark of the deleted row is no
    // longer valid.
    EXPECT_EQ(music.fieldText("CartNo"), "B030");
    EXPECT_FALSE(music.bookmarkValid(mark));
    ASSERT_TRUE(music.deleteRecord()); // the last row: the one before becomes current
    EXPECT_EQ(music.fieldText("CartNo"), "B010");
    EXPECT_TRUE(music.eof());
    ASSERT_TRUE(music.deleteRecord());
    EXPECT_TRUE(music.isEmpty());
    EXPECT_TRUE(music.eof() && music.bof());
}

TEST_P(DbTableTest, LocateTakesPatternCharactersAsText) {
    DbTable music(db.get(), "Music");
    music.setIndexName("CartIdx");
    ASSERT_TRUE(music.open());
    const int anywhere = DbTable::LocateCaseInsensitive | DbTable::LocateAnywhere;
    const int start = DbTable::LocateCaseInsensitive | DbTable::LocatePartialKey;
    addSong(music, "P010", "500 Miles");
    addSong(music, "P020", "50% Off_Now\\");
    addSong(music, "P030", "\U0001F3B5 Jingle \U0001F514 Bells");
    const int startExact = DbTable::LocatePartialKey;
    // Several values would hit the wrong row if taken as patterns: "5_0" would match "500 Miles",
    // and "%" or "50%" would stop at P010 before reaching P020. Each search starts at the first
    // row, so the cases do not depend on one another.
    const struct {
        const char* value;
        int options;
        const char* found; // nullptr: no match
    } cases[] = {
        {"50%", anywhere, "P020"},
        {"0%", anywhere, "P020"},
        {"off_now\\", anywhere, "P020"},
        {"5_0", anywhere, nullptr},
        {"%", anywhere, "P020"},
        {"50%", start, "P020"},
        {"_0", start, nullptr},
        {"500 m", start, "P010"},
        // Characters outside the BMP count as one, as the engines count them.
        {"\U0001F3B5 Jingle \U0001F514", startExact, "P030"},
        {"\U0001F3B5 J", startExact, "P030"},
        {"\U0001F3B5 jingle", start, "P030"},
        {"\U0001F3B5 Jingle \U0001F514 Bellsx", startExact, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(music.locate("Title", c.value, c.options), c.found != nullptr) << c.value;
        if (c.found) {
            EXPECT_EQ(music.fieldText("CartNo"), c.found) << c.value;
        }
    }
}

TEST_P(DbTableTest, IndexChoiceByFieldNames) {
    DbTable music(db.get(), "Music");
    music.setIndexName("CartIdx");
    ASSERT_TRUE(music.open());
    // Title order is the reverse of cart order here, so first() shows which index is really in
    // use.
    addSong(music, "S001", "Zebra");
    addSong(music, "S002", "Apple");
    ASSERT_TRUE(music.setIndexFieldNames("Title"));
    EXPECT_EQ(music.indexName(), "TitleIdx");
    EXPECT_EQ(music.fieldText("CartNo"), "S002") << "the current row is kept";
    ASSERT_TRUE(music.first());
    EXPECT_EQ(music.fieldText("Title"), "Apple");
    // No index fits Misc, so the call fails and leaves the earlier choice in force.
    EXPECT_FALSE(music.setIndexFieldNames("Misc"));
    EXPECT_EQ(music.indexName(), "TitleIdx");
    EXPECT_FALSE(music.setIndexName("NoSuchIdx"));
}

// Walks across many pages on an index with long runs of equal keys.
TEST_P(DbTableTest, KeysetNavigationAcrossPagesWithDuplicateKeys) {
    // With i % 37 there are 37 titles of 81 or 82 rows each, so the title alone cannot tell where
    // a page ended. Paging must also use the row id, or it would skip or repeat rows within a run.
    constexpr int kRows = 3000;
    DbConnection* link = db->link();
    QString error;
    // One transaction around all the inserts spares the cost of 3000 separate commits.
    ASSERT_TRUE(db->startTransaction());
    struct Song {
        QString title;
        QString cart;
    };
    QVector<Song> songs;
    for (int i = 0; i < kRows; ++i) {
        Song s{QStringLiteral("T%1").arg(i % 37, 2, 10, QChar('0')),
               QStringLiteral("%1").arg(i, 4, 36, QChar('0')).toUpper()};
        ASSERT_TRUE(link->exec("INSERT INTO \"Music\" (\"CartNo\", \"Title\") VALUES (?, ?)",
                               {s.cart, s.title})
                        .passes(error))
            << error.toStdString();
        songs.append(s);
    }
    ASSERT_TRUE(db->commit());
    // Rows were inserted in order, so row id order is insertion order.
    std::stable_sort(songs.begin(), songs.end(),
                     [](const Song& a, const Song& b) { return a.title < b.title; });

    DbTable music(db.get(), "Music");
    music.setIndexName("TitleIdx");
    ASSERT_TRUE(music.open());
    EXPECT_EQ(music.recordCount(), kRows);
    int i = 0;
    ASSERT_TRUE(music.first());
    // eof() turns true only when next() fails on the last row, so that row is still checked and i
    // ends at kRows. The backward walk mirrors this with bof() and ends at -1.
    for (; !music.eof(); music.next(), ++i)
        ASSERT_EQ(music.fieldText("CartNo"), songs[i].cart) << "at " << i;
    EXPECT_EQ(i, kRows);
    ASSERT_TRUE(music.last());
    i = kRows - 1;
    for (; !music.bof(); music.prior(), --i)
        ASSERT_EQ(music.fieldText("CartNo"), songs[i].cart) << "at " << i;
    EXPECT_EQ(i, -1);

    struct Move {
        int by;
        int expected;
    };
    // Each expected place follows from the one before: 0 + 1000 = 1000, - 333 = 667, + 10 = 677, -
    // 10 = 667, + 2000 = 2667. Some moves are short and others cross many rows, in both
    // directions.
    const Move moves[] = {{1000, 1000}, {-333, 667}, {10, 677}, {-10, 667}, {2000, 2667}};
    ASSERT_TRUE(music.first());
    for (const Move& m : moves) {
        EXPECT_TRUE(music.moveBy(m.by));
        EXPECT_EQ(music.fieldText("CartNo"), songs[m.expected].cart) << "after " << m.by;
    }
    // From 2667 only 332 rows follow, so the move falls short: it returns false but still leaves
    // the cursor on the last row, with eof() set.
    EXPECT_FALSE(music.moveBy(1000)) << "past the end";
    EXPECT_TRUE(music.eof());
    EXPECT_EQ(music.fieldText("CartNo"), songs[kRows - 1].cart);

    ASSERT_TRUE(music.findNearest({"T05"}));
    QVector<DbRow> window;
    int at = -1;
    // Five rows on each side and the current one make 11, and at tells where the current row sits
    // among them.
    ASSERT_TRUE(music.rowsAround(5, 5, window, at));
    ASSERT_EQ(window.size(), 11);
    // The first T05 row is at 3 * 82 + 2 * 81 = 408, because titles T00 to T02 have one row more.
    // With at = 5 the window covers 403 to 413, so it spans the change from T04 to T05.
    const int here = int(
        std::find_if(songs.begin(), songs.end(), [&](const Song& s) { return s.title == "T05"; }) -
        songs.begin());
    for (int k = 0; k < window.size(); ++k)
        EXPECT_EQ(window[k].values[0].toString(), songs[here - at + k].cart);
}

// Without this line the parameterised tests above would have no engine to run on.
QX_INSTANTIATE_ON_BOTH_ENGINES(DbTableTest);

} // namespace
