#pragma once
#include "platform/db/link/DbResult.h"
#include "platform/os/ShownText.h"

#include <QString>
#include <QStringList>

class DbConnection;

// Who may do what on a library on a PostgreSQL server, enforced by the server: three
// group roles (cluster-wide, the same for every library of the server) and, per
// database, the grants each needs. qx_reader reads everything and exports;
// qx_editor (a member of qx_reader) also inserts, changes and deletes songs,
// categories and messages, keeping their history; qx_librarian (a member of
// qx_editor) also runs imports, emptying, case runs and restores, which write the
// history of runs. A library's owner may do everything whatever the roles say. On the
// embedded engine the library file's permissions decide instead.
namespace DbRoles {
inline const QString kReader = QStringLiteral("qx_reader");
inline const QString kEditor = QStringLiteral("qx_editor");
inline const QString kLibrarian = QStringLiteral("qx_librarian");

// What the link's login may do on the library, as the server says at connection.
struct Rights {
    QString user;        // PostgreSQL: the login; empty on the embedded engine
    bool mayEdit = true; // songs, categories and messages
    bool mayRun = true;  // imports, emptying, case runs, restores
};

// PostgreSQL: the login's rights on the tables of the library behind the link (all on
// the embedded engine, or for tables not made yet).
DbResult readRights(DbConnection& link, Rights& rights);

// Makes the roles where the cluster lacks them and gives them their grants on the
// library behind the link, where they lack them, with a line in `done` for each. A
// login that may not (neither the library's owner nor allowed to make roles) is
// refused with `error` when `required`, else nothing is done. Nothing on the embedded
// engine. Runs inside the caller's transaction.
bool install(DbConnection& link, bool required, QStringList& done, QString& error);

// Whether the login may set up the roles on the library behind the link: `why` says
// why not (empty when it may). False with `error` when that cannot be found out.
bool mayManage(DbConnection& link, QString& why, QString& error);

// Refused: what was asked is not allowed (a name that is not a plain login name, a
// login the server does not hold, a role not of the three, a login that may not
// manage roles); Failed: the server could not be asked.
enum class Outcome { Done, Refused, Failed };
// Adds `user` to `role` (one of the three), or takes it out; `done` says what changed.
// Names are checked before they go near a statement, and quoted there.
Outcome grant(DbConnection& link, const QString& user, const QString& role, QString& done,
              QString& error);
Outcome revoke(DbConnection& link, const QString& user, const QString& role, QString& done,
               QString& error);

// Why the login may not change the library, or run on the whole of it.
ShownText readOnlyText(const QString& user);
ShownText noRunsText(const QString& user);
} // namespace DbRoles
