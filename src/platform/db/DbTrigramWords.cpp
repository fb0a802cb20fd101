/*
 * Splits a text into its words and picks those worth searching by, judged from PostgreSQL's column
 * statistics rather than from the table's rows. An empty word list with a true result means there
 * is nothing to narrow by; false means the statistics query failed.
 */
#include "DbTrigramWords.h"

#include "DbConnection.h"
#include "DbSchema.h"

#include <QVector>

QStringList DbTrigramWords::split(const QString& value) {
    QStringList words;
    // Holds code points, not UTF-16 units, so a character outside the basic plane counts once
    // towards the minimum of three. "Main St 12, Berlin" gives "Main" and "Berlin".
    QList<char32_t> word;
    const auto close = [&] {
        if (word.size() >= 3)
            words.append(QString::fromUcs4(word.constData(), word.size()));
        word.clear();
    };
    for (const uint code : value.toUcs4()) {
        if (QChar::isLetterOrNumber(code))
            word.append(char32_t(code));
        else
            close();
    }
    // A word that runs to the end of the text has no separator after it to close it.
    close();
    return words;
}

bool DbTrigramWords::rare(DbConnection& link, const DbTableDef& table, const QString& field,
                          const QString& value, QStringList& words, QString& error) {
    words.clear();
    const QStringList all = split(value);
    if (all.size() < 2)
        return true;
    // The share of rows holding each word, any case: the most common values that hold
    // it with their shares, and of the other rows the share of the histogram's values
    // that hold it.
    QStringList patterns;
    QVariantList values;
    for (int i = 0; i < all.size(); ++i) {
        patterns.append(QStringLiteral("(?, %1)").arg(i));
        values.append(QLatin1Char('%') + likeLiteral(all[i]) + QLatin1Char('%'));
    }
    // Bound last because the VALUES list stands before the WHERE clause in the statement.
    values << table.name << field;
    QVector<QVariantList> rows;
    // With a common-value share of 0.02, 10 of 100 histogram values matching, 0.1 nulls and 0.5 in
    // common values, a word gets 0.02 + 0.1 * 0.4 = 0.06.
    if (!link.exec(
            QStringLiteral(
                "SELECT w.n, coalesce((SELECT sum(m.f) FROM unnest(s.most_common_vals::text::"
                "text[], s.most_common_freqs) AS m(v, f) WHERE m.v ILIKE w.p ESCAPE '\\'), 0) + "
                "coalesce((SELECT count(*) FROM unnest(s.histogram_bounds::text::text[]) AS h(v) "
                "WHERE h.v ILIKE w.p ESCAPE '\\')::float8 / nullif(cardinality(s.histogram_bounds"
                "::text::text[]), 0), 0) * (1 - s.null_frac - coalesce((SELECT sum(c.f) FROM "
                "unnest(s.most_common_freqs) AS c(f)), 0)) FROM pg_stats s CROSS JOIN (VALUES %1) "
                "AS w(p, n) WHERE s.schemaname = current_schema() AND s.tablename = ? AND "
                "s.attname = ? ORDER BY w.n")
                .arg(patterns.join(QStringLiteral(", "))),
            values, error, &rows))
        return false;
    if (rows.size() != all.size())
        return true; // not analysed yet
    QStringList few;
    for (const QVariantList& row : std::as_const(rows))
        if (row.value(1).toDouble() < kCommon)
            few.append(all[row.value(0).toInt()]);
    if (few.size() < all.size())
        words = few; // none when all are common
    return true;
}
