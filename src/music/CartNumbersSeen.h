#pragma once
#include "TextSongTable.h"
#include "platform/os/ShownText.h"

#include <QHash>
#include <QString>

// The cart numbers of a file's songs met so far, in file order: for a song, the first
// earlier song stored under the same cart number, and whether only the cut to the
// field made the two equal ("S0001" and "S0002" both stored as "S000").
class CartNumbersSeen {
public:
    struct Earlier {
        qint64 line = 0;    // the earlier song's line; 0 when there is none
        QString cartText;   // its cart number before the cut
        bool byCut = false; // the two cart numbers differ before the cut
    };

    // The earlier song with the song's cart number; the song is kept as the first of
    // its cart number when there is none. A song without a cart number meets none.
    Earlier meet(const TextSong& song);

    // What the user is told of a song that only the cut made the earlier one's:
    // "S0002 is cut to S000, the cart number of line 2".
    static ShownText cutText(const TextSong& song, const Earlier& earlier);

private:
    QHash<QString, Earlier> first_; // by stored cart number
};
