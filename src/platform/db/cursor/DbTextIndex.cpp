/*
 * Puts the calls about trigram indexes to the dialect of the connection's engine, and does here
 * what both engines share. A table without text indexed fields is answered at once, without a
 * query, where indexes are listed or kept up. A search asks first whether the value can be served
 * and then for a row source, whose words are thinned out by the statistics of the column.
 */
#include "platform/db/cursor/DbTextIndex.h"

#include "platform/db/cursor/DbTextIndexDialect.h"
#include "platform/db/cursor/DbTrigramWords.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/schema/DbSchema.h"

namespace DbTextIndex {
DbResult indexedFields(DbConnection& link, const DbTableDef& table, QStringList& fields) {
    fields.clear();
    if (table.textIndexed.isEmpty())
        return {};
    return link.engine().textIndex().indexedFields(link, table, fields);
}

DbResult install(DbConnection& link, const DbTableDef& table, QStringList& done) {
    QStringList present;
    if (DbResult result = indexedFields(link, table, present); !result)
        return result;
    QStringList missing;
    for (const QString& field : table.textIndexed)
        if (!present.contains(field))
            missing.append(field);
    if (missing.isEmpty())
        return {};
    const DbTextIndexDialect& index = link.engine().textIndex();
    // Run inside a savepoint, so either all missing fields get their index or none does.
    const auto work = [&] { return index.make(link, table, missing); };
    QString reason;
    // Only a database that fails beyond the work itself ends here; an index that cannot be had
    // comes back as a reason and install() still succeeds.
    if (DbResult result = DbTextIndexDialect::allOrNothing(link, work, reason); !result)
        return result;
    done.append(reason.isEmpty()
                    ? QStringLiteral("Created the trigram index on %1 of table %2.")
                          .arg(missing.join(QStringLiteral(", ")), table.name)
                    : QStringLiteral("Locate in %1 of table %2 reads every row, without a "
                                     "trigram index: %3")
                          .arg(missing.join(QStringLiteral(", ")), table.name, reason));
    return {};
}

bool serves(const DbConnection& link, const QString& value) {
    // Counted in code points, so a character stored as a surrogate pair counts once, not twice.
    return value.toUcs4().size() >= 3 && link.engine().textIndex().hasTrigrams(value);
}

DbResult rowSource(DbConnection& link, const DbTableDef& table, const QString& field,
                   const QString& value, QString& sql, QVariantList& values) {
    // The rows holding the value hold each of its words: the rare ones alone name them
    // at a fraction of the index's reading.
    QStringList words;
    if (DbResult result = DbTrigramWords::rare(link, table, field, value, words); !result)
        return result;
    // No word stands out, so the whole value is searched as one piece, spaces included; the
    // dialect thus gets at least one word.
    if (words.isEmpty())
        words.append(value);
    // Cleared here because a dialect may append to the list, as the PostgreSQL one does.
    values.clear();
    link.engine().textIndex().rowSource(table, field, words, sql, values);
    return {};
}

DbResult catchUp(DbConnection& link, const DbTableDef& table) {
    if (table.textIndexed.isEmpty())
        return {};
    return link.engine().textIndex().catchUp(link, table);
}

DbResult forgetAll(DbConnection& link, const DbTableDef& table) {
    if (table.textIndexed.isEmpty())
        return {};
    return link.engine().textIndex().forgetAll(link, table);
}
} // namespace DbTextIndex
