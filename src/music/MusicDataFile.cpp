#include "MusicDataFile.h"

#include "Windows1252.h"

#include <QtEndian>

namespace {
QString textField(const char* bytes, int size) {
    const void* zero = std::memchr(bytes, 0, size_t(size));
    const int length = zero ? int(static_cast<const char*>(zero) - bytes) : size;
    return DecodeWindows1252(bytes, length);
}

constexpr int kIdentificationAt = 4, kIdentificationSize = 200;
constexpr int kTitleAt = 8, kArtistAt = 78, kTextSize = 70;
} // namespace

namespace MusicDataFile {

Header parseHeader(const QByteArray& bytes) {
    QByteArray full = bytes.left(HeaderSize);
    full.append(HeaderSize - full.size(), '\0');
    Header header;
    header.version = qFromLittleEndian<qint32>(full.constData());
    header.identification = textField(full.constData() + kIdentificationAt, kIdentificationSize);
    return header;
}

bool isVersion1(const Header& header) {
    return header.version == 1 && header.identification == Version1Identification;
}

Record parseRecord(const char* bytes) {
    return {textField(bytes, CartNoSize), textField(bytes + kTitleAt, kTextSize),
            textField(bytes + kArtistAt, kTextSize)};
}

qint64 recordCount(qint64 fileSize) {
    return fileSize > HeaderSize ? (fileSize - HeaderSize) / RecordSize : 0;
}

} // namespace MusicDataFile
