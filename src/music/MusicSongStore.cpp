#include "MusicSongStore.h"

#include "MusicRunRecord.h"

#include "platform/db/cursor/DbTable.h"

#include <QLocale>

MusicSongStore::MusicSongStore(DbTable& dataSet)
    : writer_(*dataSet.database(), dataSet.tableName()), fieldCount_(int(dataSet.fields().size())),
      cartNo_(dataSet.fieldIndex(QStringLiteral("CartNo"))),
      title_(dataSet.fieldIndex(QStringLiteral("Title"))),
      artist_(dataSet.fieldIndex(QStringLiteral("Artist"))),
      misc_(dataSet.fieldIndex(QStringLiteral("Misc"))),
      cartNoSize_(dataSet.fields()[cartNo_].size) {}

QString MusicSongStore::StampText(const QDateTime& now) {
    const QLocale locale = QLocale::system();
    QString text = locale.toString(now.date(), QLocale::ShortFormat);
    if (now.time() != QTime(0, 0)) {
        // The long time without a time zone, as a note shows it.
        QString format = locale.timeFormat(QLocale::LongFormat);
        format.remove(QLatin1Char('t'));
        text += QLatin1Char(' ') + locale.toString(now.time(), format.trimmed());
    }
    return text;
}

// The prefix and "now"; the text is made once a second.
QString MusicSongStore::stamp(const QString& prefix) {
    // The clock is read in UTC (no time-zone look-up) for every song; the local text
    // only when the second changes.
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    if (second != stampSecond_) {
        stampSecond_ = second;
        stampText_ = StampText(QDateTime::currentDateTime());
    }
    return prefix + stampText_;
}

void MusicSongStore::take(QVector<QVariant>& values, const Song& song) const {
    values[cartNo_] = song.cartNo;
    values[artist_] = song.artist;
    values[title_] = song.title;
}

void MusicSongStore::updateRow(QVector<QVariant>& values, const Song& song) {
    take(values, song);
    if (values[misc_].toString().isEmpty())
        values[misc_] = song.misc ? *song.misc : stamp(QStringLiteral("Updated: "));
}

QVector<QVariant> MusicSongStore::newRow(const Song& song) {
    QVector<QVariant> values(fieldCount_);
    take(values, song);
    values[misc_] = song.misc ? *song.misc : stamp(QStringLiteral("Added: "));
    return values;
}

MusicSongStore::Outcome MusicSongStore::store(bool append, const QString& cartNo,
                                              const QString& title, const QString& artist,
                                              QString& error, const QString* misc) {
    const Song song{cartNo, title, artist, misc ? std::optional<QString>(*misc) : std::nullopt};
    if (append) {
        bool found = false;
        qint64 rowId = 0;
        QVector<QVariant> values;
        if (!writer_.find(QStringLiteral("CartNo"), cartNo, found, rowId, values).passes(error))
            return Outcome::LookupFailed;
        if (found) {
            const QVector<QVariant> before = values;
            updateRow(values, song);
            if (writer_.sameRow(before, values))
                return Outcome::Unchanged;
            if (!keepBeforeUpdate({{rowId, before}}, error))
                return Outcome::NotWritable;
            const DbResult updated = writer_.update(rowId, values);
            if (updated.passes(error))
                return Outcome::Updated;
            return updated.takesNoWrites() ? Outcome::NotWritable : Outcome::EditFailed;
        }
    }
    if (!keepBeforeInsert(append, error))
        return Outcome::NotWritable;
    const DbResult inserted = writer_.insert(newRow(song));
    if (inserted.passes(error))
        return keepAdded({CutToWidth(cartNo, cartNoSize_)}, error) ? Outcome::Added
                                                                   : Outcome::NotWritable;
    return inserted.takesNoWrites() ? Outcome::NotWritable : Outcome::InsertFailed;
}

bool MusicSongStore::storeBatch(bool append, const QVector<Song>& songs, QVector<Outcome>& outcomes,
                                QString& error) {
    const int mark = writer_.mark();
    if (planAndWrite(append, songs, outcomes, error))
        return true;
    writer_.undo(mark);
    outcomes.clear();
    return false;
}

