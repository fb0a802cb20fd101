// The library's history on both engines: each post and delete of a cursor that keeps
// one leaves a row with the old and new values, who and when, made or refused with the
// record itself; revert posts the old values as any edit; an older library gets the
// table on its first activation.
#include "data/QxSchema.h"
#include "platform/db/cursor/DbHistory.h"
#include "platform/db/cursor/DbTable.h"
#include "support/DbTestServer.h"

#include <gtest/gtest.h>

using namespace dbtest;

namespace {

class DbHistoryTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (setUpStopped())
            return;
        music = std::make_unique<DbTable>(db.get(), "Music");
        music->setIndexName("CartIdx");
        music->setHistoryKey({"CartNo"});
        ASSERT_TRUE(music->open()) << music->lastError().toStdString();
    }

    QVector<DbHistoryEntry> history(const QString& table, const QString& key,
                                    const QList<qint64>& ids = {}) {
        QVector<DbHistoryEntry> entries;
        QString error;
        EXPECT_TRUE(DbHistory::read(*db->link(), table, key, ids, entries).passes(error))
            << error.toStdString();
        return entries;
    }
    void set(DbTable& t, const QString& field, const QString& text) {
        ASSERT_TRUE(t.edit()) << t.lastError().toStdString();
        ASSERT_TRUE(t.setFieldText(field, text)) << t.lastError().toStdString();
        ASSERT_TRUE(t.post()) << t.lastError().toStdString();
    }
    void run(const QString& sql) {
        QString error;
        ASSERT_TRUE(db->link()->exec(sql).passes(error))
            << sql.toStdString() << error.toStdString();
    }

    std::unique_ptr<DbTable> music;
};

TEST_P(DbHistoryTest, EveryPostAndDeleteIsKeptWithItsValuesWhoAndWhen) {
    ASSERT_TRUE(music->append());
    music->setFieldText("CartNo", "S001");
    music->setFieldText("Title", "One");
    ASSERT_TRUE(music->post()) << music->lastError().toStdString();
    const qint64 id = music->bookmark();
    set(*music, "Title", "Two");
    // Set to what it holds: nothing changed, nothing kept.
    set(*music, "Artist", "");
    set(*music, "CartNo", "S002");
    ASSERT_TRUE(music->deleteRecord()) << music->lastError().toStdString();
    // A cursor that keeps no history writes none.
    DbTable plain(db.get(), "Music");
    ASSERT_TRUE(plain.open());
    ASSERT_TRUE(plain.append());
    plain.setFieldText("CartNo", "S002");
    ASSERT_TRUE(plain.post()) << plain.lastError().toStdString();

    const QVector<DbHistoryEntry> entries = history("Music", "S002", {id});
    ASSERT_EQ(entries.size(), 4);
    struct Expected {
        const char* action;
        QVariantMap old, now;
    } const expected[] = {
        {"delete", {{"CartNo", "S002"}, {"Title", "Two"}, {"Artist", ""}, {"Misc", ""}}, {}},
        {"update", {{"CartNo", "S001"}}, {{"CartNo", "S002"}}},
        {"update", {{"Title", "One"}}, {{"Title", "Two"}}},
        {"insert", {}, {{"CartNo", "S001"}, {"Title", "One"}, {"Artist", ""}, {"Misc", ""}}},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const DbHistoryEntry& e = entries[i];
        EXPECT_EQ(e.action, expected[i].action);
        EXPECT_EQ(DbHistory::values(e.oldValues), expected[i].old) << e.oldValues.toStdString();
        EXPECT_EQ(DbHistory::values(e.newValues), expected[i].now) << e.newValues.toStdString();
        EXPECT_EQ(e.table, "Music");
        EXPECT_EQ(e.rowId, id);
        EXPECT_EQ(e.runId, 0);
        EXPECT_TRUE(e.who.contains('@')) << e.who.toStdString();
        EXPECT_TRUE(QDateTime::fromString(e.at, Qt::ISODateWithMs).isValid()) << e.at.toStdString();
        EXPECT_TRUE(e.at.endsWith('Z')) << e.at.toStdString();
        if (i > 0) {
            EXPECT_GE(entries[i - 1].at, e.at);
        }
    }
    // Found by the cart number alone too: the song's changes made while it was S001
    // are kept under that number.
    EXPECT_EQ(history("Music", "S001").size(), 2);
    EXPECT_EQ(DbHistory::describe(entries[3].newValues, QxSchema::table("Music")),
              "CartNo: S001; Title: One; Artist: ; Misc: ");
}

