#pragma once
#include "platform/db/cursor/DbTextIndexDialect.h"

// The embedded engine's trigram index: one FTS5 table with the trigram tokenizer over
// the table's rows (their text is not stored twice), kept in step by triggers whoever
// writes (they queue the rows changed, which a search folds in).
class DbFtsTextIndex : public DbTextIndexDialect {
public:
    DbResult indexedFields(DbConnection& link, const DbTableDef& table,
                           QStringList& fields) const override;
    DbResult make(DbConnection& link, const DbTableDef& table,
                  const QStringList& missing) const override;
    bool hasTrigrams(const QString&) const override { return true; }
    // A few hundred rows spread over the table.
    DbResult wordShares(DbConnection& link, const DbTableDef& table, const QString& field,
                        const QStringList& words, QList<double>& share) const override;
    void rowSource(const DbTableDef& table, const QString& field, const QStringList& words,
                   QString& sql, QVariantList& values) const override;
    DbResult catchUp(DbConnection& link, const DbTableDef& table) const override;
    DbResult forgetAll(DbConnection& link, const DbTableDef& table) const override;
};
