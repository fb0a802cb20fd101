#include "PGSongImp.h"

#include "MusicFileText.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <limits>
#include <new>
#include <stdexcept>

namespace {
constexpr int kTitleAt = 4, kArtistAt = 45, kCartAt = 168, kCartNoSize = 4;

// A length byte, then that many characters.
QByteArrayView countedBytes(const char* record, int at) {
    return QByteArrayView(record + at + 1, static_cast<unsigned char>(record[at]));
}

QString counted(const char* record, int at, const ImportTextEncoding& encoding) {
    const QByteArrayView bytes = countedBytes(record, at);
    return encoding.decode(bytes.data(), bytes.size());
}
} // namespace

namespace PGSongImp {

TSongRecords SongRecords;

PGSong TSongRecords::song(int index, const ImportTextEncoding& encoding) const {
    return ParseSongRecord(record(index), encoding);
}

void TSongRecords::reset(int count) {
    data_ = QByteArray(); // the previous load goes first
    count_ = 0;
    data_ = QByteArray(qsizetype(count) * SongRecordSize, '\0');
    count_ = count;
}

PGSong ParseSongRecord(const char* record, const ImportTextEncoding& encoding) {
    PGSong song;
    song.status = qFromLittleEndian<qint32>(record);
    song.title = counted(record, kTitleAt, encoding);
    song.artist = counted(record, kArtistAt, encoding);
    song.cartNo = counted(record, kCartAt, encoding).left(kCartNoSize);
    return song;
}

void ScanSongTexts(const char* record, ImportTextEncoding& encoding) {
    for (const int at : {kTitleAt, kArtistAt, kCartAt}) {
        const QByteArrayView bytes = countedBytes(record, at);
        encoding.scan(bytes.data(), bytes.size());
    }
}

bool LoadSongFile(const QString& fileName, int& recordCount, QString& error, QString& uncaught) {
    error.clear();
    uncaught.clear();
    if (!QFileInfo::exists(fileName)) {
        recordCount = 0;
        error = fileName + QStringLiteral(" does not exist.");
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        uncaught = FileOpenErrorText(fileName, file.errorString());
        return false;
    }
    const qint64 records = file.size() / SongRecordSize;
    if (records > std::numeric_limits<int>::max() / 2) {
        uncaught = QStringLiteral("File \"%1\" is too large.").arg(fileName);
        return false;
    }
    recordCount = int(records);
    try {
        SongRecords.reset(recordCount);
        // Read in blocks of LoadBlockRecords records, straight into their slots.
        for (int done = 0; done < recordCount;) {
            const int want = std::min(LoadBlockRecords, recordCount - done);
            const qint64 bytes = qint64(want) * SongRecordSize;
            if (file.read(SongRecords.recordData(done), bytes) != bytes)
                throw std::runtime_error("short read");
            done += want;
        }
    } catch (const std::exception&) {
        SongRecords.reset(0);
        error = QStringLiteral("Unable to read records from ") + fileName;
        return false;
    }
    return true;
}

} // namespace PGSongImp
