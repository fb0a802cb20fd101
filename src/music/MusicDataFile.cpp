/*
 * Cuts fixed-position fields out of raw header and record bytes and decodes them. parseRecord and
 * scanRecordTexts take the same three fields through fieldBytes, so the encoding is judged by
 * exactly the bytes that are decoded, and nothing behind a zero byte can sway it.
 */
#include "MusicDataFile.h"

#include "ImportTextEncoding.h"

#include <QtEndian>

namespace {
// A text field's bytes: up to its first zero byte, or the whole field.
QByteArrayView fieldBytes(const char* bytes, int size) {
    const void* zero = std::memchr(bytes, 0, size_t(size));
    return QByteArrayView(bytes, zero ? static_cast<const char*>(zero) - bytes : size);
}

QString textField(const char* bytes, int size,
                  const ImportTextEncoding& encoding = ImportTextEncoding()) {
    const QByteArrayView field = fieldBytes(bytes, size);
    return encoding.decode(field.data(), field.size());
}

constexpr int kIdentificationAt = 4, kIdentificationSize = 200;
// Title fills bytes 8 to 77 and artist 78 to 147; the rest of a record is not read.
constexpr int kTitleAt = 8, kArtistAt = 78, kTextSize = 70;
} // namespace

namespace MusicDataFile {

Header parseHeader(const QByteArray& bytes) {
    QByteArray full = bytes.left(HeaderSize);
    // Padding with zeros keeps the reads below inside the buffer for a short file; an empty one
    // gives version 0.
    full.append(HeaderSize - full.size(), '\0');
    Header header;
    header.version = qFromLittleEndian<qint32>(full.constData());
    header.identification = textField(full.constData() + kIdentificationAt, kIdentificationSize);
    return header;
}

bool isVersion1(const Header& header) {
    return header.version == 1 && header.identification == Version1Identification;
}

Record parseRecord(const char* bytes, const ImportTextEncoding& encoding) {
    return {textField(bytes, CartNoSize, encoding),
            textField(bytes + kTitleAt, kTextSize, encoding),
            textField(bytes + kArtistAt, kTextSize, encoding)};
}

void scanRecordTexts(const char* bytes, ImportTextEncoding& encoding) {
    for (const auto& [at, size] : {std::pair{0, CartNoSize}, std::pair{kTitleAt, kTextSize},
                                   std::pair{kArtistAt, kTextSize}}) {
        const QByteArrayView field = fieldBytes(bytes + at, size);
        encoding.scan(field.data(), field.size());
    }
}

qint64 recordCount(qint64 fileSize) {
    // A partial record at the end is not counted: 556 bytes leave 300 after the header, which is 1
    // record.
    return fileSize > HeaderSize ? (fileSize - HeaderSize) / RecordSize : 0;
}

} // namespace MusicDataFile
