#include "platform/db/cursor/DbTextIndex.h"

#include "platform/db/cursor/DbTrigramWords.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/schema/DbSchema.h"

#include <QVersionNumber>
#include <functional>

namespace {
const QString kSavepoint = QStringLiteral("qx_text_index");

bool found(DbConnection& link, const QString& sql, const QVariantList& values, bool& any,
           QString& error) {
    QVector<QVariantList> rows;
    if (!link.exec(sql, values, &rows).passes(error))
        return false;
    any = !rows.isEmpty();
    return true;
}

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

bool embeddedComplete(DbConnection& link, const DbTableDef& table, bool& complete, QString& error) {
    QVariantList names{ftsName(table), queueName(table), markName(table)};
    for (const QString& trigger : triggerNames(table))
        names.append(trigger);
    QVector<QVariantList> rows;
    if (!link.exec(QStringLiteral(
                       "SELECT count(*) FROM sqlite_master WHERE name IN (?, ?, ?, ?, ?, ?)"),
                   names, &rows)
             .passes(error))
        return false;
    complete = !rows.isEmpty() && rows[0].value(0).toInt() == int(names.size());
    return true;
}

// The trigram tokenizer came with SQLite 3.34, in builds that have FTS5; asked before
// anything is written, so that a library without it never waits for the write lock.
bool trigramTokenizer(DbConnection& link, QString& reason) {
    QVector<QVariantList> rows;
    if (!link.exec(QStringLiteral("SELECT sqlite_version(), "
                                  "sqlite_compileoption_used('ENABLE_FTS5')"),
                   {}, &rows)
             .passes(reason))
        return false;
    const QString version = rows.value(0).value(0).toString();
    if (QVersionNumber::fromString(version) >= QVersionNumber(3, 34) &&
        rows.value(0).value(1).toInt() == 1)
        return true;
    reason = QStringLiteral("SQLite %1 has no FTS5 trigram tokenizer.").arg(version);
    return false;
}

// ------------------------------------------------------------ PostgreSQL: pg_trgm

QString pgIndexName(const DbTableDef& table, const QString& field) {
    return table.name + QLatin1Char('_') + field + QStringLiteral("Trgm");
}

bool pgIndexedFields(DbConnection& link, const DbTableDef& table, QStringList& fields,
                     QString& error) {
    QVector<QVariantList> rows;
    if (!link.exec(QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = "
                                  "current_schema() AND tablename = ?"),
                   {table.name}, &rows)
             .passes(error))
        return false;
    QStringList names;
    for (const QVariantList& row : std::as_const(rows))
        names.append(row.value(0).toString());
    fields.clear();
    for (const QString& field : table.textIndexed)
        if (names.contains(pgIndexName(table, field)))
            fields.append(field);
    return true;
}

// The schema pg_trgm lives in (its operator class is named through it), empty while
// the database does not have the extension.
bool trgmSchema(DbConnection& link, QString& schema, QString& error) {
    QVector<QVariantList> rows;
    if (!link.exec(QStringLiteral("SELECT n.nspname FROM pg_extension e JOIN pg_namespace n ON "
                                  "n.oid = e.extnamespace WHERE e.extname = ?"),
                   {QStringLiteral("pg_trgm")}, &rows)
             .passes(error))
        return false;
    schema = rows.isEmpty() ? QString() : rows[0].value(0).toString();
    return true;
}

bool makePgIndexes(DbConnection& link, const DbTableDef& table, const QStringList& fields,
                   QString& reason) {
    QString schema;
    if (!trgmSchema(link, schema, reason))
        return false;
    if (schema.isEmpty()) {
        bool offered = false;
        if (!found(link, QStringLiteral("SELECT 1 FROM pg_available_extensions WHERE name = ?"),
                   {QStringLiteral("pg_trgm")}, offered, reason))
            return false;
        if (!offered) {
            reason = QStringLiteral("the server does not offer the extension pg_trgm.");
            return false;
        }
        if (!link.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm")).passes(reason)) {
            reason = QStringLiteral("the extension pg_trgm cannot be created here: ") + reason;
            return false;
        }
        if (!trgmSchema(link, schema, reason))
            return false;
    }
    for (const QString& field : fields)
        if (!link.exec(QStringLiteral("CREATE INDEX %1 ON %2 USING gin (%3 %4.gin_trgm_ops)")
                           .arg(quoteIdent(pgIndexName(table, field)), quoteIdent(table.name),
                                quoteIdent(field), quoteIdent(schema)))
                 .passes(reason))
            return false;
    return true;
}

// Runs `work` in a savepoint of its own, so that what it cannot finish leaves nothing
// behind and the transaction around it goes on. `reason` is empty when it was done and
// says why not otherwise; false only when the database fails beyond that.
bool allOrNothing(DbConnection& link, const std::function<bool(QString&)>& work, QString& reason,
                  QString& error) {
    if (!link.exec(QStringLiteral("SAVEPOINT ") + kSavepoint).passes(error))
        return false;
    reason.clear();
    if (work(reason))
        return link.exec(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint).passes(error);
    if (link.isLost()) {
        error = reason;
        return false;
    }
    return link.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint).passes(error) &&
           link.exec(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint).passes(error);
}
} // namespace

