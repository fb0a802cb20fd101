#pragma once
#include <QString>

class DbTable;

// What the music grid does to its edit cursor: the order chosen by a title click, the
// title that shows the sort image, and the move to a record picked in a finder.
namespace MusicCursor {

// Orders the cursor by the index that leads with `fieldName` alone; without such an
// index the order stays as it was. True when the order changed.
bool sortByField(DbTable& table, const QString& fieldName);

// The image of a column's title: 0 (the sort image) for the first field of the current
// index, -1 (none) for every other field.
int titleImageIndex(const DbTable& table, const QString& fieldName);

// Moves the cursor to the record whose CartNo is exactly `cartNo` (letter case counts),
// whatever the current order; false, cursor unchanged, when there is none.
bool gotoCartNo(DbTable& table, const QString& cartNo);

} // namespace MusicCursor
