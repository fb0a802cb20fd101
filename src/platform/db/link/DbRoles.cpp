/*
 * Reads what a login may do on a library and sets up the three group roles, by querying the
 * server's catalogue over the caller's link and issuing CREATE ROLE, GRANT and REVOKE. install
 * takes the login's standing first, then makes the missing roles from the lowest up, then gives
 * the grants, since a grant can name only a role that exists. grant and revoke share one path,
 * which checks both names before a statement is built from them. Nothing is kept between calls,
 * and an engine without roles is answered before any query.
 */
#include "platform/db/link/DbRoles.h"

#include "platform/db/cursor/DbHistory.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/schema/DbHistoryTables.h"
#include "platform/db/schema/DbSchema.h"

#include <QRegularExpression>

namespace {
const QString kMarks = QStringLiteral("qx_run_marks");

// The grants and the check in readRights both start from this list, so a table added here is
// granted and checked alike.
QStringList editedTables() {
    return {QStringLiteral("Music"), QStringLiteral("CARTCAT"), QStringLiteral("MESSAGES")};
}

QStringList runTables() {
    return {DbHistoryTables::kRuns, DbHistoryTables::kRunRows, kMarks};
}

QStringList readTables() {
    // Built from the two lists of written tables, so that whatever a role may change it may also
    // read: on PostgreSQL an UPDATE or DELETE whose condition reads a column needs SELECT too.
    return editedTables() +
           QStringList{QStringLiteral("SysData"), QLatin1String(DbHistory::kTable)} + runTables();
}

// The table as to_regclass takes it: null when the library lacks it.
QString regclass(const QString& table) {
    // The name is quoted as an identifier, since PostgreSQL would fold a bare Music to music, and
    // then put into a string literal, where a single quote must be doubled.
    return QStringLiteral("to_regclass('%1')").arg(quoteIdent(table).replace('\'', "''"));
}

// True for the current user when it holds every one of `privileges` on every table of
// `tables` present in the library.
QString holdsSql(const QStringList& tables, const QStringList& privileges) {
    // A missing table makes has_table_privilege null, and coalesce turns that into true, so a
    // table not made yet takes no right away. Each privilege has a call of its own because a comma
    // list in one call is true as soon as one of them is held. Two tables and three privileges
    // give six terms joined by AND. Neither list may be empty, or the SELECT would be left with an
    // empty expression.
    QStringList terms;
    for (const QString& table : tables)
        for (const QString& privilege : privileges)
            terms << QStringLiteral("coalesce(has_table_privilege(%1, '%2'), true)")
                         .arg(regclass(table), privilege);
    return terms.join(QStringLiteral(" AND "));
}

// False means that the statement failed. A query that finds nothing returns true with an empty
// `row`, which is how callers tell that a role or login is not there.
bool oneRow(DbConnection& link, const QString& sql, const QVariantList& values, QVariantList& row,
            QString& error) {
    QVector<QVariantList> rows;
    if (!link.exec(sql, values, &rows).passes(error))
        return false;
    row = rows.value(0);
    return true;
}

// The tables of `wanted` the library holds, quoted.
bool present(DbConnection& link, const QStringList& wanted, QStringList& quoted, QString& error) {
    quoted.clear();
    for (const QString& table : wanted) {
        QVariantList row;
        if (!oneRow(link, QStringLiteral("SELECT %1 IS NOT NULL").arg(regclass(table)), {}, row,
                    error))
            return false;
        // One missing table would make a whole GRANT fail, so only the tables found go into the
        // list.
        if (row.value(0).toBool())
            quoted << quoteIdent(table);
    }
    return true;
}

// A failed query gives an empty name: it only fills in a sentence about a refusal already decided.
QString currentUser(DbConnection& link) {
    QVariantList row;
    QString ignored;
    oneRow(link, QStringLiteral("SELECT current_user"), {}, row, ignored);
    return row.value(0).toString();
}

QString missingRolesText() {
    return QStringLiteral("The roles %1, %2 and %3 are not on the server, and this login may "
                          "not create roles: run qxcli init --roles once as the server's "
                          "administrator or as a login with CREATEROLE.")
        .arg(DbRoles::kReader, DbRoles::kEditor, DbRoles::kLibrarian);
}

// What the login is to the library behind the link.
struct Standing {
    bool mayCreateRoles = false; // a superuser, or CREATEROLE
    bool owner = false;          // owns the library's tables, or its database before they are made
    bool setUp = false;          // the roles have their grants here
    QString refusal;             // why the login may not give the grants; empty when it may
};

// `refused` tells a login that may not make the roles that are missing.
bool makeRoles(DbConnection& link, bool mayCreate, QStringList& done, bool& refused,
               QString& error) {
    refused = false;
    // Each role a member of the one below it; a role is made with its membership in one
    // statement, so that of two programs making it at once only one gives it.
    const QStringList roles{DbRoles::kReader, DbRoles::kEditor, DbRoles::kLibrarian};
    for (int i = 0; i < roles.size(); ++i) {
        QVariantList row;
        if (!oneRow(link, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {roles[i]},
                    row, error))
            return false;
        // Roles belong to the whole cluster, so the setup of another library may have made this
        // one already.
        if (!row.isEmpty())
            continue;
        // The right to create is asked for only once a role proves missing, so an owner without
        // CREATEROLE gets through when all three exist.
        if (!mayCreate) {
            refused = true;
            error = missingRolesText();
            return false;
        }
        // For i = 1 the statement reads CREATE ROLE qx_editor NOLOGIN IN ROLE qx_reader. The role
        // after IN ROLE must exist, hence the order of the list.
        const QString member = i > 0 ? QStringLiteral(" IN ROLE ") + roles[i - 1] : QString();
        // Another program may make the role between the query above and this statement. The block
        // catches that error inside the server; uncaught, it would abort the caller's transaction
        // and the grants with it.
        if (!link.exec(QStringLiteral("DO $$ BEGIN CREATE ROLE %1 NOLOGIN%2; EXCEPTION WHEN "
                                      "duplicate_object OR unique_violation THEN NULL; END $$")
                           .arg(roles[i], member))
                 .passes(error))
            return false;
        done << QStringLiteral("Created role %1.").arg(roles[i]);
    }
    return true;
}

bool giveGrants(DbConnection& link, QStringList& done, QString& error) {
    QVariantList where;
    // GRANT takes names and no expressions, so the current database and schema are read first and
    // quoted into the text.
    if (!oneRow(link, QStringLiteral("SELECT current_database(), current_schema()"), {}, where,
                error))
        return false;
    const QString database = quoteIdent(where.value(0).toString());
    const QString schema = quoteIdent(where.value(1).toString());
    QStringList read, edited, runs;
    if (!present(link, readTables(), read, error) ||
        !present(link, editedTables(), edited, error) || !present(link, runTables(), runs, error))
        return false;
    const QStringList history{quoteIdent(QLatin1String(DbHistory::kTable))};
    // The reader role gets the way in and the editor role the sequences, which an insert may draw
    // its number from. The roles above get both through their membership. ALL SEQUENCES reaches
    // only those that exist when the statement runs.
    QStringList statements{
        QStringLiteral("GRANT CONNECT, TEMPORARY ON DATABASE %1 TO %2")
            .arg(database, DbRoles::kReader),
        QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, DbRoles::kReader),
        QStringLiteral("GRANT USAGE ON ALL SEQUENCES IN SCHEMA %1 TO %2")
            .arg(schema, DbRoles::kEditor),
    };
    // A library whose tables are not made yet (a database its owner made by hand) has
    // nothing to grant on them: the grants follow when the tables come.
    const auto grantOn = [&statements](const QStringList& tables, const char* rights,
                                       const QString& role) {
        if (!tables.isEmpty())
            statements << QStringLiteral("GRANT %1 ON %2 TO %3")
                              .arg(QLatin1String(rights), tables.join(", "), role);
    };
    grantOn(read, "SELECT", DbRoles::kReader);
    grantOn(edited, "INSERT, UPDATE, DELETE", DbRoles::kEditor);
    // An editor can add to the history, but deleting from it starts with the librarian.
    grantOn(history, "INSERT", DbRoles::kEditor);
    grantOn(history, "DELETE", DbRoles::kLibrarian);
    grantOn(runs, "INSERT, UPDATE, DELETE", DbRoles::kLibrarian);
    // Granting a right already held is no error on PostgreSQL, so the list can be run again on a
    // library that is set up.
    for (const QString& sql : statements)
        if (!link.exec(sql).passes(error))
            return false;
    done << QStringLiteral("Gave roles %1, %2 and %3 their rights on database %4.")
                .arg(DbRoles::kReader, DbRoles::kEditor, DbRoles::kLibrarian,
                     where.value(0).toString());
    return true;
}

