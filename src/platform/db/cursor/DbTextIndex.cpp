#include "platform/db/cursor/DbTextIndex.h"

#include "platform/db/cursor/DbTextIndexDialect.h"
#include "platform/db/cursor/DbTrigramWords.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/schema/DbSchema.h"

namespace DbTextIndex {
bool indexedFields(DbConnection& link, const DbTableDef& table, QStringList& fields,
                   QString& error) {
    fields.clear();
    if (table.textIndexed.isEmpty())
        return true;
    return link.engine().textIndex().indexedFields(link, table, fields, error);
}

bool install(DbConnection& link, const DbTableDef& table, QStringList& done, QString& error) {
    QStringList present;
    if (!indexedFields(link, table, present, error))
        return false;
    QStringList missing;
    for (const QString& field : table.textIndexed)
        if (!present.contains(field))
            missing.append(field);
    if (missing.isEmpty())
        return true;
    const DbTextIndexDialect& index = link.engine().textIndex();
    const auto work = [&](QString& reason) { return index.make(link, table, missing, reason); };
    QString reason;
    if (!DbTextIndexDialect::allOrNothing(link, work, reason, error))
        return false;
    done.append(reason.isEmpty()
                    ? QStringLiteral("Created the trigram index on %1 of table %2.")
                          .arg(missing.join(QStringLiteral(", ")), table.name)
                    : QStringLiteral("Locate in %1 of table %2 reads every row, without a "
                                     "trigram index: %3")
                          .arg(missing.join(QStringLiteral(", ")), table.name, reason));
    return true;
}

bool serves(const DbConnection& link, const QString& value) {
    return value.toUcs4().size() >= 3 && link.engine().textIndex().hasTrigrams(value);
}

bool rowSource(DbConnection& link, const DbTableDef& table, const QString& field,
               const QString& value, QString& sql, QVariantList& values, QString& error) {
    // The rows holding the value hold each of its words: the rare ones alone name them
    // at a fraction of the index's reading.
    QStringList words;
    if (!DbTrigramWords::rare(link, table, field, value, words, error))
        return false;
    if (words.isEmpty())
        words.append(value);
    values.clear();
    link.engine().textIndex().rowSource(table, field, words, sql, values);
    return true;
}

bool catchUp(DbConnection& link, const DbTableDef& table, QString& error) {
    return table.textIndexed.isEmpty() || link.engine().textIndex().catchUp(link, table, error);
}

bool forgetAll(DbConnection& link, const DbTableDef& table, QString& error) {
    return table.textIndexed.isEmpty() || link.engine().textIndex().forgetAll(link, table, error);
}
} // namespace DbTextIndex
