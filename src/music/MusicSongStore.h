#pragma once
#include "platform/db/bulk/DbBatchWriter.h"

#include <QDateTime>
#include <QString>
#include <optional>

class DbTable;
class MusicRunRecord;

// Stores imported songs in the music table behind a cursor, the update-or-insert step
// of every importer: when appending, a song whose cart number is in the table updates
// that record (its note is kept, an empty one is stamped "Updated: " and the time);
// otherwise a new record is inserted, stamped "Added: " and the time. Texts are cut
// to their fields. Works through its own prepared statements, in batches of the
// database's transaction (see DbBatchWriter), a song at a time or a batch of songs a
// few statements at a time.
class MusicSongStore {
public:
    enum class Outcome {
        Added,
        Updated,
        Unchanged,    // found as the file gives it (its note kept): nothing was written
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

    struct Song {
        QString cartNo, title, artist;
        std::optional<QString> misc; // the song's own note, as store() takes it
    };
    // Stores the songs in file order as store() would one after the other (a cart
    // number twice in the batch: the second updates the first when appending, is
    // refused as a duplicate otherwise), in one look-up of their cart numbers, one
    // insert of the new songs and one update of the found ones that change (a song the
    // table already holds as the file gives it is not rewritten); `outcomes` gets Added,
    // Updated or Unchanged for each song. False when a statement failed or a song was refused:
    // then nothing of the batch is stored, and store() tells, song by song, which.
    bool storeBatch(bool append, const QVector<Song>& songs, QVector<Outcome>& outcomes,
                    QString& error);

    DbBatchWriter& writer() { return writer_; }

    // The history row of the run that stores: before the first song of a replace the
    // library is kept as the run found it; before an append rewrites stored songs they
    // are kept as they are, and the songs it added are noted (none: nothing is kept).
    void KeepIn(MusicRunRecord* record) { record_ = record; }

    // "now" as a note gives it: the short date and the long time of the system's
    // locale, the time left out at exactly midnight.
    static QString StampText(const QDateTime& now);

private:
    QString stamp(const QString& prefix);
    // The song's texts into a row's values.
    void take(QVector<QVariant>& values, const Song& song) const;
    // A found row updated by the song: a note is kept, an empty one takes the song's
    // own or the stamp.
    void updateRow(QVector<QVariant>& values, const Song& song);
    QVector<QVariant> newRow(const Song& song);
    bool planAndWrite(bool append, const QVector<Song>& songs, QVector<Outcome>& outcomes,
                      QString& error);
    // What the run's history keeps of a write, in the batch before it (see KeepIn).
    bool keepBeforeInsert(bool append, QString& error);
    bool keepBeforeUpdate(const QVector<DbBatchWriter::FoundRow>& rows, QString& error);
    bool keepAdded(const QStringList& cartNos, QString& error);

    DbBatchWriter writer_;
    MusicRunRecord* record_ = nullptr;
    int fieldCount_, cartNo_, title_, artist_, misc_;
    int cartNoSize_;          // the look-up finds a cart number by this many characters
    qint64 stampSecond_ = -1; // the second the cached stamp text is for
    QString stampText_;
};
