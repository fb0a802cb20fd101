#pragma once
#include "platform/os/ShownText.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// The bytes of a file that a text reader takes one at a time, read from the device a
// block at a time: `bytes` from `at` on are not taken yet.
struct ImportReadBuffer {
    explicit ImportReadBuffer(QIODevice& from) : device(from) {}

    // Keeps the bytes not taken yet and appends the next block. False when nothing more
    // came: at the end of the file, or with `error` when the device cannot be read.
    bool fill();

    QIODevice& device;
    QByteArray bytes;
    qsizetype at = 0;
    bool atEnd = false;
    qint64 bytesRead = 0; // taken from the device so far
    ShownText error;      // the device's words, or the reader's refusal of the file
};
