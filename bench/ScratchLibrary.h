#pragma once
// A music library of a benchmark's own: a new database "qxbench_<random>" on one
// server with the schema installed, and its Music table open by cart number once
// filled. On PostgreSQL the database is dropped again when the library goes; the
// embedded file goes with the benchmark's QXCLIENT_HOME.
#include "data/QxSchema.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/db/link/DbClient.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"
#include "platform/db/link/DbServerName.h"
#include "platform/db/link/DbSession.h"
#include "platform/db/link/DbTransport.h"
#include "platform/db/schema/DbSchema.h"
#include "platform/db/schema/DbSchemaInstaller.h"

#include <QUuid>
#include <cstdio>
#include <memory>

namespace qxbench {

struct ScratchLibrary {
    QString label;
    QString server;
    QString alias;
    std::unique_ptr<DbTransport> transport;
    std::unique_ptr<DbClient> client;
    std::unique_ptr<DbSession> session;
    std::unique_ptr<DbDatabase> db;
    std::unique_ptr<DbTable> music;

    ScratchLibrary() = default;
    ScratchLibrary(const ScratchLibrary&) = delete;
    ScratchLibrary& operator=(const ScratchLibrary&) = delete;
    ~ScratchLibrary() { drop(); }

    // Makes the database and installs the schema; says why on standard error if not.
    bool create(const QString& name, const QString& serverName) {
        label = name;
        server = serverName;
        alias = QStringLiteral("qxbench_") + QUuid::createUuid().toString(QUuid::Id128).left(8);
        transport = std::make_unique<DbTransport>();
        transport->setServerName(server);
        client = std::make_unique<DbClient>(transport.get(), "bench", QxSchema::set());
        session = std::make_unique<DbSession>(client.get(), "bench");
        if (!session->setActive(true) || !client->createAlias(alias)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(label), qPrintable(client->lastError()));
            return false;
        }
        db = std::make_unique<DbDatabase>(session.get(), alias, "Master");
        QStringList done;
        QString error;
        if (!db->setActive(true) ||
            !DbSchemaInstaller::install(*db->link(), QxSchema::set(), done, error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(label), qPrintable(error));
            return false;
        }
        return true;
    }

    // Opens the Music table in cart-number order, as the program's music page does.
    bool openMusic() {
        music = std::make_unique<DbTable>(db.get(), "Music");
        music->setObjectName("ffEditMusic");
        music->setIndexName("CartIdx");
        return music->open();
    }

    bool embedded() const { return DbServerName::isLocal(server); }

    // Lets go of the embedded engine's page cache, which a program that did not work
    // on this library would not hold.
    void releaseMemory() {
        QString error;
        if (embedded() && db && db->link())
            db->link()->exec(QStringLiteral("PRAGMA shrink_memory")).passes(error);
    }

private:
    void drop() {
        music.reset();
        db.reset();
        if (alias.isEmpty() || embedded())
            return;
        DbServerName name;
        QString error;
        DbConnection admin;
        if (DbServerName::parse(server, name, error) &&
            admin.openRemote(name, QStringLiteral("postgres")).passes(error))
            admin.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + quoteIdent(alias))
                .passes(error);
    }
};

} // namespace qxbench