// The batch as the songs one by one would leave it: a song whose cart number the table
// or an earlier song of the batch holds updates that row, the others are new rows.
bool MusicSongStore::planAndWrite(bool append, const QVector<Song>& songs,
                                  QVector<Outcome>& outcomes, QString& error) {
    outcomes.clear();
    outcomes.reserve(songs.size());
    QHash<QString, DbBatchWriter::FoundRow> stored;
    if (append) {
        QStringList keys;
        keys.reserve(songs.size());
        for (const Song& song : songs)
            keys << CutToWidth(song.cartNo, cartNoSize_);
        keys.removeDuplicates();
        if (!writer_.findMany(QStringLiteral("CartNo"), keys, stored).passes(error))
            return false;
    }
    QVector<QVector<QVariant>> inserts;
    QVector<DbBatchWriter::FoundRow> updates;
    QVector<QVector<QVariant>> before; // each found row as the table holds it
    // Where each cart number of the batch went: an insert (>= 0) or an update (< 0, ~i).
    QHash<QString, qsizetype> planned;
    QVector<qsizetype> updateOf(songs.size(), -1); // the update each song went into
    for (const Song& song : songs) {
        if (!append) {
            inserts << newRow(song);
            outcomes << Outcome::Added;
            continue;
        }
        const QString key = CutToWidth(song.cartNo, cartNoSize_);
        auto at = planned.constFind(key);
        if (at == planned.cend()) {
            auto row = stored.find(key);
            if (row == stored.end()) {
                planned.insert(key, inserts.size());
                inserts << newRow(song);
                outcomes << Outcome::Added;
                continue;
            }
            at = planned.insert(key, ~updates.size());
            before << row->values;
            updates << std::move(*row);
        }
        if (*at < 0) {
            updateRow(updates[~*at].values, song);
            updateOf[outcomes.size()] = ~*at;
            outcomes << Outcome::Updated;
            continue;
        }
        // A song the batch gave before: the new row takes this one's texts.
        QVector<QVariant>& row = inserts[*at];
        const QVector<QVariant> earlier = row;
        updateRow(row, song);
        outcomes << (writer_.sameRow(earlier, row) ? Outcome::Unchanged : Outcome::Updated);
    }
    // A found song that the file gives as the table holds it (its note kept) is left
    // as it is: rewriting it would change nothing, and it counts as unchanged.
    QVector<bool> unchanged(updates.size());
    for (qsizetype i = 0; i < updates.size(); ++i)
        unchanged[i] = writer_.sameRow(before[i], updates[i].values);
    for (qsizetype i = 0; i < outcomes.size(); ++i)
        if (updateOf[i] >= 0 && unchanged[updateOf[i]])
            outcomes[i] = Outcome::Unchanged;
    qsizetype kept = 0;
    for (qsizetype i = 0; i < updates.size(); ++i)
        if (!unchanged[i])
            updates[kept++] = std::move(updates[i]);
    updates.resize(kept);
    QStringList added;
    for (const QVector<QVariant>& row : std::as_const(inserts))
        added.append(CutToWidth(row[cartNo_].toString(), cartNoSize_));
    return keepBeforeInsert(append, error) && keepBeforeUpdate(updates, error) &&
           writer_.insertMany(inserts).passes(error) && writer_.updateMany(updates).passes(error) &&
           keepAdded(added, error);
}

bool MusicSongStore::keepBeforeInsert(bool append, QString& error) {
    return append || !record_ || record_->keepWhole(writer_, error);
}

bool MusicSongStore::keepBeforeUpdate(const QVector<DbBatchWriter::FoundRow>& rows,
                                      QString& error) {
    if (!record_ || rows.isEmpty())
        return true;
    QVector<qint64> ids;
    QStringList cartNos;
    for (const DbBatchWriter::FoundRow& row : rows) {
        ids.append(row.rowId);
        cartNos.append(row.values[cartNo_].toString());
    }
    return record_->keepBefore(writer_, ids, cartNos, error);
}

bool MusicSongStore::keepAdded(const QStringList& cartNos, QString& error) {
    return !record_ || cartNos.isEmpty() || record_->keepAdded(writer_, cartNos, error);
}
