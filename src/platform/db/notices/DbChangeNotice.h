#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class DbConnection;
struct DbTableDef;

// One statement's change of a table made by another client.
struct DbChange {
    enum class Kind { Insert, Update, Delete, Unknown };
    QString table;
    Kind kind = Kind::Unknown;
    QList<qint64> rowIds; // empty: too many to name, or not known
    QString by;           // who made it ("user@host"), empty when not known

    // Whether the change may have touched the row (true when its rows are not named).
    bool touches(qint64 rowId) const { return rowIds.isEmpty() || rowIds.contains(rowId); }
};

// How the tables that several clients edit at once announce their changes. On
// PostgreSQL, statement triggers send one notification per statement on the channel
// below, naming the table, the kind of change, the rows (up to a hundred; more are
// named "*") and the session's user and host. The embedded engine has no such thing:
// its readers watch the database's data version instead.
namespace DbChangeNotice {
inline constexpr const char* kChannel = "qx_change";

// Whether changes of the table are announced.
bool announced(const DbTableDef& table);
// Adds the missing notification triggers of the table (PostgreSQL only); `done`
// receives a line when it made any.
bool install(DbConnection& link, const DbTableDef& table, QStringList& done, QString& error);
// A notification's payload; false when it is none of ours.
bool parse(const QString& payload, DbChange& change);
} // namespace DbChangeNotice
