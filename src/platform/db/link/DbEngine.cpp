/*
 * Turns field values into the form an engine stores and back, and gives the engines their way into
 * the state of the link that owns them. On the way in, toDb sorts out empty and invalid values, so
 * an engine's own dateValue and dateTimeValue see only valid ones; on the way back, fromDb takes
 * both native dates and dates kept as text. The bulk and reconnect methods here are fallbacks that
 * refuse, for engines that do not override them.
 */
#include "platform/db/link/DbEngine.h"

#include "platform/db/link/DbConnection.h"

#include <QSqlDriver>
#include <QSqlQuery>

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

// A result row of the driver's query.
class QueryRow : public DbResultRow {
public:
    explicit QueryRow(const QSqlQuery& query) : query_(query) {}
    QVariant value(int column) const override { return query_.value(column); }
    QString text(int column) const override { return query_.value(column).toString(); }

private:
    // A reference, not a copy: forEachResultRow makes a row for one call of the reader, so a
    // reader must take the values it needs and not keep the row.
    const QSqlQuery& query_;
};
} // namespace

QString DbEngine::rowIdColumnSql() const {
    return quoteIdent(QLatin1String(kRowIdColumn)) + QLatin1Char(' ') + idColumnSql();
}

QVariant DbEngine::toDb(const QVariant& value, DbFieldType type) const {
    switch (type) {
    case DbFieldType::Text:
        // Text is never null: an empty value is stored as the empty text.
        return value.toString().isEmpty() ? QVariant(QStringLiteral(""))
                                          : QVariant(value.toString());
    // A value that is no date, such as the text "2024-02-30", becomes a null variant of text type,
    // which is bound as NULL.
    case DbFieldType::Date:
        if (!value.toDate().isValid())
            return QVariant(QMetaType(QMetaType::QString));
        return dateValue(value.toDate());
    case DbFieldType::DateTime:
        if (!value.toDateTime().isValid())
            return QVariant(QMetaType(QMetaType::QString));
        return dateTimeValue(value.toDateTime());
    }
    return {};
}

QString DbEngine::dateText(const QDate& date) {
    return date.toString(kDateFormat);
}

QString DbEngine::dateTimeText(const QDateTime& time) {
    return time.toString(kDateTimeFormat);
}

QVariant DbEngine::fromDb(const QVariant& value, DbFieldType type) {
    if (value.isNull())
        return type == DbFieldType::Text ? QVariant(QString()) : QVariant();
    switch (type) {
    case DbFieldType::Text:
        return value.toString();
    case DbFieldType::Date:
        // The first ten characters are the date, so "2024-03-05 07:08:09.000" still reads as
        // 2024-03-05.
        if (value.typeId() == QMetaType::QString)
            return QDate::fromString(value.toString().left(10), kDateFormat);
        return value.toDate();
    case DbFieldType::DateTime:
        if (value.typeId() == QMetaType::QString) {
            // Text not in the program's own form, such as "2024-03-05T07:08:09.050Z", is tried as
            // ISO 8601 next; if that fails too, the result is an invalid time.
            QDateTime dt = QDateTime::fromString(value.toString(), kDateTimeFormat);
            return dt.isValid() ? dt : QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        }
        return value.toDateTime();
    }
    return {};
}

// `id` is written only on success; after a failure the caller's value is unchanged.
DbResult DbEngine::insertForId(const QString& insert, const QVariantList& values, qint64& id) {
    QVector<QVariantList> rows;
    if (const DbResult inserted = insertReturningId(insert, values, rows); !inserted)
        return inserted;
    if (rows.isEmpty())
        return DbResult::other(QStringLiteral("The database gave no id for the new row."));
    id = rows.first().value(0).toLongLong();
    return {};
}

std::unique_ptr<DbConnection> DbEngine::reachAgain(DbResult& result) const {
    result = DbResult::other(QStringLiteral("Only a link to a server can reach it again."));
    return nullptr;
}

DbResult DbEngine::forEachResultRow(const QString& sql, const QVariantList& values,
                                    const DbResultReader& reader) {
    return link_.forEachRow(sql, values,
                            [&reader](const QSqlQuery& query) { reader(QueryRow(query)); });
}

DbResult DbEngine::execEach(const QString&, const QVector<QVariantList>&, qint64&) {
    return DbResult::other(QStringLiteral("The statement needs an open embedded database."));
}

DbResult DbEngine::copyIn(const QString&, const QByteArray&, int*) {
    return DbResult::notOpen();
}

const QString& DbEngine::connectionName() const {
    return link_.name_;
}

QSqlDatabase DbEngine::database() const {
    // The `false` keeps Qt from opening a closed connection as a side effect of looking it up.
    return QSqlDatabase::database(link_.name_, false);
}

DbResult DbEngine::failed(const QString& nativeCode, const QString& text) const {
    return link_.failed(nativeCode, text);
}

// Qt wraps the handle in a variant whose data is the pointer itself, hence the one dereference.
// The type name is compared first, because the cast checks nothing.
void* DbEngine::driverHandle(std::initializer_list<const char*> types) const {
    if (!link_.isOpen())
        return nullptr;
    const QSqlDatabase db = database();
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (v.isValid())
        for (const char* type : types)
            if (qstrcmp(v.typeName(), type) == 0)
                return *static_cast<void* const*>(v.constData());
    return nullptr;
}

void DbEngine::markLost(const QString& reason) const {
    link_.markLost(reason);
}

// Const although it changes the link: `link_` is a reference, and the engine's constness does not
// reach through it.
void DbEngine::opened() const {
    link_.open_ = true;
}

void DbEngine::setReadOnly(bool readOnly) const {
    link_.readOnly_ = readOnly;
}

void DbEngine::keepNotification(const QString& channel, const QString& payload, bool own) const {
    link_.notifications_.append({channel, payload, own});
}
