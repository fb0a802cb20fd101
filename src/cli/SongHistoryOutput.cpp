/*
 * Reads all of one song's changes before printing the first, so a failed read prints no change
 * line, only the reason on standard error.
 */
#include "SongHistoryOutput.h"

#include "CliOutput.h"
#include "music/SongHistory.h"

bool PrintSongHistory(DbConnection& link, const QString& cartNo) {
    QVector<DbHistoryEntry> entries;
    if (const DbResult read = SongHistory::read(link, cartNo, entries); !read) {
        PrintError(
            QStringLiteral("The history of %1 cannot be read: %2").arg(cartNo, read.message()));
        return false;
    }
    for (const DbHistoryEntry& entry : std::as_const(entries))
        PrintLine(SongHistory::line(entry));
    return true;
}
