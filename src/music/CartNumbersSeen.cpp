/*
 * meet keeps the first song of each stored cart number in a hash, and cutText words the result
 * when byCut is set.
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

QString CartNumbersSeen::cutText(const TextSong& song, const Earlier& earlier) {
    if (song.cut[TextColumnMap::CartNo])
        return QStringLiteral("%1 is cut to %2, the cart number of line %3")
            .arg(song.cartText, song.cartNo)
            .arg(earlier.line);
    // The earlier one was cut to this one.
    return QStringLiteral("%1 is the cart number of line %2, cut from %3")
        .arg(song.cartNo)
        .arg(earlier.line)
        .arg(earlier.cartText);
}
