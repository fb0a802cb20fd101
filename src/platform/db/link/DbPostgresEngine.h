#pragma once
#include "platform/db/link/DbEngine.h"
#include "platform/db/link/DbServerName.h"

class QSocketNotifier;
typedef struct pg_conn PGconn;

// A database on a PostgreSQL server. The link watches the server's socket, so that a
// lost connection is noticed even while the program is idle, and collects what the
// server announces (NOTIFY).
class DbPostgresEngine : public DbEngine {
public:
    explicit DbPostgresEngine(DbConnection& link) : DbEngine(link) {}
    ~DbPostgresEngine() override;

    // Opens database `databaseName` on the server named by `server` on the link. Of
    // several servers it takes the one that accepts writes, else a standby (read-only).
    DbResult open(const DbServerName& server, const QString& databaseName);

    bool isServer() const override { return true; }
    QString sqlType(const DbFieldDef& field) const override;
    QString idColumnSql(bool always) const override;
    QString integerType() const override { return QStringLiteral("bigint"); }
    QString beginWriteSql() const override { return QStringLiteral("BEGIN"); }
    QString beginReadSql() const override {
        return QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    }
    bool locksAtFirstWrite() const override { return false; }
    QString tableExistsSql() const override;
    QString indexExistsSql() const override;
    QString columnNamesSql() const override;
    QString triggerExistsSql() const override;
    QStringList versionTriggerSql(const QString& name, const QString& table) const override;
    // Identity columns never reuse a value.
    DbResult keepIdsUnique(const DbTableDef&, QStringList&) override { return {}; }
    QString installLockSql() const override {
        return QStringLiteral("SELECT pg_advisory_xact_lock(?)");
    }
    QString lockTimeoutSql(int ms) const override {
        return QStringLiteral("SET lock_timeout = %1").arg(ms);
    }
    bool likeIgnoresAsciiCase() const override { return false; }
    QString containsSql(const QString& haystack, const QString& needle) const override {
        return QStringLiteral("strpos(%1, %2) > 0").arg(haystack, needle);
    }
    QString sessionUserSql() const override {
        return QStringLiteral("session_user || coalesce('@' || host(inet_client_addr()), '')");
    }
    QString utcNowSql() const override;
    const DbTextIndexDialect& textIndex() const override;
    bool hasRoles() const override { return true; }
    bool announcesChanges() const override { return true; }
    bool copiesRows() const override { return true; }
    bool rewritesRowByRow() const override { return false; }

    QString serverAddress() const override;
    QString linkSecurity() const override;
    std::unique_ptr<DbConnection> reachAgain(DbResult& result) const override;
    bool transactionFailed() const override;
    DbResult result(const QString& nativeCode, const QString& text) const override;
    void settle() override;
    void stopWatching() override;
    void closing() override;
    DbResult copyIn(const QString& sql, const QByteArray& data, int* affected) override;

private:
    DbResult insertReturningId(const QString& insert, const QVariantList& values,
                               QVector<QVariantList>& rows) override;
    QVariant dateValue(const QDate& date) const override { return date; }
    QVariant dateTimeValue(const QDateTime& time) const override { return time; }
    DbResult connect(const DbServerName& server, const QString& databaseName,
                     const QString& sessionAttrs);
    // The link's libpq handle, null while it is not open.
    PGconn* handle() const;
    void watchSocket();
    void onSocketActivity();
    void collectNotifications();

    DbServerName server_; // the servers and database the link was opened on
    QString databaseName_;
    QSocketNotifier* notifier_ = nullptr;
};
