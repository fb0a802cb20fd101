/*
 * Keeps a small progress window painted while a run holds the calling thread: start and advance
 * pump the event loop themselves. A run calls start, then advance as it goes, then finish; outside
 * that span advance moves no bar but still processes events.
 */
#include "MusicProgressForm.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>

void MusicProgressForm::start(const QString& label, qint64 maximum) {
    finish();
    window_ =
        new QWidget(mainWindow_, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window_->setObjectName(QStringLiteral("ProgressForm"));
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->setFixedSize(292, 65);
    auto* panel = new QFrame(window_);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(0, 0, 292, 65);
    label_ = new QLabel(label, panel);
    label_->setObjectName(QStringLiteral("ProgressLabel"));
    label_->setGeometry(4, 11, 285, 13);
    label_->setAlignment(Qt::AlignCenter);
    label_->setStyleSheet(QStringLiteral("color: navy"));
    bar_ = new QProgressBar(panel);
    bar_->setObjectName(QStringLiteral("ProgressBar"));
    bar_->setGeometry(10, 35, 273, 16);
    bar_->setTextVisible(false);
    // The bar counts in int; very long runs are scaled down.
    bar_->setRange(0, int(qMin<qint64>(maximum, std::numeric_limits<int>::max())));
    if (mainWindow_)
        window_->move(mainWindow_->geometry().center() - window_->rect().center());
    window_->show();
    QApplication::processEvents();
}

void MusicProgressForm::advance(qint64 position) {
    // bar_ is a plain pointer to a child of the window, while the guarded window_ turns null once
    // the window is destroyed, so testing both keeps a stale bar_ from being used.
    if (bar_ && window_)
        bar_->setValue(int(qMin<qint64>(position, bar_->maximum())));
    QApplication::processEvents();
}

void MusicProgressForm::finish() {
    if (window_)
        window_->close();
    // With WA_DeleteOnClose, close only schedules the deletion, so window_ would not be null yet.
    window_ = nullptr;
    label_ = nullptr;
    bar_ = nullptr;
}
