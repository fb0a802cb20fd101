/*
 * Builds the SQL for one table once, from its field definitions, and runs it for single rows or
 * for many rows a statement. Values pass through a conversion that cuts text to the field's width,
 * so what is bound, looked up and compared has the stored form. Successful writes of a batch go
 * into a journal; after a failure the savepoint is restored and the journal replayed up to a mark.
 * Single-row calls do this themselves, while the many-row calls leave it to the caller. A batch
 * has to be begun inside an open transaction and ended when that transaction ends.
 */
#include "platform/db/bulk/DbBatchWriter.h"

#include "platform/db/bulk/DbRowCopy.h"
#include "platform/db/cursor/DbTextIndex.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"

#include <algorithm>

namespace {
// One name serves all batches, which is why beginBatch() releases the previous savepoint before it
// sets the next; otherwise they would nest within the transaction.
const QString kSavepoint = QStringLiteral("qx_batch");
DbResult rowDeleted() {
    return DbResult::failure(DbResult::Kind::Conflict,
                             QStringLiteral("The record was deleted by another user."));
}
DbResult rowChanged() {
    return DbResult::failure(DbResult::Kind::Conflict,
                             QStringLiteral("A record was changed or deleted by another user "
                                            "while the table was being rewritten."));
}
// From this many new rows on, PostgreSQL gets them as COPY rather than one INSERT.
constexpr qsizetype kCopyRows = 2;
} // namespace

DbBatchWriter::DbBatchWriter(DbDatabase& database, const QString& table)
    : database_(database), def_(database.table(table)) {
    Q_ASSERT(def_);
    QStringList columns, marks, sets;
    // The three lists grow in step, in field order. toDb() yields its values in the same order, so
    // the placeholders match by position alone.
    for (const DbFieldDef& field : def_->fields) {
        columns << quoteIdent(field.name);
        marks << QStringLiteral("?");
        sets << quoteIdent(field.name) + QStringLiteral(" = ?");
    }
    const QString name = quoteIdent(def_->name);
    const QString rowId = quoteIdent(QLatin1String(kRowIdColumn));
    const QString version = quoteIdent(QLatin1String(kRowVersionColumn));
    // With DO NOTHING a duplicate key shows as zero affected rows instead of an error, which on
    // PostgreSQL would abort the transaction.
    insertSql_ =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT DO NOTHING")
            .arg(name, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // Left open after WHERE for find() and findMany() to add their condition. The row id is result
    // column 0, so field i is read from column i + 1.
    findSql_ = QStringLiteral("SELECT %1, %2 FROM %3 WHERE ")
                   .arg(rowId, columns.join(QStringLiteral(", ")), name);
    updateSql_ = QStringLiteral("UPDATE %1 SET %2, %3 = %3 + 1 WHERE %4 = ?")
                     .arg(name, sets.join(QStringLiteral(", ")), version, rowId);
    // From the last row id deleted on, so that no step passes the rows the steps before
    // it deleted (PostgreSQL keeps them in the index until the transaction ends).
    deleteSql_ = QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %2 FROM %1 WHERE %2 > ? ORDER "
                                "BY %2 LIMIT ?) RETURNING %2")
                     .arg(name, rowId);
    rowMarks_ = QStringLiteral("(") + marks.join(QStringLiteral(", ")) + u')';
    insertManyHead_ =
        QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(name, columns.join(QStringLiteral(", ")));
    // UPDATE t SET f1 = v.column2, ..., version = version + 1
    //   FROM (VALUES (CAST(? AS BIGINT), ?, ...), (?, ?, ...), ...) AS v WHERE t.rowid = v.column1
    // Both engines name the columns of a VALUES list column1, column2, ...
    QStringList fromValues;
    // Column 1 of the VALUES list is the row id, so field 0 takes column2, field 1 column3 and so
    // on.
    for (int i = 0; i < def_->fields.size(); ++i)
        fromValues << QStringLiteral("%1 = v.column%2").arg(columns[i]).arg(i + 2);
    updateManyHead_ = QStringLiteral("UPDATE %1 SET %2, %3 = %1.%3 + 1 FROM (VALUES ")
                          .arg(name, fromValues.join(QStringLiteral(", ")), version);
    updateManyTail_ = QStringLiteral(") AS v WHERE %1.%2 = v.column1").arg(name, rowId);
    copySql_ =
        QStringLiteral("COPY %1 (%2) FROM STDIN").arg(name, columns.join(QStringLiteral(", ")));
    copyable_ =
        std::all_of(def_->fields.cbegin(), def_->fields.cend(),
                    [](const DbFieldDef& field) { return field.type == DbFieldType::Text; });
}

