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

bool DbSqliteEngine::open(const QString& path, QString& error) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName());
        db.setDatabaseName(path);
        // The busy wait is the tables' timeout: the GUI and the batch tool may share a file.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=") +
                             QString::number(kBusyWaitMs));
        if (!db.open()) {
            error = QStringLiteral("Cannot open the database file %1: %2")
                        .arg(path, db.lastError().text());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName());
            return false;
        }
    }
    opened();
    filePath_ = path;
    if (!useWriteAheadLog(error) ||
        !link().exec(QStringLiteral("PRAGMA synchronous=NORMAL"), error) ||
        // A whole-library run reads and rewrites the same pages; with the small default
        // cache they would be written out and read back in between.
        !link().exec(QStringLiteral("PRAGMA cache_size=-16384"), error) ||
        !(fileHold_ = DbFileHold::take(path, error))) {
        link().close();
        return false;
    }
    return true;
}

bool DbSqliteEngine::useWriteAheadLog(QString& error) {
    // Two programs opening a new file at once: SQLite answers the switch of one of
    // them with "database is locked" at once, without the busy wait; it is retried
    // for as long as the busy wait would have waited.
    QElapsedTimer waited;
    waited.start();
    while (!link().exec(QStringLiteral("PRAGMA journal_mode=WAL"), error)) {
        if (lastNativeCode() != QLatin1String("5") || waited.elapsed() >= kBusyWaitMs)
            return false;
        QThread::msleep(10);
    }
    return true;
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

bool DbSqliteEngine::forEachResultRow(const QString& sql, const QVariantList& values,
                                      QString& error, const DbResultReader& reader) {
    sqlite3* h = handle();
    if (!h)
        return DbEngine::forEachResultRow(sql, values, error, reader);
    DbSqliteQuery query(h);
    return outcome(query, query.forEachRow(sql, values, reader), error);
}

bool DbSqliteEngine::execEach(const QString& sql, const QVector<QVariantList>& rows, QString& error,
                              qint64& affected) {
    sqlite3* h = handle();
    if (!h)
        return DbEngine::execEach(sql, rows, error, affected);
    DbSqliteQuery query(h);
    return outcome(query, query.execEach(sql, rows, affected), error);
}

bool DbSqliteEngine::outcome(const DbSqliteQuery& query, bool ok, QString& error) const {
    lastNativeCode() = query.lastNativeCode();
    if (!ok)
        error = query.lastError();
    return ok;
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
bool DbSqliteEngine::keepIdsUnique(const DbTableDef& table, QStringList& done, QString& error) {
    DbConnection& db = link();
    QVector<QVariantList> rows;
    if (!db.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
                 {table.name}, error, &rows))
        return false;
    if (rows.isEmpty() ||
        rows[0].value(0).toString().contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive))
        return true;
    if (!db.exec(QStringLiteral("SELECT name, type, \"notnull\", dflt_value FROM "
                                "pragma_table_info(?) ORDER BY cid"),
                 {table.name}, error, &rows))
        return false;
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
    if (!db.exec(
            QStringLiteral("CREATE TABLE %1 (%2)").arg(copy, columns.join(QStringLiteral(", "))),
            error) ||
        !db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                     .arg(copy, list, quoteIdent(table.name)),
                 error) ||
        !db.exec(QStringLiteral("DROP TABLE ") + quoteIdent(table.name), error) ||
        !db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(copy, quoteIdent(table.name)),
                 error))
        return false;
    done.append(
        QStringLiteral("Table %1 no longer reuses the ids of deleted records.").arg(table.name));
    return true;
}

QString DbSqliteEngine::utcNowSql() const {
    return QStringLiteral("strftime('%Y-%m-%dT%H:%M:%fZ', 'now')");
}

// SQLite tells the id of the row this link inserted last.
bool DbSqliteEngine::insertReturningId(const QString& insert, const QVariantList& values,
                                       QVector<QVariantList>& rows, QString& error) {
    return link().exec(insert, values, error) &&
           link().exec(QStringLiteral("SELECT last_insert_rowid()"), {}, error, &rows);
}

const DbTextIndexDialect& DbSqliteEngine::textIndex() const {
    static const DbFtsTextIndex index;
    return index;
}
