// The importer of comma- and tab-separated text, an operation of the import run.
#include "ffMusicUtil.h"

#include "CartNumbersSeen.h"
#include "ImportFile.h"
#include "MusicFileText.h"
#include "TextSongTable.h"

#include "platform/db/DbTable.h"

#include <QFile>
#include <QScopeGuard>

namespace {
// Ends the refusal, cut warning and closing lines of this importer in the log.
const QString TagText = QStringLiteral(" [pImportText]");
} // namespace

// Surveys the file with the chosen text options before ImportMusic asks anything or takes the
// lock, so a file that does not fit them costs the user no questions.
bool TffMusicImportClass::CheckTextFile(const QString& fileName) {
    ImportFile opened(fileName);
    QString reason;
    if (!opened.open(reason))
        return true; // the importer reports it in its own words
    if (!textOptions_.keptPattern.isEmpty())
        AddLogLine(QStringLiteral("%1 is read with the choices kept for files named %2: %3.")
                       .arg(fileName, textOptions_.keptPattern, textOptions_.choicesText()));
    TextSongTable table(opened.device(), fileName, textOptions_);
    if (table.survey(reason))
        return true;
    AddLogLine(reason);
    ++ErrorCount;
    return false;
}

// Shows the bar before opening the file. Uncaught returns false, so the whole expression is true
// just when the open succeeded.
bool TffMusicImportClass::StartTextImporter(ImportFile& opened, bool showProgress) {
    if (showProgress)
        feedback_->ProgressShow(QStringLiteral("Counting music records to import."), 0);
    QString reason;
    return opened.open(reason) || Uncaught(FileOpenErrorText(opened.fileName(), reason));
}

bool TffMusicImportClass::pImportText(const QString& fileName, bool append, bool showProgress,
                                      DbTable* dataSet) {
    Q_UNUSED(append); // AppendMode decides, as for every importer
    bool controlsOff = false;
    ImportFile opened(fileName);
    // Stands before StartTextImporter so that the bar it shows is closed even when the file does
    // not open. controlsOff is captured by reference, as StartImportPass sets it later.
    const auto cleanup = qScopeGuard([&] { EndTextImporter(*dataSet, controlsOff, showProgress); });
    if (!StartTextImporter(opened, showProgress))
        return false;
    QFile& file = opened.device();
    QString reason;
    TextSongTable table(file, fileName, textOptions_);
    // The survey reads the file ahead of the import and yields the song count and the encoding
    // used below.
    if (!table.survey(reason))
        return Refused(reason);
    if (!TakeEncoding(fileName, table.encoding()))
        return false;
    const qint64 songs = table.songCount();
    const int k = ProgressInterval(songs);
    if (showProgress) {
        feedback_->ProgressMaximum(int(songs));
        feedback_->ProgressLabel(
            QStringLiteral("Importing music: %1 records to import.").arg(songs));
    }
    // Only under these can two songs meet through the cut; most files have none.
    QSet<QString> cutTo;
    if (!table.cutCartNumbers(cutTo, reason))
        return Refused(reason);
    CartNumbersSeen seen;
    if (!table.start(reason))
        return Uncaught(FileOpenErrorText(fileName, reason));
    QString error;
    if (!StartImportPass(*dataSet, controlsOff, error))
        return Uncaught(error);
    TextSong song;
    qint64 counter = 0;
    while (table.next(song) == DelimitedTextReader::Step::Record) {
        ++stats_.recordsRead;
        if (song.empty()) {
            // If the queue cannot be stored the run ends here, before this line's refusal is
            // logged or counted.
            if (!StoreQueuedRecords()) // the songs before it are logged first
                return false;
            AddLogLine(
                QStringLiteral("Record refused.  Line %1 has no cart number.").arg(song.line) +
                TagText);
            ++ErrorCount;
            // The refusal goes into batch_, not stats_, so it is settled together with the songs
            // of the same transaction.
            batch_.refused.append(QStringLiteral("(line %1)").arg(song.line));
        } else {
            // The text as the file has it, cartText, goes along for messages, while cartNo is what
            // gets stored. A null misc says that the file gave none, which differs from an empty
            // one.
            QueueMusicRecord(dataSet, song.cartNo, song.title, song.artist, song.cartText, TagText,
                             song.hasMisc ? &song.misc : nullptr);
            // WarnOfCut attaches its message to the last queued song, so this must directly follow
            // the queueing of that song.
            if (cutTo.contains(song.cartNo)) {
                const CartNumbersSeen::Earlier earlier = seen.meet(song);
                if (earlier.byCut)
                    WarnOfCut(QStringLiteral("Line %1: %2.")
                                  .arg(song.line)
                                  .arg(CartNumbersSeen::cutText(song, earlier)) +
                              TagText);
            }
        }
        // The counter includes lines refused for want of a cart number, so the bar and the batch
        // boundaries follow records read, not songs stored.
        if (!SongDone(*dataSet, ++counter, k, showProgress))
            return false;
    }
    // The table's error is empty when it was read to the end.
    return EndTextFile(*dataSet, opened, table.errorString(), table.bytesRead(),
                       showProgress ? songs : -1, songs, TagText);
}
