/*
 * Builds a frameless window with a label over a progress bar, which its owner drives through the
 * setters. The constructor and SetLabel both fit the window to the label, while ShowCentred places
 * it by the size it has at that moment. A label set later may change the size but does not centre
 * the window again.
 */
#include "TProgressForm.h"

#include "platform/widgets/DesignSize.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr QSize DesignSize(292, 65);
constexpr int LabelWidth = 285;
} // namespace

TProgressForm::TProgressForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("ProgressForm"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setBackgroundRole(QPalette::Button); // the button face
    setAutoFillBackground(true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    // A changed copy of the label's own palette is set back, so its other colours stay.
    QPalette navy = Label1->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label1->setPalette(navy);

    ProgressBar1 = new QProgressBar(Panel1);
    ProgressBar1->setAccessibleName(tr("Progress"));
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFixedHeight(16);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);

    auto* rows = new QVBoxLayout(Panel1);
    rows->setContentsMargins(10, 11, 10, 14);
    rows->setSpacing(10);
    rows->addWidget(Label1);
    rows->addWidget(ProgressBar1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    SetDesignWidth(Label1, LabelWidth);
    FixDesignSize(this, DesignSize);
}

void TProgressForm::SetLabel(const QString& text) {
    Label1->setText(text);
    SetDesignWidth(Label1, LabelWidth); // a longer text widens the window
    FixDesignSize(this, DesignSize);
}

void TProgressForm::SetMaximum(int maximum) {
    // A maximum of 0 makes the range empty, which Qt shows as a busy bar.
    ProgressBar1->setMaximum(qMax(0, maximum));
}

void TProgressForm::SetPosition(int position) {
    // QProgressBar ignores a value outside its range, so the position is clamped: 120 of 100 shows
    // a full bar. Set the maximum first, or 250 of 400 is cut to 100.
    ProgressBar1->setValue(qBound(ProgressBar1->minimum(), position, ProgressBar1->maximum()));
}

void TProgressForm::ShowCentred(QWidget* owner) {
    QRect area;
    if (owner)
        area = owner->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->geometry();
    // Subtracting the window's own centre gives its top left corner: a 292 by 65 window over a
    // 1000 by 600 area at 0,0 goes to 499 - 145 = 354 and 299 - 32 = 267.
    move(area.center() - rect().center());
    show();
    raise();
}
