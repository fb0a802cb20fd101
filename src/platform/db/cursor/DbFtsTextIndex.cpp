#include "platform/db/cursor/DbFtsTextIndex.h"

#include "platform/db/cursor/DbTrigramWords.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/schema/DbSchema.h"

#include <QVersionNumber>

namespace {
QString quotedList(const QStringList& names, const QString& prefix = QString()) {
    QStringList quoted;
    for (const QString& name : names)
        quoted.append(prefix + quoteIdent(name));
    return quoted.join(QStringLiteral(", "));
}

// ------------------------------------------------------------ embedded: FTS5
//
// FTS5 writes its pending entries out as a new segment at every statement of a
// transaction, so a trigger that fed it row by row would make an import of single-row
// statements several times slower. Instead the index is brought up to date by
// catchUp() in a few statements, and until then a search takes the rows it has not
// seen yet as candidates too: the rows above the highest id it has seen (ids only grow,
// so an insert needs no note) and the rows the triggers queued (changed or deleted rows
// it holds, with the values it holds of them, and rows inserted below that id).

QString ftsName(const DbTableDef& table) {
    return table.name + QStringLiteral("_qx_text");
}

QString queueName(const DbTableDef& table) {
    return ftsName(table) + QStringLiteral("_queue");
}

// One row, one column "upto": the highest row id the index has seen.
QString markName(const DbTableDef& table) {
    return ftsName(table) + QStringLiteral("_mark");
}

QStringList triggerNames(const DbTableDef& table) {
    const QString base = ftsName(table);
    return {base + QStringLiteral("_insert"), base + QStringLiteral("_delete"),
            base + QStringLiteral("_update")};
}

QString markSql(const DbTableDef& table) {
    return QStringLiteral("(SELECT upto FROM %1)").arg(quoteIdent(markName(table)));
}

QStringList embeddedStatements(const DbTableDef& table) {
    const QString fts = quoteIdent(ftsName(table));
    const QString queue = quoteIdent(queueName(table));
    const QString mark = quoteIdent(markName(table));
    const QString target = quoteIdent(table.name);
    const QString rowId = quoteIdent(QLatin1String(kRowIdColumn));
    const QString columns = quotedList(table.textIndexed);
    const QString seen = markSql(table);
    // "gone" 1: a row the index holds, with the values it holds, to be taken out; 0: a
    // row id whose current values are to be put in.
    const QString added = QStringLiteral("INSERT INTO %1 (id, gone) SELECT NEW.%2, 0 WHERE "
                                         "NEW.%2 <= %3;")
                              .arg(queue, rowId, seen);
    const QString removed =
        QStringLiteral("INSERT INTO %1 (id, gone, %2) SELECT OLD.%3, 1, %4 WHERE OLD.%3 <= %5;")
            .arg(queue, columns, rowId, quotedList(table.textIndexed, QStringLiteral("OLD.")),
                 seen);
    QStringList changed;
    for (const QString& field : QStringList(QLatin1String(kRowIdColumn)) + table.textIndexed)
        changed.append(QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(quoteIdent(field)));
    QStringList queueColumns;
    for (const QString& field : table.textIndexed)
        queueColumns.append(quoteIdent(field) + QStringLiteral(" TEXT"));
    const QStringList triggers = triggerNames(table);
    QStringList sql;
    for (const QString& trigger : triggers)
        sql.append(QStringLiteral("DROP TRIGGER IF EXISTS ") + quoteIdent(trigger));
    sql << QStringLiteral("DROP TABLE IF EXISTS ") + fts
        << QStringLiteral("DROP TABLE IF EXISTS ") + queue
        << QStringLiteral("DROP TABLE IF EXISTS ") + mark
        // The index holds no text of its own: it reads the table's rows.
        << QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, content='%3', "
                          "content_rowid='%4', tokenize='trigram')")
               .arg(fts, columns, table.name, QLatin1String(kRowIdColumn))
        << QStringLiteral("CREATE TABLE %1 (seq INTEGER PRIMARY KEY, id INTEGER NOT NULL, gone "
                          "INTEGER NOT NULL, %2)")
               .arg(queue, queueColumns.join(QStringLiteral(", ")))
        << QStringLiteral("CREATE TABLE %1 (upto INTEGER NOT NULL)").arg(mark)
        << QStringLiteral("INSERT INTO %1 (upto) SELECT coalesce(max(%2), 0) FROM %3")
               .arg(mark, rowId, target)
        // Inserts below the highest id seen only: an id given by hand.
        << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN NEW.%3 <= %4 BEGIN %5 END")
               .arg(quoteIdent(triggers[0]), target, rowId, seen, added)
        << QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN %3 END")
               .arg(quoteIdent(triggers[1]), target, removed)
        // Only a change of the row id or an indexed field concerns the index (not the
        // row version moved after every update).
        << QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2, %3 ON %4 WHEN %5 BEGIN %6 %7 END")
               .arg(quoteIdent(triggers[2]), rowId, columns, target,
                    changed.join(QStringLiteral(" OR ")), removed, added)
        << QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(fts);
    return sql;
}

