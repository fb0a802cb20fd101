// The network lookup against a real Avahi daemon: the test services run one inside a
// network namespace of their own, reached over a private message bus, so nothing is
// looked up on a real network.
#include "platform/db/AvahiTestBus.h"
#include "platform/db/link/DbServerLookup.h"
#include "platform/db/link/DbServerName.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(ServerLookup, WithoutAnAvahiDaemonFailsWithAClearReasonAndAddsNothing) {
    QX_USE_MISSING_AVAHI_BUS();
    QStringList names{QStringLiteral("kept@10.0.0.1")};
    QString error;
    EXPECT_FALSE(LookupNetworkServers(names, error));
    EXPECT_TRUE(error.contains(QLatin1String("Avahi daemon could not be reached")))
        << error.toStdString();
    EXPECT_EQ(names, QStringList{QStringLiteral("kept@10.0.0.1")});
}

TEST(ServerLookup, EveryAnnouncedServerIsFoundAsNameAtAddressAndPort) {
    QX_USE_TEST_AVAHI_BUS();
    struct Expected {
        QString name;
        int port;
    };
    // Announced out of order; the lookup lists them by name.
    const std::vector<Expected> expected{{QStringLiteral("QxAlpha"), 5433},
                                         {QStringLiteral("qxbeta"), 5434}};
    std::vector<std::unique_ptr<TestAnnouncement>> announced;
    for (auto it = expected.rbegin(); it != expected.rend(); ++it) {
        announced.push_back(std::make_unique<TestAnnouncement>(it->name, it->port));
        ASSERT_TRUE(announced.back()->established()) << announced.back()->output().toStdString();
    }

    QStringList names;
    QString error;
    ASSERT_TRUE(LookupNetworkServers(names, error)) << error.toStdString();
    QStringList found;
    for (const QString& entry : names) {
        DbServerName server;
        QString parseError;
        ASSERT_TRUE(DbServerName::parse(entry, server, parseError)) << parseError.toStdString();
        ASSERT_EQ(server.hosts.size(), 1);
        EXPECT_FALSE(server.hosts[0].host.isEmpty());
        found << QStringLiteral("%1:%2").arg(server.name).arg(server.hosts[0].port);
    }
    EXPECT_EQ(found, (QStringList{QStringLiteral("QxAlpha:5433"), QStringLiteral("qxbeta:5434")}));
}

} // namespace
