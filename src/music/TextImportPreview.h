#pragma once
#include "CartNumbersSeen.h"
#include "TextSongTable.h"

#include <QString>
#include <QVector>

// The first songs of a text table as an import would store them, each with what the
// user should know before it runs: a song without a cart number is refused; a cart
// number met before in the file is a duplicate (refused when the library is replaced,
// an update of the earlier song when appending); a cart number that becomes another
// song's only through the cut to its field is worth a warning of its own.
class TextImportPreview {
public:
    static constexpr int MaxRows = 50;

    struct Row {
        TextSong song;
        bool refused = false;          // no cart number
        CartNumbersSeen::Earlier same; // the earlier song with this cart number
        // What the preview says of the row, in English and in the window's language.
        ShownText note() const;
    };

    // Reads the first songs of a surveyed table. False with the reason when it cannot.
    bool load(TextSongTable& table, ShownText& error);
    const QVector<Row>& rows() const { return rows_; }

private:
    QVector<Row> rows_;
};
