/*
 * Runs SQL directly on a SQLite handle, either reading rows or repeating one statement over many
 * sets of values. Both public methods go through prepare(), then bindAll(), then sqlite3_step(),
 * and a scope guard finalizes the statement on the way out. forEachRow() lends the reader a
 * StatementRow that reads the columns of the current step. Failures are kept in the error text and
 * native code, which the next prepare() clears.
 */
#include "platform/db/link/DbSqliteQuery.h"

#include <QByteArray>
#include <QScopeGuard>
#include <QStringDecoder>
#include <sqlite3.h>

namespace {

// A view of the row the statement stands on, not a copy: it shows the next row after the next step
// and must not be used once the statement is finalized.
class StatementRow : public DbResultRow {
public:
    explicit StatementRow(sqlite3_stmt* statement) : statement_(statement) {}

    QVariant value(int column) const override {
        switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_column_int64(statement_, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(statement_, column));
        case SQLITE_NULL:
            return QVariant();
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement_, column)),
                              sqlite3_column_bytes(statement_, column));
        default:
            return text(column);
        }
    }

    QString text(int column) const override {
        QString text;
        readText(column, text);
        return text;
    }

    void readText(int column, QString& into) const override {
        // The text is fetched before its length because sqlite3_column_text() may convert the
        // value to UTF-8, and the byte count must be that of the converted text.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        const QByteArrayView utf8(bytes, sqlite3_column_bytes(statement_, column));
        // UTF-8 never takes more UTF-16 units than it has bytes.
        into.resize(utf8.size());
        // Cuts the string to the units really written: "é" is 2 bytes, so 2 units are reserved and
        // 1 is kept.
        into.truncate(utf8_.appendToBuffer(into.data(), utf8) - into.constData());
    }

private:
    sqlite3_stmt* statement_;
    // Each text read on its own, as QString::fromUtf8 reads it (a byte-order mark at
    // its start dropped).
    mutable QStringDecoder utf8_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

int bind(sqlite3_stmt* statement, int at, const QVariant& value) {
    if (value.isNull())
        return sqlite3_bind_null(statement, at);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, at, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, at, value.toDouble());
    case QMetaType::QByteArray: {
        // This array is gone when the function returns, hence SQLITE_TRANSIENT, which makes SQLite
        // take its own copy.
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(statement, at, bytes.constData(), bytes.size(),
                                   SQLITE_TRANSIENT);
    }
    case QMetaType::QString: {
        // Bound where it is: the values outlive every step of the statement.
        const QString& text = *static_cast<const QString*>(value.constData());
        // The length is in bytes, not characters: "abc" passes 6.
        return sqlite3_bind_text16(statement, at, text.constData(),
                                   int(text.size() * sizeof(char16_t)), SQLITE_STATIC);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(statement, at, text.constData(), text.size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    }
}

} // namespace

// Call it right after the failing SQLite call, since another call on the handle may replace the
// code and message. It returns false so that callers can return its result directly.
bool DbSqliteQuery::failed(const char* what) {
    lastNativeCode_ = QString::number(sqlite3_errcode(handle_));
    // The engine's words, as a driver's failure gives them; the step only when the
    // engine says nothing.
    lastError_ = QString::fromUtf8(sqlite3_errmsg(handle_)).trimmed();
    if (lastError_.isEmpty())
        lastError_ = QLatin1String(what);
    return false;
}

sqlite3_stmt* DbSqliteQuery::prepare(const QString& sql) {
    lastError_.clear();
    lastNativeCode_.clear();
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &statement, nullptr) !=
        SQLITE_OK) {
        failed("Unable to execute statement");
        return nullptr;
    }
    return statement;
}

bool DbSqliteQuery::bindAll(sqlite3_stmt* statement, const QVariantList& values) {
    // SQLite would run with NULL for a parameter left unbound, so a wrong count is refused here.
    // No SQLite call failed, so the native code stays empty.
    if (sqlite3_bind_parameter_count(statement) != values.size()) {
        lastError_ = QStringLiteral("Parameter count mismatch");
        return false;
    }
    // SQLite numbers parameters from 1, the list from 0.
    for (int i = 0; i < values.size(); ++i)
        if (bind(statement, i + 1, values[i]) != SQLITE_OK)
            return failed("Unable to bind parameters");
    return true;
}

bool DbSqliteQuery::forEachRow(const QString& sql, const QVariantList& values,
                               const DbResultReader& reader) {
    sqlite3_stmt* statement = prepare(sql);
    if (!statement)
        return false;
    // Runs after the return value is worked out, so failed() reads the error before the statement
    // is finalized.
    const auto finalize = qScopeGuard([statement] { sqlite3_finalize(statement); });
    if (!bindAll(statement, values))
        return false;
    const StatementRow row(statement);
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW)
        reader(row);
    return result == SQLITE_DONE || failed("Unable to fetch row");
}

bool DbSqliteQuery::execEach(const QString& sql, const QVector<QVariantList>& rows,
                             qint64& changes) {
    changes = 0;
    sqlite3_stmt* statement = prepare(sql);
    if (!statement)
        return false;
    const auto finalize = qScopeGuard([statement] { sqlite3_finalize(statement); });
    for (const QVariantList& values : rows) {
        if (!bindAll(statement, values))
            return false;
        // A statement that yields a row counts as failed here too. Earlier runs are not undone,
        // and changes keeps their total.
        if (sqlite3_step(statement) != SQLITE_DONE)
            return failed("Unable to fetch row");
        // Added up run by run, as SQLite reports only the latest: runs writing 2 and 3 rows give
        // 5.
        changes += sqlite3_changes(handle_);
        // Without the reset, SQLite refuses to bind the next values to a statement already
        // stepped.
        sqlite3_reset(statement);
    }
    return true;
}
