/*
 * A 10 ms timer looks for a visible modal dialog and deals with it in the same tick, recording its
 * text before closing it.
 */
#include "ModalAnswerer.h"

#include "NothingHeld.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

ModalAnswerer::ModalAnswerer(const QString& buttonName) : buttonName_(buttonName) {
    connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::answer);
    timer_.start(10);
}

void ModalAnswerer::answer() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
        return;
    nothingheld::Expect(dialog);
    if (const auto* message = dialog->findChild<QLabel*>(QStringLiteral("Message")))
        messages_ << message->text();
    else
        messages_ << dialog->windowTitle();
    // A dialog still open after this is recorded and answered again on a later tick.
    if (auto* button = dialog->findChild<QPushButton*>(buttonName_))
        button->click();
    else
        dialog->reject();
}
