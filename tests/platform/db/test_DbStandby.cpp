// A primary with a streaming standby (the shared pair of the test services): a server
// name listing both reaches the primary wherever it stands in the list, and the
// standby alone serves the library read-only.
#include "DbTestServer.h"
#include "data/QxSchema.h"
#include "platform/db/cursor/DbTable.h"

#include <gtest/gtest.h>

namespace {

using dbtest::ServerSession;

// Empty when the variable is not set, which the fixture takes as the sign to skip.
QString pairServer() {
    return qEnvironmentVariable("QX_TEST_PG_PAIR");
}

QString onPort(const char* portVariable) {
    return QStringLiteral("qxtest@127.0.0.1:") + qEnvironmentVariable(portVariable);
}

class DbStandby : public testing::Test {
protected:
    void SetUp() override {
        // A skip during set-up keeps the test body from running, so the bodies may rely on the
        // pair being there.
        if (pairServer().isEmpty())
            GTEST_SKIP() << "QX_TEST_PG_PAIR is not set";
    }
    // Part of the fixture, so it is in place before a test body creates its first client and goes
    // only after the last one.
    TempHome home;
};

TEST_F(DbStandby, AListOfServersReachesThePrimaryWhereverItStands) {
    const QString primary = qEnvironmentVariable("QX_TEST_PG_PRIMARY_PORT");
    // The reverse order, built from the two ports. With the standby listed first, a client that
    // simply took the first server to answer would end up read-only.
    const QString standbyFirst =
        onPort("QX_TEST_PG_STANDBY_PORT") + QStringLiteral(",127.0.0.1:") + primary;
    for (const QString& name : {pairServer(), standbyFirst}) {
        SCOPED_TRACE(name.toStdString());
        ServerSession server(name);
        ASSERT_TRUE(server.ok()) << server.error().toStdString();
        // The address in use must be the primary's for both orders, which a successful connection
        // alone would not prove.
        EXPECT_EQ(server.client.serverAddress(), QStringLiteral("127.0.0.1:") + primary);
        EXPECT_FALSE(server.client.isReadOnly());
        DbDatabase db(&server.session, server.alias(), QStringLiteral("Master"));
        ASSERT_TRUE(db.setActive(true)) << db.lastError().toStdString();
        EXPECT_FALSE(db.isReadOnly());
        DbTable songs(&db, QStringLiteral("Music"));
        ASSERT_TRUE(songs.open()) << songs.lastError().toStdString();
        // A real write is the last proof, as the standby would have refused it.
        ASSERT_TRUE(songs.append());
        songs.setFieldText(QStringLiteral("CartNo"), QStringLiteral("P001"));
        EXPECT_TRUE(songs.post()) << songs.lastError().toStdString();
    }
}

// Reads work on the standby; every change is refused before it reaches the server,
// with the reason.
TEST_F(DbStandby, TheStandbyAloneServesTheLibraryReadOnly) {
    // Stays alive for the whole test, because its alias names the library that the standby is
    // asked for further down.
    ServerSession primary(pairServer());
    ASSERT_TRUE(primary.ok()) << primary.error().toStdString();
    {
        // The row goes in through the primary, the only one of the two that takes it. The scope
        // closes this table and database before the standby is opened.
        DbDatabase db(&primary.session, primary.alias(), QStringLiteral("Fill"));
        DbTable songs(&db, QStringLiteral("Music"));
        ASSERT_TRUE(db.setActive(true) && songs.open()) << songs.lastError().toStdString();
        ASSERT_TRUE(songs.append());
        songs.setFieldText(QStringLiteral("CartNo"), QStringLiteral("S001"));
        ASSERT_TRUE(songs.post()) << songs.lastError().toStdString();
    }

    // Built step by step because this client must name the standby alone. Each object is given a
    // pointer to one before it, so the order of declaration also makes them go in a workable
    // order, the table first and the transport last.
    DbTransport transport;
    transport.setServerName(onPort("QX_TEST_PG_STANDBY_PORT"));
    DbClient client(&transport, QStringLiteral("Standby"), QxSchema::set());
    DbSession session(&client, QStringLiteral("Standby"));
    DbDatabase db(&session, primary.alias(), QStringLiteral("Master"));
    ASSERT_TRUE(db.setActive(true)) << db.lastError().toStdString();
    EXPECT_TRUE(client.isReadOnly());
    EXPECT_TRUE(db.isReadOnly());
    DbTable songs(&db, QStringLiteral("Music"));
    ASSERT_TRUE(songs.open()) << songs.lastError().toStdString();
    // The row written on the primary is read here from the standby, so it must have been
    // replicated by now.
    EXPECT_EQ(songs.fieldText(QStringLiteral("CartNo")), "S001");
    EXPECT_EQ(songs.recordCount(), 1);

    EXPECT_FALSE(songs.edit());
    // Read after each refused call, since the next one sets the error anew.
    EXPECT_EQ(songs.lastError(), DbConnection::readOnlyText());
    EXPECT_FALSE(songs.insert());
    EXPECT_EQ(songs.lastError(), DbConnection::readOnlyText());
    EXPECT_FALSE(songs.deleteRecord());
    EXPECT_EQ(songs.lastError(), DbConnection::readOnlyText());
    // None of the refused calls may leave the table half way into an edit or an insert.
    EXPECT_EQ(songs.state(), DbTable::State::Browse);
}

} // namespace
