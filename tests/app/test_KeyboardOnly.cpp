// A day's work without a mouse: every step is a key a person presses, sent where the
// keyboard sends it (the open menu, else the control with the focus). Import a song
// file, find the song with Locate, retitle it and post, export the grid, choose the
// high-contrast skin and quit; then read back what was stored and written.
#include "../music/MusicFiles.h"
#include "StudioWindow.h"
#include "app/IPwrExportDlg.h"
#include "app/MusicPage.h"
#include "music/dxSelectMusicSystem.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/LocateForm.h"
#include "support/ModalWindows.h"

#include <QComboBox>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

class KeyboardOnlyTest : public StudioWindowTest {
protected:
    // Where the keyboard sends a key: the open menu, else the focus of the active window.
    // A dialog that has just come up is made the active window, as the window manager
    // does; the offscreen platform leaves that to us.
    QWidget* keyboardTarget() {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup->focusWidget() ? popup->focusWidget() : popup;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (QApplication::activeWindow() != modal) {
                modal->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
            }
            return modal->focusWidget() ? modal->focusWidget() : modal;
        }
        return focused();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = keyboardTarget();
        ASSERT_NE(target, nullptr) << "no window takes the keyboard";
        QTest::keyClick(target, k, modifiers);
        QApplication::processEvents();
    }
    void keys(const QString& text) {
        QWidget* target = keyboardTarget();
        ASSERT_NE(target, nullptr) << "no window takes the keyboard";
        QTest::keyClicks(target, text);
        QApplication::processEvents();
    }
    // Tab until the focus is on `control`, as a person listens for it; false when
    // a round of the window's controls does not reach it.
    bool tabTo(QWidget* control) {
        for (int i = 0; i < 30 && QApplication::focusWidget() != control; ++i)
            key(Qt::Key_Tab);
        return QApplication::focusWidget() == control;
    }
    // Down until the list shows `text`.
    bool downTo(QComboBox* combo, const QString& text) {
        for (int i = 0; i <= combo->count() && combo->currentText() != text; ++i)
            key(Qt::Key_Down);
        return combo->currentText() == text;
    }
    // Types a whole path into a file dialog's name and takes it with Return.
    ModalWindows::Act typePath(const QString& path) {
        return [this, path](QWidget*) {
            key(Qt::Key_A, Qt::ControlModifier);
            keys(path);
            key(Qt::Key_Return);
        };
    }
    MusicPage& page() { return *window->MusicDataPage; }
};

