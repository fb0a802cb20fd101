// The POWERGOLD song file: the whole-file load and every record's fields.
#include "FuzzInput.h"
#include "music/PGSongImp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = WriteFuzzInput(data, size, QStringLiteral("SONG.DAT"));
    int count = -1;
    QString error, uncaught;
    if (!PGSongImp::LoadSongFile(path, count, error, uncaught))
        return 0;
    FUZZ_CHECK(count == PGSongImp::SongRecords.count());
    FUZZ_CHECK(qint64(count) * PGSongImp::SongRecordSize <= qint64(size));
    for (int i = 0; i < count; ++i) {
        const PGSongImp::PGSong song = PGSongImp::SongRecords.song(i);
        FUZZ_CHECK(song.cartNo.size() <= 4);
    }
    return 0;
}
