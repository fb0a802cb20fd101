#pragma once
// Plays the user's part in the modal windows and popup menus a command opens, in
// order: each step waits until the active one is the one it expects, then works it with
// simulated clicks and keys. The next step is armed before a step acts, so a step
// that opens a nested window (a click on a button that asks something) is answered
// too. A step that finds no window in time abandons the script and closes the modal
// windows left open, so a wrong turn fails the test instead of hanging it.
#include <QDeadlineTimer>
#include <QObject>
#include <QStringList>

#include <deque>
#include <functional>

class QWidget;

class DialogScript : public QObject {
public:
    using Check = std::function<bool(QWidget* modal)>;
    using Act = std::function<void(QWidget* modal)>;

    explicit DialogScript(int stepTimeoutMs = 10000);

    // A step of its own: act on the first modal window that passes the check.
    DialogScript& step(const QString& description, Check check, Act act);
    // The platform's message box: remember its text, press the button with this text
    // ("&Yes", "OK", ...; the mnemonic marker is ignored).
    DialogScript& messageBox(const QString& button);
    // The program's own message dialog: remember its text, press the named button.
    DialogScript& programMessage(const QString& buttonName);
    // The platform's one-line prompt: replace its text by typing, then press OK, or
    // press Cancel when typed is null.
    DialogScript& prompt(const QString& typed);
    // A file dialog: type the file name (in the dialog's folder) and press its Save
    // (or Open) button.
    DialogScript& fileName(const QString& name);
    // An open popup menu: move to the item with this text and press Enter, or close
    // the menu with Escape when the item is disabled. Its enabled state is recorded.
    DialogScript& menuItem(const QString& text);

    // Starts watching for the first step's window.
    void start();

    bool finished() const { return steps_.empty() && !abandoned_; }
    // What the script waited for when it gave up; empty while it has not.
    const QString& abandonedAt() const { return abandonedAt_; }
    // The texts of the message windows answered, in order.
    const QStringList& messages() const { return messages_; }
    // The captions of the windows stepped through, in order.
    const QStringList& captions() const { return captions_; }
    // Whether each menu item chosen was enabled, in order.
    const QList<bool>& menuItemsEnabled() const { return menuItemsEnabled_; }

private:
    struct Step {
        QString description;
        Check check;
        Act act;
    };
    void poll();
    void schedule();
    void closeModalWindows();

    std::deque<Step> steps_;
    int stepTimeoutMs_;
    QDeadlineTimer deadline_;
    bool abandoned_ = false;
    QString abandonedAt_;
    QStringList messages_;
    QStringList captions_;
    QList<bool> menuItemsEnabled_;
};
