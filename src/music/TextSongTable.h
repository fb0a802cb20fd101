#pragma once
#include "DelimitedTextReader.h"
#include "ImportTextEncoding.h"
#include "TextImportOptions.h"

#include <QSet>
#include <QStringList>
#include <QVector>
#include <memory>

class QIODevice;

// One song of a text table, as it would be stored.
struct TextSong {
    qint64 line = 0;  // the line its record starts on
    QString cartText; // the cart number before it is cut to its field, for messages
    QString cartNo, title, artist, misc;
    bool hasMisc = false; // Misc is mapped: it takes the place of the stamp
    // Which fields (TextColumnMap::Field) were longer than the field and are cut.
    bool cut[TextColumnMap::FieldCount] = {};
    bool empty() const { return cartNo.isEmpty(); }
};

// The songs of a comma- or tab-separated file: its separator, encoding and heading line
// as chosen or found, its columns mapped to the fields. survey() reads the whole file
// once to learn these and to count the songs; then start() and next() give the songs.
//
// A song's cart number loses the blanks at both ends, takes its letters a to z in
// upper case and is cut to its field; the other values are cut to their fields. A
// value the program's export marked with an apostrophe, so that a spreadsheet would
// not take it for a formula, loses that apostrophe (see ExportWriter::needsFormulaMark),
// unless the file has a value a spreadsheet would take for a formula without the
// mark: such a file is no marked export (a raw one, say), and its values are taken as
// written. Records whose values are all blank are passed over.
class TextSongTable {
public:
    TextSongTable(QIODevice& device, const QString& fileName, const TextImportOptions& options);
    ~TextSongTable();

    // False with the reason (to log) when the file is no text table or the map does not
    // fit it. A file of UTF-16 text ends the survey early, with encoding() saying so.
    bool survey(ShownText& error);

    char separator() const { return separator_; }
    const ImportTextEncoding& encoding() const { return encoding_; }
    bool hasHeading() const { return heading_; }
    // The values of the first record: the heading line, or the first song as it reads.
    const QStringList& firstCells() const { return firstCells_; }
    // The map that applies: the one given, or the one found from the file.
    const TextColumnMap& map() const { return map_; }
    // The column of each field, -1 for one left out.
    const QVector<int>& columns() const { return columns_; }
    // Records that hold a song (not the heading line, not blank ones).
    qint64 songCount() const { return songs_; }

    // Back to the first song. False with the reason when the file cannot be read again.
    bool start(ShownText& error);
    // The next song, End after the last, Error with errorString().
    DelimitedTextReader::Step next(TextSong& song);
    ShownText errorString() const;
    // Bytes read since start().
    qint64 bytesRead() const;
    // The cart numbers that a longer one is cut to somewhere in the file: the only ones
    // under which two songs can meet through the cut. Reads the file again (start()
    // is then needed before next()) unless no cart value is longer than the field.
    // False with the reason when the file cannot be read again.
    bool cutCartNumbers(QSet<QString>& cartNos, ShownText& error);

    // The value of a cell as stored: the export's formula mark undone.
    static QString valueOf(const QString& cell);
    // The width of a field of the music table.
    static int fieldWidth(int field);

private:
    bool rewind(ShownText& error);
    bool blank(const QList<QByteArray>& values) const;
    // Whether a value of the file would be taken for a formula without the mark.
    static bool unmarkedFormula(const QByteArray& value);
    void takeSong(const QList<QByteArray>& values, qint64 line, TextSong& song) const;

    QIODevice& device_;
    QString fileName_;
    TextImportOptions options_;
    char separator_ = ',';
    bool quoting_ = true;        // see DelimitedTextReader::quotedThroughout
    bool formulaMarks_ = true;   // the values may carry the export's formula marks
    QVector<qsizetype> longest_; // the longest value of each column, in bytes
    ImportTextEncoding encoding_;
    bool heading_ = false;
    QStringList firstCells_;
    TextColumnMap map_;
    QVector<int> columns_;
    qint64 songs_ = 0;
    std::unique_ptr<DelimitedTextReader> reader_;
    bool headingPending_ = false; // the next record read is the heading line
};
