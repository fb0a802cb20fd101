// Encrypted links to a PostgreSQL server on loopback that takes TLS with a certificate
// for "localhost" from a throw-away CA (scripts/pg-test-server.sh start-tls): libpq's
// own settings (environment or service file) decide, the server's certificate is
// verified, and a refusal names its cause.
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbServerName.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

// Sets libpq's variables for the test's time and puts back what was there.
class LibpqSettings {
public:
    ~LibpqSettings() {
        for (const auto& [name, value] : before_)
            if (value)
                qputenv(name.c_str(), *value);
            else
                qunsetenv(name.c_str());
    }
    void set(const char* name, const QString& value) {
        if (!before_.count(name))
            before_[name] =
                qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
        qputenv(name, value.toUtf8());
    }

private:
    std::map<std::string, std::optional<QByteArray>> before_;
};

class DbTlsTest : public testing::Test {
protected:
    void SetUp() override {
        server = qEnvironmentVariable("QX_TEST_PG_TLS");
        if (server.isEmpty())
            GTEST_SKIP() << "QX_TEST_PG_TLS is not set (scripts/pg-test-server.sh start-tls)";
        port = qEnvironmentVariable("QX_TEST_PG_TLS_PORT");
        ca = qEnvironmentVariable("QX_TEST_PG_TLS_CA");
        otherCa = qEnvironmentVariable("QX_TEST_PG_TLS_OTHER_CA");
        settings.set("PGUSER", QStringLiteral("qxtest"));
        if (qEnvironmentVariableIsSet("QX_TEST_PG_TLS_PASSFILE"))
            settings.set("PGPASSFILE", qEnvironmentVariable("QX_TEST_PG_TLS_PASSFILE"));
    }
    // Opens the server by `host`; the error when it is refused, else empty.
    QString open(const QString& host, DbConnection& link) {
        DbServerName name;
        QString error;
        EXPECT_TRUE(
            DbServerName::parse(QStringLiteral("qxtest@%1:%2").arg(host, port), name, error))
            << error.toStdString();
        return link.openRemote(name, QStringLiteral("postgres")).passes(error) ? QString() : error;
    }

    QString server, port, ca, otherCa;
    LibpqSettings settings;
};

TEST_F(DbTlsTest, VerifyFullConnectsWithTheRightCaAndNamesTheCauseOfARefusal) {
    settings.set("PGSSLMODE", QStringLiteral("verify-full"));
    const struct {
        const char* name;
        QString host;
        bool rightCa;
        QString cause; // in the refusal; empty when it connects
    } cases[] = {
        {"the right CA and name", QStringLiteral("localhost"), true, QString()},
        {"another CA", QStringLiteral("localhost"), false,
         QStringLiteral("certificate verify failed")},
        {"an address the certificate does not name", QStringLiteral("127.0.0.1"), true,
         QStringLiteral("server certificate for \"localhost\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.set("PGSSLROOTCERT", c.rightCa ? ca : otherCa);
        DbConnection link;
        const QString error = open(c.host, link);
        if (c.cause.isEmpty()) {
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
            EXPECT_TRUE(link.linkSecurity().startsWith("Encrypted (TLSv1."))
                << link.linkSecurity().toStdString();
            continue;
        }
        EXPECT_TRUE(error.startsWith("Cannot connect to database postgres on " + c.host + ":" +
                                     port + ": "))
            << error.toStdString();
        EXPECT_TRUE(error.contains(c.cause)) << error.toStdString();
        EXPECT_FALSE(link.isOpen());
    }
}

TEST_F(DbTlsTest, ALinkWithoutTlsSaysSo) {
    settings.set("PGSSLMODE", QStringLiteral("disable"));
    DbConnection link;
    const QString error = open(QStringLiteral("localhost"), link);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(link.linkSecurity(), "Not encrypted");
}

// The settings of a service in a service file (PGSERVICEFILE, PGSERVICE) apply to the
// server the program names: its sslmode and root certificate decide.
TEST_F(DbTlsTest, SslSettingsOfAServiceFileApply) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("pg_service.conf"));
    for (const auto& [rightCa, connects] : {std::pair{true, true}, std::pair{false, false}}) {
        SCOPED_TRACE(rightCa ? "the right CA" : "another CA");
        QFile conf(file);
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
        conf.write(QStringLiteral("[studio]\nsslmode=verify-full\nsslrootcert=%1\n")
                       .arg(rightCa ? ca : otherCa)
                       .toUtf8());
        conf.close();
        settings.set("PGSERVICEFILE", file);
        settings.set("PGSERVICE", QStringLiteral("studio"));
        DbConnection link;
        const QString error = open(QStringLiteral("localhost"), link);
        EXPECT_EQ(error.isEmpty(), connects) << error.toStdString();
        if (connects)
            EXPECT_TRUE(link.linkSecurity().startsWith("Encrypted ("));
        else
            EXPECT_TRUE(error.contains("certificate verify failed")) << error.toStdString();
    }
}

} // namespace
