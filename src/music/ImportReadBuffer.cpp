/*
 * Refills a byte window from a device: taken bytes are dropped, the rest moves to the front and up
 * to 65536 new bytes follow.
 */
#include "ImportReadBuffer.h"

#include <QIODevice>

namespace {
constexpr qint64 kBlock = 1 << 16;
} // namespace

bool ImportReadBuffer::fill() {
    if (atEnd)
        return false;
    bytes.remove(0, at);
    at = 0;
    const qsizetype kept = bytes.size();
    bytes.resize(kept + kBlock);
    const qint64 got = device.read(bytes.data() + kept, kBlock);
    if (got < 0) {
        bytes.resize(kept);
        error = device.errorString();
        return false;
    }
    // A short read is normal; only 0 bytes mean the end.
    bytes.resize(kept + got);
    bytesRead += got;
    if (got == 0)
        atEnd = true;
    return got > 0;
}
