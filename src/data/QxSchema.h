#pragma once
#include "platform/db/schema/DbSchemaSet.h"

// The program's database: the alias it lives under and its four tables.
namespace QxSchema {
inline const QString kAlias = QStringLiteral("Qvorda");

// Both, as the program hands them to its database client.
const DbSchemaSet& set();

const QVector<DbTableDef>& tables();
// The table of that name (exact case, as stored), or nullptr.
const DbTableDef* table(const QString& name);
} // namespace QxSchema
