#pragma once
#include "platform/db/link/DbResult.h"

#include <QString>
#include <QStringList>

class DbConnection;
struct DbSchemaSet;

// Brings a database up to the program's `schema`: creates the tables, fields and
// indexes that are missing and leaves everything present alone.
namespace DbSchemaInstaller {
// `done` receives one line for each thing created, and one for each trigram index the
// database cannot have, saying why. With `roles`, also the library's roles and their
// grants (DbRoles), refused for a login that may not make them. False with `error` on
// failure.
bool install(DbConnection& link, const DbSchemaSet& schema, QStringList& done, QString& error,
             bool roles = false);
// Brings the tables that exist up to date (missing fields and indexes, ids that are
// never reused, row versions moved by every update, changes announced to other
// clients; on PostgreSQL the library's roles, once, when its owner connects) without
// creating new ones.
bool upgrade(DbConnection& link, const DbSchemaSet& schema, QStringList& done, QString& error);
// Whether the table exists in the database behind the link.
DbResult tableExists(DbConnection& link, const QString& table, bool& exists);
} // namespace DbSchemaInstaller
