/*
 * Keeps one GIN index per field in PostgreSQL and finds it again by its name alone, so making and
 * listing must build the name the same way. Making an index first sees to the pg_trgm extension
 * and its schema, since the operator class is named through that schema. Searches turn each word
 * into an ILIKE condition the index can answer, and the planner's statistics tell how common a
 * word is.
 */
#include "platform/db/cursor/DbTrgmTextIndex.h"

#include "platform/db/link/DbConnection.h"
#include "platform/db/schema/DbSchema.h"

namespace {
QString pgIndexName(const DbTableDef& table, const QString& field) {
    // Table Songs with field Title gives Songs_TitleTrgm. Changing this pattern would make
    // existing indexes look missing, and install() would build them a second time.
    return table.name + QLatin1Char('_') + field + QStringLiteral("Trgm");
}

DbResult pgIndexedFields(DbConnection& link, const DbTableDef& table, QStringList& fields) {
    QVector<QVariantList> rows;
    if (DbResult result =
            link.exec(QStringLiteral("SELECT indexname FROM pg_indexes WHERE "
                                     "schemaname = current_schema() AND tablename = ?"),
                      {table.name}, &rows);
        !result)
        return result;
    QStringList names;
    for (const QVariantList& row : std::as_const(rows))
        names.append(row.value(0).toString());
    fields.clear();
    // Walks the table's own list, so the result keeps its order and leaves out the table's other
    // indexes.
    for (const QString& field : table.textIndexed)
        if (names.contains(pgIndexName(table, field)))
            fields.append(field);
    return {};
}

// The schema pg_trgm lives in (its operator class is named through it), empty while
// the database does not have the extension.
DbResult trgmSchema(DbConnection& link, QString& schema) {
    QVector<QVariantList> rows;
    DbResult result =
        link.exec(QStringLiteral("SELECT n.nspname FROM pg_extension e JOIN pg_namespace n ON "
                                 "n.oid = e.extnamespace WHERE e.extname = ?"),
                  {QStringLiteral("pg_trgm")}, &rows);
    // On a failure the schema is left alone; an empty one after success means the extension is not
    // installed.
    if (result)
        schema = rows.isEmpty() ? QString() : rows[0].value(0).toString();
    return result;
}

DbResult makePgIndexes(DbConnection& link, const DbTableDef& table, const QStringList& fields) {
    QString schema;
    if (DbResult result = trgmSchema(link, schema); !result)
        return result;
    // Looks at what the server offers before creating anything, so that a server without the
    // extension gives a plain reason instead of a failed statement.
    if (schema.isEmpty()) {
        bool offered = false;
        if (DbResult result = DbTextIndexDialect::found(
                link, QStringLiteral("SELECT 1 FROM pg_available_extensions WHERE name = ?"),
                {QStringLiteral("pg_trgm")}, offered);
            !result)
            return result;
        if (!offered)
            return DbResult::other(
                QStringLiteral("the server does not offer the extension pg_trgm."));
        if (DbResult result = link.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"));
            !result)
            return DbResult::failure(
                result.kind(),
                QStringLiteral("the extension pg_trgm cannot be created here: ") + result.message(),
                result.nativeCode());
        // Asked again because only now does the new extension have a schema, and the statements
        // below need its name.
        if (DbResult result = trgmSchema(link, schema); !result)
            return result;
    }
    // Takes only fields without an index: there is no IF NOT EXISTS, so an existing name fails.
    // The first failure stops the loop, and the savepoint of install() undoes the indexes made
    // before it.
    for (const QString& field : fields)
        if (DbResult result =
                link.exec(QStringLiteral("CREATE INDEX %1 ON %2 USING gin (%3 %4.gin_trgm_ops)")
                              .arg(quoteIdent(pgIndexName(table, field)), quoteIdent(table.name),
                                   quoteIdent(field), quoteIdent(schema)));
            !result)
            return result;
    return {};
}

} // namespace

DbResult DbTrgmTextIndex::indexedFields(DbConnection& link, const DbTableDef& table,
                                        QStringList& fields) const {
    return pgIndexedFields(link, table, fields);
}

