#pragma once
#include "platform/db/link/DbEngine.h"

class DbSqliteQuery;
struct sqlite3;

// The embedded engine: one SQLite file, in write-ahead-log mode, shared with the other
// programs of this machine through its file locks.
class DbSqliteEngine : public DbEngine {
public:
    explicit DbSqliteEngine(DbConnection& link) : DbEngine(link) {}

    // Opens the file at `path` (made when it is missing) on the link.
    DbResult open(const QString& path);

    bool isServer() const override { return false; }
    QString sqlType(const DbFieldDef& field) const override;
    QString idColumnSql(bool always) const override;
    QString integerType() const override { return QStringLiteral("INTEGER"); }
    QString beginWriteSql() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    // A deferred transaction reads the last commit of the write-ahead log.
    QString beginReadSql() const override { return QStringLiteral("BEGIN"); }
    bool locksAtFirstWrite() const override { return true; }
    QString tableExistsSql() const override;
    QString indexExistsSql() const override;
    QString columnNamesSql() const override;
    QString triggerExistsSql() const override;
    QStringList versionTriggerSql(const QString& name, const QString& table) const override;
    DbResult keepIdsUnique(const DbTableDef& table, QStringList& done) override;
    QString installLockSql() const override { return {}; }
    // The busy wait set on the link is the wait of every statement.
    QString lockTimeoutSql(int) const override { return {}; }
    bool likeIgnoresAsciiCase() const override { return true; }
    QString containsSql(const QString& haystack, const QString& needle) const override {
        return QStringLiteral("instr(%1, %2) > 0").arg(haystack, needle);
    }
    QString sessionUserSql() const override { return {}; }
    QString utcNowSql() const override;
    const DbTextIndexDialect& textIndex() const override;
    bool hasRoles() const override { return false; }
    bool announcesChanges() const override { return false; }
    bool copiesRows() const override { return false; }
    bool rewritesRowByRow() const override { return true; }

    QString filePath() const override { return filePath_; }
    std::shared_ptr<DbFileHold> fileHold() const override { return fileHold_; }
    void closed() override;
    DbResult result(const QString& nativeCode, const QString& text) const override;
    DbResult forEachResultRow(const QString& sql, const QVariantList& values,
                              const DbResultReader& reader) override;
    DbResult execEach(const QString& sql, const QVector<QVariantList>& rows,
                      qint64& affected) override;

private:
    DbResult insertReturningId(const QString& insert, const QVariantList& values,
                               QVector<QVariantList>& rows) override;
    QVariant dateValue(const QDate& date) const override { return dateText(date); }
    QVariant dateTimeValue(const QDateTime& time) const override { return dateTimeText(time); }
    DbResult useWriteAheadLog();
    // What a call on the handle left.
    DbResult outcome(const DbSqliteQuery& query, bool ok) const;
    // The link's SQLite handle, null while it is not open.
    sqlite3* handle() const;

    QString filePath_;
    std::shared_ptr<DbFileHold> fileHold_;
};
