/*
 * Checks how the text that names a server becomes something to connect to, and how an alias
 * becomes a database file. A server name is parsed either to the embedded engine or to a name with
 * one or more hosts and ports, which are then given out as one address list or as the two lists
 * libpq wants. The transport holds such a name and reports the embedded engine under one spelling.
 * The client turns an alias into a path below the program's home folder, and refuses one that
 * could lead elsewhere.
 */
#include "data/QxSchema.h"
#include "platform/db/link/DbClient.h"
#include "platform/db/link/DbServerName.h"
#include "platform/db/link/DbTransport.h"
#include "support/TempHome.h"

#include <QFileInfo>

#include <gtest/gtest.h>

TEST(DbServerName, ParsesTheEmbeddedAndTheRemoteForms) {
    struct Case {
        const char* text;
        // When false, the remaining fields are not looked at; such a row only has to be refused
        // with a reason.
        bool ok;
        bool embedded;
        const char* name;
        // Brackets are dropped and a missing port becomes 5432, so "x@h1,h2:5433" gives
        // "h1:5432,h2:5433" and "main@[::1]:6000" gives "::1:6000". A port belongs only to the
        // host it follows.
        const char* addresses; // "host:port" of each server, comma-separated
    };
    const Case cases[] = {
        {"", true, true, "", ""},
        {"local", true, true, "", ""},
        {" LOCAL ", true, true, "", ""},
        {"Studio1@db.example", true, false, "Studio1", "db.example:5432"},
        {"qxtest@127.0.0.1:55432", true, false, "qxtest", "127.0.0.1:55432"},
        {"main@[::1]:6000", true, false, "main", "::1:6000"},
        {"Studio1", false, false, "", ""},
        {"@host", false, false, "", ""},
        {"name@", false, false, "", ""},
        {"name@host:99999", false, false, "", ""},
        {"name@host:abc", false, false, "", ""},
        {"name@host dbname=x", false, false, "", ""},
        {"x@db-1.studio.example:5433", true, false, "x", "db-1.studio.example:5433"},
        {"x@[::1]", true, false, "x", "::1:5432"},
        {"x@[fe80::1:2]:5432", true, false, "x", "fe80::1:2:5432"},
        {"x@[::ffff:10.0.0.1]:5432", true, false, "x", "::ffff:10.0.0.1:5432"},
        // A primary and its standbys, each with its own port or the default.
        {"x@h1,h2:5433", true, false, "x", "h1:5432,h2:5433"},
        {"studio@db1.example:5432,db2.example:5432,[::1]:6000", true, false, "studio",
         "db1.example:5432,db2.example:5432,::1:6000"},
        // What libpq would take as a socket folder, an empty host or a port of "1".
        {"x@/tmp/dir:5432", false, false, "", ""},
        {"x@/var/run/postgresql", false, false, "", ""},
        {"x@h1,/tmp:5432", false, false, "", ""},
        {"x@h1,,h2", false, false, "", ""},
        {"x@h1,", false, false, "", ""},
        {"x@,h1", false, false, "", ""},
        {"x@h1:5432,h2:abc", false, false, "", ""},
        {"x@h1, h2", false, false, "", ""},
        {"x@h1,h2 port=1", false, false, "", ""},
        {"x@::1", false, false, "", ""},
        {"x@host:5432:1", false, false, "", ""},
        {"x@[::1", false, false, "", ""},
        {"x@[::1]5432", false, false, "", ""},
        {"x@[host]:5432", false, false, "", ""},
        {"x@-host", false, false, "", ""},
        {"x@host..example", false, false, "", ""},
        {"x@host:+5432", false, false, "", ""},
        {"x@host:", false, false, "", ""},
    };
    for (const Case& c : cases) {
        DbServerName parsed;
        QString error;
        // The result must match before anything else is read, since the fields checked below mean
        // something only after a successful parse.
        ASSERT_EQ(DbServerName::parse(c.text, parsed, error), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_FALSE(error.isEmpty()) << c.text;
            continue;
        }
        EXPECT_EQ(parsed.embedded, c.embedded) << c.text;
        EXPECT_EQ(parsed.name, c.name) << c.text;
        EXPECT_EQ(parsed.addresses(), c.addresses) << c.text;
    }
}

// libpq takes the servers as two parallel lists, IPv6 addresses without brackets.
TEST(DbServerName, GivesLibpqTheHostsAndPortsInListOrder) {
    DbServerName parsed;
    QString error;
    ASSERT_TRUE(DbServerName::parse("studio@db2.example,[::1]:6000,10.0.0.5:5433", parsed, error))
        << error.toStdString();
    EXPECT_TRUE(parsed.isList());
    EXPECT_EQ(parsed.hostList(), "db2.example,::1,10.0.0.5");
    EXPECT_EQ(parsed.portList(), "5432,6000,5433");
    // Parsed into the object that still holds three servers, so this also shows that a parse
    // replaces the old list and does not add to it.
    ASSERT_TRUE(DbServerName::parse("studio@db2.example", parsed, error));
    EXPECT_FALSE(parsed.isList());
}

// A new transport already stands for the embedded engine, and "local" is reported as "Local"; a
// remote name comes back as it was set.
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
    // Must exist before a path is asked for, since the embedded path is expected below this home.
    TempHome home;
    EXPECT_EQ(DbClient::embeddedPath("Qvorda"), home.file("db/Qvorda.sqlite"));
    // The backslash is refused along with the slash, and two dots are refused even inside a name,
    // as in "x..y". The answer to a bad alias is an empty path.
    for (const char* alias : {"../escape", "..", "a/b", "/tmp/x", "a\\b", "x..y", ""})
        EXPECT_TRUE(DbClient::embeddedPath(alias).isEmpty()) << alias;

    DbTransport transport;
    DbClient client(&transport, "TestClient", QxSchema::set());
    // Opened first, so that the refusal below cannot be put down to a client that was not open.
    ASSERT_TRUE(client.open()) << client.lastError().toStdString();
    EXPECT_FALSE(client.createAlias("../escape"));
    EXPECT_FALSE(client.lastError().isEmpty());
    // From the db folder, "../escape" would land directly in the home folder, so that is where a
    // stray file would appear.
    EXPECT_FALSE(QFileInfo::exists(home.file("escape.sqlite")));
}
