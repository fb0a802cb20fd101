#pragma once
// Each of the program's dialogs, brought up in the running main window: opened from
// it as a person opens it where that is how it comes up, else made as the program
// makes it (the text import's preview, the progress window, the message dialog and
// the text prompt). The visitor sees each one shown; the dialog is closed after.
#include "app/Main.h"
#include "app/MusicPage.h"
#include "app/TextImportDlg.h"
#include "app/ztDlg.h"
#include "music/TProgressForm.h"
#include "support/ModalWindows.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using DialogVisitor = std::function<void(const QString& name, QWidget* dialog)>;

// Writes a song file of the text format with one song, for the text import's preview.
inline void WriteTextSongFile(const QString& path) {
    QFile songs(path);
    ASSERT_TRUE(songs.open(QIODevice::WriteOnly));
    songs.write("CartNo,Title,Artist\nA001,First Song,Some Band\n");
}

// `textFile`: a song file of the text format, for the text import's preview.
inline void VisitProgramDialogs(TfrmMain* window, const QString& textFile,
                                const DialogVisitor& visit) {
    using Made = std::unique_ptr<QWidget>;
    const struct {
        const char* name;
        std::function<void()> open;
        std::function<Made()> make;
    } dialogs[] = {
        {"Preferences", [window] { window->mnuPreferences->trigger(); }, {}},
        {"About", [window] { window->mnuAbout->trigger(); }, {}},
        {"import selection", [window] { window->mnuImportMusic->trigger(); }, {}},
        {"export settings", [window] { window->mnuExportMusicData->trigger(); }, {}},
        {"proper-case exceptions", [window] { window->mnuProperCaseExceptions->trigger(); }, {}},
        {"library history", [window] { window->mnuLibraryHistory->trigger(); }, {}},
        {"fields to display", [window] { window->MusicDataPage->SelectGridFields(); }, {}},
        {"empty music question", [window] { window->mnuEmptyMusicDB->trigger(); }, {}},
        {"event log", [window] { window->mnuViewEventLog->trigger(); }, {}},
        {"text import",
         {},
         [&] {
             return Made(new TfrmTextImport(textFile, TextImportOptions{}, QString(), window));
         }},
        {"progress window",
         {},
         [window] {
             auto* progress = new TProgressForm(window);
             progress->SetLabel(QStringLiteral("Importing songs.txt"));
             progress->ShowCentred(window);
             return Made(progress);
         }},
        {"message dialog",
         {},
         [] {
             MessageDialogButtons every;
             for (MessageDialogButton b :
                  {MessageDialogButton::Yes, MessageDialogButton::No, MessageDialogButton::OK,
                   MessageDialogButton::Cancel, MessageDialogButton::Abort,
                   MessageDialogButton::Retry, MessageDialogButton::Ignore,
                   MessageDialogButton::All, MessageDialogButton::NoToAll,
                   MessageDialogButton::YesToAll, MessageDialogButton::Help})
                 every |= b;
             return Made(BuildMessageDialog(QStringLiteral("Delete record?"),
                                            MessageDialogType::Confirmation, every));
         }},
        {"text prompt",
         {},
         [] {
             return Made(BuildTextPrompt(QStringLiteral("Add Mask for News"),
                                         QStringLiteral("Enter 4-character Mask: "), -1, -1,
                                         QStringLiteral("????")));
         }},
    };

    for (const auto& dialog : dialogs) {
        const QString name = QString::fromLatin1(dialog.name);
        if (!dialog.open) {
            const Made made = dialog.make();
            made->show();
            visit(name, made.get());
            continue;
        }
        bool seen = false;
        ModalWindows handler;
        handler.thenHandEvery([&](QWidget* modal) {
            if (!seen) {
                seen = true;
                visit(name, modal);
            }
            if (auto* shown = qobject_cast<QDialog*>(modal))
                shown->reject();
            else
                modal->close();
        });
        dialog.open();
        EXPECT_TRUE(seen) << name.toStdString() << " did not open";
    }
}
