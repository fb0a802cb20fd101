#pragma once
// Plays the user's part in the modal windows and popup menus a test's command opens.
//
// The expected windows come first, in order: each step waits until the active window
// is one it takes, then works it with simulated clicks and keys. The next step is
// armed before a step acts, so a step that opens a nested window (a click on a button
// that asks something) is answered too. A step that finds no window it takes in time
// abandons the script, says what it waited for and what came instead, and closes the
// modal windows left open: a wrong turn fails the test instead of hanging it.
//
// Once the steps are through, a rule may take every further modal window for as long
// as the script lives (answer it with a button, or hand it to a function).
//
// Every window handed on is checked for nothing held while it waits (NothingHeld.h).
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>

class ModalWindows : public QObject {
public:
    using Check = std::function<bool(QWidget* modal)>;
    using Act = std::function<void(QWidget* modal)>;

    explicit ModalWindows(int stepTimeoutMs = 20000);

    // A check that takes the windows of this class.
    template <class Window> static Check is() {
        return [](QWidget* modal) { return qobject_cast<Window*>(modal) != nullptr; };
    }

    // The expected windows, in order.

    // The first modal window (or open popup menu) that passes the check.
    ModalWindows& step(const QString& description, Check check, Act act);
    // The next modal window, whatever it is; never the window the step before was
    // handed, while that one stays shown.
    ModalWindows& next(Act act);
    // The next modal window, answered with `pressing(button)`.
    ModalWindows& answer(const QString& button);
    // The platform's message box: remember its text, press the button with this text
    // ("&Yes", "OK", ...; the mnemonic marker is ignored).
    ModalWindows& messageBox(const QString& button);
    // The program's own message dialog: remember its text, press the named button.
    ModalWindows& programMessage(const QString& buttonName);
    // The platform's one-line prompt: remember its label, replace its text by typing,
    // then press OK, or press Cancel when typed is null.
    ModalWindows& prompt(const QString& typed);
    // A file dialog: type the file name (in the dialog's folder) and press its Save
    // (or Open) button.
    ModalWindows& fileName(const QString& name);
    // An open popup menu: move to the item with this text and press Enter, or close
    // the menu with Escape when the item is disabled. Its enabled state is recorded.
    ModalWindows& menuItem(const QString& text);

    // After the steps, for as long as the script lives.

    // Every further dialog: remember the text of its "Message" label (its caption when
    // it has none), press its button of this object name, or reject it without one.
    ModalWindows& thenAnswerEvery(const QString& buttonName = QStringLiteral("OK"));
    // Every further modal window is handed to `act`, which closes it.
    ModalWindows& thenHandEvery(Act act);

    // Answers a message window as a person does: a message box by the text of its
    // button, the program's dialog by the object name of its button ("Yes", "No",
    // "OK", "Cancel"); without such a button the window is rejected. Its text is kept.
    Act pressing(const QString& button);
    // The same by the button's role, in whatever language it is labelled: AcceptRole
    // for OK, Save or Open, RejectRole for Cancel, YesRole, NoRole.
    Act pressing(QDialogButtonBox::ButtonRole role);

    // Every step was taken.
    bool finished() const { return steps_.empty() && failure_.isEmpty(); }
    // Why the script gave up: what it waited for, and what came instead; empty while
    // it has not.
    const QString& failure() const { return failure_; }
    // The texts of the message windows answered, in order.
    const QStringList& messages() const { return messages_; }
    // The captions of the windows handed on, in order.
    const QStringList& captions() const { return captions_; }
    // Whether each menu item chosen was enabled, in order.
    const QList<bool>& menuItemsEnabled() const { return menuItemsEnabled_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Step {
        QString description;
        Check check;
        Act act;
        bool popups = true; // an open popup menu is the window it looks at first
    };
    ModalWindows& add(Step step);
    void keepText(QWidget* window);
    void poll();
    void schedule();
    bool takes(const Step& step, QWidget* modal) const;
    void hand(QWidget* modal, const Act& act);
    void abandon(QWidget* shown);
    void closeModalWindows();

    std::deque<Step> steps_;
    Act every_;
    int stepTimeoutMs_;
    QDeadlineTimer deadline_;
    bool scheduled_ = false;
    QPointer<QWidget> lastHanded_;     // until it hides
    QList<QPointer<QWidget>> working_; // their act has not returned yet
    QString failure_;
    QStringList messages_;
    QStringList captions_;
    QList<bool> menuItemsEnabled_;
};
