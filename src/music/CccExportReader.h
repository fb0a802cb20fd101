#pragma once
#include <QByteArray>
#include <QString>

#include "ImportReadBuffer.h"
#include "ImportTextEncoding.h"

class QIODevice;

// One song of a CCC export line: the fields cut at fixed distances from the marker.
struct CccSong {
    QString cartNo; // blanks removed at both ends, letters a to z in upper case
    QString artist; // blanks removed at both ends
    QString title;  // blanks removed at both ends
};

// Reads a CCC export file (Selector, MusicMaster) as its importer does: line by line,
// each round skipping whitespace (blanks, tabs, line breaks and the other control
// characters) up to the next other character, then taking the rest of that line. So
// blank lines and leading whitespace never count. The file is read in blocks; only
// the current line is held, and each byte is looked at once.
//
// A text export never holds a line of a megabyte, nor a zero byte outside a song's
// fields: a file that does is something else (random or binary data, a text of another
// encoding) and is refused rather than read as songs.
class CccExportReader {
public:
    enum class Step { Line, End, Error };

    static constexpr qsizetype MaxLineBytes = 1 << 20;

    // `fileName` names the file in the error texts.
    CccExportReader(QIODevice& device, const QString& fileName)
        : in_(device), fileName_(fileName) {}

    // The next non-blank line without its line break; End at the end of the file;
    // Error (with errorString()) when the device cannot be read or the file is not a
    // text export.
    Step next(QByteArray& line);
    const ShownText& errorString() const { return in_.error; }
    // Bytes taken from the device so far.
    qint64 bytesRead() const { return in_.bytesRead; }

    // A song line holds the marker "@"; its first one counts. False for other lines.
    // The fields are cut at their byte distances from the marker, whatever the
    // encoding, and each is then decoded as `encoding` says.
    static bool parseSongLine(const QByteArray& line, CccSong& song,
                              const ImportTextEncoding& encoding = ImportTextEncoding());
    // Shows `encoding` the texts of a song line: each field on its own, so that a
    // character its columns split is no UTF-8 character. Other lines show nothing.
    static void scanSongTexts(const QByteArray& line, ImportTextEncoding& encoding);

private:
    Step refuse(const ShownText& error);
    static bool zeroBytesInFields(const QByteArray& line);

    ImportReadBuffer in_;
    QString fileName_;
    qint64 lineNumber_ = 1; // line feeds passed, plus one
    QString error_;
};