// A login name as the server keeps one, without quotes, blanks or separators.
bool plainLoginName(const QString& name) {
    // One first character and up to 62 more make 63, the longest name PostgreSQL keeps by default.
    // "ann.b@lan" fits; "1ann" and "ann b" do not.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.@-]{0,62}$"));
    return plain.match(name).hasMatch();
}

// Checks the user and role named on a command line before they go near a statement.
DbRoles::Outcome checkMembership(DbConnection& link, const QString& user, const QString& role,
                                 bool& member, QString& error) {
    using DbRoles::Outcome;
    if (!link.engine().hasRoles()) {
        error = QStringLiteral("Roles are kept by a PostgreSQL server; on the embedded engine "
                               "the library file's permissions decide who may change it.");
        return Outcome::Refused;
    }
    // changeMembership puts the role into its statement unquoted, so nothing but these three
    // constants may get past this test.
    if (role != DbRoles::kReader && role != DbRoles::kEditor && role != DbRoles::kLibrarian) {
        error = QStringLiteral("\"%1\" is not a role of the library: say %2, %3 or %4.")
                    .arg(role, DbRoles::kReader, DbRoles::kEditor, DbRoles::kLibrarian);
        return Outcome::Refused;
    }
    if (!plainLoginName(user)) {
        error = QStringLiteral("\"%1\" is not a plain login name.").arg(user);
        return Outcome::Refused;
    }
    QVariantList row;
    if (!oneRow(link, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {role}, row,
                error))
        return Outcome::Failed;
    if (row.isEmpty()) {
        error = QStringLiteral("The role %1 is not on the server: run qxcli init --roles first.")
                    .arg(role);
        return Outcome::Failed;
    }
    if (!oneRow(link, QStringLiteral("SELECT rolcanlogin FROM pg_roles WHERE rolname = ?"), {user},
                row, error))
        return Outcome::Failed;
    // pg_roles lists group roles as well, with rolcanlogin false, so naming qx_editor as the user
    // is refused like an unknown name.
    if (row.isEmpty() || !row.value(0).toBool()) {
        error = QStringLiteral("The server has no login %1.").arg(user);
        return Outcome::Refused;
    }
    // pg_auth_members holds direct memberships only. A user added to qx_librarian alone does not
    // count as a member of qx_editor here, although it has that role's rights.
    if (!oneRow(link,
                QStringLiteral("SELECT 1 FROM pg_auth_members m JOIN pg_roles r ON r.oid = "
                               "m.roleid JOIN pg_roles u ON u.oid = m.member WHERE r.rolname = ? "
                               "AND u.rolname = ?"),
                {role, user}, row, error))
        return Outcome::Failed;
    member = !row.isEmpty();
    return Outcome::Done;
}
} // namespace

