/*
 * Gives import readers their common steps: the default summary line, the filling of a song, and
 * the turning of a failed open or a bad end into an ImportProblem.
 */
#include "ImportSongReader.h"

#include "ImportFile.h"
#include "MusicFileText.h"

QString ImportSongReader::summary() const {
    return QStringLiteral("Music imported from %1. %2 records processed.")
        .arg(fileName_)
        .arg(songs());
}

ImportSongReader::Step ImportSongReader::song(ImportSong& song, const QString& cartNo,
                                              const QString& title, const QString& artist) {
    song.cartNo = song.cartText = cartNo;
    song.title = title;
    song.artist = artist;
    return Step::Song;
}

ImportProblem ImportSongReader::openText(ImportFile& opened) {
    ShownText reason;
    if (!opened.open(reason))
        return ImportProblem::uncaught(FileOpenErrorText(opened.fileName(), reason));
    return {};
}

ImportProblem ImportSongReader::textFileEnd(const ImportFile& opened, const ShownText& readError,
                                            qint64 bytesRead) {
    // The reader's error is empty when it read to the end.
    if (!readError.isEmpty())
        return ImportProblem::refused(readError);
    // A file that shrinks while it is read can end without a device error; the byte count then
    // shows it.
    if (bytesRead != opened.size())
        return ImportProblem::refused(opened.endedEarlyText());
    QString reason;
    // The reason is passed by reference, so the text unchanged() writes is seen whichever argument
    // is evaluated first.
    return ImportProblem::refusedUnless(opened.unchanged(reason), reason);
}
