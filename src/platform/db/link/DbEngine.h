#pragma once
#include "platform/db/link/DbResult.h"
#include "platform/db/link/DbResultRow.h"
#include "platform/db/schema/DbSchema.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QVariant>
#include <initializer_list>
#include <memory>

class DbConnection;
class DbFileHold;
class DbTextIndexDialect;

// What one engine does its own way, for the link that owns it: the SQL it speaks
// (types, transactions, catalogue look-ups, ids, times) and what its link does
// beside plain statements (bulk paths, notifications, the state of the session).
// DbConnection holds one, made when it opens; everything above asks it through
// link.engine() instead of asking which engine it is.
class DbEngine {
public:
    explicit DbEngine(DbConnection& link) : link_(link) {}
    virtual ~DbEngine() = default;
    DbEngine(const DbEngine&) = delete;
    DbEngine& operator=(const DbEngine&) = delete;

    // A database server (PostgreSQL), not a file of this machine.
    virtual bool isServer() const = 0;

    // ---- the SQL

    // The column type of a field, and the row id column.
    virtual QString sqlType(const DbFieldDef& field) const = 0;
    QString rowIdColumnSql() const;
    // An "id" column of numbers the engine gives, never reused; `always` on PostgreSQL
    // refuses ids given by hand.
    virtual QString idColumnSql(bool always = false) const = 0;
    // The type of a whole-number column.
    virtual QString integerType() const = 0;
    // A field value in the form the engine stores, and back.
    QVariant toDb(const QVariant& value, DbFieldType type) const;
    static QVariant fromDb(const QVariant& value, DbFieldType type);
    // A transaction that writes: embedded, it takes the write lock at once, so two
    // writers never deadlock on upgrade.
    virtual QString beginWriteSql() const = 0;
    // A transaction that only reads one state of the database throughout.
    virtual QString beginReadSql() const = 0;
    // Whether the write lock waits for a transaction's first write, so that a
    // transaction that only reads never waits for another program's work.
    virtual bool locksAtFirstWrite() const = 0;
    // Statements that take one bound name and find a row when that object exists:
    // a table, an index; the columns of a table, one row each.
    virtual QString tableExistsSql() const = 0;
    virtual QString indexExistsSql() const = 0;
    virtual QString columnNamesSql() const = 0;
    // Finds a row for the bound table name and trigger name when that trigger exists.
    virtual QString triggerExistsSql() const = 0;
    // The statements that make trigger `name` on `table` move the row version at every
    // update that does not move it itself.
    virtual QStringList versionTriggerSql(const QString& name, const QString& table) const = 0;
    // A table made without the guarantee that the ids of deleted rows never come back is
    // made again with it, keeping every row, column and id; `done` gets a line then.
    virtual DbResult keepIdsUnique(const DbTableDef& table, QStringList& done) = 0;
    // The statement that makes a second installer of the schema wait for the first
    // one's commit (its bound value: the lock's key); empty where the write lock does.
    virtual QString installLockSql() const = 0;
    // Sets how long a write waits for another client's lock, when the link has no such
    // wait of its own; empty otherwise.
    virtual QString lockTimeoutSql(int ms) const = 0;
    // Whether LIKE ignores ASCII case as lower() does.
    virtual bool likeIgnoresAsciiCase() const = 0;
    // The condition that text `haystack` holds text `needle` (both SQL expressions).
    virtual QString containsSql(const QString& haystack, const QString& needle) const = 0;
    // Who makes a change as the engine can tell it; empty when the caller binds it.
    virtual QString sessionUserSql() const = 0;
    // The database's clock now in UTC, as an ISO-8601 text to the millisecond: a
    // server's own, so that the changes of every client sort by one clock.
    virtual QString utcNowSql() const = 0;
    // Runs INSERT statement `insert` and gives the id of the row it made.
    DbResult insertForId(const QString& insert, const QVariantList& values, qint64& id);
    // The trigram index of the engine (DbTextIndex).
    virtual const DbTextIndexDialect& textIndex() const = 0;

    // ---- capabilities

    // Whether the server keeps roles of its logins (DbRoles).
    virtual bool hasRoles() const = 0;
    // Whether the server tells of changes itself (LISTEN/NOTIFY), rather than a
    // listener asking for the database's version.
    virtual bool announcesChanges() const = 0;
    // Whether many rows go fastest as one COPY (copyIn).
    virtual bool copiesRows() const = 0;
    // Whether rows are rewritten fastest one statement each, found by their id, rather
    // than by one statement joining all of them.
    virtual bool rewritesRowByRow() const = 0;

    // ---- the link

    // The database file and the descriptor its links share; empty on a server.
    virtual QString filePath() const { return {}; }
    virtual std::shared_ptr<DbFileHold> fileHold() const { return {}; }
    // The server's address and how the link to it is secured; empty on a file.
    virtual QString serverAddress() const { return {}; }
    virtual QString linkSecurity() const { return {}; }
    // A new link to the same database, not watched by any client; null with `result`
    // when none answers.
    virtual std::unique_ptr<DbConnection> reachAgain(DbResult& result) const;
    // A statement of the open transaction failed and COMMIT would roll it back.
    virtual bool transactionFailed() const { return false; }
    // What a failed statement's native code and words (the engine's own) mean: its
    // kind, and the program's words where it has its own (a lost link, a refused right).
    virtual DbResult result(const QString& nativeCode, const QString& text) const = 0;
    // After each statement: what the server sent with its answer.
    virtual void settle() {}
    // Once the link is found broken.
    virtual void stopWatching() {}
    // Before the link lets its statements and its database go, and after.
    virtual void closing() {}
    virtual void closed() {}
    // The long-scan, each-row and COPY paths of DbConnection, where the engine has
    // them; otherwise as DbConnection words it.
    virtual DbResult forEachResultRow(const QString& sql, const QVariantList& values,
                                      const DbResultReader& reader);
    virtual DbResult execEach(const QString& sql, const QVector<QVariantList>& rows,
                              qint64& affected);
    virtual DbResult copyIn(const QString& sql, const QByteArray& data, int* affected);

protected:
    DbConnection& link() const { return link_; }
    // The name of the link's database among the driver's connections, and that database.
    const QString& connectionName() const;
    QSqlDatabase database() const;
    // A failure of a call on the engine's own handle, as the link words one (and marks
    // itself lost when it broke).
    DbResult failed(const QString& nativeCode, const QString& text) const;
    // The driver's handle of the open link when it is of one of these types; null
    // otherwise.
    void* driverHandle(std::initializer_list<const char*> types) const;
    void markLost(const QString& reason) const;
    // The link is open; it takes only reads once `readOnly` is set.
    void opened() const;
    void setReadOnly(bool readOnly) const;
    // A date and a time as an embedded file stores them: texts that sort as they do.
    static QString dateText(const QDate& date);
    static QString dateTimeText(const QDateTime& time);
    // What the server announced, kept for DbConnection::takeNotifications.
    void keepNotification(const QString& channel, const QString& payload, bool own) const;

private:
    // Runs `insert` with the rows it gives the id of the row it made in.
    virtual DbResult insertReturningId(const QString& insert, const QVariantList& values,
                                       QVector<QVariantList>& rows) = 0;
    // A date and a time as the engine stores them (both valid).
    virtual QVariant dateValue(const QDate& date) const = 0;
    virtual QVariant dateTimeValue(const QDateTime& time) const = 0;

    DbConnection& link_;
};