DbResult DbBatchWriter::notOpen() const {
    return DbResult::other(
        QStringLiteral("The database %1 is not open.").arg(database_.aliasName()));
}

DbResult DbBatchWriter::noField(const QString& field) const {
    return DbResult::other(QStringLiteral("Table %1 has no field %2.").arg(def_->name, field));
}

DbResult DbBatchWriter::run(const QString& sql, const QVariantList& values,
                            QVector<QVariantList>* rows, int* affected) {
    DbConnection* link = database_.link();
    return link ? link->exec(sql, values, rows, affected) : notOpen();
}

// Unlike write(), this does not roll back when the statement fails; the caller has to call undo().
// A statement that succeeds is journalled even if it touched no row.
DbResult DbBatchWriter::runInBatch(const QString& sql, const QVariantList& values) {
    DbResult result = run(sql, values);
    if (result && inBatch_)
        journal_.append({sql, values});
    return result;
}

// If the release fails, the old batch stays current with its journal. If setting the new savepoint
// fails, no batch is open and later writes are not journalled.
DbResult DbBatchWriter::beginBatch() {
    if (inBatch_)
        if (DbResult released = run(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint); !released)
            return released;
    inBatch_ = false;
    journal_.clear();
    DbResult marked = run(QStringLiteral("SAVEPOINT ") + kSavepoint);
    inBatch_ = marked.ok();
    return marked;
}

// Sends no SQL, because a savepoint ends with its transaction. Without this call the next
// beginBatch() would try to release a savepoint that no longer exists.
void DbBatchWriter::endBatch() {
    inBatch_ = false;
    journal_.clear();
}

// Gives exactly one value per field: a list that is too short is filled up with invalid variants,
// and surplus values are ignored. The widths are applied here, so sameRow() finds two texts equal
// when they differ only beyond the field's width.
QVariantList DbBatchWriter::toDb(const QVector<QVariant>& values) const {
    QVariantList out;
    DbConnection* link = database_.link();
    for (int i = 0; i < def_->fields.size(); ++i) {
        const DbFieldDef& field = def_->fields[i];
        QVariant value = values.value(i);
        if (field.type == DbFieldType::Text)
            value = CutToWidth(value.toString(), field.size);
        out << (link ? link->engine().toDb(value, field.type) : value);
    }
    return out;
}

// Back to the batch's start, then the batch's good writes up to the mark again.
DbResult DbBatchWriter::undo(int mark) {
    // Without a batch there is no savepoint to return to, so this succeeds and changes nothing.
    if (!inBatch_)
        return {};
    // Cut before the replay so that the journal again matches what the database holds. With five
    // entries and a mark of 3, entries 0 to 2 are kept and run again; a mark beyond the end keeps
    // them all.
    journal_.resize(qMin(qsizetype(mark), journal_.size()));
    // ROLLBACK TO leaves the savepoint itself in place, so a batch can be undone any number of
    // times.
    if (DbResult back = run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint); !back)
        return back;
    // Replayed through run(), not write(): write() would append to the journal during this loop
    // and call undo() again on a failure.
    for (const Write& done : std::as_const(journal_))
        if (DbResult again = run(done.sql, done.values); !again)
            return again;
    return {};
}

// The path of the single-row writes and of deleteSome(). On failure the earlier writes of the
// batch are restored before returning, and the caller gets the failure of the statement itself,
// not the outcome of the undo.
DbResult DbBatchWriter::write(const QString& sql, QVariantList values, int* affected,
                              QVector<QVariantList>* rows) {
    int count = 0;
    DbResult result = run(sql, values, rows, &count);
    if (!result) {
        // The failed statement was not journalled, so the current mark stands for all good writes
        // so far.
        undo(mark());
        return result;
    }
    if (affected)
        *affected = count;
    // A statement that changed nothing, such as an insert that met a duplicate key, has nothing to
    // replay.
    if (inBatch_ && count > 0)
        journal_.append({sql, std::move(values)});
    return result;
}

DbResult DbBatchWriter::insert(const QVector<QVariant>& values) {
    int affected = 0;
    DbResult result = write(insertSql_, toDb(values), &affected);
    if (result && affected == 0)
        return DbResult::failure(DbResult::Kind::DuplicateKey, def_->duplicateKeyText().logged);
    return result;
}

