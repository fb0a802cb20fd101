// The importer of POWERGOLD song files, an operation of the import run.
#include "ffMusicUtil.h"

#include "ImportTextEncoding.h"
#include "PGSongImp.h"

#include "platform/db/DbTable.h"

#include <QScopeGuard>

// Appended to the importer's closing log line to name the importer that wrote it.
const QString TagPG = QStringLiteral(" [pImportPOWERGOLD]");

// Open gives the song count, Scan settles the encoding over all the songs, and only then does
// StartImportPass open the work, so a file refused early has left the table untouched.
bool TffMusicImportClass::pImportPOWERGOLD(const QString& fileName, bool append, bool showProgress,
                                           DbTable* dataSet) {
    Q_UNUSED(append);
    int n = 0;
    QString error, uncaught;
    PGSongImp::TSongFile songFile(fileName);
    // Open fails in two ways: a text in uncaught is handed on through Uncaught, unlogged here,
    // while one in error is logged and counted on the spot.
    if (!songFile.Open(n, error, uncaught)) {
        if (!uncaught.isEmpty())
            return Uncaught(uncaught);
        AddLogLine(QStringLiteral("Unable to load the song data from: ") + fileName +
                   QStringLiteral(". Error: ") + error);
        ++ErrorCount;
        return false;
    }
    // A first pass over the songs' texts tells how they are encoded.
    ImportTextEncoding encoding;
    if (!songFile.Scan(encoding, error))
        return Refused(error);
    if (!TakeEncoding(fileName, encoding))
        return false;
    const int k = ProgressInterval(n);
    bool controlsOff = false;
    // Set up after the early returns, since until here there is no progress bar to close and no
    // work to commit.
    const auto cleanup = qScopeGuard([&] { EndTextImporter(*dataSet, controlsOff, showProgress); });
    if (!StartImportPass(*dataSet, controlsOff, error))
        return Uncaught(error);
    if (showProgress)
        feedback_->ProgressShow(QStringLiteral("Importing music: %1 records to import.").arg(n), n);
    feedback_->ProcessMessages();
    for (int i = 0; i < n; ++i) {
        PGSongImp::PGSong song;
        if (!songFile.Read(i, encoding, song, error))
            return Refused(error);
        ++stats_.recordsRead;
        // A song with a nonzero status is counted as read and as inactive but is not queued, so it
        // does not add to the count that the replace question uses.
        if (song.status != 0) {
            ++stats_.inactive;
            continue;
        }
        QueueMusicRecord(dataSet, song.cartNo, song.title, song.artist, song.cartNo, TagPG);
        if (!SongDone(*dataSet, i, k, showProgress))
            return false;
    }
    // Songs since the last batch boundary are still queued here; they must be written before the
    // commit below, or it would close the transaction without them.
    if (!StoreQueuedRecords())
        return false;
    if (!songFile.Unchanged(error))
        return Refused(error);
    if (showProgress)
        feedback_->ProgressPosition(n);
    if (WorkOpen(*dataSet) && !CommitWork(*dataSet, error))
        return Uncaught(error);
    AddLogLine(QStringLiteral("Music records imported from %1. %2 records processed.")
                   .arg(fileName)
                   .arg(n) +
               TagPG);
    return true;
}
