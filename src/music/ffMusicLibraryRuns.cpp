// The runs on the whole stored library that read no file: the case runs and the
// restore to before a run of the library's history, each under the run lock and
// recorded in that history.
#include "ffMusicUtil.h"

#include "MusicCaseRun.h"

#include "platform/db/bulk/DbRunLock.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/db/link/DbDatabase.h"

#include <QScopeGuard>
#include <utility>

// Rewrites the stored library, either changing the case of its songs or putting back the state
// before a given run. Both methods check the table, take the run lock, start a history record,
// switch the table's controls off and leave the work to MusicCaseRun or MusicRestoreRun, which are
// handed the same record_. The result becomes log lines, ErrorCount and inDoubt_, and FinishRecord
// closes the record before the lock goes. EndLibraryRun brings back the controls and, if progress
// was shown, the cursor.
void TffMusicImportClass::pCapitalizeMusic(int mode, DbTable* dataSet, bool showProgress) {
    if (!CheckDataSet(dataSet))
        return;
    caseError_.clear();
    uncaught_.clear();
    inDoubt_ = false;
    // Nothing is returned to the caller, so a lock not obtained shows in ErrorCount, with its
    // reason in uncaught_.
    if (!TakeRunLock(*dataSet, QStringLiteral("case run"))) {
        ++ErrorCount;
        return;
    }
    StartRecord(*dataSet,
                mode == ProperCase ? MusicRunRecord::Kind::CaseProper
                                   : MusicRunRecord::Kind::CaseUpper,
                QString());
    // Both are captured by reference below, so the record gets their final values. n is 0 when the
    // refresh fails.
    qint64 n = 0, rewritten = 0;
    stats_ = MusicImportStats();
    // Declared before cleanup and so run after it: the controls come on again, then the record is
    // finished, then the lock is released. If inDoubt_ is set, FinishRecord writes nothing and the
    // record stays running.
    const auto unlock = qScopeGuard([&] {
        stats_.updated = rewritten;
        FinishRecord(*dataSet,
                     ErrorCount == 0 ? MusicRunRecord::Status::Committed
                                     : MusicRunRecord::Status::RolledBack,
                     n, 0);
        runLock_.reset();
    });
    if (showProgress)
        feedback_->BusyCursor(true);
    dataSet->disableControls();
    const auto cleanup = qScopeGuard([&] { EndLibraryRun(*dataSet, showProgress); });
    // A song being edited is posted first; the count is the table's own.
    n = dataSet->refresh() ? qMax<qint64>(dataSet->recordCount(), 0) : 0;
    // Cleared so that errors of an earlier run do not make the guard record this one as rolled
    // back.
    ErrorCount = 0;
    const ShownText label =
        mode == ProperCase
            ? ShownText::worded("TffMusicImportClass",
                                QT_TRANSLATE_NOOP("TffMusicImportClass",
                                                  "Proper-casing music. %1 records to process."),
                                QString::number(n))
            : ShownText::worded("TffMusicImportClass",
                                QT_TRANSLATE_NOOP("TffMusicImportClass",
                                                  "Upper-casing music. %1 records to process."),
                                QString::number(n));
    AddLogLine(label.logged);
    if (showProgress)
        feedback_->ProgressShow(label, int(n));
    MusicCaseRun caseRun(mode == UpperCase, Keep, *feedback_);
    caseRun.KeepIn(&record_);
    const bool done = caseRun.run(*dataSet, n, showProgress, caseError_);
    rewritten = caseRun.rewritten();
    if (!done) {
        // Rolled back (or in doubt): the log says so instead of a summary that reads
        // as done.
        ++ErrorCount;
        // Must be known before the return, since the guard's FinishRecord leaves a run in doubt
        // open.
        inDoubt_ = dataSet->database()->commitInDoubt();
        // With caseError_ "disk full" and no doubt, a proper-casing line reads "Proper-casing
        // music failed: disk full. It was rolled back; no song was changed. [pCapitalizeMusic]".
        AddLogLine((mode == ProperCase ? QStringLiteral("Proper-casing music failed")
                                       : QStringLiteral("Upper-casing music failed")) +
                   (caseError_.isEmpty() ? QString() : QStringLiteral(": ") + caseError_) +
                   (inDoubt_ ? QStringLiteral(". Whether its changes were stored is in doubt.")
                             : QStringLiteral(". It was rolled back; no song was changed.")) +
                   QStringLiteral(" [pCapitalizeMusic]"));
        return;
    }
    AddLogLine((mode == ProperCase ? QStringLiteral("Music Proper-Cased. %1 records processed.")
                                   : QStringLiteral("Music UPPER-CASED. %1 records processed."))
                   .arg(n) +
               QStringLiteral(" [pCapitalizeMusic]"));
}