// Brings the index up to date: a row id whose first queued change took values out
// held them in the index, so they leave it; every queued row that still exists, and
// every row above the highest id seen, goes in with its values now.
QStringList foldStatements(const DbTableDef& table) {
    const QString fts = quoteIdent(ftsName(table));
    const QString queue = quoteIdent(queueName(table));
    const QString target = quoteIdent(table.name);
    const QString rowId = quoteIdent(QLatin1String(kRowIdColumn));
    const QString columns = quotedList(table.textIndexed);
    const QString putIn = QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT %3, %2 FROM %4 WHERE ")
                              .arg(fts, columns, rowId, target);
    return {
        QStringLiteral("INSERT INTO %1 (%1, rowid, %2) SELECT 'delete', q.id, %3 FROM %4 q JOIN "
                       "(SELECT min(seq) AS first FROM %4 GROUP BY id) f ON q.seq = f.first "
                       "WHERE q.gone = 1")
            .arg(fts, columns, quotedList(table.textIndexed, QStringLiteral("q.")), queue),
        putIn + QStringLiteral("%1 IN (SELECT id FROM %2) AND %1 <= %3")
                    .arg(rowId, queue, markSql(table)),
        putIn + QStringLiteral("%1 > %2").arg(rowId, markSql(table)),
        QStringLiteral("DELETE FROM ") + queue,
        QStringLiteral("UPDATE %1 SET upto = (SELECT coalesce(max(%2), 0) FROM %3) WHERE upto < "
                       "(SELECT coalesce(max(%2), 0) FROM %3)")
            .arg(quoteIdent(markName(table)), rowId, target),
    };
}

DbResult embeddedComplete(DbConnection& link, const DbTableDef& table, bool& complete) {
    QVariantList names{ftsName(table), queueName(table), markName(table)};
    for (const QString& trigger : triggerNames(table))
        names.append(trigger);
    QVector<QVariantList> rows;
    DbResult result = link.exec(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN (?, ?, ?, ?, ?, ?)"),
        names, &rows);
    if (result)
        complete = !rows.isEmpty() && rows[0].value(0).toInt() == int(names.size());
    return result;
}

// The trigram tokenizer came with SQLite 3.34, in builds that have FTS5; asked before
// anything is written, so that a library without it never waits for the write lock.
DbResult trigramTokenizer(DbConnection& link) {
    QVector<QVariantList> rows;
    if (DbResult result = link.exec(QStringLiteral("SELECT sqlite_version(), "
                                                   "sqlite_compileoption_used('ENABLE_FTS5')"),
                                    {}, &rows);
        !result)
        return result;
    const QString version = rows.value(0).value(0).toString();
    if (QVersionNumber::fromString(version) >= QVersionNumber(3, 34) &&
        rows.value(0).value(1).toInt() == 1)
        return {};
    return DbResult::other(QStringLiteral("SQLite %1 has no FTS5 trigram tokenizer.").arg(version));
}

} // namespace

DbResult DbFtsTextIndex::indexedFields(DbConnection& link, const DbTableDef& table,
                                       QStringList& fields) const {
    bool complete = false;
    DbResult result = embeddedComplete(link, table, complete);
    if (result && complete)
        fields = table.textIndexed;
    return result;
}

// A half-made index (a trigger dropped by hand) may have missed changes: it is made
// again whole from the rows.
DbResult DbFtsTextIndex::make(DbConnection& link, const DbTableDef& table,
                              const QStringList&) const {
    if (DbResult result = trigramTokenizer(link); !result)
        return result;
    for (const QString& sql : embeddedStatements(table))
        if (DbResult result = link.exec(sql); !result)
            return result;
    return {};
}

void DbFtsTextIndex::rowSource(const DbTableDef& table, const QString& field,
                               const QStringList& words, QString& sql, QVariantList& values) const {
    // Each word as one FTS5 string: every character stands for itself. The tokenizer
    // folds case, so the strings name rows whatever their letter case.
    QStringList strings;
    for (QString word : std::as_const(words))
        strings.append(QLatin1Char('"') + word.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                       QLatin1Char('"'));
    values = {strings.join(QStringLiteral(" AND "))};
    // Rows the index has not seen yet are candidates as they are. A LIMIT keeps the
    // subquery apart.
    sql = QStringLiteral("(SELECT * FROM %1 WHERE %2 IN (SELECT rowid FROM %3 WHERE %4 MATCH ? "
                         "UNION ALL SELECT id FROM %5 WHERE gone = 0 UNION ALL SELECT %2 FROM %1 "
                         "WHERE %2 > %6) LIMIT -1 OFFSET 0) AS qx_hits")
              .arg(quoteIdent(table.name), quoteIdent(QLatin1String(kRowIdColumn)),
                   quoteIdent(ftsName(table)), quoteIdent(field), quoteIdent(queueName(table)),
                   markSql(table));
}

