// A PostgreSQL server that goes away mid-session: the client reports it once,
// nothing hangs or crashes, and every later call fails with a clear error.
#include "platform/db/cursor/DbTable.h"
#include "support/DbTestServer.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace dbtest;

TEST(DbConnectionLoss, IsReportedOnceWhileIdleAndLaterCallsFail) {
    QX_SKIP_WITHOUT_POSTGRESQL();
    OwnPgServer pg;
    ASSERT_FALSE(pg.server().isEmpty()) << "could not start a server of our own";
    ServerSession server(pg.server());
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    DbDatabase db(&server.session, server.alias(), "Master");
    ASSERT_TRUE(db.setActive(true)) << db.lastError().toStdString();
    DbTable music(&db, "Music");
    music.setIndexName("CartIdx");
    ASSERT_TRUE(music.open());
    ASSERT_TRUE(music.insert());
    music.setFieldText("CartNo", "L001");
    ASSERT_TRUE(music.post());

    int starting = 0, ending = 0;
    QObject::connect(&server.client, &DbClient::connectionLost,
                     [&](QObject*, bool start, bool& retry) {
                         (start ? starting : ending)++;
                         retry = true; // asked to retry: the client still must not
                     });
    pg.stop();
    // Idle: only the event loop runs; the loss must still be noticed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return starting > 0; }, 10000));
    EXPECT_EQ(starting, 1);
    EXPECT_EQ(ending, 1);
    EXPECT_FALSE(server.client.isActive());

    struct Call {
        const char* what;
        std::function<bool()> run;
    };
    const Call calls[] = {
        {"next", [&] { return music.next(); }},
        {"refresh", [&] { return music.refresh(); }},
        {"count", [&] { return music.recordCount() >= 0; }},
        {"edit+post",
         [&] { return music.edit() && music.setFieldText("Title", "x") && music.post(); }},
        {"transaction", [&] { return db.startTransaction().ok(); }},
    };
    for (const Call& call : calls) {
        EXPECT_FALSE(call.run()) << call.what;
    }
    EXPECT_TRUE(music.lastError().contains("lost")) << music.lastError().toStdString();
    EXPECT_TRUE(db.lastError().contains("lost")) << db.lastError().toStdString();
    QStringList names;
    EXPECT_FALSE(server.session.aliasNames(names));
    QTest::qWait(200);
    EXPECT_EQ(starting, 1) << "reported once";
}

TEST(DbConnectionLoss, AFailingCallReportsTheLossAtOnce) {
    QX_SKIP_WITHOUT_POSTGRESQL();
    OwnPgServer pg;
    ASSERT_FALSE(pg.server().isEmpty());
    ServerSession server(pg.server());
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    DbDatabase db(&server.session, server.alias(), "Master");
    ASSERT_TRUE(db.setActive(true));
    DbTable music(&db, "Music");
    ASSERT_TRUE(music.open());
    int starting = 0;
    QObject::connect(&server.client, &DbClient::connectionLost,
                     [&](QObject*, bool start, bool&) { starting += start; });
    pg.stop();
    // No event loop between the stop and the call: the call itself finds out.
    EXPECT_LT(music.recordCount(), 0);
    EXPECT_EQ(starting, 1);
    EXPECT_TRUE(music.lastError().contains("lost")) << music.lastError().toStdString();
}
