// The loop of every importer: one reader of a file's songs driven through its passes,
// the songs stored in batches, the bar moved and stop requests heard.
#include "ffMusicUtil.h"

#include "ImportSongReader.h"
#include "ImportTextEncoding.h"

#include "platform/db/cursor/DbTable.h"

#include <QScopeGuard>

namespace {
// Drives one ImportSongReader through open, scan, start, next and finish, in that order, and turns
// each record into a queued song, a counter or a log line. StoreQueued stores the waiting songs
// before a refusal, a reader's failure or the end is dealt with, so the log keeps the order of the
// file. SongDone ends batches and moves the bar by the record number. Failures return false, with
// the reason in the log or in uncaught_.
QString Utf16RefusedText(const QString& fileName) {
    return QStringLiteral("%1 holds UTF-16 text, which cannot be imported; save it as UTF-8 "
                          "or Windows-1252 text and import it again.")
        .arg(fileName);
}
} // namespace

bool TffMusicImportClass::ImportSongs(ImportSongReader&& reader, bool showProgress,
                                      DbTable& dataSet) {
    using Announce = ImportSongReader::Announce;
    // A reader that announces AfterOpen or AfterScan gets its window now, while its file is
    // counted; one with AfterStart gets none until the first batch has begun.
    const bool counting = reader.announce() != Announce::AfterStart;
    bool controlsOff = false;
    // What an import leaves behind in every case: the batch committed, the data set at
    // its first song with its controls on again, no progress window.
    bool closeProgress = showProgress && counting;
    // Captures by reference, so it sees controlsOff and closeProgress as they are at the moment of
    // return. A commit error is dropped here because the result is already decided.
    const auto cleanup = qScopeGuard([&] {
        QString ignored;
        if (BatchOpen())
            CommitWork(dataSet, ignored);
        if (controlsOff) {
            dataSet.first();
            dataSet.enableControls();
        }
        if (closeProgress)
            feedback_->ProgressClose();
    });
    // The songs are counted once the reader has opened or scanned the file.
    const auto label = [&] {
        return ShownText::worded(
            "TffMusicImportClass",
            QT_TRANSLATE_NOOP("TffMusicImportClass", "Importing music: %1 records to import."),
            QString::number(reader.songs()));
    };
    const auto announce = [&](Announce when) {
        if (reader.announce() != when || !showProgress)
            return;
        feedback_->ProgressMaximum(int(reader.progressMaximum()));
        feedback_->ProgressLabel(label());
    };
    if (counting && showProgress)
        feedback_->ProgressShow(
            ShownText::worded(
                "TffMusicImportClass",
                QT_TRANSLATE_NOOP("TffMusicImportClass", "Counting music records to import.")),
            0);
    if (const ImportProblem problem = reader.open(); problem.failed())
        return Failed(reader, problem);
    announce(Announce::AfterOpen);
    ImportTextEncoding encoding;
    if (const ImportProblem problem = reader.scan(encoding); problem.failed())
        return Failed(reader, problem);
    if (!TakeEncoding(reader.fileName(), encoding))
        return false;
    announce(Announce::AfterScan);
    closeProgress = showProgress;
    if (const ImportProblem problem = reader.start(encoding); problem.failed())
        return Failed(reader, problem);
    QString error;
    if (!StartImportPass(dataSet, controlsOff, error))
        return DatabaseFailed(reader, error);
    if (!counting) {
        if (showProgress)
            feedback_->ProgressShow(label(), int(reader.progressMaximum()));
        feedback_->ProcessMessages();
    }
    // For 80 songs k is 10, for 600 it is 50, and above 1000 it stays 100.
    const int k = ProgressInterval(reader.songs());
    // Counting from 0 makes the first record a multiple of BatchSongs, so an open batch ends right
    // after it; counting from 1 puts the first end at record BatchSongs.
    qint64 number = reader.numbersFromZero() ? 0 : 1;
    for (;; ++number) {
        ImportSong song;
        ImportProblem problem;
        const ImportSongReader::Step step = reader.next(song, problem);
        if (step == ImportSongReader::Step::End)
            break;
        if (step == ImportSongReader::Step::Failed)
            return Failed(reader, problem);
        ++stats_.recordsRead;
        switch (step) {
        case ImportSongReader::Step::Song:
            QueueMusicRecord(&dataSet, song.cartNo, song.title, song.artist, song.cartText,
                             reader.tag(), song.misc ? &*song.misc : nullptr);
            if (!song.cutWarning.isEmpty())
                WarnOfCut(song.cutWarning + reader.tag());
            break;
        case ImportSongReader::Step::NoMarker:
            ++stats_.linesWithoutMarker;
            break;
        case ImportSongReader::Step::Inactive:
            ++stats_.inactive;
            // The loop's ++number still runs, so an inactive record uses up its number; if that is
            // a multiple of BatchSongs, the batch stays open until a later one.
            continue; // nothing else happens for it
        case ImportSongReader::Step::Refused:
            if (!StoreQueued(reader)) // the songs before it are logged first
                return false;
            AddLogLine(song.refusal + reader.tag());
            ++ErrorCount;
            batch_.refused.append(song.cartText);
            break;
        case ImportSongReader::Step::End:
        case ImportSongReader::Step::Failed:
            break;
        }
        if (!SongDone(reader, dataSet, number, k, showProgress))
            return false;
    }
    // Songs queued since the last batch end are still waiting. They are stored before finish(),
    // which for a text file also tells a read error from the true end.
    if (!StoreQueued(reader))
        return false;
    if (const ImportProblem problem = reader.finish(); problem.failed())
        return Failed(reader, problem);
    if (showProgress && reader.finalPosition() >= 0)
        feedback_->ProgressPosition(int(reader.finalPosition()));
    // The last batch is not left to the guard, which would drop a commit error and let the import
    // return true.
    if (BatchOpen() && !CommitWork(dataSet, error))
        return DatabaseFailed(reader, error);
    AddLogLine(reader.summary() + reader.tag());
    return true;
}

