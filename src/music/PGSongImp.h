#pragma once
#include <QByteArray>
#include <QString>

#include "ImportTextEncoding.h"

// The POWERGOLD song file SONG.DAT: 1024-byte song records with no header. The whole
// file is loaded into SongRecords, where it stays until the next load.
namespace PGSongImp {

inline constexpr int SongRecordSize = 1024;
inline constexpr int LoadBlockRecords = 50;

// The parts of a song record the import reads.
struct PGSong {
    qint32 status = 0; // the song is imported only when it is 0
    QString title;
    QString artist;
    QString cartNo; // the first 4 characters of the cart number text (all when shorter)
};

// The records of the last loaded file, in file order.
class TSongRecords {
public:
    int count() const { return count_; }
    const char* record(int index) const {
        return data_.constData() + qsizetype(index) * SongRecordSize;
    }
    PGSong song(int index, const ImportTextEncoding& encoding = ImportTextEncoding()) const;
    // Frees the previous load and makes room for `count` records (zero-filled).
    void reset(int count);
    char* recordData(int index) { return data_.data() + qsizetype(index) * SongRecordSize; }

private:
    QByteArray data_;
    int count_ = 0;
};

extern TSongRecords SongRecords;

// One song from SongRecordSize bytes, its texts decoded as `encoding` says.
PGSong ParseSongRecord(const char* record,
                       const ImportTextEncoding& encoding = ImportTextEncoding());
// Shows `encoding` the texts of one song record.
void ScanSongTexts(const char* record, ImportTextEncoding& encoding);

// Loads the whole file into SongRecords. False with `error` when the file does not
// exist or its records cannot be read. A file that exists but cannot be opened or
// sized is an error this step does not handle: false, `error` empty and the reason
// in `uncaught`.
bool LoadSongFile(const QString& fileName, int& recordCount, QString& error, QString& uncaught);

} // namespace PGSongImp
