/*
 * Works through a queue of steps against whichever popup or modal window is active, looking every
 * 10 ms. The builder methods only append a check and an act to the queue; nothing is watched until
 * start() sets the first deadline. From then on poll() takes each step off the queue, notes the
 * caption and runs the act, while the acts fill the lists of messages and menu states. Once the
 * queue is empty the polling ends, so steps added after that need another start().
 */
#include "DialogScript.h"

#include "NothingHeld.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Callers strip both sides of a comparison, so "&Yes" on the button matches "Yes" or "&Yes" in the
// script.
QString WithoutMnemonic(QString text) {
    return text.remove(QLatin1Char('&'));
}

void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

DialogScript::DialogScript(int stepTimeoutMs) : stepTimeoutMs_(stepTimeoutMs) {}

DialogScript& DialogScript::step(const QString& description, Check check, Act act) {
    steps_.push_back({description, std::move(check), std::move(act)});
    return *this;
}

DialogScript& DialogScript::messageBox(const QString& button) {
    return step(
        QStringLiteral("message box, pressing ") + button,
        [](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; },
        [this, button](QWidget* modal) {
            auto* box = static_cast<QMessageBox*>(modal);
            messages_ << box->text();
            for (QAbstractButton* b : box->buttons())
                if (WithoutMnemonic(b->text()) == WithoutMnemonic(button))
                    return Click(b);
            // No button has that text: close the box anyway so the code waiting on it returns. The
            // qualified call bypasses any override of done().
            box->QDialog::done(QDialog::Rejected);
        });
}

DialogScript& DialogScript::programMessage(const QString& buttonName) {
    return step(
        QStringLiteral("program message, pressing ") + buttonName,
        [](QWidget* modal) {
            // The dialog is recognised by a label with this object name, at any depth, not by its
            // class.
            return qobject_cast<QDialog*>(modal) &&
                   modal->findChild<QLabel*>(QStringLiteral("Message"));
        },
        [this, buttonName](QWidget* modal) {
            messages_ << modal->findChild<QLabel*>(QStringLiteral("Message"))->text();
            if (auto* b = modal->findChild<QPushButton*>(buttonName))
                return Click(b);
            static_cast<QDialog*>(modal)->QDialog::done(QDialog::Rejected);
        });
}

DialogScript& DialogScript::prompt(const QString& typed) {
    return step(
        QStringLiteral("prompt"),
        [](QWidget* modal) { return qobject_cast<QInputDialog*>(modal) != nullptr; },
        [this, typed](QWidget* modal) {
            auto* dialog = static_cast<QInputDialog*>(modal);
            messages_ << dialog->labelText();
            auto* edit = dialog->findChild<QLineEdit*>();
            const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
            auto button = [&buttons](const QString& caption) -> QPushButton* {
                for (QPushButton* b : buttons)
                    if (WithoutMnemonic(b->text()) == caption)
                        return b;
                return nullptr;
            };
            // Null and empty differ here: QString() presses Cancel, while "" clears the field and
            // presses OK.
            if (typed.isNull() || !edit)
                return Click(button(QStringLiteral("Cancel")));
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            // The explicit delete matters for an empty text, where no typed key would replace the
            // selection.
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, typed);
            Click(button(QStringLiteral("OK")));
        });
}

DialogScript& DialogScript::fileName(const QString& name) {
    return step(
        QStringLiteral("file dialog"),
        [](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; },
        [name](QWidget* modal) {
            // This object name belongs to Qt's own file dialog, so the step needs that one rather
            // than a native dialog.
            auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, name);
            // The name is complete: the completion list that typing opened goes away.
            if (QWidget* completions = QApplication::activePopupWidget())
                completions->hide();
            auto* buttons = modal->findChild<QDialogButtonBox*>();
            // Chosen by role because the caption differs between saving and opening.
            for (QAbstractButton* b : buttons->buttons())
                if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
                    return Click(b);
        });
}

DialogScript& DialogScript::menuItem(const QString& text) {
    return step(
        QStringLiteral("menu item ") + text,
        [](QWidget* popup) { return qobject_cast<QMenu*>(popup) != nullptr; },
        [this, text](QWidget* popup) {
            auto* menu = static_cast<QMenu*>(popup);
            for (QAction* action : menu->actions())
                if (WithoutMnemonic(action->text()) == WithoutMnemonic(text)) {
                    // Recorded before the key press, which may open a nested window. A disabled
                    // match does not end the loop: a later item with the same text is still tried,
                    // and Escape follows if none is enabled.
                    menuItemsEnabled_ << action->isEnabled();
                    if (action->isEnabled()) {
                        menu->setActiveAction(action);
                        return QTest::keyClick(menu, Qt::Key_Return);
                    }
                }
            QTest::keyClick(menu, Qt::Key_Escape);
        });
}

void DialogScript::start() {
    deadline_.setRemainingTime(stepTimeoutMs_);
    schedule();
}

// One shot per call, so each path through poll() that wants to go on must schedule again. The shot
// is tied to this object and is dropped if the script is destroyed first.
void DialogScript::schedule() {
    QTimer::singleShot(10, this, &DialogScript::poll);
}

void DialogScript::poll() {
    if (abandoned_) {
        closeModalWindows();
        return;
    }
    if (steps_.empty())
        return;
    // A popup lies above the dialog that opened it, so it is looked at first and hides that dialog
    // from the steps until it closes.
    QWidget* modal = QApplication::activePopupWidget();
    if (!modal)
        modal = QApplication::activeModalWidget();
    // A window that fails the check is not an error yet; it is simply looked at again until the
    // deadline. A window left open by one step may also serve the next.
    if (modal && modal->isVisible() && steps_.front().check(modal)) {
        // A copy, because the entry is popped before its act runs, and a nested event loop may pop
        // further steps meanwhile.
        const Step step = steps_.front();
        steps_.pop_front();
        captions_ << modal->windowTitle();
        nothingheld::Expect(modal);
        // Each step gets the full time: with 10000 ms, a window met after 9 s leaves the next one
        // until 19 s. Time spent inside the act counts towards it.
        deadline_.setRemainingTime(stepTimeoutMs_);
        schedule(); // before acting: the act may open a nested window
        step.act(modal);
        return;
    }
    if (deadline_.hasExpired()) {
        // Set before the queue is cleared, since an empty queue alone would make finished() true.
        abandoned_ = true;
        abandonedAt_ = steps_.front().description;
        steps_.clear();
        closeModalWindows();
        return;
    }
    schedule();
}

// Closes one window per pass and comes back for the one beneath, giving nested event loops a
// chance to return. It stops when no popup or modal dialog is left.
void DialogScript::closeModalWindows() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return schedule();
    }
    // Past any close query: the script has already failed.
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        dialog->QDialog::done(QDialog::Rejected);
        schedule();
    }
}
