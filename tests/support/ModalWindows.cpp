/*
 * Works modal windows from the event loop: the builder methods queue steps, and a chain of
 * single-shot polls matches the front step against the active modal or popup window. A match goes
 * to hand, which runs the step's act. That act may block in a nested event loop, so polling
 * continues inside it, and working_ keeps a window whose act is still running from being handed
 * out again. A missed deadline leads to abandon, after which a set failure_ makes the same polls
 * close windows instead.
 */
#include "ModalWindows.h"

#include "NothingHeld.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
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

// Drops every ampersand, so "&Yes" becomes "Yes" and a doubled one goes too: "Save && Close"
// becomes "Save  Close" with two spaces. Callers strip both sides of a comparison, which keeps the
// two forms equal.
QString WithoutMnemonic(QString text) {
    return text.remove(QLatin1Char('&'));
}

void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// The first button of `window` in this role: a message box's own, else those of the
// window's button boxes.
QAbstractButton* ButtonOfRole(QWidget* window, QDialogButtonBox::ButtonRole role) {
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
        // QMessageBox declares its own role enum with the same values as QDialogButtonBox, hence
        // the comparison as integers.
        for (QAbstractButton* b : box->buttons())
            if (int(box->buttonRole(b)) == int(role))
                return b;
        return nullptr;
    }
    for (auto* buttons : window->findChildren<QDialogButtonBox*>())
        for (QAbstractButton* b : buttons->buttons())
            if (buttons->buttonRole(b) == role)
                return b;
    return nullptr;
}

// Clicks `button`; without one the window is rejected, past any close query: the answer
// the test wants is not on offer.
void Press(QWidget* window, QAbstractButton* button) {
    if (button)
        return Click(button);
    // The qualified call skips virtual overrides of done, and neither reject nor a close event is
    // involved. A window that is not a QDialog is left as it is.
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->QDialog::done(QDialog::Rejected);
}

// The message a message window shows: a message box's text, or the program's
// "Message" label; null for other windows.
QString MessageText(QWidget* window) {
    if (auto* box = qobject_cast<QMessageBox*>(window))
        return box->text();
    if (const auto* message = window->findChild<QLabel*>(QStringLiteral("Message")))
        return message->text();
    return QString();
}

// How a test names a window it did not expect.
QString Describe(QWidget* window) {
    QString text =
        QStringLiteral("the window \"%1\" (%2)")
            .arg(window->windowTitle(), QString::fromLatin1(window->metaObject()->className()));
    const QString shown = MessageText(window);
    return shown.isNull() ? text : text + QStringLiteral(": ") + shown;
}

} // namespace

ModalWindows::ModalWindows(int stepTimeoutMs) : stepTimeoutMs_(stepTimeoutMs) {}

ModalWindows& ModalWindows::add(Step step) {
    // Only the first step of an empty queue starts the clock; steps added behind it get theirs
    // when the one before is taken.
    if (steps_.empty())
        deadline_.setRemainingTime(stepTimeoutMs_);
    steps_.push_back(std::move(step));
    schedule();
    return *this;
}

ModalWindows& ModalWindows::step(const QString& description, Check check, Act act) {
    return add({description, std::move(check), std::move(act)});
}

ModalWindows& ModalWindows::next(Act act) {
    return add(
        {QStringLiteral("the next window"), [](QWidget*) { return true; }, std::move(act), false});
}

ModalWindows& ModalWindows::answer(const QString& button) {
    Step answering = {QStringLiteral("a message, pressing ") + button,
                      [](QWidget*) { return true; }, pressing(button), false};
    return add(std::move(answering));
}

ModalWindows::Act ModalWindows::pressing(const QString& button) {
    return [this, button](QWidget* window) {
        keepText(window);
        auto* box = qobject_cast<QMessageBox*>(window);
        // Message boxes are searched by button text, other windows by object name, so the same
        // string "OK" serves both.
        if (!box)
            return Press(window, window->findChild<QPushButton*>(button));
        for (QAbstractButton* b : box->buttons())
            if (WithoutMnemonic(b->text()) == WithoutMnemonic(button))
                return Press(window, b);
        Press(window, nullptr);
    };
}

