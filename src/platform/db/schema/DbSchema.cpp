/*
 * Answers questions about a table's definition in memory and prepares names and texts for SQL and
 * for fields of limited width; nothing here reaches a database. The lookups ignore case and return
 * the first match in declaration order.
 */
#include "platform/db/schema/DbSchema.h"

#include <QTextBoundaryFinder>

int DbTableDef::fieldIndex(const QString& fieldName) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The pointer leads into `indexes`, so it holds only while the definition lives unchanged.
const DbIndexDef* DbTableDef::index(const QString& indexName) const {
    for (const DbIndexDef& idx : indexes)
        if (idx.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &idx;
    return nullptr;
}

// An index on CartNo, Title matches "cartno" but not "Title" alone. An empty list is skipped, as
// it would otherwise match the first index.
const DbIndexDef* DbTableDef::indexLeadingWith(const QStringList& fieldNames) const {
    for (const DbIndexDef& idx : indexes) {
        if (idx.fields.size() < fieldNames.size() || fieldNames.isEmpty())
            continue;
        bool match = true;
        for (int i = 0; i < fieldNames.size() && match; ++i)
            match = idx.fields[i].compare(fieldNames[i].trimmed(), Qt::CaseInsensitive) == 0;
        if (match)
            return &idx;
    }
    return nullptr;
}

QString quoteIdent(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString likeLiteral(const QString& text) {
    QString pattern = text;
    // Backslashes go first, or those added before % and _ would be doubled as well: 50%_a becomes
    // 50\%\_a.
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return pattern;
}

QString CutToWidth(const QString& text, int width) {
    if (text.size() <= width)
        return text; // no more code units, so no more characters
    qsizetype end = 0;
    // Counts code points while `end` moves in code units: for A, an emoji and B at width 2, `end`
    // goes to 1 and then 3. An unpaired surrogate counts as one.
    for (int n = 0; n < width && end < text.size(); ++n)
        end +=
            text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate()
                ? 2
                : 1;
    if (end >= text.size())
        return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(end);
    // An e followed by a combining accent, cut at width 1, goes back to 0 and yields an empty
    // text. toPreviousBoundary() gives -1 when there is none, hence the qMax.
    if (!characters.isAtBoundary())
        end = qMax<qsizetype>(characters.toPreviousBoundary(), 0);
    return text.left(end);
}

// Worded from the definition alone, with the first unique index; a table without one gets the
// shorter text.
ShownText DbTableDef::duplicateKeyText() const {
    for (const DbIndexDef& index : indexes)
        if (index.unique)
            return ShownText::worded("DbTable",
                                     QT_TRANSLATE_NOOP("DbTable",
                                                       "Duplicate key: another record of table %1 "
                                                       "already has this %2 (index %3)."),
                                     name, index.fields.join(QStringLiteral(", ")), index.name);
    return ShownText::worded("DbTable", QT_TRANSLATE_NOOP("DbTable", "Duplicate key in table %1."),
                             name);
}
