/*
 * Opens a PostgreSQL link through Qt's QPSQL driver, then works on the libpq handle beneath it for
 * what plain statements do not give: the state of the connection and transaction, notifications
 * and COPY. Opening connects, finds out whether the session is read-only, and only then watches
 * the socket. From there notifications arrive by two ways, socket activity while idle and settle
 * after a statement, and both end in collectNotifications. The handle is fetched anew for each use
 * and is null while the link is not open.
 */
#include "platform/db/link/DbPostgresEngine.h"

#include "platform/db/bulk/DbRowCopy.h"
#include "platform/db/cursor/DbTrgmTextIndex.h"
#include "platform/db/link/DbConnection.h"

#include <QScopeGuard>
#include <QSocketNotifier>
#include <QSqlError>
#include <libpq-fe.h>

DbPostgresEngine::~DbPostgresEngine() {
    delete notifier_;
}

DbResult DbPostgresEngine::open(const DbServerName& server, const QString& databaseName) {
    server_ = server;
    databaseName_ = databaseName;
    setReadOnly(false);
    // Several servers: the primary, wherever it is now; when none of them takes
    // writes, a standby, so that the library can still be read.
    const DbResult done =
        connect(server, databaseName, server.isList() ? QStringLiteral("read-write") : QString());
    // If the second attempt fails as well, the caller gets the error of the first one.
    if (!done &&
        !(server.isList() && connect(server, databaseName, QStringLiteral("prefer-standby")).ok()))
        return done;
    // Must come before the query and watchSocket, since driverHandle gives null until the link
    // counts as open.
    opened();
    // A standby, or a server that refuses writes by default, opens read-only.
    QVector<QVariantList> rows;
    const DbResult read = link().exec(QStringLiteral("SELECT pg_is_in_recovery() OR "
                                                     "current_setting('default_transaction_read_"
                                                     "only') = 'on'"),
                                      {}, &rows);
    if (!read) {
        link().close();
        return read;
    }
    // True on a standby, and also on a primary whose default_transaction_read_only is on.
    setReadOnly(!rows.isEmpty() && rows[0].value(0).toBool());
    watchSocket();
    return {};
}

DbResult DbPostgresEngine::connect(const DbServerName& server, const QString& databaseName,
                                   const QString& sessionAttrs) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName());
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
    // A single server gets no such condition, so a lone standby is accepted here and open then
    // marks the link read-only.
    if (!sessionAttrs.isEmpty())
        options += QStringLiteral(";target_session_attrs=") + sessionAttrs;
    db.setConnectOptions(options);
    if (db.open())
        return {};
    const ShownText error = ShownText::worded(
        "DbConnection",
        QT_TRANSLATE_NOOP("DbConnection", "Cannot connect to database %1 on %2: %3"), databaseName,
        server.addresses(), db.lastError().text().trimmed());
    // The local copy has to go before removeDatabase, or Qt warns that the connection is still in
    // use. The error text is taken earlier because it comes from that copy.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName());
    return DbResult::other(error);
}

// The name of the handle's type can be spelled either way. The driver owns the connection, so
// callers must not finish it or keep it past closing.
PGconn* DbPostgresEngine::handle() const {
    return static_cast<PGconn*>(driverHandle({"PGconn*", "pg_conn*"}));
}

QString DbPostgresEngine::serverAddress() const {
    PGconn* conn = handle();
    if (!conn)
        return {};
    // Of several servers, libpq names the one it actually connected to.
    return QStringLiteral("%1:%2").arg(QString::fromUtf8(PQhost(conn)),
                                       QString::fromUtf8(PQport(conn)));
}

QString DbPostgresEngine::linkSecurity() const {
    PGconn* conn = handle();
    if (!conn)
        return {};
    if (!PQsslInUse(conn))
        return QStringLiteral("Not encrypted");
    return QStringLiteral("Encrypted (%1, %2)")
        .arg(QString::fromUtf8(PQsslAttribute(conn, "protocol")),
             QString::fromUtf8(PQsslAttribute(conn, "cipher")));
}

// Uses the whole server list kept by open, not just the server this link reached, so the new link
// may land on another one.
std::unique_ptr<DbConnection> DbPostgresEngine::reachAgain(DbResult& result) const {
    auto again = std::make_unique<DbConnection>();
    if (!(result = again->openRemote(server_, databaseName_)))
        return nullptr;
    return again;
}

bool DbPostgresEngine::transactionFailed() const {
    PGconn* conn = handle();
    // After an error inside a transaction PostgreSQL refuses further statements until it ends, and
    // answers COMMIT with a rollback.
    return conn && PQtransactionStatus(conn) == PQTRANS_INERROR;
}

DbResult DbPostgresEngine::result(const QString& nativeCode, const QString& text) const {
    PGconn* conn = handle();
    return DbPostgresResult(nativeCode, text, conn && PQstatus(conn) == CONNECTION_BAD);
}

void DbPostgresEngine::settle() {
    if (!link().isLost())
        collectNotifications();
}

// A socket closed by the server stays readable and would fire without end. The notifier is
// switched off rather than deleted, because the loss may be found inside its own signal, in
// onSocketActivity.
void DbPostgresEngine::stopWatching() {
    if (notifier_)
        notifier_->setEnabled(false);
}

// The notifier goes while its socket is still open, and the pointer is cleared so that the
// destructor does not delete it twice.
void DbPostgresEngine::closing() {
    delete notifier_;
    notifier_ = nullptr;
}

