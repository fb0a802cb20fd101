#pragma once
#include "platform/db/link/DbResult.h"
#include "platform/db/link/DbServerName.h"
#include "platform/db/schema/DbSchemaSet.h"

#include <QObject>
#include <QStringList>
#include <memory>

class DbConnection;
class DbTransport;

// The client: one login to the server named by its transport. Active while
// connected. A lost connection is reported once through connectionLost (first with
// starting true, then with starting false); the client then stays inactive and never
// reconnects by itself (retry is ignored); open() connects it again, to whichever
// server of the name is the primary now, without closing its sessions. The client
// works on the program's database `schema`: its databases find their tables there.
class DbClient : public QObject {
    Q_OBJECT
public:
    DbClient(DbTransport* transport, const QString& clientName, const DbSchemaSet& schema,
             QObject* parent = nullptr);
    ~DbClient() override;

    DbTransport* transport() const { return transport_; }
    const QString& clientName() const { return clientName_; }
    const DbSchemaSet& schema() const { return schema_; }
    bool isActive() const { return active_; }
    // Connected to a standby (of a list of servers none took writes): only reads work.
    bool isReadOnly() const;
    // "host:port" of the server reached (PostgreSQL); empty otherwise.
    QString serverAddress() const;
    const DbResult& lastResult() const { return last_; }
    const QString& lastError() const { return last_.message(); }

    // Connects to the transport's server (and enables the transport). On the embedded
    // engine the first open makes the program's database, unless turned off here
    // (for a listing, which must change nothing).
    bool open();
    void setCreateOnFirstUse(bool create) { createOnFirstUse_ = create; }
    // Connects again, to whichever server of the name answers now, also while
    // connected; the sessions and databases on it stay open (see DbDatabase::reconnect).
    bool reopen();
    void close();

    // The server's aliases: database files (embedded) or non-template databases.
    bool aliasNames(QStringList& names);
    // The stored name of `alias` (matched without regard to case); empty when absent.
    QString findAlias(const QString& alias);
    // Creates an empty database under `alias`; false (with lastError) when not allowed.
    bool createAlias(const QString& alias);
    // A new link to the database of `alias`; nullptr with lastError on failure. The
    // client watches it and reports its loss.
    std::unique_ptr<DbConnection> connectDatabase(const QString& alias);

    // Path of the embedded database file for an alias; empty for an alias that is no
    // plain file name (holding "/", "\\" or "..").
    static QString embeddedPath(const QString& alias);

signals:
    void connectionLost(QObject* source, bool starting, bool& retry);
    void closing();

private:
    bool fail(const DbResult& result);
    bool fail(const ShownText& error) { return fail(DbResult::other(error)); }
    static ShownText notConnectedText();
    static ShownText noDatabaseNameText(const QString& alias);
    void onLost(const QString& reason);
    void watch(DbConnection* connection);

    DbTransport* transport_;
    QString clientName_;
    DbSchemaSet schema_;
    DbServerName server_;
    bool active_ = false;
    bool lostReported_ = false;
    bool createOnFirstUse_ = true;
    DbResult last_;
    std::unique_ptr<DbConnection> serverLink_; // remote: the maintenance connection
};
