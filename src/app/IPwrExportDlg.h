#pragma once
#include "music/ExportSettings.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// "Data Export Settings": the export type, the file (typed, or picked with "..."),
// the report title and what goes into the output. Filled from and read back into
// the stored export settings by the export driver.
class TfrmIPGridExport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmIPGridExport(QWidget* parent = nullptr);

    // --- controls ---
    QGroupBox* RGrpExportType;
    QList<QRadioButton*> RGrpExportTypeItems; // in type order
    QLabel* LabelFN;
    QLineEdit* OvcEditFN;
    QToolButton* OvcAttachedBtnFN;
    QLabel* LabelRptTitle;
    QLineEdit* OvcEditRptTitle;
    QCheckBox* ChkBoxShowTitle;
    QCheckBox* ChkBoxShowHeadings;
    QCheckBox* ChkBoxShowRecNo;
    QCheckBox* ChkBoxAltRowColor;
    QCheckBox* ChkBoxTransparentGrid;
    QCheckBox* ChkBoxHideGridLines;
    QGroupBox* GrpClipBrd;
    QCheckBox* ChkBoxCopyToClipBrd;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QFileDialog* SaveDlg;

    // The selected type, -1 when none; selecting below 0 clears the choice and above
    // the last item selects the last.
    int ItemIndex() const;
    void SetItemIndex(int index);

    // Fills the controls and the picker from the stored choices.
    void Load(const ExportSettings& settings);
    // The choices to store: the controls, and the picker's folder, extension and file.
    ExportSettings Settings() const;

    // --- handlers ---
    void RGrpExportTypeClick() { UpdateExportControls(); }
    void ChkBoxShowTitleClick() { UpdateExportControls(); }
    void ChkBoxCopyToClipBrdClick() { UpdateExportControls(); }
    void OvcAttachedBtnFNClick();
    void UpdateExportControls();
    // The check on closing with OK; false keeps the window open.
    bool ValidateExportSettings();

    void done(int result) override; // FormCloseQuery

private:
    QButtonGroup* typeButtons_;
    QString pickerFile_; // the file the picker holds: read, or last chosen
    QString initialDir_; // the picker's folder as read; the picker never changes it
};
