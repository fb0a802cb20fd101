#pragma once
// Shared by the tests that work on a database: the engines to run against and the one
// way to run a fixture's tests on both, a private database on each, and a PostgreSQL
// server of a test's own for tests that stop it.
#include "data/QxSchema.h"
#include "platform/db/link/DbClient.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"
#include "platform/db/link/DbSession.h"
#include "platform/db/link/DbTransport.h"
#include "platform/db/schema/DbSchemaInstaller.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>
#include <memory>
#include <string>

// Skips the test when there is no shared PostgreSQL server to test on (QX_TEST_PG).
// A macro: the skip returns from the test (or its SetUp) that uses it.
#define QX_SKIP_WITHOUT_POSTGRESQL()                                                               \
    do {                                                                                           \
        if (dbtest::sharedPgServer().isEmpty()) {                                                  \
            GTEST_SKIP() << "QX_TEST_PG is not set";                                               \
        }                                                                                          \
    } while (false)

// Runs the tests of a fixture derived from dbtest::OnEngine on both engines, named
// Engines/<Fixture>.<Test>/Embedded and .../Remote.
#define QX_INSTANTIATE_ON_BOTH_ENGINES(Fixture)                                                    \
    INSTANTIATE_TEST_SUITE_P(Engines, Fixture,                                                     \
                             testing::Values(dbtest::Engine::Embedded, dbtest::Engine::Remote),    \
                             dbtest::engineName)

namespace dbtest {

enum class Engine { Embedded, Remote };

inline std::string engineName(const testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::Embedded ? "Embedded" : "Remote";
}

inline QString sharedPgServer() {
    return qEnvironmentVariable("QX_TEST_PG");
}

inline QString serverFor(Engine engine) {
    return engine == Engine::Embedded ? QStringLiteral("Local") : sharedPgServer();
}

inline QString uniqueAlias() {
    return QStringLiteral("qxt_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// One client connected to a server, with a fresh database holding the schema.
// The database is dropped again at the end (remote); embedded files go with the
// test's own program folder.
class ServerSession {
public:
    explicit ServerSession(const QString& server, const QString& alias = uniqueAlias())
        : alias_(alias) {
        transport.setServerName(server);
        ok_ = session.setActive(true);
        if (!ok_) {
            error_ = session.lastError();
            return;
        }
        if (client.findAlias(alias_).isEmpty()) {
            ok_ = client.createAlias(alias_);
            created_ = ok_;
        }
        std::unique_ptr<DbConnection> link = ok_ ? client.connectDatabase(alias_) : nullptr;
        QStringList done;
        ok_ = link && DbSchemaInstaller::install(*link, QxSchema::set(), done, error_);
        if (!link)
            error_ = client.lastError();
    }
    ~ServerSession() {
        const bool remote = !DbServerName::isLocal(transport.rawServerName());
        transport.setEnabled(false);
        if (created_ && remote)
            dropRemote();
    }
    bool ok() const { return ok_; }
    const QString& error() const { return error_; }
    const QString& alias() const { return alias_; }

    DbTransport transport;
    DbClient client{&transport, QStringLiteral("TestClient"), QxSchema::set()};
    DbSession session{&client, QStringLiteral("TestSession")};

private:
    void dropRemote() {
        DbServerName name;
        QString error;
        if (!DbServerName::parse(transport.rawServerName(), name, error))
            return;
        DbConnection admin;
        if (admin.openRemote(name, QStringLiteral("postgres")).passes(error))
            admin
                .exec(QStringLiteral("DROP DATABASE IF EXISTS ") + quoteIdent(alias_) +
                      QStringLiteral(" WITH (FORCE)"))
                .passes(error);
    }

    QString alias_;
    QString error_;
    bool ok_ = false;
    bool created_ = false;
};

// A PostgreSQL server of the test's own, for tests that stop it. Kind::Pair makes a
// primary with a streaming standby (synchronous replication); server() then names
// both, the primary first.
class OwnPgServer {
public:
    enum class Kind { Single, Pair };
    explicit OwnPgServer(Kind kind = Kind::Single) {
        dir_.setAutoRemove(true);
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadGroup | QFile::ExeGroup |
                                               QFile::ReadOther | QFile::ExeOther);
        QProcess p;
        p.start(script(),
                {kind == Kind::Pair ? QStringLiteral("start-pair") : QStringLiteral("start"),
                 dir_.path()});
        p.waitForFinished(120000);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QRegularExpression re(QStringLiteral("QX_TEST_PG(?:_PAIR)?='([^']+)'"));
        const QRegularExpressionMatch m = re.match(out);
        if (m.hasMatch()) {
            server_ = m.captured(1);
            // This server has a password file of its own.
            previousPassFile_ = qgetenv("PGPASSFILE");
            previousUser_ = qgetenv("PGUSER");
            qputenv("PGPASSFILE", (dir_.path() + QStringLiteral("/pgpass")).toLocal8Bit());
            qputenv("PGUSER", "qxtest");
        }
    }
    ~OwnPgServer() {
        stop();
        if (!server_.isEmpty()) {
            qputenv("PGPASSFILE", previousPassFile_);
            qputenv("PGUSER", previousUser_);
        }
    }
    void stop() { run(QStringLiteral("stop")); }
    // A pair: the primary dies at once, as with its machine; the standby takes over.
    bool stopPrimary() { return run(QStringLiteral("stop-primary")); }
    bool promote() { return run(QStringLiteral("promote")); }
    // A pair: the name of the standby alone (its own cluster name, its port).
    QString standbyOnly() const {
        return server_.left(server_.indexOf('@') + 1) + server_.mid(server_.indexOf(',') + 1);
    }
    // Starts it again after stop(), on the same port: true when it runs.
    bool restart() { return run(QStringLiteral("restart")); }
    const QString& server() const { return server_; }

private:
    bool run(const QString& command) {
        QProcess p;
        p.start(script(), {command, dir_.path()});
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    }
    static QString script() { return QStringLiteral(QX_SOURCE_DIR "/scripts/pg-test-server.sh"); }
    QTemporaryDir dir_;
    QString server_;
    QByteArray previousPassFile_;
    QByteArray previousUser_;
};

// The base of a fixture whose tests run on each engine (QX_INSTANTIATE_ON_BOTH_ENGINES,
// or an instantiation of its own for one engine): the embedded engine, or the shared
// PostgreSQL server, skipped when QX_TEST_PG is not set. Fixtures that set up more
// call its SetUp() first and stop when setUpStopped().
class OnEngine : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        if (GetParam() == Engine::Remote)
            QX_SKIP_WITHOUT_POSTGRESQL();
    }
    bool setUpStopped() const { return IsSkipped() || HasFatalFailure(); }
};

// A fresh database of the program's schema on one engine, for tests run on both:
// the embedded engine in the test's own program folder, or the shared PostgreSQL
// server.
class EngineTest : public OnEngine {
protected:
    void SetUp() override {
        OnEngine::SetUp();
        if (!setUpStopped())
            openDatabase();
    }

    TempHome home;
    std::unique_ptr<ServerSession> server;
    std::unique_ptr<DbDatabase> db;

private:
    void openDatabase() {
        server = std::make_unique<ServerSession>(serverFor(GetParam()));
        ASSERT_TRUE(server->ok()) << server->error().toStdString();
        db = std::make_unique<DbDatabase>(&server->session, server->alias(), "Master");
        ASSERT_TRUE(db->setActive(true)) << db->lastError().toStdString();
    }
};

} // namespace dbtest
