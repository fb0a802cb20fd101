#include "MusicImportCommand.h"

#include "MusicPage.h"
#include "TextImportDlg.h"
#include "ztDlg.h"

#include "about/ztUtils.h"
#include "data/DM_QXClient.h"
#include "data/HistoryPrefs.h"
#include "log/LogView.h"
#include "music/MusicRunWindowFeedback.h"
#include "music/TextImportMapStore.h"
#include "music/dxSelectMusicSystem.h"
#include "music/ffMusicUtil.h"
#include "music/ztMusicDefines.h"
#include "platform/os/ProgramFolder.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/QxApplication.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString MusicData = QStringLiteral("MusicData");
const QString LastImpType = QStringLiteral("LastImpType");
const QString LastImpFolder = QStringLiteral("LastImpFolder");

// Where the open dialog starts before the first import: a portable copy's own
// folder; otherwise the user's documents folder (or home), not the folder of the
// program's data, which holds no song files.
QString DefaultImportFolder() {
    const QString program = ProgramFolder();
    if (QDir(program) == QDir(QCoreApplication::applicationDirPath()))
        return program;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return (!documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath()) +
           QLatin1Char('/');
}
} // namespace

bool MusicImportCommand::ChooseSystem(int& system) {
    TfrmSelectMusicSystemCX window(c_.owner);
    if (!c_.skinActive && IsThemedOS(GetOSVersionCode()))
        window.ApplyNativeLook();
    const int last = c_.dataModule->IniDM->ReadInt(MusicData, LastImpType, -1);
    if (last >= 0)
        window.SelectSystem(last);
    if (window.exec() != QDialog::Accepted)
        return false;
    system = window.SelectedSystem();
    return true;
}

bool MusicImportCommand::ChooseFile(int system, QString& fileName) {
    QFileDialog& dialog = *c_.openDialog;
    dialog.setNameFilters(FileDialogFilters(tr(MusicSystem(system).filter.toUtf8().constData())));
    dialog.setDirectory(
        c_.dataModule->IniDM->ReadStr(MusicData, LastImpFolder, DefaultImportFolder()));
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // The file name's completion list can outlive the dialog on screen; it goes with
    // it, and the window under them is painted again before the import runs.
    for (QCompleter* completer : dialog.findChildren<QCompleter*>())
        if (completer->popup())
            completer->popup()->hide();
    QApplication::processEvents();
    if (!chosen)
        return false;
    fileName = dialog.selectedFiles().first();
    c_.dataModule->IniDM->WriteInt(MusicData, LastImpType, system);
    c_.dataModule->IniDM->WriteStr(MusicData, LastImpFolder,
                                   QDir::toNativeSeparators(QFileInfo(fileName).absolutePath()) +
                                       QDir::separator());
    return true;
}

void MusicImportCommand::ImportMusicFile() {
    int system = -1;
    if (!ChooseSystem(system))
        return;
    QApplication::processEvents(); // the selection window leaves the screen
    if (system < 0 || system >= MusicSystemCount)
        return;
    QString fileName;
    if (!ChooseFile(system, fileName))
        return;
    TextImportOptions options;
    if (system == msText && !ChooseTextOptions(fileName, options))
        return;
    RunImport(fileName, system, options);
}

bool MusicImportCommand::ChooseTextOptions(const QString& fileName, TextImportOptions& options) {
    TextImportMapStore store(*c_.dataModule->IniDM);
    QString pattern = TextImportMapStore::patternFor(fileName);
    store.find(fileName, options, &pattern);
    TfrmTextImport window(fileName, options, pattern, c_.owner);
    if (window.exec() != QDialog::Accepted)
        return false;
    QApplication::processEvents(); // the window leaves the screen
    options = window.Options();
    if (!window.Pattern().isEmpty())
        store.save(window.Pattern(), options);
    return true;
}

void MusicImportCommand::RunImport(const QString& fileName, int system,
                                   const TextImportOptions& options) {
    DBGrid* grid = c_.page->wwDBGridMusic;
    DbDataSource* source = grid->dataSource();
    DbTable* table = source ? source->dataSet() : nullptr;
    // The grid does not follow the run, but keeps its rows on screen (the append
    // question shows over them) until the run is over. The window is told first, so
    // that it keeps where the keyboard focus was.
    c_.busy(true);
    grid->setEnabled(false);
    if (table)
        table->disableControls();
    ShownText uncaught, told;
    bool errors = false;
    {
        MusicRunWindowFeedback feedback(c_.owner);
        TffMusicImportClass run(&feedback);
        run.History = HistoryPrefs::stored();
        run.SetTextImportOptions(options);
        const bool finished = run.ImportMusic(fileName, system, table);
        if (finished)
            told = ImportedText(fileName, run.Stats());
        else if (run.Declined())
            told = ShownText::worded(
                "MusicImportCommand",
                QT_TRANSLATE_NOOP("MusicImportCommand",
                                  "%1 was not imported; the library was left unchanged."),
                QDir::toNativeSeparators(fileName));
        uncaught = run.UncaughtReport();
        if (uncaught.isEmpty()) {
            ShownText error;
            if (!run.SaveLog(error))
                uncaught = error;
            errors = run.ErrorCount > 0;
        }
    }
    // The grid follows the table again in every case. A connection lost meanwhile is
    // the window's to handle: it lets the controls go, or keeps them for the
    // reconnection to a server that takes over.
    if (table)
        table->enableControls();
    grid->setEnabled(true);
    c_.busy(false);
    if (!uncaught.isEmpty()) {
        ReportError(uncaught);
        return;
    }
    if (!told.logged.isEmpty() && c_.tell)
        c_.tell(told);
    if (errors && ShowMessageDialog(tr("Errors occurred during import.\r\nView details?"),
                                    MessageDialogType::Information,
                                    MessageDialogButton::Yes | MessageDialogButton::No) ==
                      MessageDialogResult::Yes)
        ShowLogFile(TffMusicImportClass::ImportLogFileName(), c_.owner);
}

ShownText MusicImportCommand::ImportedText(const QString& fileName, const MusicImportStats& stats) {
    return ShownText::worded(
        "MusicImportCommand",
        QT_TRANSLATE_NOOP("MusicImportCommand",
                          "Imported %1: %2 read, %3 added, %4 updated, %5 refused"),
        QDir::toNativeSeparators(fileName), QString::number(stats.recordsRead),
        QString::number(stats.added), QString::number(stats.updated),
        QString::number(stats.refused.size()));
}
