#include "platform/db/cursor/DbTrigramWords.h"

#include "platform/db/link/DbConnection.h"
#include "platform/db/schema/DbSchema.h"

#include <QVector>
#include <algorithm>

QStringList DbTrigramWords::split(const QString& value) {
    QStringList words;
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
    close();
    return words;
}

bool DbTrigramWords::rare(DbConnection& link, const DbTableDef& table, const QString& field,
                          const QString& value, QStringList& words, QString& error) {
    words.clear();
    const QStringList all = split(value);
    if (all.size() < 2)
        return true;
    QList<double> share;
    if (!(link.isRemote() ? statistics(link, table, field, all, share, error)
                          : sample(link, table, field, all, share, error)))
        return false;
    if (share.size() != all.size())
        return true; // nothing known of the rows yet
    // pg_trgm makes its trigrams of ASCII letters and digits only (in the servers' usual
    // C locale): a word without any would make it read its whole index.
    const auto trigrams = [&](const QString& word) {
        return !link.isRemote() || std::any_of(word.begin(), word.end(), [](QChar c) {
            return c.unicode() < 0x80 && c.isLetterOrNumber();
        });
    };
    QStringList few;
    for (int i = 0; i < all.size(); ++i)
        if (share[i] < kCommon && trigrams(all[i]))
            few.append(all[i]);
    if (few.size() < all.size())
        words = few; // none when all are common
    return true;
}

bool DbTrigramWords::statistics(DbConnection& link, const DbTableDef& table, const QString& field,
                                const QStringList& words, QList<double>& share, QString& error) {
    // The most common values that hold the word, with their shares, and of the other
    // rows the share of the histogram's values that hold it; no row before the column
    // was first analysed.
    QStringList patterns;
    QVariantList values;
    for (int i = 0; i < words.size(); ++i) {
        patterns.append(QStringLiteral("(?, %1)").arg(i));
        values.append(QLatin1Char('%') + likeLiteral(words[i]) + QLatin1Char('%'));
    }
    values << table.name << field;
    QVector<QVariantList> rows;
    if (!link.exec(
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
                 values, &rows)
             .passes(error))
        return false;
    share.clear();
    for (const QVariantList& row : std::as_const(rows))
        share.append(row.value(0).toDouble());
    return true;
}

bool DbTrigramWords::sample(DbConnection& link, const DbTableDef& table, const QString& field,
                            const QStringList& words, QList<double>& share, QString& error) {
    // The field of the first row at or after each of kSample row ids between the lowest
    // and the highest: one look-up by key each. The ids follow the golden ratio's
    // multiples, not even steps, which would meet every n-th row of a library that
    // repeats with a period dividing the step. (The lowest and the highest in one
    // SELECT would read the whole table.)
    const QString rowId = quoteIdent(QLatin1String(kRowIdColumn));
    QVector<QVariantList> rows;
    if (!link.exec(
                 QStringLiteral("WITH RECURSIVE k(i, f) AS (SELECT 0, 0.0 UNION ALL SELECT i + 1, "
                                "(i + 1) * 0.6180339887498949 - CAST((i + 1) * "
                                "0.6180339887498949 AS INTEGER) FROM k WHERE i < ? - 1), b(lo, "
                                "hi) AS (SELECT (SELECT min(%1) FROM %2), (SELECT max(%1) FROM "
                                "%2)) SELECT (SELECT %3 FROM %2 WHERE %1 >= b.lo + CAST((b.hi - "
                                "b.lo) * k.f AS INTEGER) ORDER BY %1 LIMIT 1) FROM k, b WHERE "
                                "b.lo IS NOT NULL")
                     .arg(rowId, quoteIdent(table.name), quoteIdent(field)),
                 {kSample}, &rows)
             .passes(error))
        return false;
    share.clear();
    if (rows.isEmpty())
        return true;
    for (const QString& word : words) {
        int holding = 0;
        for (const QVariantList& row : std::as_const(rows))
            holding += row.value(0).toString().contains(word, Qt::CaseInsensitive) ? 1 : 0;
        share.append(double(holding) / double(rows.size()));
    }
    return true;
}
