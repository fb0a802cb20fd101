#pragma once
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
    virtual bool indexedFields(DbConnection& link, const DbTableDef& table, QStringList& fields,
                               QString& error) const = 0;
    // Makes the index of the `missing` fields; false with `reason` when it cannot be had
    // here or the database fails.
    virtual bool make(DbConnection& link, const DbTableDef& table, const QStringList& missing,
                      QString& reason) const = 0;
    // Whether the index holds trigrams of a text with these characters.
    virtual bool hasTrigrams(const QString& text) const = 0;
    // The share of the rows of `field` holding each word, any case (DbTrigramWords);
    // none while nothing is known.
    virtual bool wordShares(DbConnection& link, const DbTableDef& table, const QString& field,
                            const QStringList& words, QList<double>& share,
                            QString& error) const = 0;
    // The derived table of DbTextIndex::rowSource for rows holding every one of `words`.
    virtual void rowSource(const DbTableDef& table, const QString& field, const QStringList& words,
                           QString& sql, QVariantList& values) const = 0;
    // As DbTextIndex::catchUp and forgetAll; nothing to do where the index follows every
    // write itself.
    virtual bool catchUp(DbConnection&, const DbTableDef&, QString&) const { return true; }
    virtual bool forgetAll(DbConnection&, const DbTableDef&, QString&) const { return true; }

    // Whether the query finds a row.
    static bool found(DbConnection& link, const QString& sql, const QVariantList& values, bool& any,
                      QString& error);
    // Runs `work` in a savepoint of its own, so that what it cannot finish leaves nothing
    // behind and the transaction around it goes on. `reason` is empty when it was done
    // and says why not otherwise; false only when the database fails beyond that.
    static bool allOrNothing(DbConnection& link, const std::function<bool(QString&)>& work,
                             QString& reason, QString& error);
};
