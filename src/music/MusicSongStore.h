#pragma once
#include "platform/db/DbBatchWriter.h"

#include <QDateTime>
#include <QString>

class DbTable;

// Stores imported songs in the music table behind a cursor, the update-or-insert step
// of every importer: when appending, a song whose cart number is in the table updates
// that record (its note is kept, an empty one is stamped "Updated: " and the time);
// otherwise a new record is inserted, stamped "Added: " and the time. Texts are cut
// to their fields. Works through its own prepared statements, in batches of the
// database's transaction (see DbBatchWriter).
class MusicSongStore {
public:
    enum class Outcome {
        Added,
        Updated,
        InsertFailed, // `error` says why; the song is not stored
        EditFailed,   // likewise, on the update path
        LookupFailed, // the look-up of the cart number itself failed
        NotWritable,  // the database refuses every write (read-only, full): no song will do
    };

    explicit MusicSongStore(DbTable& dataSet);

    // `misc`, when given, is the song's own note: it takes the place of the stamps (a
    // note the stored song holds is still kept).
    Outcome store(bool append, const QString& cartNo, const QString& title, const QString& artist,
                  QString& error, const QString* misc = nullptr);

    DbBatchWriter& writer() { return writer_; }

    // "now" as a note gives it: the short date and the long time of the system's
    // locale, the time left out at exactly midnight.
    static QString StampText(const QDateTime& now);

private:
    QString stamp(const QString& prefix);

    DbBatchWriter writer_;
    int fieldCount_, cartNo_, title_, artist_, misc_;
    qint64 stampSecond_ = -1; // the second the cached stamp text is for
    QString stampText_;
};