// The key is cut and converted as on storing, so a text longer than the field finds the row that
// holds its cut form. With no match the call succeeds, `found` is false, `values` is empty and
// `rowId` keeps what the caller had in it.
DbResult DbBatchWriter::find(const QString& field, const QVariant& value, bool& found,
                             qint64& rowId, QVector<QVariant>& values) {
    const int f = def_->fieldIndex(field);
    if (f < 0)
        return noField(field);
    const DbFieldDef& def = def_->fields[f];
    QVector<QVariantList> rows;
    if (DbResult read = run(findSql_ + quoteIdent(def.name) + QStringLiteral(" = ? LIMIT 1"),
                            {keyToDb(def, value)}, &rows);
        !read) {
        // A failed read also aborts a PostgreSQL transaction, so the batch's writes have to be
        // restored here as well.
        undo(mark());
        return read;
    }
    found = !rows.isEmpty();
    values.clear();
    if (!found)
        return {};
    rowId = rows.first().value(0).toLongLong();
    for (int i = 0; i < def_->fields.size(); ++i)
        values << DbEngine::fromDb(rows.first().value(i + 1), def_->fields[i].type);
    return {};
}

DbResult DbBatchWriter::update(qint64 rowId, const QVector<QVariant>& values) {
    QVariantList bound = toDb(values);
    // The row id goes last, as its placeholder stands in the WHERE clause after those of the
    // fields.
    bound << rowId;
    int affected = 0;
    DbResult result = write(updateSql_, bound, &affected);
    // The statement matches on the row id alone, so zero rows means that the row is gone; a
    // changed version is not noticed here.
    if (result && affected == 0)
        return rowDeleted();
    return result;
}

// For three rows the text is head, first, ", " more, ", " more, tail. The cache key is the row
// count alone, so a cache must be cleared when any other part changes, as rewriteMany() does. The
// returned reference points into the hash and holds until that cache is next changed.
const QString& DbBatchWriter::manySql(QHash<int, QString>& cache, const QString& head,
                                      const QString& first, const QString& more,
                                      const QString& tail, int rows) {
    QString& sql = cache[rows];
    if (sql.isEmpty()) {
        sql.reserve(head.size() + first.size() + (more.size() + 2) * rows + tail.size());
        sql = head + first;
        for (int r = 1; r < rows; ++r)
            sql += QStringLiteral(", ") + more;
        sql += tail;
    }
    return sql;
}

// One statement for many rows; a failure unless every row was written (`shortfall`
// when some were not).
DbResult DbBatchWriter::writeMany(const QString& sql, QVariantList values, int rows,
                                  const DbResult& shortfall, const QByteArray* copyData) {
    int count = 0;
    DbConnection* link = database_.link();
    DbResult written = copyData && link ? link->copyIn(copySql_, *copyData, &count)
                                        : run(sql, values, nullptr, &count);
    if (!written)
        return written;
    if (count != rows)
        return shortfall;
    // Journalled as one entry however many rows it wrote, so a mark counts statements, not rows.
    if (inBatch_)
        journal_.append({sql, std::move(values)});
    return written;
}

QVariant DbBatchWriter::keyToDb(const DbFieldDef& field, const QVariant& value) const {
    const QVariant key =
        field.type == DbFieldType::Text ? CutToWidth(value.toString(), field.size) : value;
    DbConnection* link = database_.link();
    return link ? link->engine().toDb(key, field.type) : key;
}

// Keys without a row are simply absent from `found`. A failed read is not undone here, unlike in
// find().
DbResult DbBatchWriter::findMany(const QString& field, const QStringList& keys,
                                 QHash<QString, FoundRow>& found) {
    found.clear();
    const int f = def_->fieldIndex(field);
    if (f < 0)
        return noField(field);
    // An empty list would produce `IN ()`, which PostgreSQL rejects.
    if (keys.isEmpty())
        return {};
    const DbFieldDef& def = def_->fields[f];
    QVariantList bound;
    QString marks = QStringLiteral("?");
    for (const QString& key : keys) {
        if (!bound.isEmpty())
            marks += QStringLiteral(", ?");
        bound << keyToDb(def, key);
    }
    QVector<QVariantList> rows;
    if (DbResult read = run(
            findSql_ + quoteIdent(def.name) + QStringLiteral(" IN (") + marks + u')', bound, &rows);
        !read)
        return read;
    for (const QVariantList& row : std::as_const(rows)) {
        FoundRow one;
        one.rowId = row.value(0).toLongLong();
        for (int i = 0; i < def_->fields.size(); ++i)
            one.values << DbEngine::fromDb(row.value(i + 1), def_->fields[i].type);
        // Keyed by the value read back from the row, not by the one asked for: a key longer than
        // the field is found under its cut form. If several rows share the value, the last one
        // read stays.
        const QString key = one.values[f].toString();
        found.insert(key, std::move(one));
    }
    return {};
}

