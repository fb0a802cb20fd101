#include "MusicMaintenanceCommands.h"

#include "MusicProgressForm.h"
#include "WaitCursor.h"
#include "ztDlg.h"

#include "music/MusicMaintenance.h"
#include "platform/os/ProgramFolder.h"

void MusicMaintenanceCommands::ConfirmEmptyMusic(DbTable& music) {
    if (ShowMessageDialog(QStringLiteral("Are you sure you want to delete all music records?"),
                          MessageDialogType::Confirmation,
                          MessageDialogButton::Yes | MessageDialogButton::No |
                              MessageDialogButton::Cancel) != MessageDialogResult::Yes)
        return;
    MusicMaintenance run;
    bool ok;
    {
        const WaitCursor wait;
        MusicProgressForm progress(mainWindow_);
        ok = run.EmptyMusicTable(music, true, &progress);
    }
    if (!ok)
        ShowMessageDialog(QStringLiteral("Unable to empty the database."),
                          MessageDialogType::Information, MessageDialogButton::OK);
}

void MusicMaintenanceCommands::CapitalizeMusic(int mode, DbTable& music, const TIniEditor& ini) {
    const QString question =
        mode == MusicMaintenance::ProperCase
            ? QStringLiteral("Proper-case all song title and artist information?")
            : QStringLiteral("UPPERCASE all song title and artist information?");
    if (ShowMessageDialog(question, MessageDialogType::Confirmation,
                          MessageDialogButton::Yes | MessageDialogButton::No) !=
        MessageDialogResult::Yes)
        return;
    MusicMaintenance run;
    run.Keep = ProperCaseExceptions::read(ini);
    {
        const WaitCursor wait;
        MusicProgressForm progress(mainWindow_);
        run.pCapitalizeMusic(mode, music, &progress);
    }
    const QString logFile = ProgramFolder() + kMusicLogFile;
    QString error;
    if (!run.SaveLog(logFile, error)) {
        ShowMessageDialog(error, MessageDialogType::Warning, MessageDialogButton::OK);
        return;
    }
    if (run.ErrorCount > 0 &&
        ShowMessageDialog(
            QStringLiteral("Errors occurred.\r\nView details?"), MessageDialogType::Information,
            MessageDialogButton::Yes | MessageDialogButton::No) == MessageDialogResult::Yes &&
        showLog_)
        showLog_(logFile);
}