DbResult DbTrgmTextIndex::make(DbConnection& link, const DbTableDef& table,
                               const QStringList& missing) const {
    return makePgIndexes(link, table, missing);
}

// pg_trgm makes its trigrams of ASCII letters and digits only (in the servers' usual C
// locale).
bool DbTrgmTextIndex::hasTrigrams(const QString& text) const {
    // One such character is enough: a word with an accented first letter passes through its plain
    // ones, while a text wholly in Cyrillic gives false and is not searched through the index.
    for (const QChar c : text)
        if (c.unicode() < 0x80 && c.isLetterOrNumber())
            return true;
    return false;
}

void DbTrgmTextIndex::rowSource(const DbTableDef& table, const QString& field,
                                const QStringList& words, QString& sql,
                                QVariantList& values) const {
    // ILIKE takes in every row the case-insensitive locate finds and, being wider,
    // every row a case-sensitive one finds. OFFSET 0 keeps the subquery apart.
    QStringList conditions;
    // Needs at least one word, or the WHERE would be empty. For abc and xyz the field gets two
    // ILIKE conditions joined by AND, with %abc% and %xyz% appended to the bound values in that
    // order.
    for (const QString& word : std::as_const(words)) {
        conditions.append(quoteIdent(field) + QStringLiteral(" ILIKE ? ESCAPE '\\'"));
        values.append(QLatin1Char('%') + likeLiteral(word) + QLatin1Char('%'));
    }
    sql = QStringLiteral("(SELECT * FROM %1 WHERE %2 OFFSET 0) AS qx_hits")
              .arg(quoteIdent(table.name), conditions.join(QStringLiteral(" AND ")));
}

DbResult DbTrgmTextIndex::wordShares(DbConnection& link, const DbTableDef& table,
                                     const QString& field, const QStringList& words,
                                     QList<double>& share) const {
    // The most common values that hold the word, with their shares, and of the other
    // rows the share of the histogram's values that hold it; no row before the column
    // was first analysed.
    QStringList patterns;
    QVariantList values;
    for (int i = 0; i < words.size(); ++i) {
        // Each pattern carries its position, and the query sorts by it, because the shares are
        // matched to the words by place alone.
        patterns.append(QStringLiteral("(?, %1)").arg(i));
        values.append(QLatin1Char('%') + likeLiteral(words[i]) + QLatin1Char('%'));
    }
    // The table and field come after the patterns, as their marks stand behind the VALUES list in
    // the SQL.
    values << table.name << field;
    QVector<QVariantList> rows;
    // The value columns of pg_stats are anyarray, so they go through text to become text[]. The
    // histogram covers only rows that are neither null nor among the common values, hence the last
    // factor. Say common values holding the word make 0.01, 2 of 101 bounds hold it, 0.1 of the
    // rows are null and all common values make 0.5: the share is 0.01 + 2/101 * 0.4, about 0.018,
    // just under kCommon.
    if (DbResult result = link.exec(
            QStringLiteral(
                "SELECT coalesce((SELECT sum(m.f) FROM "
                "unnest(s.most_common_vals::text::text[], "
                "s.most_common_freqs) AS m(v, f) WHERE m.v ILIKE w.p ESCAPE '\\'), 0) + "
                "coalesce((SELECT count(*) FROM unnest(s.histogram_bounds::text::text[]) AS "
                "h(v) "
                "WHERE h.v ILIKE w.p ESCAPE '\\')::float8 / "
                "nullif(cardinality(s.histogram_bounds"
                "::text::text[]), 0), 0) * (1 - s.null_frac - coalesce((SELECT sum(c.f) FROM "
                "unnest(s.most_common_freqs) AS c(f)), 0)) FROM pg_stats s CROSS JOIN (VALUES "
                "%1) "
                "AS w(p, n) WHERE s.schemaname = current_schema() AND s.tablename = ? AND "
                "s.attname = ? ORDER BY w.n")
                .arg(patterns.join(QStringLiteral(", "))),
            values, &rows);
        !result)
        return result;
    // Without statistics for the column the query gives no row and the list stays empty, which
    // DbTrigramWords::rare() takes as nothing known.
    share.clear();
    for (const QVariantList& row : std::as_const(rows))
        share.append(row.value(0).toDouble());
    return {};
}
