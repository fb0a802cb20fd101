#pragma once
#include <QApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "NothingHeld.h"

#include <functional>

// Hands every modal window that comes up while it lives to `answer`, which must
// close it. An answer may bring up a further modal window, which is answered too.
class ModalHandler : public QObject {
public:
    explicit ModalHandler(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || answering_.contains(modal))
                return;
            answering_ << modal;
            nothingheld::Expect(modal);
            QTimer::singleShot(0, this, [this, modal = QPointer<QWidget>(modal)] {
                if (modal)
                    answer_(modal);
                answering_.removeAll(modal);
            });
        });
        timer_.start(10);
    }

private:
    std::function<void(QWidget*)> answer_;
    QList<QPointer<QWidget>> answering_;
    QTimer timer_;
};
