/*
 * Inserts, finds, updates and deletes rows of one table with statements built once from its
 * schema, keeping a batch's earlier writes when one statement fails. beginBatch sets a savepoint,
 * and each write that changes rows after it is journaled; on a failure the batch goes back to the
 * savepoint and the journal is run again. The surrounding transaction belongs to the caller, who
 * calls beginBatch at the start of each batch and endBatch when the transaction is over.
 */
#include "DbBatchWriter.h"

#include "DbConnection.h"
#include "DbDatabase.h"
#include "QxSchema.h"

namespace {
const QString kSavepoint = QStringLiteral("qx_batch");
} // namespace

DbBatchWriter::DbBatchWriter(DbDatabase& database, const QString& table)
    : database_(database), def_(QxSchema::table(table)) {
    // The table has to be known to the schema, as the statements and conversions below all read
    // def_.
    Q_ASSERT(def_);
    QStringList columns, marks, sets;
    // The three lists share the schema's field order, which toDb binds in and find reads back in.
    for (const DbFieldDef& field : def_->fields) {
        columns << quoteIdent(field.name);
        marks << QStringLiteral("?");
        sets << quoteIdent(field.name) + QStringLiteral(" = ?");
    }
    const QString name = quoteIdent(def_->name);
    const QString rowId = quoteIdent(QLatin1String(kRowIdColumn));
    const QString version = quoteIdent(QLatin1String(kRowVersionColumn));
    // With DO NOTHING a duplicate key is no error but an insert of zero rows, so it costs no
    // rollback and replay; insert() turns the zero into Duplicate.
    insertSql_ =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT DO NOTHING")
            .arg(name, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    findSql_ = QStringLiteral("SELECT %1, %2 FROM %3 WHERE ")
                   .arg(rowId, columns.join(QStringLiteral(", ")), name);
    // Raising the version lets others who hold the old one notice the change. The row is matched
    // by its id alone, so the version read earlier is not compared here.
    updateSql_ = QStringLiteral("UPDATE %1 SET %2, %3 = %3 + 1 WHERE %4 = ?")
                     .arg(name, sets.join(QStringLiteral(", ")), version, rowId);
    // The inner SELECT sets the limit, taking the lowest row ids first.
    deleteSql_ =
        QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %2 FROM %1 ORDER BY %2 LIMIT ?)")
            .arg(name, rowId);
}

bool DbBatchWriter::run(const QString& sql, const QVariantList& values, QString& error,
                        QVector<QVariantList>* rows, int* affected) {
    DbConnection* link = database_.link();
    if (!link) {
        error = QStringLiteral("The database %1 is not open.").arg(database_.aliasName());
        return false;
    }
    return link->exec(sql, values, error, rows, affected);
}

bool DbBatchWriter::beginBatch(QString& error) {
    // Releasing keeps the last batch's writes in the transaction and stops savepoints of the same
    // name from piling up.
    if (inBatch_ && !run(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint, {}, error))
        return false;
    // Cleared before the new savepoint is asked for: if that fails, recover() must not go back to
    // one that does not exist.
    inBatch_ = false;
    journal_.clear();
    if (!run(QStringLiteral("SAVEPOINT ") + kSavepoint, {}, error))
        return false;
    inBatch_ = true;
    return true;
}

// Sends nothing to the database, since the end of the transaction has already removed the
// savepoint.
void DbBatchWriter::endBatch() {
    inBatch_ = false;
    journal_.clear();
}

QVariantList DbBatchWriter::toDb(const QVector<QVariant>& values) const {
    QVariantList out;
    DbConnection* link = database_.link();
    for (int i = 0; i < def_->fields.size(); ++i) {
        const DbFieldDef& field = def_->fields[i];
        QVariant value = values.value(i);
        // find() cuts its key the same way, so a 12-character key of a 10-character field still
        // finds the row stored with the first 10.
        if (field.type == DbFieldType::Text)
            value = value.toString().left(field.size);
        out << (link ? link->toDb(value, field.type) : value);
    }
    return out;
}

