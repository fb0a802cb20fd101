#include "platform/db/DbClient.h"
#include "platform/db/DbServerName.h"
#include "platform/db/DbTransport.h"
#include "support/TempHome.h"

#include <QFileInfo>

#include <gtest/gtest.h>

TEST(DbServerName, ParsesTheEmbeddedAndTheRemoteForms) {
    struct Case {
        const char* text;
        bool ok;
        bool embedded;
        const char* name;
        const char* host;
        int port;
    };
    const Case cases[] = {
        {"", true, true, "", "", 5432},
        {"local", true, true, "", "", 5432},
        {" LOCAL ", true, true, "", "", 5432},
        {"Studio1@db.example", true, false, "Studio1", "db.example", 5432},
        {"qxtest@127.0.0.1:55432", true, false, "qxtest", "127.0.0.1", 55432},
        {"main@[::1]:6000", true, false, "main", "::1", 6000},
        {"Studio1", false, false, "", "", 5432},
        {"@host", false, false, "", "", 5432},
        {"name@", false, false, "", "", 5432},
        {"name@host:99999", false, false, "", "", 5432},
        {"name@host:abc", false, false, "", "", 5432},
        {"name@host dbname=x", false, false, "", "", 5432},
        {"x@db-1.studio.example:5433", true, false, "x", "db-1.studio.example", 5433},
        {"x@[::1]", true, false, "x", "::1", 5432},
        {"x@[fe80::1:2]:5432", true, false, "x", "fe80::1:2", 5432},
        {"x@[::ffff:10.0.0.1]:5432", true, false, "x", "::ffff:10.0.0.1", 5432},
        // What libpq would take as a socket folder, a list of hosts or a port of "1".
        {"x@/tmp/dir:5432", false, false, "", "", 5432},
        {"x@/var/run/postgresql", false, false, "", "", 5432},
        {"x@h1,h2:5432", false, false, "", "", 5432},
        {"x@::1", false, false, "", "", 5432},
        {"x@host:5432:1", false, false, "", "", 5432},
        {"x@[::1", false, false, "", "", 5432},
        {"x@[::1]5432", false, false, "", "", 5432},
        {"x@[host]:5432", false, false, "", "", 5432},
        {"x@-host", false, false, "", "", 5432},
        {"x@host..example", false, false, "", "", 5432},
        {"x@host:+5432", false, false, "", "", 5432},
        {"x@host:", false, false, "", "", 5432},
    };
    for (const Case& c : cases) {
        DbServerName parsed;
        QString error;
        ASSERT_EQ(DbServerName::parse(c.text, parsed, error), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_FALSE(error.isEmpty()) << c.text;
            continue;
        }
        EXPECT_EQ(parsed.embedded, c.embedded) << c.text;
        EXPECT_EQ(parsed.name, c.name) << c.text;
        EXPECT_EQ(parsed.host, c.host) << c.text;
        EXPECT_EQ(parsed.port, c.port) << c.text;
    }
}

TEST(DbTransport, ReportsLocalForTheEmbeddedEngine) {
    DbTransport transport;
    EXPECT_EQ(transport.serverName(), "Local");
    transport.setServerName("local");
    EXPECT_EQ(transport.serverName(), "Local");
    transport.setServerName("a@b");
    EXPECT_EQ(transport.serverName(), "a@b");
}

// An alias names a database file inside the program's db folder and never a path
// out of it.
TEST(DbClient, AnAliasThatIsNoPlainFileNameHasNoEmbeddedPath) {
    TempHome home;
    EXPECT_EQ(DbClient::embeddedPath("Qvorda"), home.file("db/Qvorda.sqlite"));
    for (const char* alias : {"../escape", "..", "a/b", "/tmp/x", "a\\b", "x..y", ""})
        EXPECT_TRUE(DbClient::embeddedPath(alias).isEmpty()) << alias;

    DbTransport transport;
    DbClient client(&transport, "TestClient");
    ASSERT_TRUE(client.open()) << client.lastError().toStdString();
    EXPECT_FALSE(client.createAlias("../escape"));
    EXPECT_FALSE(client.lastError().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home.file("escape.sqlite")));
}
