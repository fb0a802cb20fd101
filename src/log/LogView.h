#pragma once
// The event log viewer: a modal window that shows a text file read-only at its last
// line, with a search panel, a reload from disk and a copy under another name.
#include <QDialog>
#include <functional>

class FileViewer;
class QAction;
class QCheckBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class TfrmLogView : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLogView(QWidget* parent = nullptr);

    // --- controls ---
    QWidget* PanelTop = nullptr;
    QWidget* PanelSearch = nullptr;
    QLabel* LabelSearch = nullptr;
    QLineEdit* EditFind = nullptr;
    QCheckBox* ChkBoxGlobal = nullptr;
    QCheckBox* ChkBoxBackward = nullptr;
    QCheckBox* ChkBoxCaseSensitive = nullptr;
    QLabel* LabelStatus = nullptr;
    QPushButton* BtnFind = nullptr;
    QWidget* PanelLeft = nullptr;
    QWidget* PanelRight = nullptr;
    FileViewer* OvcTextFV = nullptr;
    QWidget* PanelBottom = nullptr;
    QCheckBox* ChkBoxShowSearch = nullptr;
    QPushButton* CloseBtn = nullptr;
    QMenu* MnuPopUp = nullptr;
    QAction* puMnuRefreshFromDisk = nullptr;
    QAction* puMnuSaveLogAs = nullptr;
    QFileDialog* SaveDialogLog = nullptr;

    // --- state ---
    QString ViewFileName; // the path last loaded

    // Loads the file into the viewer; go-to-end puts the caret on the last line and
    // ticks backward search. False when the file cannot be opened.
    bool LoadFile(const QString& path, bool goToEnd);
    void DoSearch();
    void UpdateSearchPanel();
    void SetNativeButtons();

    // --- handlers ---
    void PanelBottomResize();
    void MnuPopUpPopup();
    void puMnuRefreshFromDiskClick();
    void puMnuSaveLogAsClick();
    void BtnFindClick() { DoSearch(); }
    void ChkBoxShowSearchClick() { UpdateSearchPanel(); }
    void LabelSearchClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreatePanelSearch();
    void CreatePanelBottom();
    void CreatePopupMenu();
    void ShowStatus(const QString& text, Qt::GlobalColor colour);
};

// What the viewer needs of the program around it; the main window provides it.
struct LogViewHost {
    // True when the skin is off and the system draws its own native buttons.
    std::function<bool()> nativeLook;
    // Shows the program's warning for a file that cannot be loaded (in the window's
    // language) and logs it (in English).
    std::function<void(const QString& shown, const QString& logged)> warn;
};
// Without a host the viewer keeps the plain look and warns in a standard message box.
void SetLogViewHost(LogViewHost host);

// Shows a text file in a new modal viewer at its last line and returns when the
// window is closed. False (after the warning) when the file cannot be loaded.
bool ShowLogFile(const QString& path, QWidget* parent = nullptr);

// Copies a file as it is on disk to target, replacing a file of that name only once
// the copy is complete. False with the system's error code when it fails.
bool CopyFileReplacing(const QString& source, const QString& target, int& errorCode);
