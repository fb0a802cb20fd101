#pragma once
#include <QVariant>
#include <QVector>

// One row as the cursor holds it: the hidden row id and version, and the values
// in field order (text as QString, Date as QDate, DateTime as QDateTime, null as
// an invalid QVariant; text is never null).
struct DbRow {
    qint64 rowId = 0;
    qint64 version = 0;
    QVector<QVariant> values;
};
