// The text table reader: comma-, semicolon- or tab-separated text of any bytes, read
// as songs with the separator, encoding and heading line found in it.
#include "FuzzInput.h"
#include "music/TextSongTable.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    TextSongTable table(device, QStringLiteral("fuzz.csv"), TextImportOptions());
    ShownText error;
    if (!table.survey(error)) {
        // Only what is no text table is refused, or a first line too short for the map.
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    if (table.encoding().kind() == ImportTextEncoding::Kind::Utf16)
        return 0;
    FUZZ_CHECK(!bytes.contains('\0'));
    FUZZ_CHECK(table.start(error));
    qint64 songs = 0, line = 0;
    TextSong song;
    DelimitedTextReader::Step step;
    while ((step = table.next(song)) == DelimitedTextReader::Step::Record) {
        ++songs;
        // Songs come in file order, each as a field can hold it.
        FUZZ_CHECK(song.line > line);
        line = song.line;
        // Counted in characters, and no character cut in two.
        const QString values[] = {song.cartNo, song.title, song.artist, song.misc};
        for (int field = 0; field < TextColumnMap::FieldCount; ++field) {
            FUZZ_CHECK(values[field].toUcs4().size() <= TextSongTable::fieldWidth(field));
            FUZZ_CHECK(values[field].isValidUtf16());
        }
        for (const QChar c : song.cartNo + song.title + song.artist + song.misc)
            FUZZ_CHECK(c >= u' ' || c == u'\t');
        for (const QChar c : song.cartNo)
            FUZZ_CHECK(c < u'a' || c > u'z');
    }
    // The second pass reads what the survey counted, to the end.
    FUZZ_CHECK(step == DelimitedTextReader::Step::End);
    FUZZ_CHECK(songs == table.songCount());
    FUZZ_CHECK(table.bytesRead() == bytes.size());
    return 0;
}
