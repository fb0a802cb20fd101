#pragma once
// The steps of File > Import Music a user takes in its first two windows, for the
// modal scripts of the window tests: the music system picked in the selection window
// with the keyboard, and the file's name typed in the open dialog.
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace importsteps {

using Step = std::function<void(QWidget*)>;

// Clicks the button of `dialog` that has this object name.
inline void Click(QWidget* dialog, const QString& buttonName) {
    auto* button = dialog->findChild<QPushButton*>(buttonName);
    ASSERT_TRUE(button) << buttonName.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// A message window answered with its button of this object name; `texts` gets its
// message (else its title).
inline Step Answer(const QString& button, QStringList* texts = nullptr) {
    return [button, texts](QWidget* modal) {
        if (texts) {
            const auto* message = modal->findChild<QLabel*>("Message");
            const auto* box = qobject_cast<QMessageBox*>(modal);
            *texts << (message ? message->text() : box ? box->text() : modal->windowTitle());
        }
        Click(modal, button);
    };
}

// The selection window: the system picked with the keyboard, then OK; `items` gets
// the systems offered.
inline Step PickSystem(const QString& name, QStringList* items = nullptr) {
    return [name, items](QWidget* modal) {
        auto* combo = modal->findChild<QComboBox*>("cxComboMusicSystem");
        ASSERT_TRUE(combo);
        if (items)
            for (int i = 0; i < combo->count(); ++i)
                *items << combo->itemText(i);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < combo->count() && combo->currentText() != name; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        Click(modal, "cxBtnOK");
    };
}

// In the open dialog: the user goes to the file's folder, types its name and
// presses Return; `startFolder` gets the folder the dialog started in.
inline Step TypeFileName(const QString& path, QString* startFolder = nullptr) {
    return [file = QFileInfo(path), startFolder](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        if (startFolder)
            *startFolder = dialog->directory().absolutePath();
        dialog->setDirectory(file.absolutePath());
        auto* edit = modal->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(edit);
        QTest::keyClicks(edit, file.fileName());
        if (edit->completer() && edit->completer()->popup())
            edit->completer()->popup()->hide(); // the suggestions would take the key
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

} // namespace importsteps