ModalWindows::Act ModalWindows::pressing(QDialogButtonBox::ButtonRole role) {
    return [this, role](QWidget* window) {
        keepText(window);
        Press(window, ButtonOfRole(window, role));
    };
}

void ModalWindows::keepText(QWidget* window) {
    const QString text = MessageText(window);
    if (!text.isNull())
        messages_ << text;
}

ModalWindows& ModalWindows::messageBox(const QString& button) {
    return step(QStringLiteral("message box, pressing ") + button, is<QMessageBox>(),
                pressing(button));
}

ModalWindows& ModalWindows::programMessage(const QString& buttonName) {
    return step(
        QStringLiteral("program message, pressing ") + buttonName,
        [](QWidget* modal) {
            return qobject_cast<QDialog*>(modal) &&
                   modal->findChild<QLabel*>(QStringLiteral("Message"));
        },
        pressing(buttonName));
}

ModalWindows& ModalWindows::prompt(const QString& typed) {
    return step(QStringLiteral("prompt"), is<QInputDialog>(), [this, typed](QWidget* modal) {
        auto* dialog = static_cast<QInputDialog*>(modal);
        messages_ << dialog->labelText();
        auto* edit = dialog->findChild<QLineEdit*>();
        // A null text cancels, while an empty but non-null one goes on and accepts an emptied
        // field.
        if (typed.isNull() || !edit)
            return Press(modal, ButtonOfRole(modal, QDialogButtonBox::RejectRole));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // Typing would replace the selection by itself, but an empty text types nothing, so the
        // old content has to be deleted explicitly.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, typed);
        Press(modal, ButtonOfRole(modal, QDialogButtonBox::AcceptRole));
    });
}

ModalWindows& ModalWindows::fileName(const QString& name) {
    return step(QStringLiteral("file dialog"), is<QFileDialog>(), [name](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, name);
        // The name is complete: the completion list that typing opened goes away.
        if (QWidget* completions = QApplication::activePopupWidget())
            completions->hide();
        Press(modal, ButtonOfRole(modal, QDialogButtonBox::AcceptRole));
    });
}

ModalWindows& ModalWindows::menuItem(const QString& text) {
    return step(QStringLiteral("menu item ") + text, is<QMenu>(), [this, text](QWidget* popup) {
        auto* menu = static_cast<QMenu*>(popup);
        // A disabled match is recorded and the search goes on, so a later enabled item with the
        // same text is still chosen. With no enabled match the loop ends and Escape closes the
        // menu; when no text matches, nothing is recorded.
        for (QAction* action : menu->actions())
            if (WithoutMnemonic(action->text()) == WithoutMnemonic(text)) {
                menuItemsEnabled_ << action->isEnabled();
                if (action->isEnabled()) {
                    menu->setActiveAction(action);
                    return QTest::keyClick(menu, Qt::Key_Return);
                }
            }
        QTest::keyClick(menu, Qt::Key_Escape);
    });
}

ModalWindows& ModalWindows::thenAnswerEvery(const QString& buttonName) {
    return thenHandEvery([this, buttonName](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog)
            return;
        if (const auto* message = dialog->findChild<QLabel*>(QStringLiteral("Message")))
            messages_ << message->text();
        else
            messages_ << dialog->windowTitle();
        if (auto* button = dialog->findChild<QPushButton*>(buttonName))
            button->click();
        else
            dialog->reject();
    });
}

ModalWindows& ModalWindows::thenHandEvery(Act act) {
    // There is one rule at a time: a later call replaces it, including one set by thenAnswerEvery.
    every_ = std::move(act);
    schedule();
    return *this;
}

