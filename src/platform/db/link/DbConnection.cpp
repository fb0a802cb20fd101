#include "platform/db/link/DbConnection.h"

#include "platform/db/bulk/DbRowCopy.h"
#include "platform/db/link/DbFileHold.h"
#include "platform/db/link/DbSqliteQuery.h"

#include <QAtomicInt>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>
#include <atomic>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <utility>

namespace {
QString nextConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("qxdb-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

PGconn* pgHandle(const QSqlDatabase& db) {
    if (!db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() ||
        (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(v.constData());
}

// The embedded link's SQLite handle. The driver uses the system's SQLite library,
// the one this program links, so the handle is good for its calls.
sqlite3* sqliteHandle(const QSqlDatabase& db) {
    if (!db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

// A result row of the driver's query.
class QueryRow : public DbResultRow {
public:
    explicit QueryRow(const QSqlQuery& query) : query_(query) {}
    QVariant value(int column) const override { return query_.value(column); }
    QString text(int column) const override { return query_.value(column).toString(); }

private:
    const QSqlQuery& query_;
};

// How long a statement waits for another program's write lock on an embedded file.
constexpr int kBusyWaitMs = 10000;

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

// The PostgreSQL driver frees each prepared statement on the server when its query
// goes, and warns for each one it cannot free. On a link whose server is gone none can
// be, and a warning for each statement only repeats the loss, which the link's user
// has been told: while links let their statements go, those warnings are left out and
// every other message goes on as before.
class QuietStatementFreeing {
public:
    QuietStatementFreeing() {
        const QMutexLocker lock(&mutex_);
        if (closing_++ == 0)
            before_ = qInstallMessageHandler(leaveOut);
    }
    ~QuietStatementFreeing() {
        const QMutexLocker lock(&mutex_);
        if (--closing_ == 0)
            qInstallMessageHandler(before_);
    }

private:
    static void leaveOut(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type != QtWarningMsg || !text.startsWith(QLatin1String("Unable to free statement")))
            before_.load()(type, context, text);
    }

    static inline QMutex mutex_;
    static inline int closing_ = 0; // links letting their statements go now
    static inline std::atomic<QtMessageHandler> before_ = nullptr;
};
} // namespace

DbConnection::DbConnection(QObject* parent) : QObject(parent), name_(nextConnectionName()) {}

DbConnection::~DbConnection() {
    close();
}

QString DbConnection::lostText() {
    return lostReport().logged;
}

ShownText DbConnection::lostReport() {
    return ShownText::worded(
        "DbConnection",
        QT_TRANSLATE_NOOP("DbConnection", "The connection to the database server was lost."));
}

QString DbConnection::readOnlyText() {
    return readOnlyReport().logged;
}

ShownText DbConnection::readOnlyReport() {
    return ShownText::worded(
        "DbConnection",
        QT_TRANSLATE_NOOP("DbConnection", "The library is read-only: the server takes no changes "
                                          "(a standby, or a database set read-only)."));
}

QString DbConnection::refusedText(const QString& detail) {
    return refusedReport(detail).logged;
}

ShownText DbConnection::refusedReport(const QString& detail) {
    // The server's first line without its severity: "permission denied for table Music".
    QString said = detail.section(QLatin1Char('\n'), 0, 0).trimmed();
    said.remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s*")));
    said.remove(QRegularExpression(QStringLiteral("\\s*\\(42501\\)$")));
    if (said.isEmpty())
        return ShownText::worded(
            "DbConnection",
            QT_TRANSLATE_NOOP("DbConnection",
                              "You may not change the library: ask the music director."));
    return ShownText::worded("DbConnection",
                             QT_TRANSLATE_NOOP("DbConnection",
                                               "You may not change the library: ask the music "
                                               "director (the server says: %1)."),
                             said);
}

DbResult DbConnection::openEmbedded(const QString& path, bool create) {
    close();
    if (!create && !QFileInfo::exists(path))
        return DbResult::other(ShownText::worded(
            "DbConnection",
            QT_TRANSLATE_NOOP("DbConnection", "The database file %1 does not exist."), path));
    engine_ = Engine::Embedded;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        // The busy wait is the tables' timeout: the GUI and the batch tool may share a file.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=") +
                             QString::number(kBusyWaitMs));
        if (!db.open()) {
            const QSqlError err = db.lastError();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            return DbResult::failure(
                DbSqliteResult(err.nativeErrorCode(), err.text()).kind(),
                ShownText::worded(
                    "DbConnection",
                    QT_TRANSLATE_NOOP("DbConnection", "Cannot open the database file %1: %2"), path,
                    err.text()),
                err.nativeErrorCode());
        }
    }
    open_ = true;
    filePath_ = path;
    DbResult result = useWriteAheadLog();
    if (result)
        result = exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // A whole-library run reads and rewrites the same pages; with the small default
    // cache they would be written out and read back in between.
    if (result)
        result = exec(QStringLiteral("PRAGMA cache_size=-16384"));
    QString error;
    if (result && !(fileHold_ = DbFileHold::take(path, error)))
        result = DbResult::other(error);
    if (!result)
        close();
    return result;
}

DbResult DbConnection::useWriteAheadLog() {
    // Two programs opening a new file at once: SQLite answers the switch of one of
    // them with "database is locked" at once, without the busy wait; it is retried
    // for as long as the busy wait would have waited.
    QElapsedTimer waited;
    waited.start();
    DbResult result;
    while (!(result = exec(QStringLiteral("PRAGMA journal_mode=WAL")))) {
        if (result.kind() != DbResult::Kind::Busy || waited.elapsed() >= kBusyWaitMs)
            return result;
        QThread::msleep(10);
    }
    return result;
}

DbResult DbConnection::openRemote(const DbServerName& server, const QString& databaseName) {
    close();
    engine_ = Engine::Remote;
    filePath_.clear();
    server_ = server;
    databaseName_ = databaseName;
    readOnly_ = false;
    // Several servers: the primary, wherever it is now; when none of them takes
    // writes, a standby, so that the library can still be read.
    const DbResult opened = connectRemote(
        server, databaseName, server.isList() ? QStringLiteral("read-write") : QString());
    if (!opened && !(server.isList() &&
                     connectRemote(server, databaseName, QStringLiteral("prefer-standby")).ok()))
        return opened;
    open_ = true;
    // A standby, or a server that refuses writes by default, opens read-only.
    QVector<QVariantList> rows;
    const DbResult read = exec(QStringLiteral("SELECT pg_is_in_recovery() OR "
                                              "current_setting('default_transaction_read_only') "
                                              "= 'on'"),
                               {}, &rows);
    if (!read) {
        close();
        return read;
    }
    readOnly_ = !rows.isEmpty() && rows[0].value(0).toBool();
    watchSocket();
    return {};
}

DbResult DbConnection::connectRemote(const DbServerName& server, const QString& databaseName,
                                     const QString& sessionAttrs) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
    // Keyword/value parameters only; user and password come from libpq
    // (PGUSER, PGPASSWORD, ~/.pgpass or PGPASSFILE, service file, peer/trust). The
    // hosts and ports were checked by the server name's parser: no blanks, quotes or
    // separators of the connection string.
    db.setHostName(server.hostList());
    db.setDatabaseName(databaseName);
    // A server that dies mid-query or a dropped network is noticed within
    // seconds: unacknowledged data times out, idle links are probed.
    QString options = QStringLiteral("connect_timeout=5;application_name=qxClient;"
                                     "keepalives=1;keepalives_idle=10;"
                                     "keepalives_interval=2;keepalives_count=2;"
                                     "tcp_user_timeout=15000;port=") +
                      server.portList();
    if (!sessionAttrs.isEmpty())
        options += QStringLiteral(";target_session_attrs=") + sessionAttrs;
    db.setConnectOptions(options);
    if (db.open())
        return {};
    const ShownText error = ShownText::worded(
        "DbConnection",
        QT_TRANSLATE_NOOP("DbConnection", "Cannot connect to database %1 on %2: %3"), databaseName,
        server.addresses(), db.lastError().text().trimmed());
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    return DbResult::other(error);
}

QString DbConnection::serverAddress() const {
    PGconn* conn = isRemote() && open_ ? pgHandle(QSqlDatabase::database(name_, false)) : nullptr;
    if (!conn)
        return {};
    return QStringLiteral("%1:%2").arg(QString::fromUtf8(PQhost(conn)),
                                       QString::fromUtf8(PQport(conn)));
}

QString DbConnection::linkSecurity() const {
    PGconn* conn = isRemote() && open_ ? pgHandle(QSqlDatabase::database(name_, false)) : nullptr;
    if (!conn)
        return {};
    if (!PQsslInUse(conn))
        return QStringLiteral("Not encrypted");
    return QStringLiteral("Encrypted (%1, %2)")
        .arg(QString::fromUtf8(PQsslAttribute(conn, "protocol")),
             QString::fromUtf8(PQsslAttribute(conn, "cipher")));
}

std::unique_ptr<DbConnection> DbConnection::reachAgain(DbResult& result) const {
    if (!isRemote()) {
        result = DbResult::other(QStringLiteral("Only a link to a server can reach it again."));
        return nullptr;
    }
    auto link = std::make_unique<DbConnection>();
    if (!(result = link->openRemote(server_, databaseName_)))
        return nullptr;
    return link;
}

void DbConnection::close() {
    delete notifier_;
    notifier_ = nullptr;
    if (!queries_.isEmpty()) {
        const QuietStatementFreeing quiet;
        queries_.clear();
    }
    notifications_.clear();
    if (QSqlDatabase::contains(name_)) {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    // Only now that SQLite has let go of the file (see DbFileHold).
    fileHold_.reset();
    open_ = false;
}

bool DbConnection::transactionFailed() const {
    if (!isRemote() || !open_)
        return false;
    PGconn* conn = pgHandle(QSqlDatabase::database(name_, false));
    return conn && PQtransactionStatus(conn) == PQTRANS_INERROR;
}

void DbConnection::watchSocket() {
    PGconn* conn = pgHandle(QSqlDatabase::database(name_, false));
    if (!conn || PQsocket(conn) < 0)
        return;
    notifier_ = new QSocketNotifier(PQsocket(conn), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &DbConnection::onSocketActivity);
}

// The server has something to say while we are idle: a notice, or the end.
void DbConnection::onSocketActivity() {
    PGconn* conn = pgHandle(QSqlDatabase::database(name_, false));
    if (!conn)
        return;
    if (PQconsumeInput(conn) == 0 || PQstatus(conn) == CONNECTION_BAD)
        markLost(QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    else
        collectNotifications();
}

// Notifications that came with the answer to a statement are read off the socket
// with it, so no socket activity follows for them: they are collected here too.
void DbConnection::collectNotifications() {
    PGconn* conn = pgHandle(QSqlDatabase::database(name_, false));
    if (!conn)
        return;
    const int self = PQbackendPID(conn);
    bool any = false;
    while (PGnotify* note = PQnotifies(conn)) {
        notifications_.append({QString::fromUtf8(note->relname), QString::fromUtf8(note->extra),
                               note->be_pid == self});
        PQfreemem(note);
        any = true;
    }
    if (any)
        emit notified();
}

QList<DbConnection::Notification> DbConnection::takeNotifications() {
    return std::exchange(notifications_, {});
}

void DbConnection::markLost(const QString& reason) {
    if (lost_)
        return;
    lost_ = true;
    if (notifier_)
        notifier_->setEnabled(false);
    emit lost(reason);
}

DbResult DbConnection::failed(const QSqlError& err) {
    // The server's or engine's own words; the driver's ("Unable to fetch row", "QPSQL:
    // Unable to create query") only add its step, and stand alone when they are all.
    QString text = err.databaseText().trimmed();
    if (text.isEmpty())
        text = err.driverText().trimmed();
    return failed(err.nativeErrorCode(), text);
}

DbResult DbConnection::failed(const QString& nativeCode, const QString& text) {
    if (!isRemote())
        return DbSqliteResult(nativeCode, text);
    PGconn* conn = pgHandle(QSqlDatabase::database(name_, false));
    DbResult result = DbPostgresResult(nativeCode, text, conn && PQstatus(conn) == CONNECTION_BAD);
    if (result.kind() == DbResult::Kind::LostLink)
        markLost(text);
    return result;
}

DbResult DbConnection::exec(const QString& sql, const QVariantList& values,
                            QVector<QVariantList>* rows, int* affected) {
    if (!rows)
        return remember(run(sql, values, nullptr, affected));
    rows->clear();
    const RowReader collect = [rows, columns = -1](const QSqlQuery& query) mutable {
        if (columns < 0)
            columns = query.record().count();
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(query.value(c));
        rows->append(std::move(row));
    };
    return remember(run(sql, values, &collect, affected));
}

DbResult DbConnection::forEachRow(const QString& sql, const QVariantList& values,
                                  const RowReader& row) {
    return remember(run(sql, values, &row, nullptr));
}

DbResult DbConnection::copyIn(const QString& sql, const QByteArray& data, int* affected) {
    return remember(copyRows(sql, data, affected));
}

DbResult DbConnection::copyRows(const QString& sql, const QByteArray& data, int* affected) {
    if (lost_)
        return DbResult::lostLink();
    PGconn* conn = open_ && isRemote() ? pgHandle(QSqlDatabase::database(name_, false)) : nullptr;
    if (!conn)
        return DbResult::notOpen();
    const auto settle = qScopeGuard([this] {
        if (!lost_)
            collectNotifications();
    });
    qint64 rows = 0;
    QString error;
    QString nativeCode;
    if (!DbRowCopy::run(conn, sql, data, rows, error, nativeCode))
        return failed(nativeCode, error);
    if (affected)
        *affected = int(rows);
    return {};
}

DbResult DbConnection::forEachResultRow(const QString& sql, const QVariantList& values,
                                        const DbResultReader& reader) {
    sqlite3* handle =
        !isRemote() && open_ ? sqliteHandle(QSqlDatabase::database(name_, false)) : nullptr;
    if (!handle)
        return forEachRow(sql, values,
                          [&reader](const QSqlQuery& query) { reader(QueryRow(query)); });
    DbSqliteQuery query(handle);
    return remember(query.forEachRow(sql, values, reader)
                        ? DbResult()
                        : DbSqliteResult(query.lastNativeCode(), query.lastError()));
}

DbResult DbConnection::execEach(const QString& sql, const QVector<QVariantList>& rows,
                                qint64& affected) {
    sqlite3* handle =
        !isRemote() && open_ ? sqliteHandle(QSqlDatabase::database(name_, false)) : nullptr;
    if (!handle)
        return remember(
            DbResult::other(QStringLiteral("The statement needs an open embedded database.")));
    DbSqliteQuery query(handle);
    return remember(query.execEach(sql, rows, affected)
                        ? DbResult()
                        : DbSqliteResult(query.lastNativeCode(), query.lastError()));
}

DbResult DbConnection::run(const QString& sql, const QVariantList& values, const RowReader* row,
                           int* affected) {
    if (lost_)
        return DbResult::lostLink();
    if (!open_)
        return DbResult::notOpen();
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    std::shared_ptr<QSqlQuery> query;
    bool ok;
    if (values.isEmpty()) {
        query = std::make_shared<QSqlQuery>(db);
        query->setForwardOnly(true);
        ok = query->exec(sql);
    } else {
        query = queries_.value(sql);
        if (!query) {
            query = std::make_shared<QSqlQuery>(db);
            query->setForwardOnly(true);
            if (!query->prepare(sql))
                return failed(query->lastError());
            queries_.insert(sql, query);
        }
        for (int i = 0; i < values.size(); ++i)
            query->bindValue(i, values[i]);
        ok = query->exec();
    }
    const auto settle = qScopeGuard([this] {
        if (isRemote() && !lost_)
            collectNotifications();
    });
    if (!ok) {
        const DbResult result = failed(query->lastError());
        query->finish();
        return result;
    }
    if (affected)
        *affected = query->numRowsAffected();
    if (row) {
        while (query->next())
            (*row)(*query);
        if (query->lastError().isValid()) {
            const DbResult result = failed(query->lastError());
            query->finish();
            return result;
        }
    }
    query->finish();
    return {};
}

QString DbConnection::sqlType(const DbFieldDef& field) const {
    switch (field.type) {
    case DbFieldType::Text:
        return isRemote() ? QStringLiteral("varchar(%1) NOT NULL DEFAULT ''").arg(field.size)
                          : QStringLiteral("TEXT NOT NULL DEFAULT ''");
    case DbFieldType::Date:
        return isRemote() ? QStringLiteral("date") : QStringLiteral("TEXT");
    case DbFieldType::DateTime:
        return isRemote() ? QStringLiteral("timestamp(3)") : QStringLiteral("TEXT");
    }
    return {};
}

QString DbConnection::rowIdColumnSql() const {
    return quoteIdent(QLatin1String(kRowIdColumn)) +
           (isRemote() ? QStringLiteral(" bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                       : QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT"));
}

QVariant DbConnection::toDb(const QVariant& value, DbFieldType type) const {
    switch (type) {
    case DbFieldType::Text:
        // Text is never null: an empty value is stored as the empty text.
        return value.toString().isEmpty() ? QVariant(QStringLiteral(""))
                                          : QVariant(value.toString());
    case DbFieldType::Date:
        if (!value.toDate().isValid())
            return QVariant(QMetaType(QMetaType::QString));
        return isRemote() ? QVariant(value.toDate())
                          : QVariant(value.toDate().toString(kDateFormat));
    case DbFieldType::DateTime:
        if (!value.toDateTime().isValid())
            return QVariant(QMetaType(QMetaType::QString));
        return isRemote() ? QVariant(value.toDateTime())
                          : QVariant(value.toDateTime().toString(kDateTimeFormat));
    }
    return {};
}

QVariant DbConnection::fromDb(const QVariant& value, DbFieldType type) const {
    if (value.isNull())
        return type == DbFieldType::Text ? QVariant(QString()) : QVariant();
    switch (type) {
    case DbFieldType::Text:
        return value.toString();
    case DbFieldType::Date:
        if (value.typeId() == QMetaType::QString)
            return QDate::fromString(value.toString().left(10), kDateFormat);
        return value.toDate();
    case DbFieldType::DateTime:
        if (value.typeId() == QMetaType::QString) {
            QDateTime dt = QDateTime::fromString(value.toString(), kDateTimeFormat);
            return dt.isValid() ? dt : QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        }
        return value.toDateTime();
    }
    return {};
}
