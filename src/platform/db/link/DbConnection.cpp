/*
 * Runs SQL over one named Qt connection, with an engine object replaced at each open to do what
 * SQLite and PostgreSQL do differently. exec() and forEachRow() share run(), which keeps prepared
 * statements by their text; the bulk calls and copyIn() go to the engine. Each of these calls
 * stores its outcome through remember() for lastResult(). Errors in run() pass through failed(),
 * where the engine names their kind; a broken link is then marked lost, and run() refuses from
 * there on.
 */
#include "platform/db/link/DbConnection.h"

#include "platform/db/link/DbFileHold.h"
#include "platform/db/link/DbPostgresEngine.h"
#include "platform/db/link/DbSqliteEngine.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlRecord>
#include <atomic>
#include <utility>

namespace {
// Qt registers connections by name for the whole process, and adding a name again replaces the
// earlier connection, so each object takes its own. The counter returns its old value: the first
// name is "qxdb-1", the second "qxdb-2".
QString nextConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("qxdb-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// The PostgreSQL driver frees each prepared statement on the server when its query
// goes, and warns for each one it cannot free. On a link whose server is gone none can
// be, and a warning for each statement only repeats the loss, which the link's user
// has been told: while links let their statements go, those warnings are left out and
// every other message goes on as before.
class QuietStatementFreeing {
public:
    // Guards may overlap, so the first installs the handler and the last puts the former one back.
    // If a second guard installed it too, before_ would become leaveOut itself, which would then
    // call itself without end.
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

// An engine is there from the start, so engine_ is never null here and close() and the header's
// forwarding calls need no test for it.
DbConnection::DbConnection(QObject* parent)
    : QObject(parent), name_(nextConnectionName()),
      engine_(std::make_unique<DbSqliteEngine>(*this)) {}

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
    // "ERROR:  permission denied for table Music (42501)" becomes "permission denied for table
    // Music": this line takes the severity with its blanks, the next the code at the end. A detail
    // with nothing left gets the general wording.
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

// The old link is closed before the file is looked for, so a refusal for a missing file leaves
// this object closed. `create` is settled here because the engine's open() is given only the path.
DbResult DbConnection::openEmbedded(const QString& path, bool create) {
    close();
    if (!create && !QFileInfo::exists(path))
        return DbResult::other(ShownText::worded(
            "DbConnection",
            QT_TRANSLATE_NOOP("DbConnection", "The database file %1 does not exist."), path));
    auto engine = std::make_unique<DbSqliteEngine>(*this);
    DbSqliteEngine& sqlite = *engine;
    engine_ = std::move(engine);
    return sqlite.open(path);
}

DbResult DbConnection::openRemote(const DbServerName& server, const QString& databaseName) {
    close();
    auto engine = std::make_unique<DbPostgresEngine>(*this);
    // The typed reference is taken before the move, since engine_ knows only the base class and
    // open() belongs to the engine's own type. The object stays where it is when its pointer
    // moves.
    DbPostgresEngine& postgres = *engine;
    engine_ = std::move(engine);
    return postgres.open(server, databaseName);
}

// The order matters: the queries go first, then the local handle at the end of its block, and only
// then the registered name. Qt warns that a connection is still in use when it is removed while a
// query or handle refers to it. A second close() finds no queries and no name and passes over both
// steps. lost_ is left as it is.
void DbConnection::close() {
    engine_->closing();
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
    engine_->closed();
    open_ = false;
}

QList<DbConnection::Notification> DbConnection::takeNotifications() {
    return std::exchange(notifications_, {});
}

void DbConnection::markLost(const QString& reason) {
    if (lost_)
        return;
    // The flag is set and the watch stopped before the signal, so a slot that calls back into
    // run() is refused at once, and a further failure cannot raise lost() again.
    lost_ = true;
    engine_->stopWatching();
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

// A slot connected directly to lost() runs inside this call, before the caller has stored the
// result: lastResult() still gives the outcome of the statement before.
DbResult DbConnection::failed(const QString& nativeCode, const QString& text) {
    DbResult result = engine_->result(nativeCode, text);
    if (result.kind() == DbResult::Kind::LostLink)
        markLost(text);
    return result;
}

DbResult DbConnection::exec(const QString& sql, const QVariantList& values,
                            QVector<QVariantList>* rows, int* affected) {
    if (!rows)
        return remember(run(sql, values, nullptr, affected));
    rows->clear();
    // The column count is taken from the first row and kept for the rest, as record() builds a
    // whole description of the row at each call. On a failure midway, `rows` keeps what was read
    // before it.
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

// A failure can come after some rows were handed over, so the reader must not take its calls as
// proof of a complete result.
DbResult DbConnection::forEachRow(const QString& sql, const QVariantList& values,
                                  const RowReader& row) {
    return remember(run(sql, values, &row, nullptr));
}

DbResult DbConnection::copyIn(const QString& sql, const QByteArray& data, int* affected) {
    return remember(lost_ ? DbResult::lostLink() : engine_->copyIn(sql, data, affected));
}

DbResult DbConnection::forEachResultRow(const QString& sql, const QVariantList& values,
                                        const DbResultReader& reader) {
    return remember(engine_->forEachResultRow(sql, values, reader));
}

DbResult DbConnection::execEach(const QString& sql, const QVector<QVariantList>& rows,
                                qint64& affected) {
    return remember(engine_->execEach(sql, rows, affected));
}

DbResult DbConnection::run(const QString& sql, const QVariantList& values, const RowReader* row,
                           int* affected) {
    if (lost_)
        return DbResult::lostLink();
    if (!open_)
        return DbResult::notOpen();
    // The false keeps Qt from opening a closed connection by itself, which it does by default.
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    std::shared_ptr<QSqlQuery> query;
    bool ok;
    if (values.isEmpty()) {
        query = std::make_shared<QSqlQuery>(db);
        query->setForwardOnly(true);
        ok = query->exec(sql);
    } else {
        // The key is the exact SQL text, so values written into the text instead of bound would
        // add an entry for each. A statement is kept only once prepare() succeeded. The shared
        // pointer keeps the query alive here even if a slot of lost() closes the link and clears
        // queries_.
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
    // Placed after the execution, so the engine settles on every way out below, success or
    // failure, once finish() has released the result. The earlier returns, a failed prepare among
    // them, do not reach it.
    const auto settle = qScopeGuard([this] { engine_->settle(); });
    if (!ok) {
        const DbResult result = failed(query->lastError());
        query->finish();
        return result;
    }
    // Set only when the statement succeeded; after a failure the caller's variable keeps its old
    // value. Qt gives -1 when the number cannot be told.
    if (affected)
        *affected = query->numRowsAffected();
    if (row) {
        while (query->next())
            (*row)(*query);
        // next() returns false at the end of the rows and on an error alike; only lastError()
        // tells a complete result from one cut short.
        if (query->lastError().isValid()) {
            const DbResult result = failed(query->lastError());
            query->finish();
            return result;
        }
    }
    // Frees the result but keeps the statement prepared for the next call. On SQLite a statement
    // left unfinished would go on holding its read lock.
    query->finish();
    return {};
}
