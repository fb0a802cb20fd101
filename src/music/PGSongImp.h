#pragma once
#include "ImportFile.h"
#include "ImportTextEncoding.h"

#include <QByteArray>
#include <QString>

// The POWERGOLD song file SONG.DAT: 1024-byte song records with no header.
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

// One song file read in file order a block of LoadBlockRecords records at a time, so
// that a file of any size goes through a few kilobytes of memory.
class TSongFile {
public:
    explicit TSongFile(const QString& fileName) : file_(fileName) {}

    // Opens the file and counts its whole records. False with `error` when the file
    // does not exist. A file that exists but cannot be opened (or is no regular file)
    // is an error this step does not handle: false, `error` empty and the reason in
    // `uncaught`.
    bool Open(int& recordCount, QString& error, ShownText& uncaught);
    // Shows `encoding` the texts of every record (a first pass over the file).
    bool Scan(ImportTextEncoding& encoding, QString& error);
    // Record `index`, its texts decoded as `encoding` says. False with `error` when the
    // file ended before it (it shrank while it was read).
    bool Read(int index, const ImportTextEncoding& encoding, PGSong& song, QString& error);
    // False with the message to log when the file changed while it was read.
    bool Unchanged(QString& message) const { return file_.unchanged(message); }

private:
    // Record `index` in the block read last, reading its block when it is not there.
    const char* Record(int index, QString& error);

    ImportFile file_;
    int recordCount_ = 0;
    QByteArray block_;
    int blockFirst_ = 0, blockRecords_ = 0; // the records the block holds
};

// One song from SongRecordSize bytes, its texts decoded as `encoding` says.
PGSong ParseSongRecord(const char* record,
                       const ImportTextEncoding& encoding = ImportTextEncoding());
// Shows `encoding` the texts of one song record.
void ScanSongTexts(const char* record, ImportTextEncoding& encoding);

} // namespace PGSongImp