// A message's dates and its key of two fields; clearing a date is kept as null and
// put back by revert.
TEST_P(DbHistoryTest, DatesAreKeptAndRevertPutsThemBack) {
    DbTable msgs(db.get(), "MESSAGES");
    msgs.setHistoryKey({"Category", "Desc"});
    ASSERT_TRUE(msgs.open());
    ASSERT_TRUE(msgs.append());
    msgs.setFieldText("Category", "News");
    msgs.setFieldText("Desc", "Headlines");
    msgs.setFieldValue("BegDate", QDate(2027, 1, 4));
    ASSERT_TRUE(msgs.post()) << msgs.lastError().toStdString();
    set(msgs, "BegDate", "");
    QVector<DbHistoryEntry> entries = history("MESSAGES", "News\tHeadlines");
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(DbHistory::values(entries[0].oldValues), (QVariantMap{{"BegDate", "2027-01-04"}}));
    EXPECT_EQ(entries[0].newValues, "{\"BegDate\":null}");
    QString error;
    ASSERT_TRUE(DbHistory::revert(msgs, *msgs.currentRow(), entries[0]).passes(error))
        << error.toStdString();
    EXPECT_EQ(msgs.fieldValue("BegDate").toDate(), QDate(2027, 1, 4));
    EXPECT_EQ(history("MESSAGES", "News\tHeadlines").size(), 3);
    // An insert has nothing to go back to.
    EXPECT_FALSE(DbHistory::revert(msgs, *msgs.currentRow(), entries[1]).passes(error));
    EXPECT_EQ(msgs.state(), DbTable::State::Browse);
}

// The record and its history row are made together: when the history cannot be
// written the record is not changed and stays in edit as typed; a post refused for
// another user's change keeps no history of its own.
TEST_P(DbHistoryTest, ARecordIsChangedOnlyWithItsHistory) {
    ASSERT_TRUE(music->append());
    music->setFieldText("CartNo", "S001");
    music->setFieldText("Title", "One");
    ASSERT_TRUE(music->post()) << music->lastError().toStdString();

    run("ALTER TABLE \"qx_history\" RENAME TO \"qx_history_away\"");
    ASSERT_TRUE(music->edit());
    music->setFieldText("Title", "Lost?");
    EXPECT_FALSE(music->post());
    EXPECT_EQ(music->state(), DbTable::State::Edit);
    EXPECT_EQ(music->fieldText("Title"), "Lost?");
    {
        DbTable other(db.get(), "Music");
        ASSERT_TRUE(other.open());
        EXPECT_EQ(other.fieldText("Title"), "One");
    }
    run("ALTER TABLE \"qx_history_away\" RENAME TO \"qx_history\"");
    ASSERT_TRUE(music->post()) << music->lastError().toStdString();
    EXPECT_EQ(history("Music", "S001").size(), 2);

    // Another client changes the song after its history was read; the revert is refused
    // as any stale post, even though the cursor has read the song again, its values
    // kept in the edit.
    const DbHistoryEntry change = history("Music", "S001").first();
    const DbRow asRead = *music->currentRow();
    DbTable other(db.get(), "Music");
    other.setHistoryKey({"CartNo"});
    ASSERT_TRUE(other.open());
    set(other, "Title", "Theirs");
    ASSERT_TRUE(music->syncWithServer());
    EXPECT_EQ(music->fieldText("Title"), "Theirs");
    QString error;
    EXPECT_FALSE(DbHistory::revert(*music, asRead, change).passes(error));
    EXPECT_NE(error.indexOf("changed by another user"), -1) << error.toStdString();
    EXPECT_EQ(music->lastConflict(), DbTable::Conflict::Changed);
    EXPECT_EQ(music->fieldText("Title"), "One");
    EXPECT_EQ(history("Music", "S001").size(), 3);
    music->cancel();
    ASSERT_TRUE(music->refresh());
    EXPECT_EQ(music->fieldText("Title"), "Theirs");
    ASSERT_TRUE(DbHistory::revert(*music, *music->currentRow(), change).passes(error))
        << error.toStdString();
    EXPECT_EQ(music->fieldText("Title"), "One");
    EXPECT_EQ(history("Music", "S001").first().oldValues, "{\"Title\":\"Theirs\"}");
}

TEST_P(DbHistoryTest, AnOlderLibraryGetsItsHistoryOnceOnFirstActivation) {
    music.reset();
    run("DROP TABLE \"qx_history\"");
    DbDatabase upgraded(&server->session, server->alias(), "Master");
    ASSERT_TRUE(upgraded.setActive(true)) << upgraded.lastError().toStdString();
    EXPECT_EQ(upgraded.upgradeNotes(), QStringList({"Created table qx_history."}));
    DbDatabase again(&server->session, server->alias(), "Master");
    ASSERT_TRUE(again.setActive(true)) << again.lastError().toStdString();
    EXPECT_TRUE(again.upgradeNotes().isEmpty()) << again.upgradeNotes().join("; ").toStdString();
    DbTable cats(&again, "CARTCAT");
    cats.setHistoryKey({"Category"});
    ASSERT_TRUE(cats.open());
    ASSERT_TRUE(cats.append());
    cats.setFieldText("Category", "Ads");
    ASSERT_TRUE(cats.post()) << cats.lastError().toStdString();
    EXPECT_EQ(history("CARTCAT", "Ads").size(), 1);
}

QX_INSTANTIATE_ON_BOTH_ENGINES(DbHistoryTest);

} // namespace
