#pragma once
#include <QByteArray>
#include <QString>

// Texts in the scheduling systems' files are single-byte Windows text: each byte is
// one character of code page 1252. The five bytes the code page leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number,
// as Windows itself maps them, so no byte is ever lost or merged with another.
QString DecodeWindows1252(const char* data, qsizetype size);
inline QString DecodeWindows1252(const QByteArray& bytes) {
    return DecodeWindows1252(bytes.constData(), bytes.size());
}
