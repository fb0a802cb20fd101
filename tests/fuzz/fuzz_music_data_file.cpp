// The music data file: its header and every whole record after it, as the importer
// reads them.
#include "FuzzInput.h"
#include "music/MusicDataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const MusicDataFile::Header header = MusicDataFile::parseHeader(bytes);
    MusicDataFile::isVersion1(header);
    const qint64 count = MusicDataFile::recordCount(qint64(size));
    FUZZ_CHECK(count >= 0);
    FUZZ_CHECK(count == 0 ||
               MusicDataFile::HeaderSize + count * MusicDataFile::RecordSize <= qint64(size));
    for (qint64 i = 0; i < count; ++i) {
        const MusicDataFile::Record record = MusicDataFile::parseRecord(
            bytes.constData() + MusicDataFile::HeaderSize + i * MusicDataFile::RecordSize);
        FUZZ_CHECK(record.cartNo.size() <= MusicDataFile::CartNoSize);
    }
    return 0;
}
