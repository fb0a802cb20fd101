/*
 * Opens a client on either a folder of embedded database files or a PostgreSQL server, and hands
 * out connections to the databases there by alias. For a server it keeps one link of its own, used
 * to list and create databases; each database handed out gets a separate connection that the
 * caller owns. All of them report a loss to one handler, which ends the active state until the
 * client is opened again. The outcome of a call stays in last_, and several steps write it, so
 * their order matters.
 */
#include "platform/db/link/DbClient.h"

#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbTransport.h"
#include "platform/db/schema/DbSchemaInstaller.h"
#include "platform/os/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString embeddedFolder() {
    return ProgramFolder() + QStringLiteral("db/");
}
} // namespace

DbClient::DbClient(DbTransport* transport, const QString& clientName, const DbSchemaSet& schema,
                   QObject* parent)
    : QObject(parent), transport_(transport), clientName_(clientName), schema_(schema) {
    // The transport going down closes the client too.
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

// Returns false so that a caller can store the failure and leave in one statement.
bool DbClient::fail(const DbResult& result) {
    last_ = result;
    return false;
}

ShownText DbClient::notConnectedText() {
    return ShownText::worded("DbClient",
                             QT_TRANSLATE_NOOP("DbClient", "The client is not connected."));
}

ShownText DbClient::noDatabaseNameText(const QString& alias) {
    return ShownText::worded(
        "DbClient", QT_TRANSLATE_NOOP("DbClient", "\"%1\" cannot be a database name."), alias);
}

bool DbClient::open() {
    if (active_)
        return true;
    last_ = DbResult();
    // Opening again arms the loss report, which onLost() gives only once.
    lostReported_ = false;
    QString error;
    if (!DbServerName::parse(transport_->rawServerName(), server_, error))
        return fail(error);
    if (server_.embedded) {
        // First use: a new user gets the program's database at once.
        if (createOnFirstUse_ && !QFileInfo::exists(embeddedFolder())) {
            if (!QDir().mkpath(embeddedFolder()))
                return fail(ShownText::worded(
                    "DbClient", QT_TRANSLATE_NOOP("DbClient", "Cannot create the folder %1."),
                    embeddedFolder()));
            // This link serves only the installing; users of the database get their own from
            // connectDatabase().
            DbConnection link;
            QStringList done;
            if (const DbResult opened = link.openEmbedded(embeddedPath(schema_.alias), true);
                !opened)
                return fail(opened);
            if (!DbSchemaInstaller::install(link, schema_, done, error))
                return fail(error);
        }
    } else {
        serverLink_ = std::make_unique<DbConnection>();
        const DbResult opened = serverLink_->openRemote(server_, QStringLiteral("postgres"));
        // A server without the usual maintenance database.
        if (!opened && !(last_ = serverLink_->openRemote(server_, QStringLiteral("template1")))) {
            serverLink_.reset();
            // When both databases refuse, the error of the first is told: fail() writes it over
            // that of template1.
            return fail(opened);
        }
        QVector<QVariantList> rows;
        if (const DbResult read = serverLink_->exec(
                QStringLiteral("SELECT current_setting('cluster_name')"), {}, &rows);
            !read) {
            serverLink_.reset();
            return fail(read);
        }
        const QString cluster = rows.isEmpty() ? QString() : rows[0].value(0).toString();
        // A server that sets no cluster name cannot be checked and is accepted; one that names
        // itself differently is refused.
        if (!cluster.isEmpty() && cluster != server_.name) {
            // Read before the reset, which destroys the link that knows it.
            const QString address = serverLink_->serverAddress();
            serverLink_.reset();
            return fail(ShownText::worded(
                "DbClient",
                QT_TRANSLATE_NOOP("DbClient", "The server at %1 is \"%2\", not \"%3\"."), address,
                cluster, server_.name));
        }
        // Watched only after the checks, so a failure while opening is told by the return value
        // and not as a lost connection.
        watch(serverLink_.get());
    }
    active_ = true;
    transport_->setEnabled(true);
    return true;
}

bool DbClient::reopen() {
    // Unlike close(), this emits no closing(). Clearing active_ is needed, or open() would return
    // at once without connecting.
    serverLink_.reset();
    active_ = false;
    return open();
}

void DbClient::close() {
    // After a loss active_ is already false while the server link still exists, so both are
    // tested.
    if (!active_ && !serverLink_)
        return;
    // Sent while the link still stands, so listeners can still ask for its address.
    emit closing();
    serverLink_.reset();
    active_ = false;
}

bool DbClient::isReadOnly() const {
    // Embedded there is no server link, so this gives false.
    return serverLink_ && serverLink_->isReadOnly();
}

QString DbClient::serverAddress() const {
    return serverLink_ ? serverLink_->serverAddress() : QString();
}

void DbClient::watch(DbConnection* connection) {
    connect(connection, &DbConnection::lost, this, &DbClient::onLost);
}

void DbClient::onLost(const QString& reason) {
    // The server link and several database links can drop together; only the first is reported.
    if (lostReported_)
        return;
    lostReported_ = true;
    // The server link is not destroyed here, as it may be the very sender of this signal.
    active_ = false;
    last_ = DbResult::failure(DbResult::Kind::LostLink,
                              DbConnection::lostReport() + ShownText(QLatin1Char(' ') + reason));
    bool retry = false;
    // The state and last_ are set before this, so a handler sees the client as lost already. The
    // signal goes out twice, with true and then with false, over the same retry variable.
    emit connectionLost(this, true, retry);
    emit connectionLost(this, false, retry);
}

bool DbClient::aliasNames(QStringList& names) {
    names.clear();
    // Tells a client that lost its link from one that was not opened.
    if (!active_)
        return fail(lostReported_ ? DbResult::lostLink() : DbResult::other(notConnectedText()));
    if (server_.embedded) {
        const QFileInfoList files =
            QDir(embeddedFolder())
                .entryInfoList({QStringLiteral("*.sqlite")}, QDir::Files, QDir::Name);
        // Only the last suffix is cut, so my.lib.sqlite is listed as my.lib.
        for (const QFileInfo& file : files)
            names.append(file.completeBaseName());
        return true;
    }
    QVector<QVariantList> rows;
    // Template databases and those that accept no connections are left out, since they cannot be
    // opened as an alias.
    last_ = serverLink_->exec(QStringLiteral("SELECT datname FROM pg_database WHERE NOT "
                                             "datistemplate AND datallowconn ORDER BY datname"),
                              {}, &rows);
    if (!last_)
        return false;
    for (const QVariantList& row : rows)
        names.append(row.value(0).toString());
    return true;
}

QString DbClient::findAlias(const QString& alias) {
    QStringList names;
    if (!aliasNames(names))
        return {};
    // The exact spelling goes first, because a server can hold both Songs and songs. Otherwise the
    // first name differing only in case is returned, spelled as stored.
    if (names.contains(alias))
        return alias;
    for (const QString& name : names)
        if (name.compare(alias, Qt::CaseInsensitive) == 0)
            return name;
    return {};
}

bool DbClient::createAlias(const QString& alias) {
    if (!active_)
        return fail(notConnectedText());
    if (server_.embedded) {
        // Checked first, since an empty path must not reach openEmbedded().
        if (embeddedPath(alias).isEmpty())
            return fail(noDatabaseNameText(alias));
        DbConnection link;
        last_ = link.openEmbedded(embeddedPath(alias), true);
        return last_.ok();
    }
    // Our own alias name, quoted; CREATE DATABASE cannot take a bound value.
    const DbResult made = serverLink_->exec(QStringLiteral("CREATE DATABASE ") + quoteIdent(alias));
    // The result is held apart from last_, because the lookup below overwrites last_ and the
    // message at the end still needs the first failure.
    if (made)
        return true;
    // Another program may have made it at the same moment: then it is there as asked.
    if (findAlias(alias) == alias) {
        last_ = DbResult();
        return true;
    }
    return fail(DbResult::failure(
        made.kind(),
        ShownText::worded("DbClient",
                          QT_TRANSLATE_NOOP("DbClient", "Cannot create database %1: %2"), alias,
                          made.text()),
        made.nativeCode()));
}

std::unique_ptr<DbConnection> DbClient::connectDatabase(const QString& alias) {
    // Cleared so that an empty answer of findAlias() can be told apart below: last_ still good
    // means no such database, otherwise the listing itself failed and its error stands.
    last_ = DbResult();
    if (!active_) {
        fail(lostReported_ ? DbResult::lostLink() : DbResult::other(notConnectedText()));
        return nullptr;
    }
    const QString stored = findAlias(alias);
    if (stored.isEmpty()) {
        if (last_.ok())
            fail(ShownText::worded("DbClient",
                                   QT_TRANSLATE_NOOP("DbClient", "The server has no database %1."),
                                   alias));
        return nullptr;
    }
    // A listed file can still have a name embeddedPath() refuses: a..b.sqlite is listed as a..b,
    // which contains two dots in a row.
    if (server_.embedded && embeddedPath(stored).isEmpty()) {
        fail(noDatabaseNameText(stored));
        return nullptr;
    }
    auto link = std::make_unique<DbConnection>();
    // Opened under the stored spelling, so asking for SONGS reaches Songs.
    last_ = server_.embedded ? link->openEmbedded(embeddedPath(stored), false)
                             : link->openRemote(server_, stored);
    if (!last_)
        return nullptr;
    // Only an opened link is watched. From here a loss on it ends the whole client's active state,
    // though the caller owns the link.
    watch(link.get());
    return link;
}
