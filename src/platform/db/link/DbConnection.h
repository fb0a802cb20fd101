#pragma once
#include "platform/db/link/DbEngine.h"
#include "platform/db/link/DbResult.h"
#include "platform/db/link/DbResultRow.h"
#include "platform/db/link/DbServerName.h"
#include "platform/db/schema/DbSchema.h"
#include "platform/os/ShownText.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <functional>
#include <memory>

class DbFileHold;

// One open link to one database of one engine. Keeps prepared statements for
// reuse; what its engine does its own way is asked of engine() (on PostgreSQL it
// watches the server socket, so that a lost connection is noticed even while the
// program is idle). Once lost, the link refuses every call and never reconnects.
class DbConnection : public QObject {
    Q_OBJECT
public:
    explicit DbConnection(QObject* parent = nullptr);
    ~DbConnection() override;

    // Embedded: the SQLite file at `path` (created when `create` is true).
    DbResult openEmbedded(const QString& path, bool create);
    // Remote: database `databaseName` on the PostgreSQL server named by `server`.
    // Credentials and TLS come from libpq's own mechanisms only. Of several servers
    // it takes the one that accepts writes, else a standby (read-only).
    DbResult openRemote(const DbServerName& server, const QString& databaseName);
    void close();

    bool isOpen() const { return open_; }
    // Embedded: the database file; empty on PostgreSQL.
    QString filePath() const { return engine_->filePath(); }
    // Embedded: the descriptor of the database file the process's links share (see
    // DbFileHold); null on PostgreSQL.
    std::shared_ptr<DbFileHold> fileHold() const { return engine_->fileHold(); }
    // PostgreSQL: a new link to the same database on the same servers (whichever of
    // them answers now), not watched by any client; null with `result` when none answers.
    std::unique_ptr<DbConnection> reachAgain(DbResult& result) const {
        return engine_->reachAgain(result);
    }
    bool isLost() const { return lost_; }
    // The engine's SQL and ways; the embedded engine's until a server is opened.
    DbEngine& engine() const { return *engine_; }
    // A link to a database server, not to a file of this machine.
    bool isRemote() const { return engine_->isServer(); }
    // A standby, or a server that refuses writes by default: only reads work.
    bool isReadOnly() const { return readOnly_; }
    // PostgreSQL: "host:port" of the server this link reached; empty otherwise.
    QString serverAddress() const { return engine_->serverAddress(); }
    // PostgreSQL: whether the link to the server is encrypted, as "Encrypted (protocol,
    // cipher)" or "Not encrypted"; empty otherwise.
    QString linkSecurity() const { return engine_->linkSecurity(); }

    // Runs one statement. With bound values it is prepared once and kept for reuse;
    // without, it runs as it is (transaction control, DDL). Result rows, if wanted,
    // are read completely so that no statement stays open. Every failure comes with a
    // readable text; a failure caused by a broken link marks it lost.
    DbResult exec(const QString& sql, const QVariantList& values = {},
                  QVector<QVariantList>* rows = nullptr, int* affected = nullptr);
    // Runs one query with bound values, handing each result row to `row` as it is read
    // (the query positioned on it) instead of collecting the rows: for long results.
    using RowReader = std::function<void(const QSqlQuery& query)>;
    DbResult forEachRow(const QString& sql, const QVariantList& values, const RowReader& row);
    // The same for long scans: on the embedded engine the rows come straight from
    // SQLite, without the driver's copy of each row into variants; on PostgreSQL they
    // come as forEachRow reads them.
    DbResult forEachResultRow(const QString& sql, const QVariantList& values,
                              const DbResultReader& reader);
    // Embedded: runs a statement that returns no rows once for each row of bound
    // values, prepared once and straight on SQLite's handle, without the driver's
    // binding of every value; `affected` gets the rows the runs wrote. Failures as
    // exec() words them. A failure on PostgreSQL, which has no such handle.
    DbResult execEach(const QString& sql, const QVector<QVariantList>& rows, qint64& affected);
    // PostgreSQL: runs the statement COPY ... FROM STDIN with `data` (see DbRowCopy)
    // as one write; `affected` gets the rows stored. Failures as exec() words them.
    DbResult copyIn(const QString& sql, const QByteArray& data, int* affected);
    // PostgreSQL: a statement of the open transaction failed, so the server will
    // answer COMMIT by rolling it back. Always false on the embedded engine, where a
    // failed statement leaves the transaction usable.
    bool transactionFailed() const { return engine_->transactionFailed(); }

    // PostgreSQL: what the server announced (NOTIFY) since the last call, in the
    // order it came; `own` marks what this link's own session sent.
    struct Notification {
        QString channel;
        QString payload;
        bool own = false;
    };
    QList<Notification> takeNotifications();

    static QString lostText();
    static ShownText lostReport(); // the same worded for the window too
    // Why nothing can be changed on a standby or a database set read-only; the same
    // worded for the window too.
    static QString readOnlyText();
    static ShownText readOnlyReport();
    // Why the server refused a change to this login (its rights), with the server's own
    // words as `detail` when there are any.
    static QString refusedText(const QString& detail);
    static ShownText refusedReport(const QString& detail);
    // The outcome of the last statement run (exec, forEachRow, forEachResultRow,
    // execEach, copyIn).
    const DbResult& lastResult() const { return last_; }
    // A failure worded by the caller (a step of its own around the statements), of the
    // kind of the last statement's when that failed.
    DbResult lastFailure(const ShownText& text) const {
        return DbResult::failure(last_.kind(), text, last_.nativeCode());
    }

signals:
    // Raised once, when the link is found broken (by the socket watch or a failed call).
    void lost(const QString& reason);
    // PostgreSQL: notifications came in (while idle, or with the answer to a
    // statement); takeNotifications hands them over.
    void notified();

private:
    friend class DbEngine;

    DbResult run(const QString& sql, const QVariantList& values, const RowReader* row,
                 int* affected);
    void markLost(const QString& reason);
    const DbResult& remember(DbResult result) { return last_ = std::move(result); }
    DbResult failed(const QSqlError& err);
    // The engine's failure with its code and words (DbEngine::result); a broken link is
    // marked lost.
    DbResult failed(const QString& nativeCode, const QString& text);

    QString name_;
    std::unique_ptr<DbEngine> engine_;
    bool open_ = false;
    bool lost_ = false;
    bool readOnly_ = false;
    QHash<QString, std::shared_ptr<QSqlQuery>> queries_;
    DbResult last_;
    QList<Notification> notifications_;
};
