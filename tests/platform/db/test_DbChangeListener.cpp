// A client hears of what another client changes in the shared tables, and not of its
// own work: on PostgreSQL through the notifications of statement triggers (one per
// statement, naming the rows and who made the change), on the embedded engine through
// the database's data version, polled only while asked to.
#include "data/QxSchema.h"
#include "platform/db/link/DbDatabase.h"
#include "platform/db/notices/DbChangeListener.h"
#include "support/DbTestServer.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace dbtest;

namespace {

class DbChangeListenerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (setUpStopped())
            return;
        other = server->client.connectDatabase(server->alias());
        ASSERT_TRUE(other) << server->client.lastError().toStdString();
    }
    static void run(DbConnection& link, const QString& sql) {
        QString error;
        ASSERT_TRUE(link.exec(sql).passes(error))
            << sql.toStdString() << ": " << error.toStdString();
    }
    // What the listener reports within a few seconds (nothing at all, when `expectNone`).
    static QList<DbChange> heard(QSignalSpy& spy, bool expectNone = false) {
        if (expectNone)
            QTest::qWait(3 * DbChangeListener::kPollMs);
        else
            EXPECT_TRUE(spy.wait(5000));
        QList<DbChange> all;
        for (const QList<QVariant>& signal : std::as_const(spy))
            all += signal.at(0).value<QList<DbChange>>();
        spy.clear();
        return all;
    }

    std::unique_ptr<DbConnection> other;
};

TEST_P(DbChangeListenerTest, HearsWhatAnotherClientChangesAndNotItsOwnWork) {
    DbChangeListener listener;
    QSignalSpy spy(&listener, &DbChangeListener::changed);
    QString error;
    ASSERT_TRUE(listener.start(db.get()).passes(error)) << error.toStdString();
    listener.setPolling(true);
    const bool remote = GetParam() == Engine::Remote;
    EXPECT_EQ(listener.isPolling(), !remote);

    // One statement of three rows by the other client: one change.
    run(*other, "INSERT INTO \"Music\" (\"CartNo\") VALUES ('A001'), ('A002'), ('A003')");
    QList<DbChange> changes = heard(spy);
    if (!remote) {
        // The embedded engine cannot tell what changed: every shared table is named.
        QStringList tables;
        for (const DbChange& change : std::as_const(changes)) {
            EXPECT_TRUE(change.rowIds.isEmpty());
            EXPECT_TRUE(change.by.isEmpty());
            tables << change.table;
        }
        tables.sort();
        EXPECT_EQ(tables, QStringList({"CARTCAT", "MESSAGES", "Music"}));
    } else {
        ASSERT_EQ(changes.size(), 1);
        EXPECT_EQ(changes[0].table, "Music");
        EXPECT_EQ(changes[0].kind, DbChange::Kind::Insert);
        EXPECT_EQ(changes[0].rowIds, QList<qint64>({1, 2, 3}));
        EXPECT_EQ(changes[0].by, qEnvironmentVariable("PGUSER") + "@127.0.0.1");

        // Updates and deletes name their rows; a statement of many rows names none.
        run(*other, "UPDATE \"Music\" SET \"Title\" = 'x' WHERE \"CartNo\" = 'A002'");
        run(*other, "DELETE FROM \"CARTCAT\"");
        run(*other, "INSERT INTO \"CARTCAT\" (\"Category\") VALUES ('One')");
        run(*other, "DELETE FROM \"Music\" WHERE \"CartNo\" IN ('A001', 'A003')");
        run(*other, "INSERT INTO \"Music\" (\"CartNo\") SELECT 'B' || lpad(g::text, 3, '0') FROM "
                    "generate_series(1, 150) g");
        QTest::qWait(DbChangeListener::kSettleMs * 2);
        changes = heard(spy, true);
        ASSERT_EQ(changes.size(), 4); // the delete of no category announces nothing
        EXPECT_EQ(changes[0].kind, DbChange::Kind::Update);
        EXPECT_EQ(changes[0].rowIds, QList<qint64>({2}));
        EXPECT_EQ(changes[1].table, "CARTCAT");
        EXPECT_EQ(changes[2].kind, DbChange::Kind::Delete);
        EXPECT_EQ(changes[2].rowIds, QList<qint64>({1, 3}));
        EXPECT_EQ(changes[3].kind, DbChange::Kind::Insert);
        EXPECT_TRUE(changes[3].rowIds.isEmpty());
        EXPECT_TRUE(changes[3].touches(42));

        // A bulk run of single-row statements is heard as a few changes of the table,
        // not one per row.
        run(*other, "DO $$ BEGIN FOR i IN 1..1500 LOOP INSERT INTO \"Music\" (\"CartNo\") "
                    "VALUES ('D' || lpad(to_hex(i), 3, '0')); END LOOP; END $$");
        QTest::qWait(DbChangeListener::kSettleMs * 2);
        changes = heard(spy, true);
        ASSERT_FALSE(changes.isEmpty());
        EXPECT_LE(changes.size(), 10);
        EXPECT_EQ(changes.last().table, "Music");
        EXPECT_TRUE(changes.last().rowIds.isEmpty());
    }

    // Its own writes are not reported.
    run(*db->link(), "INSERT INTO \"Music\" (\"CartNo\") VALUES ('OWN1')");
    EXPECT_TRUE(heard(spy, true).isEmpty());

    // Embedded: without polling nothing is read; polling again catches up at once.
    if (!remote) {
        listener.setPolling(false);
        run(*other, "INSERT INTO \"Music\" (\"CartNo\") VALUES ('C001')");
        EXPECT_TRUE(heard(spy, true).isEmpty());
        listener.setPolling(true);
        EXPECT_FALSE(spy.isEmpty());
    }
}

// A database made before changes were announced gets its triggers on first use; the
// upgrade says so once.
TEST_P(DbChangeListenerTest, AnOlderDatabaseLearnsToAnnounceItsChanges) {
    if (GetParam() == Engine::Embedded)
        GTEST_SKIP() << "the embedded engine announces nothing";
    for (const char* suffix : {"i", "u", "d"})
        run(*other, QString("DROP TRIGGER \"Music_qx_notify_%1\" ON \"Music\"").arg(suffix));
    DbDatabase upgraded(&server->session, server->alias(), "Master");
    ASSERT_TRUE(upgraded.setActive(true)) << upgraded.lastError().toStdString();
    EXPECT_EQ(upgraded.upgradeNotes(),
              QStringList({"Table Music now announces its changes to other clients."}));
    DbDatabase again(&server->session, server->alias(), "Master");
    ASSERT_TRUE(again.setActive(true)) << again.lastError().toStdString();
    EXPECT_TRUE(again.upgradeNotes().isEmpty()) << again.upgradeNotes().join("; ").toStdString();

    DbChangeListener listener;
    QSignalSpy spy(&listener, &DbChangeListener::changed);
    QString error;
    ASSERT_TRUE(listener.start(&upgraded).passes(error)) << error.toStdString();
    run(*other, "INSERT INTO \"Music\" (\"CartNo\") VALUES ('A001')");
    const QList<DbChange> changes = heard(spy);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].table, "Music");
}

QX_INSTANTIATE_ON_BOTH_ENGINES(DbChangeListenerTest);

} // namespace
