/*
 * Turns a file of fixed-size song records into decoded songs, holding one block of raw records at
 * a time. Open has to come first, as it counts the records and allocates the block. Scan and Read
 * then both fetch their bytes through Record and share its block. Scan lets the encoding see the
 * texts before Read decodes them with it.
 */
#include "PGSongImp.h"

#include "MusicFileText.h"
#include "platform/db/schema/DbSchema.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <limits>

namespace {
// Each offset is that of a length byte: the title's characters start at 5, and 40 of them fit
// before the artist's length byte at 45.
constexpr int kTitleAt = 4, kArtistAt = 45, kCartAt = 168, kCartNoSize = 4;

// A length byte, then that many characters.
QByteArrayView countedBytes(const char* record, int at) {
    // The cast keeps a length above 127 from turning negative where char is signed. Even a length
    // of 255 at the last field ends at 168 + 1 + 255 = 424, inside the 1024-byte record.
    return QByteArrayView(record + at + 1, static_cast<unsigned char>(record[at]));
}

QString counted(const char* record, int at, const ImportTextEncoding& encoding) {
    const QByteArrayView bytes = countedBytes(record, at);
    return encoding.decode(bytes.data(), bytes.size());
}
} // namespace

namespace PGSongImp {

PGSong ParseSongRecord(const char* record, const ImportTextEncoding& encoding) {
    PGSong song;
    song.status = qFromLittleEndian<qint32>(record);
    song.title = counted(record, kTitleAt, encoding);
    song.artist = counted(record, kArtistAt, encoding);
    // Cut after decoding, so the width applies to the decoded text and not to its raw bytes.
    song.cartNo = CutToWidth(counted(record, kCartAt, encoding), kCartNoSize);
    return song;
}

void ScanSongTexts(const char* record, ImportTextEncoding& encoding) {
    // These are the texts ParseSongRecord decodes; one added there belongs here too, or the
    // encoding is chosen without it.
    for (const int at : {kTitleAt, kArtistAt, kCartAt}) {
        const QByteArrayView bytes = countedBytes(record, at);
        encoding.scan(bytes.data(), bytes.size());
    }
}

bool TSongFile::Open(int& recordCount, QString& error, ShownText& uncaught) {
    error.clear();
    uncaught.clear();
    recordCount = 0;
    if (!QFileInfo::exists(file_.fileName())) {
        error = file_.fileName() + QStringLiteral(" does not exist.");
        return false;
    }
    ShownText reason;
    if (!file_.open(reason)) {
        uncaught = FileOpenErrorText(file_.fileName(), reason);
        return false;
    }
    // The division drops an incomplete record at the end: 2500 bytes count as 2 records and the
    // last 452 bytes are left out.
    const qint64 records = file_.size() / SongRecordSize;
    if (records > std::numeric_limits<int>::max()) {
        uncaught = ShownText::worded("TSongFile",
                                     QT_TRANSLATE_NOOP("TSongFile", "File \"%1\" is too large."),
                                     file_.fileName());
        return false;
    }
    recordCount = recordCount_ = int(records);
    block_ = QByteArray(qsizetype(LoadBlockRecords) * SongRecordSize, '\0');
    return true;
}

// The pointer leads into block_, so it holds only until a call loads another block.
const char* TSongFile::Record(int index, QString& error) {
    if (index < blockFirst_ || index >= blockFirst_ + blockRecords_) {
        // A block starts at the index asked for. With 120 records, index 100 wants min(50, 20) =
        // 20; an index past the end wants none and fails below.
        const int want = std::min(LoadBlockRecords, recordCount_ - index);
        const qint64 bytes = qint64(want) * SongRecordSize;
        if (index < 0 || want <= 0 || !file_.device().seek(qint64(index) * SongRecordSize) ||
            file_.device().read(block_.data(), bytes) != bytes) {
            // A failed read may have overwritten part of the buffer, so the block is marked empty
            // and the next call reads again.
            blockRecords_ = 0;
            error = file_.endedEarlyText();
            return nullptr;
        }
        blockFirst_ = index;
        blockRecords_ = want;
    }
    return block_.constData() + qsizetype(index - blockFirst_) * SongRecordSize;
}

bool TSongFile::Scan(ImportTextEncoding& encoding, QString& error) {
    for (int i = 0; i < recordCount_; ++i) {
        const char* record = Record(i, error);
        if (!record)
            return false;
        ScanSongTexts(record, encoding);
    }
    return true;
}

bool TSongFile::Read(int index, const ImportTextEncoding& encoding, PGSong& song, QString& error) {
    const char* record = Record(index, error);
    if (!record)
        return false;
    song = ParseSongRecord(record, encoding);
    return true;
}

} // namespace PGSongImp