void DbPostgresEngine::watchSocket() {
    PGconn* conn = handle();
    if (!conn || PQsocket(conn) < 0)
        return;
    // The link is the notifier's parent, but the slot captures the engine; the engine's destructor
    // therefore deletes the notifier itself.
    notifier_ = new QSocketNotifier(PQsocket(conn), QSocketNotifier::Read, &link());
    QObject::connect(notifier_, &QSocketNotifier::activated, &link(),
                     [this] { onSocketActivity(); });
}

// The server has something to say while we are idle: a notice, or the end.
void DbPostgresEngine::onSocketActivity() {
    PGconn* conn = handle();
    if (!conn)
        return;
    // PQconsumeInput moves the waiting bytes into libpq, where PQnotifies can find them; left
    // unread, they would keep the notifier firing. It gives 0 when reading fails.
    if (PQconsumeInput(conn) == 0 || PQstatus(conn) == CONNECTION_BAD)
        markLost(QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    else
        collectNotifications();
}

// Notifications that came with the answer to a statement are read off the socket
// with it, so no socket activity follows for them: they are collected here too.
void DbPostgresEngine::collectNotifications() {
    PGconn* conn = handle();
    if (!conn)
        return;
    // A notification carries the process id of the backend that sent it, so an equal id means this
    // very session raised it.
    const int self = PQbackendPID(conn);
    bool any = false;
    while (PGnotify* note = PQnotifies(conn)) {
        keepNotification(QString::fromUtf8(note->relname), QString::fromUtf8(note->extra),
                         note->be_pid == self);
        PQfreemem(note);
        any = true;
    }
    // One signal for the whole batch: three notifications give one `notified`. It follows the
    // loop, so they are all kept before a receiver looks for them.
    if (any)
        emit link().notified();
}

DbResult DbPostgresEngine::copyIn(const QString& sql, const QByteArray& data, int* affected) {
    PGconn* conn = handle();
    if (!conn)
        return DbEngine::copyIn(sql, data, affected);
    // Runs at each return below, after success or failure, since notifications can come with the
    // answer to a COPY too.
    const auto after = qScopeGuard([this] { settle(); });
    qint64 rows = 0;
    if (const DbResult copied =
            DbRowCopy::run(conn, sql, data, rows,
                           [this](const QString& nativeCode, const QString& text) {
                               // Going through `failed` lets the link mark itself lost when the
                               // COPY broke the connection.
                               return failed(nativeCode, text);
                           });
        !copied)
        return copied;
    if (affected)
        *affected = int(rows);
    return {};
}

QString DbPostgresEngine::sqlType(const DbFieldDef& field) const {
    switch (field.type) {
    case DbFieldType::Text:
        // A size of 40 gives varchar(40). NOT NULL fits toDb, which stores missing text as the
        // empty text.
        return QStringLiteral("varchar(%1) NOT NULL DEFAULT ''").arg(field.size);
    case DbFieldType::Date:
        return QStringLiteral("date");
    case DbFieldType::DateTime:
        return QStringLiteral("timestamp(3)");
    }
    return {};
}

QString DbPostgresEngine::idColumnSql(bool always) const {
    return always ? QStringLiteral("bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY")
                  : QStringLiteral("bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
}

QString DbPostgresEngine::tableExistsSql() const {
    // The name is compared exactly, case included, and only in the schema where unqualified new
    // tables are made.
    return QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = "
                          "current_schema() AND table_name = ?");
}

QString DbPostgresEngine::indexExistsSql() const {
    return QStringLiteral("SELECT 1 FROM pg_indexes WHERE schemaname = current_schema() "
                          "AND indexname = ?");
}

QString DbPostgresEngine::columnNamesSql() const {
    return QStringLiteral("SELECT column_name FROM information_schema.columns "
                          "WHERE table_schema = current_schema() AND "
                          "table_name = ?");
}

// The table name is bound first, then the trigger name.
QString DbPostgresEngine::triggerExistsSql() const {
    return QStringLiteral("SELECT 1 FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                          "WHERE c.relnamespace = current_schema()::regnamespace AND "
                          "c.relname = ? AND t.tgname = ?");
}

// All tables share the one function, so it is replaced without harm, while CREATE TRIGGER fails if
// the trigger is already there. With an old version of 7, an update that leaves 7 or sets 5 ends
// at 8, and one that sets 9 keeps 9. The trigger runs BEFORE the update because only then can it
// still change the new row.
QStringList DbPostgresEngine::versionTriggerSql(const QString& name, const QString& table) const {
    const QString version = quoteIdent(QLatin1String(kRowVersionColumn));
    return {QStringLiteral("CREATE OR REPLACE FUNCTION qx_bump_version() RETURNS "
                           "trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.%1 <= OLD.%1 "
                           "THEN NEW.%1 := OLD.%1 + 1; END IF; RETURN NEW; END $$")
                .arg(version),
            QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE ON %2 FOR EACH ROW "
                           "EXECUTE FUNCTION qx_bump_version()")
                .arg(quoteIdent(name), quoteIdent(table))};
}

QString DbPostgresEngine::utcNowSql() const {
    // clock_timestamp() moves on within a transaction, where now() would stay at its start. The
    // text looks like 2024-03-05T07:08:09.050Z.
    return QStringLiteral("to_char(clock_timestamp() AT TIME ZONE 'UTC', "
                          "'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')");
}

DbResult DbPostgresEngine::insertReturningId(const QString& insert, const QVariantList& values,
                                             QVector<QVariantList>& rows) {
    // The clause is simply appended, so `insert` must not end in a semicolon or have a RETURNING
    // of its own, and the table needs a column named id.
    return link().exec(insert + QStringLiteral(" RETURNING id"), values, &rows);
}

const DbTextIndexDialect& DbPostgresEngine::textIndex() const {
    static const DbTrgmTextIndex index;
    return index;
}