// Back to the batch's start, then the batch's good writes again.
bool DbBatchWriter::recover() {
    if (!inBatch_)
        return true;
    QString error;
    if (!run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint, {}, error))
        return false;
    // Replayed through run() and not write(), so nothing is journaled twice and a failure here
    // does not start another recovery. The savepoint outlives the rollback and the journal stays,
    // so a later failure can be recovered too.
    for (const Write& done : std::as_const(journal_))
        if (!run(*done.sql, done.values, error))
            return false;
    return true;
}

DbBatchWriter::Result DbBatchWriter::write(const QString& sql, QVariantList values, QString& error,
                                           int* affected) {
    int count = 0;
    if (!run(sql, values, error, nullptr, &count)) {
        DbConnection* link = database_.link();
        // Read before recover(), whose own statements go over the same link. recover() also keeps
        // its error text to itself, so the caller gets the first failure's.
        notWritable_ = link && DbConnection::isNotWritable(link->lastNativeCode());
        recover();
        return Result::Failed;
    }
    if (affected)
        *affected = count;
    // The journal keeps the statement's address, so `sql` has to be a string that outlives the
    // batch, as the member statements do. A write that touched no row needs no replay.
    if (inBatch_ && count > 0)
        journal_.append({&sql, std::move(values)});
    return Result::Done;
}

DbBatchWriter::Result DbBatchWriter::insert(const QVector<QVariant>& values, QString& error) {
    int affected = 0;
    const Result result = write(insertSql_, toDb(values), error, &affected);
    if (result == Result::Done && affected == 0) {
        error = duplicateKeyText();
        return Result::Duplicate;
    }
    return result;
}

bool DbBatchWriter::find(const QString& field, const QVariant& value, bool& found, qint64& rowId,
                         QVector<QVariant>& values, QString& error) {
    const int f = def_->fieldIndex(field);
    if (f < 0) {
        error = QStringLiteral("Table %1 has no field %2.").arg(def_->name, field);
        return false;
    }
    const DbFieldDef& def = def_->fields[f];
    QVariant key = value;
    if (def.type == DbFieldType::Text)
        key = value.toString().left(def.size);
    DbConnection* link = database_.link();
    QVector<QVariantList> rows;
    // A failed read can leave the transaction unusable just as a failed write can, hence the same
    // recovery.
    if (!run(findSql_ + quoteIdent(def.name) + QStringLiteral(" = ? LIMIT 1"),
             {link ? link->toDb(key, def.type) : key}, error, &rows)) {
        recover();
        return false;
    }
    found = !rows.isEmpty();
    values.clear();
    // Finding no row is a success: `found` is false, `values` is empty and `rowId` is left as it
    // was.
    if (!found)
        return true;
    rowId = rows.first().value(0).toLongLong();
    // Column 0 is the row id, so field i comes from column i + 1.
    for (int i = 0; i < def_->fields.size(); ++i)
        values << link->fromDb(rows.first().value(i + 1), def_->fields[i].type);
    return true;
}

DbBatchWriter::Result DbBatchWriter::update(qint64 rowId, const QVector<QVariant>& values,
                                            QString& error) {
    QVariantList bound = toDb(values);
    bound << rowId;
    int affected = 0;
    const Result result = write(updateSql_, bound, error, &affected);
    // The statement itself succeeded, so nothing is rolled back and the batch's earlier writes
    // stand.
    if (result == Result::Done && affected == 0) {
        error = QStringLiteral("The record was deleted by another user.");
        return Result::Failed;
    }
    return result;
}

// Called repeatedly, this empties a table in steps; `deleted` at 0 with a true result means no row
// was left to take.
bool DbBatchWriter::deleteSome(int limit, int& deleted, QString& error) {
    deleted = 0;
    return write(deleteSql_, {limit}, error, &deleted) == Result::Done;
}

// A skipped insert does not tell which index it met, so the text names the schema's first unique
// one.
QString DbBatchWriter::duplicateKeyText() const {
    for (const DbIndexDef& index : def_->indexes)
        if (index.unique)
            return QStringLiteral("Duplicate key: another record of table %1 already has this "
                                  "%2 (index %3).")
                .arg(def_->name, index.fields.join(QStringLiteral(", ")), index.name);
    return QStringLiteral("Duplicate key in table %1.").arg(def_->name);
}
