#pragma once
#include "music/MusicProgress.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

// The small borderless window a long music run shows over the main window: a label
// and a bar, kept on top, not modal. It exists only while a run shows it.
class MusicProgressForm : public MusicProgress {
public:
    explicit MusicProgressForm(QWidget* mainWindow) : mainWindow_(mainWindow) {}
    ~MusicProgressForm() override { finish(); }

    void start(const QString& label, qint64 maximum) override;
    void advance(qint64 position) override;
    void finish() override;

    QWidget* window() const { return window_; }

private:
    QWidget* mainWindow_;
    QPointer<QWidget> window_;
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
};