void ModalWindows::schedule() {
    // Keeps at most one poll pending however many callers ask. The poll clears the flag first, so
    // it can arm the next one, even from within a nested event loop.
    if (scheduled_)
        return;
    scheduled_ = true;
    QTimer::singleShot(10, this, &ModalWindows::poll);
}

// Refuses a window whose act has not returned, since a nested poll may still see it as active.
// Steps made by next and answer also refuse the window handed out last, so two of them in a row
// need two windows; other steps may work the same window again once the earlier act has returned.
bool ModalWindows::takes(const Step& step, QWidget* modal) const {
    if (!modal || !modal->isVisible() || working_.contains(modal))
        return false;
    if (!step.popups && modal == lastHanded_)
        return false;
    return step.check(modal);
}

void ModalWindows::poll() {
    scheduled_ = false;
    if (!failure_.isEmpty())
        return closeModalWindows();
    QWidget* modal = QApplication::activeModalWidget();
    if (!steps_.empty()) {
        const Step& front = steps_.front();
        // Popup menus are not reported as the active modal widget, so steps that accept popups
        // look there first. While a popup is open, such a step does not see the modal window
        // beneath it.
        QWidget* shown = modal;
        if (front.popups && QApplication::activePopupWidget())
            shown = QApplication::activePopupWidget();
        if (takes(front, shown)) {
            // The copy keeps the act alive after pop_front, as nested polls may change the queue
            // while it runs. Popping first also lets those polls go on to the following step.
            const Step step = front;
            steps_.pop_front();
            deadline_.setRemainingTime(stepTimeoutMs_);
            return hand(shown, step.act);
        }
        // Tested only after the match has failed, so a window that shows up late but before this
        // poll is still taken.
        if (deadline_.hasExpired())
            return abandon(shown);
        return schedule();
    }
    if (!every_)
        return;
    // No deadline applies here, and lastHanded_ is not consulted: a window still visible after its
    // act returns is handed over again by a later poll.
    if (modal && modal->isVisible() && !working_.contains(modal))
        return hand(modal, every_);
    schedule();
}

void ModalWindows::hand(QWidget* modal, const Act& act) {
    captions_ << modal->windowTitle();
    nothingheld::Expect(modal);
    if (lastHanded_)
        lastHanded_->removeEventFilter(this);
    lastHanded_ = modal;
    modal->installEventFilter(this);
    working_ << modal;
    schedule(); // before acting: the act may open a nested window
    // The act may delete the window, which turns this pointer and its entry in working_ to null.
    // The second removal below clears null entries left by other deleted windows.
    const QPointer<QWidget> worked = modal;
    act(modal);
    working_.removeAll(worked);
    working_.removeAll(nullptr);
}

bool ModalWindows::eventFilter(QObject* watched, QEvent* event) {
    // Hiding ends the window's turn as the last one handed out, so a dialog object that is shown
    // again counts as a new window for next and answer. The event is only observed, not consumed.
    if (event->type() == QEvent::Hide && watched == lastHanded_) {
        watched->removeEventFilter(this);
        lastHanded_ = nullptr;
    }
    return QObject::eventFilter(watched, event);
}

void ModalWindows::abandon(QWidget* shown) {
    // Reads the front step, so it has to come before the queue is cleared. With a 20000 ms limit
    // the text may read "waited 20000 ms for prompt; none came".
    failure_ =
        QStringLiteral("waited %1 ms for %2; ").arg(stepTimeoutMs_).arg(steps_.front().description);
    if (shown && shown->isVisible())
        failure_ += Describe(shown) + QStringLiteral(" came instead");
    else
        failure_ += QStringLiteral("none came");
    steps_.clear();
    closeModalWindows();
}

// Closes one window per call and leaves the rest to later polls, which lets the nested event loop
// of an inner dialog return before the one around it is closed. The chain ends when neither a
// popup nor a modal QDialog is active.
void ModalWindows::closeModalWindows() {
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
