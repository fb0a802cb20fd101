/*
 * Shows a run's progress and questions in windows on top of the owner. The progress window lives
 * from ProgressShow to ProgressClose, and label, maximum and position calls outside that time do
 * nothing. Two things are remembered between calls: how many hourglasses are set, and whether the
 * shrink question was asked, which ReplaceStillConfirmed depends on.
 */
#include "MusicRunWindowFeedback.h"

#include "TProgressForm.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

MusicRunWindowFeedback::MusicRunWindowFeedback(QWidget* owner) : owner_(owner) {}

namespace {

// The buttons keep their English names, whatever language their captions are in.
void NameButtons(QMessageBox& box) {
    const std::pair<QMessageBox::StandardButton, const char*> names[] = {
        {QMessageBox::Yes, "Yes"}, {QMessageBox::No, "No"}, {QMessageBox::Cancel, "Cancel"}};
    // A box without one of these buttons gives null for it, as the shrink question does for
    // Cancel.
    for (const auto& [which, name] : names)
        if (QAbstractButton* button = box.button(which))
            button->setObjectName(QString::fromLatin1(name));
}

} // namespace

MusicRunWindowFeedback::~MusicRunWindowFeedback() {
    ProgressClose();
    // Qt stacks override cursors, so each one set needs its own restore, or the hourglass would
    // outlast the run.
    while (busy_ > 0)
        BusyCursor(false);
}

MusicRunFeedback::AppendAnswer MusicRunWindowFeedback::AskAppend() {
    QMessageBox box(QMessageBox::Question, tr("Confirm"),
                    tr("Do you want to append the imported data?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner_);
    box.setInformativeText(tr("No replaces the library with the songs of the file."));
    NameButtons(box);
    // Escape or closing the box counts as Cancel, not as No, which would replace the library.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return AppendAnswer::Yes;
    case QMessageBox::Cancel:
        return AppendAnswer::Cancel;
    default:
        return AppendAnswer::No;
    }
}

bool MusicRunWindowFeedback::AcceptShrink(qint64 before, qint64 after) {
    // Exactly half passes: of 100 songs, 50 left asks nothing and 49 asks. An empty library passes
    // too.
    if (after * 2 >= before)
        return true;
    QMessageBox box(QMessageBox::Question, tr("Confirm"),
                    tr("The imported file holds %1; the library holds %2.\r\n"
                       "Replace the library with the %1?")
                        .arg(SongsText(after).shown, SongsText(before).shown),
                    QMessageBox::Yes | QMessageBox::No, owner_);
    box.setDefaultButton(QMessageBox::No);
    NameButtons(box);
    shrinkAsked_ = true;
    return box.exec() == QMessageBox::Yes;
}

bool MusicRunWindowFeedback::ReplaceStillConfirmed(qint64 confirmed, qint64 now) {
    // Without the question, a changed count does not matter. After it, 1000 confirmed and 1001 now
    // gives false.
    return !shrinkAsked_ || confirmed == now;
}

void MusicRunWindowFeedback::ProgressShow(const ShownText& label, int maximum) {
    // form_ is about to be overwritten, so a window still open must go first.
    ProgressClose();
    form_ = new TProgressForm(owner_);
    form_->SetLabel(label.shown);
    form_->SetMaximum(maximum);
    form_->ShowCentred(owner_);
}

void MusicRunWindowFeedback::ProgressLabel(const ShownText& label) {
    if (form_)
        form_->SetLabel(label.shown);
}

void MusicRunWindowFeedback::ProgressMaximum(int maximum) {
    if (form_)
        form_->SetMaximum(maximum);
}

void MusicRunWindowFeedback::ProgressPosition(int position) {
    if (form_)
        form_->SetPosition(position);
}

void MusicRunWindowFeedback::ProgressClose() {
    // The QPointer turns null with the deletion, so closing twice is harmless.
    delete form_.data();
}

void MusicRunWindowFeedback::BusyCursor(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++busy_;
    } else if (busy_ > 0) {
        // Reached only for a cursor set here, so a surplus call leaves other code's override
        // cursor alone.
        QApplication::restoreOverrideCursor();
        --busy_;
    }
}

void MusicRunWindowFeedback::ProcessMessages() {
    // Handlers of other windows can run before this returns.
    QApplication::processEvents();
}
