#pragma once
#include "platform/db/link/DbResult.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class DbConnection;
class DbTable;

// Which row, and which version of it, a value was read from.
struct DbRowStamp {
    qint64 rowId = 0;
    qint64 version = 0;
};

// Reads every row of a table in the order of a cursor's current index, a page at a
// time by key, without moving the cursor or touching what it caches. For walks over
// a whole table (exports) that must not disturb the controls bound to the cursor.
class DbTableScan {
public:
    // Reads `fieldNames` (in that order) of `table`'s rows; the table must be open.
    DbTableScan(DbTable& table, const QStringList& fieldNames, int pageSize = 2000);

    // The next page of rows, each the values of the chosen fields as text; an empty
    // page at the end. `stamps`, when given, gets each row's id and version, for
    // writing the rows back (DbBatchWriter::rewriteMany). False with lastResult() on
    // failure.
    bool nextPage(QVector<QStringList>& rows, QVector<DbRowStamp>* stamps = nullptr);
    // How many rows the table holds, for writers that state it before the rows. Inside
    // one read transaction it is the number of rows the pages will give.
    bool count(qint64& rows);
    const DbResult& lastResult() const { return last_; }
    const QString& lastError() const { return last_.message(); }

private:
    bool prepare();
    // The table's connection; null with lastResult() when the database is closed.
    DbConnection* openLink();

    DbTable& table_;
    QStringList fieldNames_;
    int pageSize_;
    bool prepared_ = false;
    bool done_ = false;
    QString firstSql_; // the first page
    QString nextSql_;  // every later page, after the last key read
    QString countSql_;
    int keyCount_ = 0;
    int rowIdAt_ = 0; // columns of the row id and version in a result row
    QVector<int> fieldTypes_;
    QVariantList lastKey_;
    DbResult last_;
};
