#include "MusicSongStore.h"

#include "platform/db/DbTable.h"

#include <QLocale>

MusicSongStore::MusicSongStore(DbTable& dataSet)
    : writer_(*dataSet.database(), dataSet.tableName()), fieldCount_(int(dataSet.fields().size())),
      cartNo_(dataSet.fieldIndex(QStringLiteral("CartNo"))),
      title_(dataSet.fieldIndex(QStringLiteral("Title"))),
      artist_(dataSet.fieldIndex(QStringLiteral("Artist"))),
      misc_(dataSet.fieldIndex(QStringLiteral("Misc"))) {}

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

MusicSongStore::Outcome MusicSongStore::store(bool append, const QString& cartNo,
                                              const QString& title, const QString& artist,
                                              QString& error, const QString* misc) {
    QVector<QVariant> values(fieldCount_);
    if (append) {
        bool found = false;
        qint64 rowId = 0;
        if (!writer_.find(QStringLiteral("CartNo"), cartNo, found, rowId, values, error))
            return Outcome::LookupFailed;
        if (found) {
            values[cartNo_] = cartNo;
            values[artist_] = artist;
            values[title_] = title;
            if (values[misc_].toString().isEmpty())
                values[misc_] = misc ? *misc : stamp(QStringLiteral("Updated: "));
            if (writer_.update(rowId, values, error) == DbBatchWriter::Result::Done)
                return Outcome::Updated;
            return writer_.lastFailureNotWritable() ? Outcome::NotWritable : Outcome::EditFailed;
        }
        values = QVector<QVariant>(fieldCount_);
    }
    values[cartNo_] = cartNo;
    values[artist_] = artist;
    values[title_] = title;
    values[misc_] = misc ? *misc : stamp(QStringLiteral("Added: "));
    switch (writer_.insert(values, error)) {
    case DbBatchWriter::Result::Done:
        return Outcome::Added;
    case DbBatchWriter::Result::Failed:
        if (writer_.lastFailureNotWritable())
            return Outcome::NotWritable;
        break;
    case DbBatchWriter::Result::Duplicate:
        break;
    }
    return Outcome::InsertFailed;
}
