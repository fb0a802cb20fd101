#pragma once

class QAction;
class QActionGroup;
class QLabel;
class QMainWindow;
class QMenu;
class QStatusBar;
class QTabWidget;
class QToolButton;
class QWidget;

// The controls of the main window as it is laid out: menus, toolbar, the two tab
// sheets and the status line, under the names users and the help know them by. The
// window connects them to its handlers. Every menu and item has its mnemonic (the
// letter after "&"), so each command is reached from the keyboard.
class MainWindowUi {
public:
    void SetupUi(QMainWindow* window);

    QToolButton* abcSpeedBtnSearch = nullptr;
    QToolButton* abcSpeedBtnLocate = nullptr;
    QToolButton* abcSpeedBtnHelp = nullptr;
    QToolButton* abcPicSpeedBtn2 = nullptr;
    QTabWidget* cxPageControlMain = nullptr;
    QWidget* cxTabSheetMasks = nullptr;
    QWidget* cxTabSheetMusic = nullptr;
    QStatusBar* dxStatusBarMain = nullptr;
    QLabel* StatusPanel0 = nullptr;

    QMenu* mnuFile = nullptr;
    QAction* mnuImportMusic = nullptr;
    QAction* mnuEmptyMusicDB = nullptr;
    QAction* mnuExportMusicData = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuSearchMusic = nullptr;
    QAction* mnuLocateMusic = nullptr;
    QAction* mnuHistory = nullptr;
    QAction* mnuPreferences = nullptr;
    QMenu* mnuMaintenance = nullptr;
    QAction* mnuProperCaseMusic = nullptr;
    QAction* mnuUpperCaseMusic = nullptr;
    QAction* mnuLibraryHistory = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuProperCaseExceptions = nullptr;
    QAction* mnuSkinned = nullptr;
    QAction* Skin11 = nullptr;
    QAction* Skin21 = nullptr;
    QAction* Skin31 = nullptr;
    QAction* Skin41 = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpContents = nullptr;
    QAction* mnuDebug = nullptr;
    QAction* mnuViewEventLog = nullptr;
    QAction* mnuAbout = nullptr;

private:
    void CreateMenus(QMainWindow* window);
    void CreateToolbar(QMainWindow* window);
    void CreatePages(QMainWindow* window);

    QActionGroup* SkinGroup = nullptr; // one skin checked at a time
};
