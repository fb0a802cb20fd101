/*
 * Carries out whole-library changes, emptying the table or re-casing its texts, each as a
 * question, a run and a report. The run sits in an inner scope that owns the busy mark, the
 * progress feedback and the import object, so leaving the scope destroys them in reverse order and
 * clears the busy mark last. What has to be told afterwards is kept in locals declared outside
 * that scope.
 */
#include "MusicMaintenanceCommands.h"

#include "ztDlg.h"

#include "data/HistoryPrefs.h"
#include "music/MusicRunWindowFeedback.h"
#include "music/ffMusicUtil.h"
#include "platform/widgets/QxApplication.h"

namespace {

// Marks a music command as running for as long as the scope lasts.
class Busy {
public:
    // Holds a reference, not a copy, so the function must outlive this object; here it is a member
    // of the command's own context. An empty function is skipped at both ends.
    explicit Busy(const std::function<void(bool)>& busy) : busy_(busy) {
        if (busy_)
            busy_(true);
    }
    ~Busy() {
        if (busy_)
            busy_(false);
    }
    // A copy would report the end of the command a second time.
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    const std::function<void(bool)>& busy_;
};

} // namespace

void MusicMaintenanceCommands::ConfirmEmptyMusic(DbTable& music) {
    if (ShowMessageDialog(tr("Are you sure you want to delete all music records?"),
                          MessageDialogType::Confirmation,
                          MessageDialogButton::Yes | MessageDialogButton::No |
                              MessageDialogButton::Cancel) != MessageDialogResult::Yes)
        return;
    bool ok;
    ShownText uncaught;
    {
        const Busy busy(c_.busy);
        MusicRunWindowFeedback feedback(c_.owner);
        TffMusicImportClass run(&feedback);
        run.History = HistoryPrefs::stored();
        ok = run.EmptyMusicTable(&music, true, true);
        // Read inside the scope, because the run object is gone once it closes.
        uncaught = run.UncaughtReport();
    }
    // An uncaught report takes precedence over the plain failure message, so one run does not show
    // both.
    if (!uncaught.isEmpty())
        ReportError(uncaught);
    else if (!ok)
        ShowMessageDialog(tr("Unable to empty the database."), MessageDialogType::Information,
                          MessageDialogButton::OK);
}

void MusicMaintenanceCommands::CapitalizeMusic(int mode, DbTable& music, const TIniEditor& ini) {
    const QString question = mode == TffMusicImportClass::ProperCase
                                 ? tr("Proper-case all song title and artist information?")
                                 : tr("UPPERCASE all song title and artist information?");
    if (ShowMessageDialog(question, MessageDialogType::Confirmation,
                          MessageDialogButton::Yes | MessageDialogButton::No) !=
        MessageDialogResult::Yes)
        return;
    const QString logFile = TffMusicImportClass::ImportLogFileName();
    bool errors;
    {
        const Busy busy(c_.busy);
        MusicRunWindowFeedback feedback(c_.owner);
        TffMusicImportClass run(&feedback);
        run.Keep = ProperCaseExceptions::read(ini);
        run.History = HistoryPrefs::read(ini);
        run.pCapitalizeMusic(mode, &music, true);
        if (!run.UncaughtError().isEmpty()) {
            ReportError(run.UncaughtReport()); // it did not run: another run holds the library
            return;
        }
        ShownText error;
        if (!run.SaveLog(error)) {
            ReportError(error);
            return;
        }
        // Carried out of the scope so that the question below is asked after the busy mark has
        // been cleared.
        errors = run.ErrorCount > 0;
    }
    if (errors &&
        ShowMessageDialog(tr("Errors occurred.\r\nView details?"), MessageDialogType::Information,
                          MessageDialogButton::Yes | MessageDialogButton::No) ==
            MessageDialogResult::Yes &&
        c_.showLog)
        c_.showLog(logFile);
}
