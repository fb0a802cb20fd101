#include "platform/db/link/DbSqliteEngine.h"

#include "platform/db/cursor/DbFtsTextIndex.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbFileHold.h"
#include "platform/db/link/DbSqliteQuery.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QThread>
#include <sqlite3.h>

namespace {
// How long a statement waits for another program's write lock on an embedded file.
constexpr int kBusyWaitMs = 10000;
} // namespace

DbResult DbSqliteEngine::open(const QString& path) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName());
        db.setDatabaseName(path);
        // The busy wait is the tables' timeout: the GUI and the batch tool may share a file.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=") +
                             QString::number(kBusyWaitMs));
        if (!db.open()) {
            const QSqlError err = db.lastError();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName());
            return DbResult::failure(
                result(err.nativeErrorCode(), err.text()).kind(),
                ShownText::worded(
                    "DbConnection",
                    QT_TRANSLATE_NOOP("DbConnection", "Cannot open the database file %1: %2"), path,
                    err.text()),
                err.nativeErrorCode());
        }
    }
    opened();
    filePath_ = path;
    DbResult done = useWriteAheadLog();
    if (done)
        done = link().exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // A whole-library run reads and rewrites the same pages; with the small default
    // cache they would be written out and read back in between.
    if (done)
        done = link().exec(QStringLiteral("PRAGMA cache_size=-16384"));
    QString error;
    if (done && !(fileHold_ = DbFileHold::take(path, error)))
        done = DbResult::other(error);
    if (!done)
        link().close();
    return done;
}

DbResult DbSqliteEngine::result(const QString& nativeCode, const QString& text) const {
    return DbSqliteResult(nativeCode, text);
}

DbResult DbSqliteEngine::useWriteAheadLog() {
    // Two programs opening a new file at once: SQLite answers the switch of one of
    // them with "database is locked" at once, without the busy wait; it is retried
    // for as long as the busy wait would have waited.
    QElapsedTimer waited;
    waited.start();
    DbResult done;
    while (!(done = link().exec(QStringLiteral("PRAGMA journal_mode=WAL")))) {
        if (done.kind() != DbResult::Kind::Busy || waited.elapsed() >= kBusyWaitMs)
            return done;
        QThread::msleep(10);
    }
    return done;
}

void DbSqliteEngine::closed() {
    // Only now that SQLite has let go of the file (see DbFileHold).
    fileHold_.reset();
}

// The driver uses the system's SQLite library, the one this program links, so the
// handle is good for its calls.
sqlite3* DbSqliteEngine::handle() const {
    return static_cast<sqlite3*>(driverHandle({"sqlite3*"}));
}

DbResult DbSqliteEngine::forEachResultRow(const QString& sql, const QVariantList& values,
                                          const DbResultReader& reader) {
    sqlite3* h = handle();
    if (!h)
        return DbEngine::forEachResultRow(sql, values, reader);
    DbSqliteQuery query(h);
    return outcome(query, query.forEachRow(sql, values, reader));
}

DbResult DbSqliteEngine::execEach(const QString& sql, const QVector<QVariantList>& rows,
                                  qint64& affected) {
    sqlite3* h = handle();
    if (!h)
        return DbEngine::execEach(sql, rows, affected);
    DbSqliteQuery query(h);
    return outcome(query, query.execEach(sql, rows, affected));
}

DbResult DbSqliteEngine::outcome(const DbSqliteQuery& query, bool ok) const {
    return ok ? DbResult() : failed(query.lastNativeCode(), query.lastError());
}

QString DbSqliteEngine::sqlType(const DbFieldDef& field) const {
    return field.type == DbFieldType::Text ? QStringLiteral("TEXT NOT NULL DEFAULT ''")
                                           : QStringLiteral("TEXT");
}

QString DbSqliteEngine::idColumnSql(bool) const {
    return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
}

QString DbSqliteEngine::tableExistsSql() const {
    return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
}

QString DbSqliteEngine::indexExistsSql() const {
    return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?");
}

QString DbSqliteEngine::columnNamesSql() const {
    return QStringLiteral("SELECT name FROM pragma_table_info(?)");
}

QString DbSqliteEngine::triggerExistsSql() const {
    return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND "
                          "tbl_name = ? AND name = ?");
}

QStringList DbSqliteEngine::versionTriggerSql(const QString& name, const QString& table) const {
    const QString version = quoteIdent(QLatin1String(kRowVersionColumn));
    const QString rowId = quoteIdent(QLatin1String(kRowIdColumn));
    return {QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE ON %2 FOR EACH ROW WHEN "
                           "NEW.%3 <= OLD.%3 BEGIN UPDATE %2 SET %3 = OLD.%3 + 1 "
                           "WHERE %4 = NEW.%4; END")
                .arg(quoteIdent(name), quoteIdent(table), version, rowId)};
}

// A table made without AUTOINCREMENT reuses the highest id: it is rebuilt with it.
DbResult DbSqliteEngine::keepIdsUnique(const DbTableDef& table, QStringList& done) {
    DbConnection& db = link();
    QVector<QVariantList> rows;
    if (const DbResult read = db.exec(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
            {table.name}, &rows);
        !read)
        return read;
    if (rows.isEmpty() ||
        rows[0].value(0).toString().contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive))
        return {};
    if (const DbResult read = db.exec(QStringLiteral("SELECT name, type, \"notnull\", dflt_value "
                                                     "FROM pragma_table_info(?) ORDER BY cid"),
                                      {table.name}, &rows);
        !read)
        return read;
    QStringList columns, names;
    for (const QVariantList& column : std::as_const(rows)) {
        const QString name = column.value(0).toString();
        names.append(quoteIdent(name));
        if (name == QLatin1String(kRowIdColumn)) {
            columns.append(rowIdColumnSql());
            continue;
        }
        QString sql = quoteIdent(name) + QLatin1Char(' ') + column.value(1).toString();
        if (column.value(2).toInt() != 0)
            sql += QStringLiteral(" NOT NULL");
        if (!column.value(3).isNull())
            sql += QStringLiteral(" DEFAULT ") + column.value(3).toString();
        columns.append(sql);
    }
    const QString copy = quoteIdent(QStringLiteral("qx_rebuild_") + table.name);
    const QString list = names.join(QStringLiteral(", "));
    // The indexes go with the old table; the installer makes them again afterwards.
    DbResult failure;
    if (!db.exec(
               QStringLiteral("CREATE TABLE %1 (%2)").arg(copy, columns.join(QStringLiteral(", "))))
             .passes(failure) ||
        !db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                     .arg(copy, list, quoteIdent(table.name)))
             .passes(failure) ||
        !db.exec(QStringLiteral("DROP TABLE ") + quoteIdent(table.name)).passes(failure) ||
        !db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(copy, quoteIdent(table.name)))
             .passes(failure))
        return failure;
    done.append(
        QStringLiteral("Table %1 no longer reuses the ids of deleted records.").arg(table.name));
    return {};
}

QString DbSqliteEngine::utcNowSql() const {
    return QStringLiteral("strftime('%Y-%m-%dT%H:%M:%fZ', 'now')");
}

// SQLite tells the id of the row this link inserted last.
DbResult DbSqliteEngine::insertReturningId(const QString& insert, const QVariantList& values,
                                           QVector<QVariantList>& rows) {
    if (const DbResult inserted = link().exec(insert, values); !inserted)
        return inserted;
    return link().exec(QStringLiteral("SELECT last_insert_rowid()"), {}, &rows);
}

const DbTextIndexDialect& DbSqliteEngine::textIndex() const {
    static const DbFtsTextIndex index;
    return index;
}
