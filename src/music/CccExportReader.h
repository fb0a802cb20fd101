#pragma once
#include <QByteArray>
#include <QString>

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
// the current line is held.
class CccExportReader {
public:
    enum class Step { Line, End, Error };

    explicit CccExportReader(QIODevice& device) : device_(device) {}

    // The next non-blank line without its line break; End at the end of the file;
    // Error (with errorString()) when the device cannot be read.
    Step next(QByteArray& line);
    const QString& errorString() const { return error_; }

    // A song line holds the marker "@"; its first one counts. False for other lines.
    // The texts are decoded as `encoding` says.
    static bool parseSongLine(const QByteArray& line, CccSong& song,
                              const ImportTextEncoding& encoding = ImportTextEncoding());

private:
    bool fill();

    QIODevice& device_;
    QByteArray buffer_;
    qsizetype at_ = 0;
    bool atEnd_ = false;
    QString error_;
};
