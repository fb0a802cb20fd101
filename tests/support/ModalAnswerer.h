#pragma once
#include "NothingHeld.h"
// Answers the program's modal dialogs while a test drives a window: every modal
// dialog that comes up has the text of its "Message" label recorded and its button
// of the given name pressed (or is rejected when it has no such button).
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>

class ModalAnswerer : public QObject {
public:
    explicit ModalAnswerer(const QString& buttonName = QStringLiteral("OK"));

    const QStringList& messages() const { return messages_; }

private:
    void answer();
    QString buttonName_;
    QStringList messages_;
    QTimer timer_;
};

// Closes and frees a test's window; a test that failed half-way leaves no dialog for
// the closing to hang on.
template <class Window> void CloseTestWindow(std::unique_ptr<Window>& window) {
    nothingheld::Stop();
    ModalAnswerer closing;
    if (window)
        window->close();
    window.reset();
}
