/*
 * Shows a modal list of words for editing, one a line, and stores it only when the user leaves
 * with OK. EditKeptWords runs the whole exchange: it reads the words from the settings, hands them
 * to SetWords, waits for the dialog to close and writes back what Words returns. Until then the
 * changes live only in the text box.
 */
#include "ProperCaseExceptionsDlg.h"

#include "music/ProperCaseExceptions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmProperCaseExceptions::TfrmProperCaseExceptions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProperCaseExceptions"));
    setWindowTitle(tr("Proper-Case Exceptions"));
    setModal(true);
    resize(300, 320);
    auto* layout = new QVBoxLayout(this);
    LabelWords =
        new QLabel(tr("Words that proper-casing keeps exactly as written, one a line:"), this);
    LabelWords->setWordWrap(true);
    MemoWords = new QPlainTextEdit(this);
    MemoWords->setObjectName(QStringLiteral("MemoWords"));
    MemoWords->setToolTip(tr("For example AC/DC, ABBA, deadmau5, McCartney"));
    // Tab moves on to the buttons; otherwise it would put a tab character into a word.
    MemoWords->setTabChangesFocus(true);
    LabelWords->setBuddy(MemoWords);
    layout->addWidget(LabelWords);
    layout->addWidget(MemoWords);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnOK = new QPushButton(tr("&OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnCancel = new QPushButton(tr("&Cancel"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmProperCaseExceptions::SetWords(const QStringList& words) {
    MemoWords->setPlainText(words.join(QLatin1Char('\n')));
}

QStringList TfrmProperCaseExceptions::Words() const {
    // Blank lines come back as empty strings, and an empty box gives a list of one empty string,
    // not an empty list.
    return MemoWords->toPlainText().split(QLatin1Char('\n'));
}

void TfrmProperCaseExceptions::EditKeptWords(TIniEditor& ini, QWidget* parent) {
    TfrmProperCaseExceptions window(parent);
    window.SetWords(ProperCaseExceptions::read(ini).words());
    // Cancel, Escape and the close button all end in Rejected, so the settings stay untouched.
    if (window.exec() == QDialog::Accepted)
        ProperCaseExceptions(window.Words()).write(ini);
}
