// The POWERGOLD song file: both passes over it, block by block, and every record's fields.
#include "FuzzInput.h"
#include "music/PGSongImp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = WriteFuzzInput(data, size, QStringLiteral("SONG.DAT"));
    int count = -1;
    QString error;
    ShownText uncaught;
    PGSongImp::TSongFile file(path);
    if (!file.Open(count, error, uncaught))
        return 0;
    FUZZ_CHECK(qint64(count) * PGSongImp::SongRecordSize <= qint64(size));
    ImportTextEncoding encoding;
    FUZZ_CHECK(file.Scan(encoding, error));
    for (int i = 0; i < count; ++i) {
        PGSongImp::PGSong song;
        FUZZ_CHECK(file.Read(i, encoding, song, error));
        FUZZ_CHECK(song.cartNo.size() <= 4);
    }
    FUZZ_CHECK(file.Unchanged(error));
    return 0;
}
