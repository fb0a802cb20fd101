#pragma once
#include "platform/db/cursor/DbTextIndexDialect.h"

// PostgreSQL's trigram index: a GIN index of the pg_trgm extension on each field.
class DbTrgmTextIndex : public DbTextIndexDialect {
public:
    DbResult indexedFields(DbConnection& link, const DbTableDef& table,
                           QStringList& fields) const override;
    DbResult make(DbConnection& link, const DbTableDef& table,
                  const QStringList& missing) const override;
    bool hasTrigrams(const QString& text) const override;
    // The server's statistics of the column: its most common values and its histogram.
    DbResult wordShares(DbConnection& link, const DbTableDef& table, const QString& field,
                        const QStringList& words, QList<double>& share) const override;
    void rowSource(const DbTableDef& table, const QString& field, const QStringList& words,
                   QString& sql, QVariantList& values) const override;
};