namespace DbRoles {
DbResult readRights(DbConnection& link, Rights& rights) {
    // The defaults allow everything and name no user, which is the answer for an engine without
    // roles. A failed query leaves them standing too, so the result has to be looked at before the
    // rights.
    rights = Rights();
    if (!link.engine().hasRoles())
        return {};
    const QStringList change{QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                             QStringLiteral("DELETE")};
    QVector<QVariantList> rows;
    DbResult read = link.exec(QStringLiteral("SELECT current_user, %1, %2")
                                  .arg(holdsSql(editedTables(), change),
                                       holdsSql(runTables(), {QStringLiteral("INSERT")})),
                              {}, &rows);
    if (!read)
        return read;
    const QVariantList row = rows.value(0);
    rights.user = row.value(0).toString();
    rights.mayEdit = row.value(1).toBool();
    // Running needs the editing rights as well. A login with all rights on the edited tables but
    // no INSERT on an existing run table gets mayEdit true and mayRun false.
    rights.mayRun = rights.mayEdit && row.value(2).toBool();
    return read;
}

namespace {
bool standing(DbConnection& link, Standing& out, QString& error) {
    QVariantList row;
    // The query gives one row for the login, joined to the Music table where there is one. Without
    // it c.relowner is null and the database's owner is taken instead, so that an owner can set up
    // a database before its tables are made. pg_has_role also counts a superuser, and a login that
    // inherits the owning role's rights, as owner.
    if (!oneRow(link,
                QStringLiteral("SELECT r.rolsuper OR r.rolcreaterole, pg_has_role(current_user, "
                               "coalesce(c.relowner, (SELECT datdba FROM pg_database WHERE "
                               "datname = current_database())), 'USAGE'), "
                               "EXISTS (SELECT 1 FROM pg_roles WHERE rolname = ?) AND "
                               "coalesce(has_table_privilege(?::name, c.oid, 'SELECT'), false), "
                               "(SELECT count(*) FROM pg_roles WHERE rolname IN (?, ?, ?)) = 3 "
                               "FROM pg_roles r LEFT JOIN pg_class c ON c.oid = %1 "
                               "WHERE r.rolname = current_user")
                    .arg(regclass(QStringLiteral("Music"))),
                {kReader, kReader, kReader, kEditor, kLibrarian}, row, error))
        return false;
    out.mayCreateRoles = row.value(0).toBool();
    out.owner = row.value(1).toBool();
    // One grant stands for all of them: SELECT on Music for qx_reader. While that table is missing
    // this stays false.
    out.setUp = row.value(2).toBool();
    // An owner is refused only when a role is missing and it may not create one. With all three on
    // the server, owning the library is enough to give the grants.
    if (!out.owner)
        out.refusal = QStringLiteral("Only the library's owner may give the roles their rights "
                                     "on it; %1 does not own it.")
                          .arg(currentUser(link));
    else if (!row.value(3).toBool() && !out.mayCreateRoles)
        out.refusal = missingRolesText();
    return true;
}
} // namespace

bool install(DbConnection& link, bool required, QStringList& done, QString& error) {
    // A standby or a database set read-only is read as it is.
    if (!link.engine().hasRoles() || (link.isReadOnly() && !required))
        return true;
    Standing now;
    if (!standing(link, now, error))
        return false;
    // Without being asked, the roles are set up once, by the owner's first connection.
    if (!required && (!now.owner || now.setUp))
        return true;
    // Only a required install gets here without ownership; the test above has let the others go.
    if (!now.owner) {
        error = now.refusal;
        return false;
    }
    // The lines are gathered apart and reach `done` only at the end, so a failed install reports
    // nothing as done.
    QStringList made;
    bool refused = false;
    if (!makeRoles(link, now.mayCreateRoles, made, refused, error)) {
        // Not asked for: a library whose owner may not make roles stays as it was.
        if (refused && !required) {
            // makeRoles has left its text in `error`, which must not go out with a true. No role
            // was made by then, as a login without the right stops at the first missing one.
            error.clear();
            return true;
        }
        return false;
    }
    // A required install gives the grants even where setUp is true, which takes in tables made
    // since the last time.
    if (!giveGrants(link, made, error))
        return false;
    done += made;
    return true;
}

namespace {
Outcome changeMembership(DbConnection& link, const QString& user, const QString& role, bool add,
                         QString& done, QString& error) {
    bool member = false;
    const Outcome checked = checkMembership(link, user, role, member, error);
    if (checked != Outcome::Done)
        return checked;
    // The wish already holds: a member is to be added, or a non-member taken out. That counts as
    // Done, and no statement is sent.
    if (member == add) {
        done = (add ? QStringLiteral("%1 already is a member of %2.")
                    : QStringLiteral("%1 is not a member of %2."))
                   .arg(user, role);
        return Outcome::Done;
    }
    // PostgreSQL takes no bound values in GRANT and REVOKE, so the names go into the text itself.
    const QString sql =
        add ? QStringLiteral("GRANT %1 TO %2") : QStringLiteral("REVOKE %1 FROM %2");
    const DbResult result = link.exec(sql.arg(role, quoteIdent(user)));
    // SQLSTATE 42501, a right the login lacks, arrives as Kind::Refused and is passed on as
    // Refused; another failure becomes Failed.
    if (!result.passes(error))
        return result.kind() == DbResult::Kind::Refused ? Outcome::Refused : Outcome::Failed;
    done = (add ? QStringLiteral("%1 is now a member of %2.")
                : QStringLiteral("%1 is no longer a member of %2."))
               .arg(user, role);
    return Outcome::Done;
}
} // namespace

Outcome grant(DbConnection& link, const QString& user, const QString& role, QString& done,
              QString& error) {
    return changeMembership(link, user, role, true, done, error);
}

Outcome revoke(DbConnection& link, const QString& user, const QString& role, QString& done,
               QString& error) {
    return changeMembership(link, user, role, false, done, error);
}

bool mayManage(DbConnection& link, QString& why, QString& error) {
    why.clear();
    if (!link.engine().hasRoles()) {
        // Having no roles is an answer and no error, so this returns true with the reason in
        // `why`.
        why = QStringLiteral("Roles are kept by a PostgreSQL server; on the embedded engine the "
                             "library file's permissions decide who may change it.");
        return true;
    }
    Standing now;
    if (!standing(link, now, error))
        return false;
    why = now.refusal;
    return true;
}

ShownText readOnlyText(const QString& user) {
    // QT_TRANSLATE_NOOP only marks the sentence for lupdate and hands it on untranslated, so it
    // must stay a literal.
    return ShownText::worded("DbRoles", QT_TRANSLATE_NOOP("DbRoles", "Signed in as %1: read only"),
                             user);
}

ShownText noRunsText(const QString& user) {
    return ShownText::worded(
        "DbRoles",
        QT_TRANSLATE_NOOP("DbRoles", "Signed in as %1: editor: import and maintenance are off"),
        user);
}
} // namespace DbRoles
