#pragma once
// Plays a user's part in a run of modal windows: each modal window that comes up is
// handed to the next step of the script, in order. A step clicks and types in the
// window as a person would. Steps that answer message windows keep their text.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class QWidget;

class ModalScript : public QObject {
public:
    using Step = std::function<void(QWidget* window)>;

    explicit ModalScript(QList<Step> steps);

    // A step that records the message of a message window and presses its button
    // named `button` ("Yes", "No", "OK", "Cancel").
    Step answer(const QString& button);

    bool finished() const { return steps_.isEmpty(); }
    // Texts of the message windows answered, in order.
    const QStringList& messages() const { return messages_; }
    // The window titles of every window handed to a step, in order.
    const QStringList& windows() const { return windows_; }

private:
    void poll();

    QList<Step> steps_;
    QPointer<QWidget> last_;
    QStringList messages_;
    QStringList windows_;
    QTimer timer_;
};

// Runs the event loop until `condition` holds; false when `milliseconds` pass first.
bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 20000);
