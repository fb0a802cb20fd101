/*
 * Builds the modal window for the choices of an export and keeps its controls in step while the
 * user makes them. A caller runs Load, shows the window and reads Settings back. A click on a
 * type, the title box or the clipboard box ends in UpdateExportControls, which works out what is
 * enabled from the current checks alone. The picked file and the starting folder live beside the
 * controls in pickerFile_ and initialDir_. OK and Cancel both close through done, where OK must
 * first pass ValidateExportSettings.
 */
#include "IPwrExportDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption,
                    const QString& hint) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(hint);
    return box;
}

// "Text (*.TXT)|*.TXT|..." as the picker's name filters, one per pair.
QStringList nameFilters(const QString& filter) {
    // The text alternates label and pattern, so only the even parts are taken: "A (*.A)|*.A|B
    // (*.B)|*.B" splits into four and gives "A (*.A)" and "B (*.B)". Qt reads the pattern from the
    // brackets in the label. A last part without a partner is dropped.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        result.append(parts[i]);
    return result;
}

} // namespace

TfrmIPGridExport::TfrmIPGridExport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmIPGridExport"));
    setWindowTitle(tr("Data Export Settings"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint);
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    RGrpExportType = new QGroupBox(tr(" Select Export Type "), this);
    RGrpExportType->setObjectName(QStringLiteral("RGrpExportType"));
    RGrpExportType->setToolTip(tr("Select export type"));
    RGrpExportType->setFocusPolicy(Qt::StrongFocus);
    auto* types = new QGridLayout(RGrpExportType);
    // Each button's id is its place in ExportTypes::items(), which is what lets ItemIndex return
    // checkedId() directly as the type.
    typeButtons_ = new QButtonGroup(this);
    const QStringList items = ExportTypes::items();
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], RGrpExportType);
        item->setObjectName(QStringLiteral("RGrpExportTypeItem%1").arg(i));
        item->setToolTip(RGrpExportType->toolTip());
        types->addWidget(item, i / 2, i % 2); // two columns
        typeButtons_->addButton(item, i);
        RGrpExportTypeItems.append(item);
    }
    // Focus given to the group goes on to its first button; ValidateExportSettings relies on this
    // when no type is chosen. The list of types must not be empty here.
    RGrpExportType->setFocusProxy(RGrpExportTypeItems.first());
    layout->addWidget(RGrpExportType);

    auto* fields = new QGridLayout;
    LabelFN = new QLabel(tr("File Name:"), this);
    OvcEditFN = new QLineEdit(this);
    OvcEditFN->setObjectName(QStringLiteral("OvcEditFN"));
    OvcEditFN->setToolTip(tr("Name of file to export to"));
    LabelFN->setBuddy(OvcEditFN);
    OvcAttachedBtnFN = new QToolButton(this);
    OvcAttachedBtnFN->setObjectName(QStringLiteral("OvcAttachedBtnFN"));
    OvcAttachedBtnFN->setText(QStringLiteral("..."));
    OvcAttachedBtnFN->setToolTip(tr("Select file name"));
    OvcAttachedBtnFN->setAccessibleName(OvcAttachedBtnFN->toolTip());
    auto* fileRow = new QHBoxLayout;
    fileRow->setSpacing(0);
    fileRow->addWidget(OvcEditFN);
    fileRow->addWidget(OvcAttachedBtnFN);
    fields->addWidget(LabelFN, 0, 0);
    fields->addLayout(fileRow, 1, 0);
    LabelRptTitle = new QLabel(tr("Report Title"), this);
    OvcEditRptTitle = new QLineEdit(this);
    OvcEditRptTitle->setObjectName(QStringLiteral("OvcEditRptTitle"));
    OvcEditRptTitle->setToolTip(tr("Report title (optional)"));
    LabelRptTitle->setBuddy(OvcEditRptTitle);
    fields->addWidget(LabelRptTitle, 2, 0);
    fields->addWidget(OvcEditRptTitle, 3, 0);
    layout->addLayout(fields);

    ChkBoxShowTitle = checkBox(this, "ChkBoxShowTitle", tr("Export Title to File"),
                               tr("Check to export Report Title"));
    ChkBoxShowHeadings = checkBox(this, "ChkBoxShowHeadings", tr("Export Column Headings to File"),
                                  tr("Check to export column headings"));
    ChkBoxShowRecNo = checkBox(this, "ChkBoxShowRecNo", tr("Export Record Numbers to File"),
                               tr("Check to export record numbers"));
    ChkBoxAltRowColor = checkBox(this, "ChkBoxAltRowColor", tr("Alternate Row Colors (HTML Only)"),
                                 tr("Check to enable alternate row colors"));
    ChkBoxTransparentGrid =
        checkBox(this, "ChkBoxTransparentGrid", tr("Transparent Grid (HTML Only)"),
                 tr("Check to make grid lines transparent"));
    ChkBoxHideGridLines = checkBox(this, "ChkBoxHideGridLines", tr("No Grid Lines (HTML Only)"),
                                   tr("Check to make grid lines transparent"));
    for (QCheckBox* box : {ChkBoxShowTitle, ChkBoxShowHeadings, ChkBoxShowRecNo, ChkBoxAltRowColor,
                           ChkBoxTransparentGrid, ChkBoxHideGridLines})
        layout->addWidget(box);

    GrpClipBrd = new QGroupBox(tr(" Copy to Clipboard "), this);
    GrpClipBrd->setObjectName(QStringLiteral("GrpClipBrd"));
    auto* clip = new QVBoxLayout(GrpClipBrd);
    ChkBoxCopyToClipBrd = checkBox(GrpClipBrd, "ChkBoxCopyToClipBrd",
                                   tr("Do not export, just copy records to clipboard"), QString());
    clip->addWidget(ChkBoxCopyToClipBrd);
    layout->addWidget(GrpClipBrd);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnOK = new QPushButton(tr("&OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(tr("&Cancel"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);

    // One picker serves the window for its whole life, so its folder, suffix and filter carry over
    // from one use of "..." to the next.
    SaveDlg = new QFileDialog(this);
    SaveDlg->setObjectName(QStringLiteral("SaveDlg"));
    SaveDlg->setAcceptMode(QFileDialog::AcceptSave);
    SaveDlg->setFileMode(QFileDialog::AnyFile);
    SaveDlg->setOption(QFileDialog::DontUseNativeDialog);
    SaveDlg->setNameFilters(nameFilters(ExportTypes::kPickerFilter));
    SaveDlg->setDefaultSuffix(QStringLiteral("HTML"));
    SaveDlg->setSizeGripEnabled(true);

    // idClicked comes only from the user's clicks, not from setChecked, so SetItemIndex has to
    // call the handler itself. The boxes use toggled, which also fires when Load changes them.
    connect(typeButtons_, &QButtonGroup::idClicked, this, &TfrmIPGridExport::RGrpExportTypeClick);
    connect(ChkBoxShowTitle, &QCheckBox::toggled, this, &TfrmIPGridExport::ChkBoxShowTitleClick);
    connect(ChkBoxCopyToClipBrd, &QCheckBox::toggled, this,
            &TfrmIPGridExport::ChkBoxCopyToClipBrdClick);
    connect(OvcAttachedBtnFN, &QToolButton::clicked, this,
            &TfrmIPGridExport::OvcAttachedBtnFNClick);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    RGrpExportTypeItems.first()->setFocus();
}

int TfrmIPGridExport::ItemIndex() const {
    return typeButtons_->checkedId();
}

void TfrmIPGridExport::SetItemIndex(int index) {
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while all
    // are cleared and then put back. An index past the end is cut to the last item: with four
    // items, 9 selects item 3.
    if (index < 0) {
        // A radio group with nothing chosen: no button may stay checked.
        typeButtons_->setExclusive(false);
        for (QRadioButton* item : std::as_const(RGrpExportTypeItems))
            item->setChecked(false);
        typeButtons_->setExclusive(true);
    } else {
        RGrpExportTypeItems[qMin(index, int(RGrpExportTypeItems.size()) - 1)]->setChecked(true);
    }
    RGrpExportTypeClick();
}

// SetItemIndex already updates the controls, but at that point the boxes still hold their earlier
// state, and toggled fires only for a box that changes. The closing UpdateExportControls therefore
// settles what is enabled once every value is in place.
void TfrmIPGridExport::Load(const ExportSettings& settings) {
    SetItemIndex(settings.LastType);
    SaveDlg->setDirectory(settings.InitialDir);
    SaveDlg->setDefaultSuffix(settings.DefExt);
    pickerFile_ = settings.LastFile;
    OvcEditFN->setText(pickerFile_);
    OvcEditRptTitle->setText(settings.LastTitle);
    ChkBoxShowTitle->setChecked(settings.ExportTitle);
    ChkBoxShowHeadings->setChecked(settings.ExportColumns);
    ChkBoxShowRecNo->setChecked(settings.ShowRecNo);
    ChkBoxAltRowColor->setChecked(settings.AltRowColor);
    ChkBoxTransparentGrid->setChecked(settings.TransparentGrid);
    ChkBoxHideGridLines->setChecked(settings.NoGridLines);
    ChkBoxCopyToClipBrd->setChecked(settings.ClipBrd);
    initialDir_ = settings.InitialDir;
    UpdateExportControls();
}

// LastFile is the picker's file, so a name typed into OvcEditFN is not in the result and has to be
// read from the control. LastType is -1 when no type is chosen. Boxes that are disabled still
// report their checks.
ExportSettings TfrmIPGridExport::Settings() const {
    ExportSettings s;
    s.LastType = ItemIndex();
    s.InitialDir = initialDir_;
    s.DefExt = SaveDlg->defaultSuffix();
    s.LastFile = pickerFile_;
    s.LastTitle = OvcEditRptTitle->text();
    s.ExportTitle = ChkBoxShowTitle->isChecked();
    s.ExportColumns = ChkBoxShowHeadings->isChecked();
    s.ShowRecNo = ChkBoxShowRecNo->isChecked();
    s.AltRowColor = ChkBoxAltRowColor->isChecked();
    s.TransparentGrid = ChkBoxTransparentGrid->isChecked();
    s.NoGridLines = ChkBoxHideGridLines->isChecked();
    s.ClipBrd = ChkBoxCopyToClipBrd->isChecked();
    return s;
}

void TfrmIPGridExport::UpdateExportControls() {
    const int type = ItemIndex();
    // The HTML options apply to type 0 only. With no type chosen they stay enabled or disabled as
    // they were. Disabling a box does not clear it, so its check is back in use when type 0 is
    // chosen again.
    if (type >= 0)
        for (QCheckBox* box : {ChkBoxAltRowColor, ChkBoxTransparentGrid, ChkBoxHideGridLines})
            box->setEnabled(type == 0);
    const bool toFile = !ChkBoxCopyToClipBrd->isChecked();
    OvcEditFN->setEnabled(toFile);
    OvcAttachedBtnFN->setEnabled(toFile);
    OvcEditRptTitle->setEnabled(ChkBoxShowTitle->isChecked());
}

void TfrmIPGridExport::OvcAttachedBtnFNClick() {
    const int type = ItemIndex();
    if (type >= 0) {
        // The suffix completes a name typed without an extension. filterIndex counts from 1 and
        // the filter list from 0, so index 2 picks the second filter at position 1; value() gives
        // an empty string rather than failing when the position is out of range. Without a type,
        // the picker keeps its last suffix and filter.
        SaveDlg->setDefaultSuffix(ExportTypes::defaultExtension(type));
        SaveDlg->selectNameFilter(SaveDlg->nameFilters().value(ExportTypes::filterIndex(type) - 1));
    }
    if (!pickerFile_.isEmpty())
        SaveDlg->selectFile(pickerFile_);
    // Cancelling leaves both pickerFile_ and the edit as they were. A filter changed inside the
    // picker is not read back, so the chosen export type stays.
    if (SaveDlg->exec() != QDialog::Accepted || SaveDlg->selectedFiles().isEmpty())
        return;
    pickerFile_ = QDir::toNativeSeparators(SaveDlg->selectedFiles().first());
    OvcEditFN->setText(pickerFile_);
}

// The type is asked for even when copying to the clipboard, while the file name is needed only for
// a file. Just an empty name is refused; whether the path can be written is not tested here. Focus
// moves to the control that needs an answer.
bool TfrmIPGridExport::ValidateExportSettings() {
    if (ItemIndex() < 0) {
        QMessageBox::information(this, windowTitle(), tr("You must select an export file type"));
        RGrpExportType->setFocus();
        return false;
    }
    if (!ChkBoxCopyToClipBrd->isChecked() && OvcEditFN->text().isEmpty()) {
        QMessageBox::information(this, windowTitle(), tr("You must enter a valid file name"));
        OvcEditFN->setFocus();
        return false;
    }
    return true;
}

// accept and reject both arrive here. Returning without calling QDialog::done leaves the window
// open and its exec loop running, so the user can correct the entry; Cancel skips the check.
void TfrmIPGridExport::done(int result) {
    if (result == QDialog::Accepted && !ValidateExportSettings())
        return;
    QDialog::done(result);
}