namespace DbTextIndex {
bool indexedFields(DbConnection& link, const DbTableDef& table, QStringList& fields,
                   QString& error) {
    fields.clear();
    if (table.textIndexed.isEmpty())
        return true;
    if (link.isRemote())
        return pgIndexedFields(link, table, fields, error);
    bool complete = false;
    if (!embeddedComplete(link, table, complete, error))
        return false;
    if (complete)
        fields = table.textIndexed;
    return true;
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
    // A half-made embedded index (a trigger dropped by hand) may have missed changes:
    // it is made again whole from the rows.
    const auto work = [&](QString& reason) {
        if (link.isRemote())
            return makePgIndexes(link, table, missing, reason);
        if (!trigramTokenizer(link, reason))
            return false;
        for (const QString& sql : embeddedStatements(table))
            if (!link.exec(sql).passes(reason))
                return false;
        return true;
    };
    QString reason;
    if (!allOrNothing(link, work, reason, error))
        return false;
    done.append(reason.isEmpty()
                    ? QStringLiteral("Created the trigram index on %1 of table %2.")
                          .arg(missing.join(QStringLiteral(", ")), table.name)
                    : QStringLiteral("Locate in %1 of table %2 reads every row, without a "
                                     "trigram index: %3")
                          .arg(missing.join(QStringLiteral(", ")), table.name, reason));
    return true;
}

bool serves(const QString& value, bool remote) {
    if (value.toUcs4().size() < 3)
        return false;
    if (!remote)
        return true;
    for (const QChar c : value)
        if (c.unicode() < 0x80 && c.isLetterOrNumber())
            return true;
    return false;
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
    if (link.isRemote()) {
        // ILIKE takes in every row the case-insensitive locate finds and, being wider,
        // every row a case-sensitive one finds. OFFSET 0 keeps the subquery apart.
        QStringList conditions;
        for (const QString& word : std::as_const(words)) {
            conditions.append(quoteIdent(field) + QStringLiteral(" ILIKE ? ESCAPE '\\'"));
            values.append(QLatin1Char('%') + likeLiteral(word) + QLatin1Char('%'));
        }
        sql = QStringLiteral("(SELECT * FROM %1 WHERE %2 OFFSET 0) AS qx_hits")
                  .arg(quoteIdent(table.name), conditions.join(QStringLiteral(" AND ")));
        return true;
    }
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
    return true;
}

bool catchUp(DbConnection& link, const DbTableDef& table, QString& error) {
    if (link.isRemote() || table.textIndexed.isEmpty())
        return true;
    bool queued = false;
    if (!found(link,
               QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM %1) OR EXISTS (SELECT 1 FROM "
                              "%2 WHERE %3 > %4)")
                   .arg(quoteIdent(queueName(table)), quoteIdent(table.name),
                        quoteIdent(QLatin1String(kRowIdColumn)), markSql(table)),
               {}, queued, error))
        return false;
    if (!queued)
        return true;
    // Another program's long write (an import) holds the lock: the fold waits for a
    // later search rather than keep this one waiting.
    QVector<QVariantList> rows;
    if (!link.exec(QStringLiteral("PRAGMA busy_timeout"), {}, &rows).passes(error))
        return false;
    const QString wait = rows.value(0).value(0).toString();
    if (!link.exec(QStringLiteral("PRAGMA busy_timeout = 0")).passes(error))
        return false;
    QString reason;
    const bool ok = allOrNothing(
        link,
        [&](QString& why) {
            for (const QString& sql : foldStatements(table))
                if (!link.exec(sql).passes(why))
                    return false;
            return true;
        },
        reason, error);
    return link.exec(QStringLiteral("PRAGMA busy_timeout = ") + QString::number(wait.toInt()))
               .passes(error) &&
           ok;
}

bool forgetAll(DbConnection& link, const DbTableDef& table, QString& error) {
    if (link.isRemote() || table.textIndexed.isEmpty())
        return true;
    bool complete = false;
    if (!embeddedComplete(link, table, complete, error))
        return false;
    if (!complete)
        return true;
    // Every row is to be above the mark: at 0, or below the lowest id when ids were
    // given by hand below 1. The lowest id SQLite can hold has no id below it: such a
    // table keeps its queue.
    const QString rowId = quoteIdent(QLatin1String(kRowIdColumn));
    bool lowest = false;
    if (!found(link,
               QStringLiteral("SELECT 1 FROM %1 WHERE %2 = -9223372036854775807 - 1")
                   .arg(quoteIdent(table.name), rowId),
               {}, lowest, error))
        return false;
    if (lowest)
        return true;
    const QString fts = quoteIdent(ftsName(table));
    return link.exec(QStringLiteral("INSERT INTO %1 (%1) VALUES ('delete-all')").arg(fts))
               .passes(error) &&
           link.exec(QStringLiteral("DELETE FROM ") + quoteIdent(queueName(table))).passes(error) &&
           link.exec(QStringLiteral("UPDATE %1 SET upto = coalesce((SELECT min(min(%2) - 1, 0) "
                                    "FROM %3), 0)")
                         .arg(quoteIdent(markName(table)), rowId, quoteIdent(table.name)))
               .passes(error);
}
} // namespace DbTextIndex
