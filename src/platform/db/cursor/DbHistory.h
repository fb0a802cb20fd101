#pragma once
#include "platform/db/cursor/DbRow.h"
#include "platform/db/link/DbResult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

struct DbTableDef;

class DbConnection;
class DbTable;
struct DbTableDef;

// One change of one record as the history keeps it: what was done, the fields it
// changed with their values before and after (a JSON object each; an insert has no
// old values, a delete no new ones, and both carry the whole record), who did it and
// when (UTC, ISO 8601). `runId` names the run (import, emptying, case run) that made
// it; 0 for an edit in a window.
struct DbHistoryEntry {
    qint64 id = 0;
    QString table;
    qint64 rowId = 0;
    QString rowKey;
    QString action; // "insert", "update", "delete"
    QString oldValues;
    QString newValues;
    QString who;
    QString at;
    qint64 runId = 0;
    QString runKind; // the run's kind, for a run's change
};

// The history of the records of the tables whose cursors keep one (DbTable::
// setHistoryKey): the library's table qx_history, one row for each insert, change and
// delete, written by the cursor's post or delete in the same transaction as the
// record itself, so that the two are made or refused together.
namespace DbHistory {
inline constexpr const char* kTable = "qx_history";

// Makes the table and its indexes where they are missing, with a line in `done`.
bool install(DbConnection& link, QStringList& done, QString& error);
// Records the write of a record of `def`: `before` is the row as it was read (null for
// an insert), `after` the row as stored (null for a delete). The record is named by
// its id and by the values of `keyFields` (tab-separated). An update that changed no
// value records nothing.
DbResult record(DbConnection& link, const DbTableDef& def, const QStringList& keyFields,
                const DbRow* before, const DbRow* after);
// The changes of the records of `table` named `rowKey` or having one of `rowIds`,
// newest first.
DbResult read(DbConnection& link, const QString& table, const QString& rowKey,
              const QList<qint64>& rowIds, QVector<DbHistoryEntry>& entries);
// The values of an entry's JSON object, by field name: text as it was, dates in ISO
// form, an empty text for null.
QVariantMap values(const QString& json);
// Writes the entry's old values back into the table's current record as an edit and
// posts it as any post is, with its check that nobody changed the record since it was
// read as `asRead` (when its history was read). Refused, the record stays in edit with
// those values. A failure when the entry has no old values (an insert) or the post is
// refused, as the table words it.
DbResult revert(DbTable& table, const DbRow& asRead, const DbHistoryEntry& entry);
// "Title: Old song; Artist: Band" for showing an entry's values, in the order of the
// fields of `table` (the entry's); empty without it.
QString describe(const QString& json, const DbTableDef* table);
} // namespace DbHistory