bool TffMusicImportClass::SongDone(const ImportSongReader& reader, DbTable& dataSet, qint64 number,
                                   int k, bool showProgress) {
    QString error;
    if (number % BatchSongs == 0 && BatchOpen()) {
        // Stored first, so the queued songs belong to the batch that is ending.
        if (!StoreQueued(reader))
            return false;
        // A stop also makes NextBatch return false; it is no database error, so none is reported.
        if (!NextBatch(dataSet, error))
            return stopped_ ? false : DatabaseFailed(reader, error);
    }
    if (number % k == 0) {
        if (showProgress)
            feedback_->ProgressPosition(reader.progressAt(number));
        feedback_->ProcessMessages();
    }
    return true;
}

// A failed store leaves its reason in uncaught_. For a reader that logs its failures it moves to
// the log instead, and ImportStatus no longer sees an uncaught error.
bool TffMusicImportClass::StoreQueued(const ImportSongReader& reader) {
    if (StoreQueuedRecords())
        return true;
    if (reader.logsFailures()) {
        AddLogLine(uncaught_.logged);
        uncaught_.clear();
    }
    return false;
}

bool TffMusicImportClass::DatabaseFailed(const ImportSongReader& reader, const QString& error) {
    if (!reader.logsFailures())
        return Uncaught(error);
    AddLogLine(NotWritableText(error).logged);
    return false;
}

// Returns false in every case. If storing the queued songs fails, that is reported in place of the
// reader's problem. A Refused problem raises ErrorCount; a Logged one only adds its line.
bool TffMusicImportClass::Failed(const ImportSongReader& reader, const ImportProblem& problem) {
    // The songs read before are stored (and their refusals logged) first.
    if (!StoreQueued(reader))
        return false;
    switch (problem.kind) {
    case ImportProblem::Kind::None:
        break;
    case ImportProblem::Kind::Uncaught:
        return Uncaught(problem.text);
    case ImportProblem::Kind::Refused:
        return Refused(problem.text.logged);
    case ImportProblem::Kind::Logged:
        AddLogLine(problem.text.logged);
        break;
    }
    return false;
}

bool TffMusicImportClass::StartImportPass(DbTable& dataSet, bool& controlsOff, QString& error) {
    if (countOnly_)
        return true; // only read: the table and its controls stay as they are
    dataSet.disableControls();
    // Set before BeginWork, so that the controls come on again even when that fails.
    controlsOff = true;
    feedback_->ProcessMessages();
    return BeginWork(dataSet, error);
}

bool TffMusicImportClass::Refused(const QString& message) {
    // The songs read before are stored (and their refusals logged) first.
    if (!StoreQueuedRecords())
        return false;
    AddLogLine(message);
    ++ErrorCount;
    return false;
}

// Only UTF-16 returns false; Windows-1252 passes without a log line. The UTF-8 line of a
// successful counting pass is dropped with that pass's log, so a replace shows it once.
bool TffMusicImportClass::TakeEncoding(const QString& fileName,
                                       const ImportTextEncoding& encoding) {
    switch (encoding.kind()) {
    case ImportTextEncoding::Kind::Utf16:
        AddLogLine(Utf16RefusedText(fileName));
        ++ErrorCount;
        return false;
    case ImportTextEncoding::Kind::Utf8:
        AddLogLine(QStringLiteral("The texts of %1 are read as UTF-8.").arg(fileName));
        return true;
    case ImportTextEncoding::Kind::Windows1252:
        break;
    }
    return true;
}
