#pragma once
#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;

// The small borderless window a long music run shows: a line of text over a bar. It
// stays on top, is not modal, and is placed at the centre of its owner.
class TProgressForm : public QWidget {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget* owner = nullptr);

    QFrame* Panel1;
    QLabel* Label1;
    QProgressBar* ProgressBar1;

    void SetLabel(const QString& text);
    void SetMaximum(int maximum);
    void SetPosition(int position);
    // Centres the window over `owner` (the primary screen without one) and shows it.
    void ShowCentred(QWidget* owner);
};