TEST_P(KeyboardOnlyTest, ImportLocateRetitleExportSkinAndQuitByKeysAlone) {
    const QString songs = home.file(QStringLiteral("keys.asc"));
    ASSERT_TRUE(musicfiles::writeFile(
        songs, musicfiles::cccLine("K001", "Typed Band", "Keyboard Song") + "\r\n"));
    const QString exported = home.file(QStringLiteral("grid.csv"));

    // The music tab by its mnemonic, then into its grid.
    key(Qt::Key_T, Qt::AltModifier);
    ASSERT_EQ(window->cxPageControlMain->currentIndex(), 1);
    ASSERT_TRUE(tabTo(page().wwDBGridMusic->view()));

    // File > Import Music: the system, the file, append.
    {
        ModalWindows script;
        script
            .step(QStringLiteral("music system"), ModalWindows::is<TfrmSelectMusicSystemCX>(),
                  [this](QWidget* modal) {
                      auto* combo =
                          modal->findChild<QComboBox*>(QStringLiteral("cxComboMusicSystem"));
                      ASSERT_EQ(keyboardTarget(), combo);
                      ASSERT_TRUE(downTo(combo, QStringLiteral("MusicMaster (CCC Export)")));
                      key(Qt::Key_Return);
                  })
            .step(QStringLiteral("open dialog"), ModalWindows::is<QFileDialog>(), typePath(songs))
            .step(QStringLiteral("append question"), ModalWindows::is<QMessageBox>(),
                  [this](QWidget*) { key(Qt::Key_Y, Qt::AltModifier); });
        key(Qt::Key_F, Qt::AltModifier);
        key(Qt::Key_I);
        ASSERT_TRUE(script.finished()) << script.failure().toStdString();
    }
    EXPECT_EQ(window->DMQXClient()->ffEditMusic->recordCount(), kSongs + 1);

    // Edit > Locate Music: the song by a word of its title.
    {
        ModalWindows script;
        script.step(
            QStringLiteral("locate"), ModalWindows::is<LocateForm>(), [this](QWidget* modal) {
                auto& form = *qobject_cast<LocateForm*>(modal);
                key(Qt::Key_S, Qt::AltModifier); // Search in field
                ASSERT_TRUE(downTo(form.FieldNameCombo, QStringLiteral("Title")));
                key(Qt::Key_V, Qt::AltModifier); // Field value
                keys(QStringLiteral("keyboard"));
                key(Qt::Key_Return); // Find Next, the default
                ASSERT_TRUE(tabTo(form.OKButton)) << form.MessageLabel->text().toStdString();
                key(Qt::Key_Space);
            });
        key(Qt::Key_I, Qt::AltModifier);
        key(Qt::Key_L);
        ASSERT_TRUE(script.finished()) << script.failure().toStdString();
    }
    EXPECT_EQ(page().wwDBCartNo->text(), "K001");

    // F6 to the record's edits, the title retyped, Ctrl+Return posts.
    key(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), page().wwDBCartNo);
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), page().wwDBTitle);
    key(Qt::Key_A, Qt::ControlModifier);
    keys(QStringLiteral("Retyped Song"));
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(window->DMQXClient()->ffEditMusic->state(), DbTable::State::Browse);
    key(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), page().wwDBGridMusic->view());

    // File > Export Music Data: comma-separated, the file chosen in the save dialog.
    {
        ModalWindows script;
        script
            .step(QStringLiteral("export settings"), ModalWindows::is<TfrmIPGridExport>(),
                  [this, &exported](QWidget* modal) {
                      auto& form = *qobject_cast<TfrmIPGridExport*>(modal);
                      ASSERT_EQ(keyboardTarget(), form.RGrpExportTypeItems[0]);
                      key(Qt::Key_Down);
                      ASSERT_TRUE(form.RGrpExportTypeItems[2]->isChecked());
                      ASSERT_TRUE(tabTo(form.OvcAttachedBtnFN));
                      key(Qt::Key_Space); // the save dialog
                      ASSERT_EQ(form.OvcEditFN->text(), QDir::toNativeSeparators(exported));
                      key(Qt::Key_Return); // OK
                  })
            .step(QStringLiteral("save dialog"), ModalWindows::is<QFileDialog>(),
                  typePath(exported));
        key(Qt::Key_F, Qt::AltModifier);
        key(Qt::Key_E);
        ASSERT_TRUE(script.finished()) << script.failure().toStdString();
    }

    // Options > Skins > High contrast, then File > Exit.
    key(Qt::Key_O, Qt::AltModifier);
    key(Qt::Key_S);
    key(Qt::Key_H);
    EXPECT_TRUE(window->Skin41->isChecked());
    key(Qt::Key_F, Qt::AltModifier);
    key(Qt::Key_X);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();

    // What was stored and written.
    std::unique_ptr<DbTable> music = otherCursor(QStringLiteral("Music"));
    ASSERT_TRUE(music->locate(QStringLiteral("CartNo"), QStringLiteral("K001"), 0, false));
    EXPECT_EQ(music->fieldText(QStringLiteral("Title")).trimmed(), "Retyped Song");
    EXPECT_EQ(music->fieldText(QStringLiteral("Artist")).trimmed(), "Typed Band");
    QFile csv(exported);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << exported.toStdString();
    const QString written = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(written.contains(QStringLiteral("Retyped Song"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("S039"))) << written.toStdString();
    EXPECT_EQ(TztIniFile(home.file(QStringLiteral("qxClient.ini")))
                  .ReadInteger(QStringLiteral("MainUI"), QStringLiteral("SkinIdx"), -1),
              SkinEngine::HighContrast);
}

INSTANTIATE_TEST_SUITE_P(Embedded, KeyboardOnlyTest, ::testing::Values(dbtest::Engine::Embedded));

} // namespace
