#include "platform/db/link/DbClient.h"

#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbTransport.h"
#include "platform/db/schema/DbSchemaInstaller.h"
#include "platform/db/schema/QxSchema.h"
#include "platform/os/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString embeddedFolder() {
    return ProgramFolder() + QStringLiteral("db/");
}
} // namespace

DbClient::DbClient(DbTransport* transport, const QString& clientName, QObject* parent)
    : QObject(parent), transport_(transport), clientName_(clientName) {
    connect(transport_, &DbTransport::disabling, this, &DbClient::close);
}

DbClient::~DbClient() {
    close();
}

QString DbClient::embeddedPath(const QString& alias) {
    // An alias names a file inside the folder, never a way out of it.
    if (alias.isEmpty() || alias.contains(QLatin1Char('/')) || alias.contains(QLatin1Char('\\')) ||
        alias.contains(QLatin1String("..")) || alias.contains(QChar(0)))
        return {};
    return embeddedFolder() + alias + QStringLiteral(".sqlite");
}

bool DbClient::fail(const QString& error) {
    lastError_ = error;
    return false;
}

bool DbClient::open() {
    if (active_)
        return true;
    lastError_.clear();
    lostReported_ = false;
    if (!DbServerName::parse(transport_->rawServerName(), server_, lastError_))
        return false;
    if (server_.embedded) {
        // First use: a new user gets the program's database at once.
        if (createOnFirstUse_ && !QFileInfo::exists(embeddedFolder())) {
            if (!QDir().mkpath(embeddedFolder()))
                return fail(QStringLiteral("Cannot create the folder %1.").arg(embeddedFolder()));
            DbConnection link;
            QStringList done;
            if (!link.openEmbedded(embeddedPath(QxSchema::kAlias), true).passes(lastError_) ||
                !DbSchemaInstaller::install(link, done, lastError_))
                return false;
        }
    } else {
        serverLink_ = std::make_unique<DbConnection>();
        QString error;
        bool ok = serverLink_->openRemote(server_, QStringLiteral("postgres")).passes(error);
        if (!ok) // a server without the usual maintenance database
            ok = serverLink_->openRemote(server_, QStringLiteral("template1")).passes(lastError_);
        if (!ok) {
            serverLink_.reset();
            return fail(error);
        }
        QVector<QVariantList> rows;
        if (!serverLink_->exec(QStringLiteral("SELECT current_setting('cluster_name')"), {}, &rows)
                 .passes(lastError_)) {
            serverLink_.reset();
            return false;
        }
        const QString cluster = rows.isEmpty() ? QString() : rows[0].value(0).toString();
        if (!cluster.isEmpty() && cluster != server_.name) {
            const QString address = serverLink_->serverAddress();
            serverLink_.reset();
            return fail(QStringLiteral("The server at %1 is \"%2\", not \"%3\".")
                            .arg(address, cluster, server_.name));
        }
        watch(serverLink_.get());
    }
    active_ = true;
    transport_->setEnabled(true);
    return true;
}

bool DbClient::reopen() {
    serverLink_.reset();
    active_ = false;
    return open();
}

void DbClient::close() {
    if (!active_ && !serverLink_)
        return;
    emit closing();
    serverLink_.reset();
    active_ = false;
}

bool DbClient::isReadOnly() const {
    return serverLink_ && serverLink_->isReadOnly();
}

QString DbClient::serverAddress() const {
    return serverLink_ ? serverLink_->serverAddress() : QString();
}

void DbClient::watch(DbConnection* connection) {
    connect(connection, &DbConnection::lost, this, &DbClient::onLost);
}

void DbClient::onLost(const QString& reason) {
    if (lostReported_)
        return;
    lostReported_ = true;
    active_ = false;
    lastError_ = DbConnection::lostText() + QLatin1Char(' ') + reason;
    bool retry = false;
    emit connectionLost(this, true, retry);
    emit connectionLost(this, false, retry);
}

bool DbClient::aliasNames(QStringList& names) {
    names.clear();
    if (!active_)
        return fail(lostReported_ ? DbConnection::lostText()
                                  : QStringLiteral("The client is not connected."));
    if (server_.embedded) {
        const QFileInfoList files =
            QDir(embeddedFolder())
                .entryInfoList({QStringLiteral("*.sqlite")}, QDir::Files, QDir::Name);
        for (const QFileInfo& file : files)
            names.append(file.completeBaseName());
        return true;
    }
    QVector<QVariantList> rows;
    if (!serverLink_
             ->exec(QStringLiteral("SELECT datname FROM pg_database WHERE NOT datistemplate "
                                   "AND datallowconn ORDER BY datname"),
                    {}, &rows)
             .passes(lastError_))
        return false;
    for (const QVariantList& row : rows)
        names.append(row.value(0).toString());
    return true;
}

QString DbClient::findAlias(const QString& alias) {
    QStringList names;
    if (!aliasNames(names))
        return {};
    if (names.contains(alias))
        return alias;
    for (const QString& name : names)
        if (name.compare(alias, Qt::CaseInsensitive) == 0)
            return name;
    return {};
}

bool DbClient::createAlias(const QString& alias) {
    if (!active_)
        return fail(QStringLiteral("The client is not connected."));
    if (server_.embedded) {
        if (embeddedPath(alias).isEmpty())
            return fail(QStringLiteral("\"%1\" cannot be a database name.").arg(alias));
        DbConnection link;
        return link.openEmbedded(embeddedPath(alias), true).passes(lastError_);
    }
    // Our own alias name, quoted; CREATE DATABASE cannot take a bound value.
    QString reason;
    if (serverLink_->exec(QStringLiteral("CREATE DATABASE ") + quoteIdent(alias)).passes(reason))
        return true;
    // Another program may have made it at the same moment: then it is there as asked.
    if (findAlias(alias) == alias) {
        lastError_.clear();
        return true;
    }
    return fail(QStringLiteral("Cannot create database %1: %2").arg(alias, reason));
}

std::unique_ptr<DbConnection> DbClient::connectDatabase(const QString& alias) {
    lastError_.clear();
    if (!active_) {
        fail(lostReported_ ? DbConnection::lostText()
                           : QStringLiteral("The client is not connected."));
        return nullptr;
    }
    const QString stored = findAlias(alias);
    if (stored.isEmpty()) {
        if (lastError_.isEmpty())
            fail(QStringLiteral("The server has no database %1.").arg(alias));
        return nullptr;
    }
    if (server_.embedded && embeddedPath(stored).isEmpty()) {
        fail(QStringLiteral("\"%1\" cannot be a database name.").arg(stored));
        return nullptr;
    }
    auto link = std::make_unique<DbConnection>();
    const bool ok = server_.embedded
                        ? link->openEmbedded(embeddedPath(stored), false).passes(lastError_)
                        : link->openRemote(server_, stored).passes(lastError_);
    if (!ok)
        return nullptr;
    watch(link.get());
    return link;
}
