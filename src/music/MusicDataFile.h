#pragma once
#include <QByteArray>
#include <QString>

#include "ImportTextEncoding.h"

// The binary music data file the maker's utilities write (".zmt"): a 256-byte header
// (version, identification text) and then 218-byte song records. Numbers are
// little-endian; texts are Windows single-byte text, each field's value running to
// its first zero byte (or over the whole field when it has none).
namespace MusicDataFile {

inline constexpr int HeaderSize = 256;
inline constexpr int RecordSize = 218;
inline constexpr int CartNoSize = 8;
inline const QString Version1Identification = QStringLiteral("Music Data File Version 1");

struct Header {
    qint32 version = 0;
    QString identification;
};

struct Record {
    QString cartNo; // up to 8 characters; the music table keeps the first 4
    QString title;
    QString artist;
};

// The header from the first bytes of a file (HeaderSize of them).
Header parseHeader(const QByteArray& bytes);
// A version-1 header with its identification text exactly as written.
bool isVersion1(const Header& header);
// One song from RecordSize bytes, its texts decoded as `encoding` says.
Record parseRecord(const char* bytes, const ImportTextEncoding& encoding = ImportTextEncoding());
// Shows `encoding` the texts of one song record.
void scanRecordTexts(const char* bytes, ImportTextEncoding& encoding);
// Whole records after the header of a file of this size (0 when there are none).
qint64 recordCount(qint64 fileSize);

} // namespace MusicDataFile
