// The CCC export reader: lines of any bytes, and the song fields cut from them.
#include "FuzzInput.h"
#include "music/CccExportReader.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    CccExportReader reader(device, QStringLiteral("fuzz.dat"));
    QByteArray line;
    qsizetype total = 0;
    CccExportReader::Step step;
    while ((step = reader.next(line)) == CccExportReader::Step::Line) {
        // A line is never blank, never starts with whitespace and never holds its break.
        FUZZ_CHECK(!line.isEmpty() && uchar(line[0]) > ' ');
        FUZZ_CHECK(!line.contains('\n'));
        FUZZ_CHECK(line.size() <= CccExportReader::MaxLineBytes);
        total += line.size();
        FUZZ_CHECK(total <= bytes.size());
        CccSong song;
        if (CccExportReader::parseSongLine(line, song))
            FUZZ_CHECK(line.contains('@'));
    }
    // Only what is no text export is refused: a zero byte, or a line over the limit.
    FUZZ_CHECK(step == CccExportReader::Step::End ||
               (step == CccExportReader::Step::Error &&
                (bytes.contains('\0') || bytes.size() > CccExportReader::MaxLineBytes)));
    return 0;
}