DbResult DbFtsTextIndex::catchUp(DbConnection& link, const DbTableDef& table) const {
    bool queued = false;
    if (DbResult result =
            found(link,
                  QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM %1) OR EXISTS (SELECT 1 "
                                 "FROM %2 WHERE %3 > %4)")
                      .arg(quoteIdent(queueName(table)), quoteIdent(table.name),
                           quoteIdent(QLatin1String(kRowIdColumn)), markSql(table)),
                  {}, queued);
        !result || !queued)
        return result;
    // Another program's long write (an import) holds the lock: the fold waits for a
    // later search rather than keep this one waiting.
    QVector<QVariantList> rows;
    if (DbResult result = link.exec(QStringLiteral("PRAGMA busy_timeout"), {}, &rows); !result)
        return result;
    const QString wait = rows.value(0).value(0).toString();
    if (DbResult result = link.exec(QStringLiteral("PRAGMA busy_timeout = 0")); !result)
        return result;
    QString reason;
    const DbResult folded = allOrNothing(
        link,
        [&] {
            for (const QString& sql : foldStatements(table))
                if (DbResult result = link.exec(sql); !result)
                    return result;
            return DbResult();
        },
        reason);
    const DbResult restored =
        link.exec(QStringLiteral("PRAGMA busy_timeout = ") + QString::number(wait.toInt()));
    return restored ? folded : restored;
}

DbResult DbFtsTextIndex::forgetAll(DbConnection& link, const DbTableDef& table) const {
    bool complete = false;
    if (DbResult result = embeddedComplete(link, table, complete); !result || !complete)
        return result;
    // Every row is to be above the mark: at 0, or below the lowest id when ids were
    // given by hand below 1. The lowest id SQLite can hold has no id below it: such a
    // table keeps its queue.
    const QString rowId = quoteIdent(QLatin1String(kRowIdColumn));
    bool lowest = false;
    if (DbResult result =
            found(link,
                  QStringLiteral("SELECT 1 FROM %1 WHERE %2 = -9223372036854775807 - 1")
                      .arg(quoteIdent(table.name), rowId),
                  {}, lowest);
        !result || lowest)
        return result;
    const QString fts = quoteIdent(ftsName(table));
    if (DbResult result =
            link.exec(QStringLiteral("INSERT INTO %1 (%1) VALUES ('delete-all')").arg(fts));
        !result)
        return result;
    if (DbResult result = link.exec(QStringLiteral("DELETE FROM ") + quoteIdent(queueName(table)));
        !result)
        return result;
    return link.exec(QStringLiteral("UPDATE %1 SET upto = coalesce((SELECT min(min(%2) - 1, 0) "
                                    "FROM %3), 0)")
                         .arg(quoteIdent(markName(table)), rowId, quoteIdent(table.name)));
}

DbResult DbFtsTextIndex::wordShares(DbConnection& link, const DbTableDef& table,
                                    const QString& field, const QStringList& words,
                                    QList<double>& share) const {
    // The field of the first row at or after each of kSample row ids between the lowest
    // and the highest: one look-up by key each. The ids follow the golden ratio's
    // multiples, not even steps, which would meet every n-th row of a library that
    // repeats with a period dividing the step. (The lowest and the highest in one
    // SELECT would read the whole table.)
    const QString rowId = quoteIdent(QLatin1String(kRowIdColumn));
    QVector<QVariantList> rows;
    if (DbResult result = link.exec(
            QStringLiteral("WITH RECURSIVE k(i, f) AS (SELECT 0, 0.0 UNION ALL SELECT i + 1, "
                           "(i + 1) * 0.6180339887498949 - CAST((i + 1) * "
                           "0.6180339887498949 AS INTEGER) FROM k WHERE i < ? - 1), b(lo, "
                           "hi) AS (SELECT (SELECT min(%1) FROM %2), (SELECT max(%1) FROM "
                           "%2)) SELECT (SELECT %3 FROM %2 WHERE %1 >= b.lo + CAST((b.hi - "
                           "b.lo) * k.f AS INTEGER) ORDER BY %1 LIMIT 1) FROM k, b WHERE "
                           "b.lo IS NOT NULL")
                .arg(rowId, quoteIdent(table.name), quoteIdent(field)),
            {DbTrigramWords::kSample}, &rows);
        !result)
        return result;
    share.clear();
    if (rows.isEmpty())
        return {};
    for (const QString& word : words) {
        int holding = 0;
        for (const QVariantList& row : std::as_const(rows))
            holding += row.value(0).toString().contains(word, Qt::CaseInsensitive) ? 1 : 0;
        share.append(double(holding) / double(rows.size()));
    }
    return {};
}
