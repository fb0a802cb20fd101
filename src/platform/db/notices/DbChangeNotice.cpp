/*
 * Holds both ends of the change message: the SQL that makes PostgreSQL send it and the parser that
 * reads it back. install() gives a table its missing triggers, which all call one function; that
 * function builds the payload parse() later splits. The two must agree on the order of the fields,
 * the one-letter kind and the "*" for unnamed rows.
 */
#include "platform/db/notices/DbChangeNotice.h"

#include "platform/db/link/DbConnection.h"
#include "platform/db/schema/DbSchema.h"

namespace {
// A statement that names more rows than this names none ("*"): the reader then
// re-reads what it shows, as it would for any of them.
constexpr int kMostRowsNamed = 100;

// PostgreSQL allows transition tables only on a trigger for a single event, hence one trigger per
// operation. All call theirs qx_rows, so the same function body serves the three.
struct Event {
    const char* operation;
    const char* suffix;
    const char* transition; // REFERENCING clause
};
const Event kEvents[] = {
    {"INSERT", "_qx_notify_i", "NEW TABLE AS qx_rows"},
    {"UPDATE", "_qx_notify_u", "NEW TABLE AS qx_rows"},
    {"DELETE", "_qx_notify_d", "OLD TABLE AS qx_rows"},
};

// One notification per statement: a bulk run's hundred rows of a batch become one
// message, sent when their transaction commits. The payload is
// table TAB kind TAB ids TAB user@host, the user last as it may hold anything.
QString functionSql() {
    // The LIMIT of 101 tells "more than 100" without counting a huge statement to its end: 100
    // rows are listed, 101 give "*". Statement triggers fire even when no row matched, so n = 0
    // sends nothing. The client address is null on a local socket, and without coalesce that null
    // would swallow the whole payload.
    return QStringLiteral(
               "CREATE OR REPLACE FUNCTION qx_notify_change() RETURNS trigger LANGUAGE plpgsql "
               "AS $$ DECLARE n bigint; ids text; BEGIN "
               "SELECT count(*), string_agg(r.id::text, ',') INTO n, ids FROM "
               "(SELECT %1 AS id FROM qx_rows LIMIT %2) r; "
               "IF n = 0 THEN RETURN NULL; END IF; "
               "IF n > %3 THEN ids := '*'; END IF; "
               "PERFORM pg_notify('%4', TG_TABLE_NAME || E'\\t' || left(TG_OP, 1) || E'\\t' || "
               "ids || E'\\t' || session_user || coalesce('@' || host(inet_client_addr()), '')); "
               "RETURN NULL; END $$")
        .arg(quoteIdent(QLatin1String(kRowIdColumn)))
        .arg(kMostRowsNamed + 1)
        .arg(kMostRowsNamed)
        .arg(QLatin1String(DbChangeNotice::kChannel));
}
} // namespace

namespace DbChangeNotice {
// Asked by install() and by the listener's start(), so both engines report the same tables.
bool announced(const DbTableDef& table) {
    return table.shared;
}

// Returns true without touching the database when the engine does not announce or the table is not
// shared. After a failure, triggers already made are left to the caller's transaction to undo.
bool install(DbConnection& link, const DbTableDef& table, QStringList& done, QString& error) {
    if (!link.engine().announcesChanges() || !announced(table))
        return true;
    QVector<QVariantList> present;
    if (!link.exec(QStringLiteral("SELECT t.tgname FROM pg_trigger t JOIN pg_class c ON c.oid = "
                                  "t.tgrelid WHERE c.relnamespace = "
                                  "current_schema()::regnamespace AND c.relname = ?"),
                   {table.name}, &present)
             .passes(error))
        return false;
    QStringList names;
    for (const QVariantList& row : std::as_const(present))
        names.append(row.value(0).toString());
    bool made = false;
    for (const Event& event : kEvents) {
        const QString name = table.name + QLatin1String(event.suffix);
        if (names.contains(name))
            continue;
        // The function must exist before a trigger can name it, and one creation serves the
        // remaining events. A table that has its three triggers leaves the function as it is.
        if (!made && !link.exec(functionSql()).passes(error))
            return false;
        made = true;
        if (!link.exec(QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 REFERENCING %4 FOR EACH "
                                      "STATEMENT EXECUTE FUNCTION qx_notify_change()")
                           .arg(quoteIdent(name), QLatin1String(event.operation),
                                quoteIdent(table.name), QLatin1String(event.transition)))
                 .passes(error))
            return false;
    }
    if (made)
        done.append(
            QStringLiteral("Table %1 now announces its changes to other clients.").arg(table.name));
    return true;
}

// "Songs", "U", "4,9", "ann@desk" joined by tabs gives an update of rows 4 and 9 by ann@desk. On
// false, `change` may be half filled and is not to be used.
bool parse(const QString& payload, DbChange& change) {
    const QStringList parts = payload.split(QLatin1Char('\t'));
    if (parts.size() < 4 || parts[1].size() != 1)
        return false;
    change = DbChange();
    change.table = parts[0];
    switch (parts[1].at(0).unicode()) {
    case 'I':
        change.kind = DbChange::Kind::Insert;
        break;
    case 'U':
        change.kind = DbChange::Kind::Update;
        break;
    case 'D':
        change.kind = DbChange::Kind::Delete;
        break;
    default:
        return false;
    }
    // "*" leaves rowIds empty, which touches() takes as any row.
    if (parts[2] != QLatin1String("*"))
        for (const QString& id : parts[2].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            change.rowIds.append(id.toLongLong(&ok));
            if (!ok)
                return false;
        }
    // Tabs inside the user part were split too; joining the rest puts them back.
    change.by = parts.mid(3).join(QLatin1Char('\t'));
    return true;
}
} // namespace DbChangeNotice