DbResult DbBatchWriter::insertMany(const QVector<QVector<QVariant>>& rows) {
    if (rows.isEmpty())
        return {};
    QVariantList bound;
    bound.reserve(rows.size() * def_->fields.size());
    for (const QVector<QVariant>& row : rows)
        bound += toDb(row);
    const QString& sql = manySql(insertMany_, insertManyHead_, rowMarks_, rowMarks_,
                                 QStringLiteral(" ON CONFLICT DO NOTHING"), int(rows.size()));
    // PostgreSQL takes many rows fastest as COPY; the journal keeps the INSERT, which
    // stores the same rows when the batch is replayed. A duplicate key fails the COPY
    // where the INSERT would store fewer rows: either way the batch is refused.
    const DbConnection* link = database_.link();
    // COPY needs all fields to be text, an open link, an engine that supports it and at least
    // kCopyRows rows; otherwise the INSERT runs.
    const bool copy = copyable_ && link && link->engine().copiesRows() && rows.size() >= kCopyRows;
    // Built from the converted values before `bound` is moved into writeMany() below.
    const QByteArray data =
        copy ? DbRowCopy::textData(bound, int(def_->fields.size())) : QByteArray();
    return writeMany(
        sql, std::move(bound), int(rows.size()),
        DbResult::failure(DbResult::Kind::DuplicateKey, def_->duplicateKeyText().logged),
        copy ? &data : nullptr);
}

DbResult DbBatchWriter::updateMany(const QVector<FoundRow>& rows) {
    if (rows.isEmpty())
        return {};
    QVariantList bound;
    bound.reserve(rows.size() * (def_->fields.size() + 1));
    // Here the row id leads each group, as column 1 of the VALUES list, whereas update() binds it
    // last.
    for (const FoundRow& row : rows) {
        bound << row.rowId;
        bound += toDb(row.values);
    }
    // mid(1) drops the opening bracket of the row marks: for two fields "(?, ?)" becomes "(CAST(?
    // AS BIGINT), ?, ?)". The cast in the first row settles the type for the whole column, so
    // further rows need none.
    const QString first = QStringLiteral("(CAST(? AS BIGINT), ") + rowMarks_.mid(1);
    const QString more = QStringLiteral("(?, ") + rowMarks_.mid(1);
    const QString& sql =
        manySql(updateMany_, updateManyHead_, first, more, updateManyTail_, int(rows.size()));
    return writeMany(sql, std::move(bound), int(rows.size()), rowDeleted());
}

DbResult DbBatchWriter::rewriteMany(const QStringList& fieldNames,
                                    const QVector<StampedRow>& rows) {
    if (rows.isEmpty())
        return {};
    QVector<const DbFieldDef*> fields;
    for (const QString& name : fieldNames) {
        const int f = def_->fieldIndex(name);
        if (f < 0)
            return noField(name);
        fields << &def_->fields[f];
    }
    // Both cached forms contain the field names, so another list, or the same names in another
    // order, makes them useless. Repeated calls with the same list reuse them.
    if (fieldNames != rewriteFields_) {
        rewriteMany_.clear();
        rewriteEachSql_.clear();
        rewriteFields_ = fieldNames;
    }
    const DbConnection* link = database_.link();
    return link && link->engine().rewritesRowByRow() ? rewriteEach(fields, rows)
                                                     : rewriteJoined(fields, rows);
}

