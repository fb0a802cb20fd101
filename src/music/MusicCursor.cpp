/*
 * Sorts and moves the music grid's cursor through DbTable, whose current index also decides which
 * title shows the image.
 */
#include "MusicCursor.h"

#include "platform/db/cursor/DbTable.h"

namespace MusicCursor {

bool sortByField(DbTable& table, const QString& fieldName) {
    return table.setIndexFieldNames(fieldName);
}

int titleImageIndex(const DbTable& table, const QString& fieldName) {
    // With "Title;Artist" the leading field is "Title", so Artist gets -1.
    const QString leading = table.indexFieldNames().section(QLatin1Char(';'), 0, 0);
    return !leading.isEmpty() && leading.compare(fieldName, Qt::CaseInsensitive) == 0 ? 0 : -1;
}

bool gotoCartNo(DbTable& table, const QString& cartNo) {
    return table.locate(QStringLiteral("CartNo"), cartNo, 0);
}

} // namespace MusicCursor
