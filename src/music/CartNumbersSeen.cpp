/*
 * Remembers the first song met under each stored cart number; meet() looks a song up there, and
 * cutText() words the clash from that result.
 */
#include "CartNumbersSeen.h"

CartNumbersSeen::Earlier CartNumbersSeen::meet(const TextSong& song) {
    if (song.empty())
        return {};
    Earlier& first = first_[song.cartNo];
    if (first.line == 0) {
        first = {song.line, song.cartText, false};
        return {};
    }
    return {first.line, first.cartText, first.cartText != song.cartText};
}

ShownText CartNumbersSeen::cutText(const TextSong& song, const Earlier& earlier) {
    if (song.cut[TextColumnMap::CartNo])
        return ShownText::worded(
            "CartNumbersSeen",
            QT_TRANSLATE_NOOP("CartNumbersSeen", "%1 is cut to %2, the cart number of line %3"),
            song.cartText, song.cartNo, QString::number(earlier.line));
    // The earlier one was cut to this one.
    return ShownText::worded(
        "CartNumbersSeen",
        QT_TRANSLATE_NOOP("CartNumbersSeen", "%1 is the cart number of line %2, cut from %3"),
        song.cartNo, QString::number(earlier.line), earlier.cartText);
}