// UPDATE OR FAIL t SET f = ?, ..., version = version + 1 WHERE rowid = ? AND version = ?
// once a row: SQLite rewrites a row it finds by its id in place, where a statement
// joining a VALUES list first copies every row it writes. OR FAIL, as a failed
// statement is rolled back with the transaction anyway: it spares SQLite the statement
// journal, a copy of every page a statement writes, which costs more than the rewrite.
DbResult DbBatchWriter::rewriteEach(const QVector<const DbFieldDef*>& fields,
                                    const QVector<StampedRow>& rows) {
    const QString version = quoteIdent(QLatin1String(kRowVersionColumn));
    if (rewriteEachSql_.isEmpty()) {
        QStringList sets;
        for (const DbFieldDef* field : fields)
            sets << quoteIdent(field->name) + QStringLiteral(" = ?");
        rewriteEachSql_ =
            QStringLiteral("UPDATE OR FAIL %1 SET %2, %3 = %3 + 1 WHERE %4 = ? AND %3 = ?")
                .arg(quoteIdent(def_->name), sets.join(QStringLiteral(", ")), version,
                     quoteIdent(QLatin1String(kRowIdColumn)));
    }
    QVector<QVariantList> bound;
    bound.reserve(rows.size());
    for (const StampedRow& row : rows) {
        QVariantList values;
        values.reserve(fields.size() + 2);
        for (qsizetype i = 0; i < fields.size(); ++i)
            values << keyToDb(*fields[i], row.values.value(i));
        values << row.rowId << row.version;
        bound << std::move(values);
    }
    DbConnection* link = database_.link();
    qint64 count = 0;
    // The link is not tested here because rewriteMany() takes this path only when there is one.
    DbResult written = link->execEach(rewriteEachSql_, bound, count);
    if (!written)
        return written;
    // Each execution matches one row at most, so a lower total means that some row was gone or had
    // another version.
    if (count != rows.size())
        return rowChanged();
    // One entry per row, since the statement writes a single row. The values are moved out only
    // now, after execEach() has used them.
    if (inBatch_)
        for (QVariantList& values : bound)
            journal_.append({rewriteEachSql_, std::move(values)});
    return written;
}

// UPDATE t SET f = v.column3, ..., version = version + 1
//   FROM (VALUES (CAST(? AS BIGINT), CAST(? AS BIGINT), ?, ...), (?, ?, ?, ...), ...) AS v
//   WHERE t.rowid = v.column1 AND t.version = v.column2
DbResult DbBatchWriter::rewriteJoined(const QVector<const DbFieldDef*>& fields,
                                      const QVector<StampedRow>& rows) {
    QStringList sets;
    QString marks;
    for (const DbFieldDef* field : fields) {
        // Columns 1 and 2 hold the row id and the version, and the list's size is taken before the
        // append, so the first field gets column3.
        sets << QStringLiteral("%1 = v.column%2").arg(quoteIdent(field->name)).arg(sets.size() + 3);
        marks += QStringLiteral(", ?");
    }
    QVariantList bound;
    bound.reserve(rows.size() * (fields.size() + 2));
    for (const StampedRow& row : rows) {
        bound << row.rowId << row.version;
        for (qsizetype i = 0; i < fields.size(); ++i)
            bound << keyToDb(*fields[i], row.values.value(i));
    }
    const QString name = quoteIdent(def_->name);
    const QString version = quoteIdent(QLatin1String(kRowVersionColumn));
    // Row id and version are both cast in the first row, as they are compared with integer
    // columns. A row whose version has moved on finds no partner in the join and lowers the count,
    // which writeMany() turns into rowChanged().
    const QString& sql =
        manySql(rewriteMany_,
                QStringLiteral("UPDATE %1 SET %2, %3 = %1.%3 + 1 FROM (VALUES ")
                    .arg(name, sets.join(QStringLiteral(", ")), version),
                QStringLiteral("(CAST(? AS BIGINT), CAST(? AS BIGINT)") + marks + u')',
                QStringLiteral("(?, ?") + marks + u')',
                QStringLiteral(") AS v WHERE %1.%2 = v.column1 AND %1.%3 = v.column2")
                    .arg(name, quoteIdent(QLatin1String(kRowIdColumn)), version),
                int(rows.size()));
    return writeMany(sql, std::move(bound), int(rows.size()), rowChanged());
}

// Meant to be called repeatedly with the same `after`: with ids 3, 7 and 9, `after` 0 and a limit
// of 2, the first call deletes 3 and 7 and sets `after` to 7, the second deletes 9. When nothing
// is left, `deleted` is 0 and `after` stays as it was.
DbResult DbBatchWriter::deleteSome(int limit, qint64& after, int& deleted) {
    deleted = 0;
    QVector<QVariantList> rows;
    DbResult result = write(deleteSql_, {after, limit}, nullptr, &rows);
    if (!result)
        return result;
    deleted = int(rows.size());
    // RETURNING promises no order, so the highest id is searched for rather than taken from the
    // last row.
    for (const QVariantList& row : std::as_const(rows))
        after = qMax(after, row.value(0).toLongLong());
    return result;
}

DbResult DbBatchWriter::forgetIndexedText() {
    DbConnection* link = database_.link();
    if (!link)
        return notOpen();
    return DbTextIndex::forgetAll(*link, *def_);
}