// ---------------------------------------------------------------- restore

bool TffMusicImportClass::RestoreMusic(qint64 run, DbTable* dataSet, bool dryRun,
                                       bool showProgress) {
    // All results are cleared before the first return, so a false never comes with counts of an
    // earlier run.
    ErrorCount = 0;
    uncaught_.clear();
    inDoubt_ = false;
    stats_ = MusicImportStats();
    restoreOutcome_ = MusicRestoreRun::Outcome();
    if (!CheckDataSet(dataSet))
        return false;
    if (!TakeRunLock(*dataSet, QStringLiteral("restore")))
        return false;
    // Set before StartRecord, which records nothing in a dry run; the old value comes back at the
    // end.
    const bool wasDry = std::exchange(dryRun_, dryRun);
    StartRecord(*dataSet, MusicRunRecord::Kind::Restore, QString(), run);
    const ShownText label = ShownText::worded(
        "TffMusicImportClass",
        QT_TRANSLATE_NOOP("TffMusicImportClass", "Restoring the library as it was before run %1."),
        QString::number(run));
    StartRunLine(label, MusicRestoreRun::kSteps, showProgress);
    dataSet->disableControls();
    MusicRestoreRun restore(*feedback_);
    restore.KeepIn(&record_);
    QString error;
    const MusicRestoreRun::Result result = restore.run(*dataSet, run, dryRun, showProgress, error);
    restoreOutcome_ = restore.outcome();
    const MusicRestoreRun::Outcome& done = restoreOutcome_;
    MusicRunRecord::Status status = MusicRunRecord::Status::Committed;
    switch (result) {
    case MusicRestoreRun::Result::Restored:
        stats_.added = done.added;
        stats_.updated = done.updated;
        // What becomes of the window's edits made meanwhile.
        if (done.wholeFrom > 0)
            AddLogLine(QStringLiteral("Edits made in the window after run %1 are undone too.")
                           .arg(done.wholeFrom));
        else if (done.added + done.updated + done.deleted > 0)
            AddLogLine(QStringLiteral("Edits made in the window after run %1 are undone too "
                                      "where they changed songs the runs undone changed.")
                           .arg(run));
        // Each arg fills the lowest marker left, so their order matters. Run 12 with 3 added, 5
        // updated, 1 deleted and 900 songs after gives "Library restored as it was before run 12:
        // 3 songs added, 5 updated and 1 deleted; it holds 900 songs. [pRestoreMusic]".
        AddLogLine(
            QStringLiteral("%1 as it was before run %2: %3 songs added, %4 updated and "
                           "%5 deleted; it holds %6 songs%7 [pRestoreMusic]")
                .arg(dryRun ? QStringLiteral("Dry run: the library would be restored")
                            : QStringLiteral("Library restored"))
                .arg(run)
                .arg(done.added)
                .arg(done.updated)
                .arg(done.deleted)
                .arg(done.songsAfter)
                .arg(dryRun ? QStringLiteral("; nothing was changed.") : QStringLiteral(".")));
        break;
    case MusicRestoreRun::Result::Refused:
        // A refusal logs its reason and leaves uncaught_ empty, whereas a failure sets it too.
        status = MusicRunRecord::Status::Refused;
        AddLogLine(error);
        ++ErrorCount;
        break;
    case MusicRestoreRun::Result::Failed:
        status = MusicRunRecord::Status::RolledBack;
        inDoubt_ = dataSet->database()->commitInDoubt();
        AddLogLine(QStringLiteral("Restoring the library failed: ") + error +
                   (inDoubt_ ? QStringLiteral(". Whether it was restored is in doubt.")
                             : QStringLiteral(". It was rolled back; no song was changed.")) +
                   QStringLiteral(" [pRestoreMusic]"));
        ++ErrorCount;
        Uncaught(error);
        break;
    }
    // Comes before the lock is released, because a record still running without its lock reads as
    // interrupted. Deletions count only when the restore went through.
    FinishRecord(*dataSet, status, done.songsNow,
                 result == MusicRestoreRun::Result::Restored ? done.deleted : 0);
    dryRun_ = wasDry;
    runLock_.reset();
    EndLibraryRun(*dataSet, showProgress);
    // A dry run that ends as Restored returns true as well, though nothing was changed.
    return result == MusicRestoreRun::Result::Restored;
}

// Refreshes and goes to the first song while the controls are still off, so they come on over the
// new contents. showProgress must be the value the run began with, or the busy cursor stays on.
void TffMusicImportClass::EndLibraryRun(DbTable& dataSet, bool showProgress) {
    dataSet.refresh();
    dataSet.first();
    dataSet.enableControls();
    if (showProgress) {
        feedback_->BusyCursor(false);
        feedback_->ProgressClose();
    }
}
