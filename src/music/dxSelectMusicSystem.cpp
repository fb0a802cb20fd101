/*
 * Lets the user choose one entry of the music system table and see its description. The combo box
 * is sorted by name, so a row number says nothing about the system; each item carries its table
 * index as data, and SelectSystem and SelectedSystem translate between the two. A change of
 * selection refreshes the description and the OK button. initialising_ holds from construction to
 * the first show and decides both the centring and how OK is enabled. Closing goes through done(),
 * which holds back an OK without a selection.
 */
#include "dxSelectMusicSystem.h"

#include "ztMusicDefines.h"

#include "platform/os/CenterOverForm.h"
#include "platform/widgets/DesignSize.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

TfrmSelectMusicSystemCX::TfrmSelectMusicSystemCX(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmSelectMusicSystemCX"));
    setWindowTitle(tr("Music System Selection"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    cxLabel2 = new QLabel(tr("Select Music System"), this);
    cxLabel2->setObjectName(QStringLiteral("cxLabel2"));

    cxComboMusicSystem = new QComboBox(this);
    cxComboMusicSystem->setObjectName(QStringLiteral("cxComboMusicSystem"));
    cxComboMusicSystem->setEditable(false);
    cxLabel2->setBuddy(cxComboMusicSystem);

    cxGBTask = new QGroupBox(tr(" Description "), this);
    cxGBTask->setObjectName(QStringLiteral("cxGBTask"));

    cxLabelMusicDesc = new QLabel(cxGBTask);
    cxLabelMusicDesc->setObjectName(QStringLiteral("cxLabelMusicDesc"));
    cxLabelMusicDesc->setMinimumSize(131, 92);
    cxLabelMusicDesc->setAlignment(Qt::AlignCenter);
    cxLabelMusicDesc->setWordWrap(true);

    cxBtnOK = new QPushButton(tr("&OK"), this);
    cxBtnOK->setObjectName(QStringLiteral("cxBtnOK"));
    SetDesignWidth(cxBtnOK, 75);
    cxBtnOK->setDefault(true);
    // Nothing is selected yet; the first change of selection updates this.
    cxBtnOK->setEnabled(false);
    cxBtnCancel = new QPushButton(tr("&Cancel"), this);
    cxBtnCancel->setObjectName(QStringLiteral("cxBtnCancel"));
    SetDesignWidth(cxBtnCancel, 75);

    auto* description = new QVBoxLayout(cxGBTask);
    description->setContentsMargins(12, 12, 12, 12);
    description->addWidget(cxLabelMusicDesc);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->addWidget(cxLabel2);
    layout->addWidget(cxComboMusicSystem);
    layout->addSpacing(8);
    layout->addWidget(cxGBTask);
    layout->addSpacing(12);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cxBtnOK);
    buttons->addWidget(cxBtnCancel);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(cxBtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cxBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cxComboMusicSystem, &QComboBox::currentIndexChanged, this,
            &TfrmSelectMusicSystemCX::cxComboMusicSystemPropertiesChange);
    // Comes after the widgets and connections are made, since it fills the combo box and its
    // change handler writes to the label and OK button.
    FormCreate();
    SetDesignWidth(cxComboMusicSystem, 190); // the longest system's name
    FixDesignSize(this, {222, 266});
}

void TfrmSelectMusicSystemCX::FormCreate() {
    initialising_ = true;
    // On a repeated call this still signals the lost selection, as the blocker comes later; the
    // description empties and OK is disabled because initialising_ is already true.
    cxComboMusicSystem->clear();
    QList<int> order;
    for (int i = 0; i < MusicSystemCount; ++i)
        order << i;
    // Sorts the table indexes rather than the table, so the index stored with each item remains
    // valid for MusicSystem().
    std::sort(order.begin(), order.end(), [](int a, int b) {
        return MusicSystem(a).name.compare(MusicSystem(b).name, Qt::CaseInsensitive) < 0;
    });
    // A combo box selects the first item added to it when it was empty. The blocker keeps that
    // passing selection, and its removal below, from reaching the change handler.
    const QSignalBlocker quiet(cxComboMusicSystem);
    for (int index : order)
        cxComboMusicSystem->addItem(MusicSystem(index).name, index);
    cxComboMusicSystem->setCurrentIndex(-1);
}

void TfrmSelectMusicSystemCX::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can be shown again after being hidden; only the first show centres it, so a later
    // one leaves its position alone.
    if (initialising_) {
        if (parentWidget())
            CenterOverForm(parentWidget(), this);
        FormShow();
    }
}

void TfrmSelectMusicSystemCX::FormShow() {
    initialising_ = false;
}

// findData gives -1 for an index that no item carries, which clears the selection. Selecting the
// current item again emits no change, so the handler does not run.
void TfrmSelectMusicSystemCX::SelectSystem(int systemIndex) {
    cxComboMusicSystem->setCurrentIndex(cxComboMusicSystem->findData(systemIndex));
}

int TfrmSelectMusicSystemCX::SelectedSystem() const {
    // Without the check an empty selection would read as 0, since an invalid QVariant converts to
    // 0, and 0 is a real system index.
    return cxComboMusicSystem->currentIndex() < 0 ? -1 : cxComboMusicSystem->currentData().toInt();
}

void TfrmSelectMusicSystemCX::cxComboMusicSystemPropertiesChange() {
    const int system = SelectedSystem();
    // The range check also covers -1, for which the description is emptied. The temporary UTF-8
    // bytes live until the whole expression ends, long enough for tr().
    cxLabelMusicDesc->setText(system >= 0 && system < MusicSystemCount
                                  ? tr(MusicSystem(system).description.toUtf8().constData())
                                  : QString());
    UpdateOKButton();
}

// Before the first show OK follows the selection. Afterwards any change enables it, and
// ValidateSelection() is what stops an empty choice.
void TfrmSelectMusicSystemCX::UpdateOKButton() {
    cxBtnOK->setEnabled(initialising_ ? cxComboMusicSystem->currentIndex() >= 0 : true);
}

bool TfrmSelectMusicSystemCX::ValidateSelection() {
    if (!cxComboMusicSystem->currentText().isEmpty())
        return true;
    QMessageBox::warning(this, tr("Warning"), tr("Select a Music Scheduling System."),
                         QMessageBox::Ok);
    cxComboMusicSystem->setFocus();
    return false;
}

// Only an accept is checked, so Cancel works with nothing selected.
bool TfrmSelectMusicSystemCX::FormCloseQuery(int result) {
    return result != QDialog::Accepted || ValidateSelection();
}

// accept() and reject() both end here. Not passing the result on leaves the dialog open with its
// loop running, so the user can choose and press OK again.
void TfrmSelectMusicSystemCX::done(int result) {
    if (FormCloseQuery(result))
        QDialog::done(result);
}

void TfrmSelectMusicSystemCX::ApplyNativeLook() {
    // This is the style's own palette, so colours set on the application's palette are not carried
    // over.
    const QPalette native = QApplication::style()->standardPalette();
    for (QWidget* control : std::initializer_list<QWidget*>{
             cxLabel2, cxComboMusicSystem, cxGBTask, cxLabelMusicDesc, cxBtnOK, cxBtnCancel}) {
        control->setPalette(native);
        control->setProperty("nativeLook", true);
    }
}
