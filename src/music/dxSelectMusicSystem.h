#pragma once
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// "Music System Selection": the list of music systems (sorted by name, each item
// carrying its system index) with the chosen system's description under it.
class TfrmSelectMusicSystemCX : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelectMusicSystemCX(QWidget* owner = nullptr);

    QLabel* cxLabel2;
    QComboBox* cxComboMusicSystem;
    QGroupBox* cxGBTask;
    QLabel* cxLabelMusicDesc;
    QPushButton* cxBtnOK;
    QPushButton* cxBtnCancel;

    // Selects the item that carries this system index (none when no item does).
    void SelectSystem(int systemIndex);
    // The system index of the selected item, -1 when none is selected.
    int SelectedSystem() const;

    // Handlers.
    void FormCreate();
    void FormShow();
    void cxComboMusicSystemPropertiesChange();
    // Whether the window may close with `result`.
    bool FormCloseQuery(int result);
    // Switches the buttons, labels, group box and list to the system's native look.
    void ApplyNativeLook();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateOKButton();
    bool ValidateSelection();

    bool initialising_ = true;
};
