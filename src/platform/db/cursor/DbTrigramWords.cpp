/*
 * Splits a located value into words and keeps those that few rows hold, judged by the shares the
 * engine's dialect reports. An empty result is no failure: the caller then searches for the whole
 * value.
 */
#include "platform/db/cursor/DbTrigramWords.h"

#include "platform/db/cursor/DbTextIndexDialect.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/schema/DbSchema.h"

#include <QVector>

QStringList DbTrigramWords::split(const QString& value) {
    QStringList words;
    QList<char32_t> word;
    const auto close = [&] {
        // Shorter runs hold no full trigram: "AC/DC 12" gives no word at all.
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
    // The last word has no separator behind it, so it is closed here.
    close();
    return words;
}

DbResult DbTrigramWords::rare(DbConnection& link, const DbTableDef& table, const QString& field,
                              const QString& value, QStringList& words) {
    words.clear();
    const QStringList all = split(value);
    if (all.size() < 2)
        return {};
    QList<double> share;
    const DbTextIndexDialect& index = link.engine().textIndex();
    if (DbResult result = index.wordShares(link, table, field, all, share); !result)
        return result;
    if (share.size() != all.size())
        return {}; // nothing known of the rows yet
    // A word of which the index holds no trigram would make it read its whole index.
    QStringList few;
    for (int i = 0; i < all.size(); ++i)
        if (share[i] < kCommon && index.hasTrigrams(all[i]))
            few.append(all[i]);
    // With shares of 0.9 for Song and 0.001 for 0999900 only the number is kept. If every word
    // passes, nothing is returned, as the whole value narrows at least as well.
    if (few.size() < all.size())
        words = few; // none when all are common
    return {};
}
