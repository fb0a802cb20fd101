#pragma once
#include "platform/db/schema/DbSchema.h"

// A program's database as the program hands it to the platform: the alias it lives
// under and the tables it holds. The client keeps it (DbClient::schema); the installer
// makes its tables, and the tables, writers and listeners of a database find their
// shape in it by name.
struct DbSchemaSet {
    QString alias;
    QVector<DbTableDef> tables;

    // The table of that name (exact case, as stored), or nullptr.
    const DbTableDef* table(const QString& name) const;
};
