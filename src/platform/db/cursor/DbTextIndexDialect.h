#pragma once
#include "platform/db/link/DbResult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class DbConnection;
struct DbTableDef;

// How one engine keeps the trigram indexes of DbTextIndex and reads through them; the
// engine hands out its own (DbEngine::textIndex). Every call takes a table that lists
// fields in `textIndexed`.
class DbTextIndexDialect {
public:
    virtual ~DbTextIndexDialect() = default;

    // The fields of the table that have their index now.
    virtual DbResult indexedFields(DbConnection& link, const DbTableDef& table,
                                   QStringList& fields) const = 0;
    // Makes the index of the `missing` fields; a failure saying why when it cannot be had
    // here or the database fails.
    virtual DbResult make(DbConnection& link, const DbTableDef& table,
                          const QStringList& missing) const = 0;
    // Whether the index holds trigrams of a text with these characters.
    virtual bool hasTrigrams(const QString& text) const = 0;
    // The share of the rows of `field` holding each word, any case (DbTrigramWords);
    // none while nothing is known.
    virtual DbResult wordShares(DbConnection& link, const DbTableDef& table, const QString& field,
                                const QStringList& words, QList<double>& share) const = 0;
    // The derived table of DbTextIndex::rowSource for rows holding every one of `words`.
    virtual void rowSource(const DbTableDef& table, const QString& field, const QStringList& words,
                           QString& sql, QVariantList& values) const = 0;
    // As DbTextIndex::catchUp and forgetAll; nothing to do where the index follows every
    // write itself.
    virtual DbResult catchUp(DbConnection&, const DbTableDef&) const { return {}; }
    virtual DbResult forgetAll(DbConnection&, const DbTableDef&) const { return {}; }

    // Whether the query finds a row.
    static DbResult found(DbConnection& link, const QString& sql, const QVariantList& values,
                          bool& any);
    // Runs `work` in a savepoint of its own, so that what it cannot finish leaves nothing
    // behind and the transaction around it goes on. `reason` is empty when it was done
    // and says why not otherwise; a failure only when the database fails beyond that.
    static DbResult allOrNothing(DbConnection& link, const std::function<DbResult()>& work,
                                 QString& reason);
};
