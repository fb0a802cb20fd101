#pragma once
#include "platform/db/link/DbResult.h"
#include "platform/db/link/DbRoles.h"
#include "platform/os/ShownText.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class DbConnection;
class DbRunLock;
class DbSession;
struct DbSchemaSet;
struct DbTableDef;

// A database of the server, opened by its alias. Tables of the database share its
// link and its transaction.
class DbDatabase : public QObject {
    Q_OBJECT
public:
    DbDatabase(DbSession* session, const QString& aliasName, const QString& databaseName,
               QObject* parent = nullptr);
    ~DbDatabase() override;

    DbSession* session() const { return session_; }
    const QString& aliasName() const { return aliasName_; }
    void setAliasName(const QString& alias) { aliasName_ = alias; }
    const QString& databaseName() const { return databaseName_; }
    // The program's database as its client was given it, and the shape of one of its
    // tables (exact case), or nullptr.
    const DbSchemaSet& schema() const;
    const DbTableDef* table(const QString& name) const;

    bool isActive() const { return link_ != nullptr; }
    bool setActive(bool active);
    // Replaces the link of an active database (lost with its server) by a new one
    // from the client, which must be connected again first. The tables stay open,
    // keeping their position and any record being edited; false with lastResult.
    bool reconnect();
    // The link reached a standby: only reads work.
    bool isReadOnly() const;
    // What the login may do on the library, as the server said when the link was made.
    const DbRoles::Rights& rights() const { return rights_; }
    // Why nothing of the library may be changed (a standby, or a login that may only
    // read); empty when it may.
    QString readOnlyReason() const;
    ShownText readOnlyReport() const; // the same worded for the window too
    // Why the login may start no run on the whole library (import, emptying, case run,
    // restore); empty when it may (a standby refuses the run's writes by itself).
    QString runRefusal() const;
    // The connection to the server broke (this link, or another link of the client,
    // which then reports the loss): nothing is to be changed until reconnect().
    bool isLost() const;
    // The outcome of the last activation, reconnection or transaction step.
    const DbResult& lastResult() const { return last_; }
    const QString& lastError() const { return last_.message(); }
    // What the last activation did to bring a database of an earlier version up to
    // date, one line each (empty when it was up to date), for the caller's log.
    const QStringList& upgradeNotes() const { return upgradeNotes_; }

    // The run code opens its transactions through a DbTransactionGuard, which ends
    // them on every way out.
    DbResult startTransaction();
    // A transaction that only reads: every read in it sees the database as one commit
    // left it, and it never waits for a writer. Ended by commit().
    DbResult startReadTransaction();
    // Commits the open transaction; a failure when it was not (or not surely) made.
    // While a run holds the library (setRunLock), the run first vouches for the commit,
    // and a commit whose answer was lost with the connection is looked up: a success
    // when the server made it.
    DbResult commit();
    // The last commit() failed because its answer was lost with the connection and
    // whether the server made it could not be found out.
    bool commitInDoubt() const { return commitInDoubt_; }
    DbResult rollback();
    bool inTransaction() const { return inTransaction_; }
    // The run lock held on the library (set and cleared by DbRunLock), or nullptr.
    void setRunLock(DbRunLock* lock) { runLock_ = lock; }
    bool holdsRunLock() const { return runLock_ != nullptr; }

    // The open link, or nullptr while inactive.
    DbConnection* link() const { return link_.get(); }

signals:
    void closing();
    // The transaction was rolled back: cursors re-read what they hold.
    void rolledBack();
    // The connection was lost, or reconnect() replaced the link: whether the tables
    // take changes may have changed.
    void linkChanged();

private:
    void close();
    const DbResult& fail(DbResult result) { return last_ = std::move(result); }
    const DbResult& run(const QString& sql);
    const DbResult& begin(const QString& sql);
    // Ends a transaction whose commit failed, with `reason`.
    DbResult commitFailed(const DbResult& reason);

    DbSession* session_;
    QString aliasName_;
    QString databaseName_;
    std::unique_ptr<DbConnection> link_;
    bool inTransaction_ = false;
    bool commitInDoubt_ = false;
    DbRunLock* runLock_ = nullptr;
    DbResult last_;
    QStringList upgradeNotes_;
    DbRoles::Rights rights_;
};
