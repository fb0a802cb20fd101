/*
 * Creates the menus, toolbar, tab pages and status line of a main window and stores pointers to
 * them in members for the window class to use. It connects no signals and reads no settings, so
 * check marks, enabled states and page contents are set later by the caller. The toolbar step
 * installs the central widget whose layout the page step extends. The controls belong to the
 * window through Qt's parent chain and are not deleted here.
 */
#include "MainWindowUi.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// CreateToolbar has to run before CreatePages, which takes the central widget and its layout from
// the window without a null test.
void MainWindowUi::SetupUi(QMainWindow* window) {
    CreateMenus(window);
    CreateToolbar(window);
    CreatePages(window);
}

void MainWindowUi::CreateMenus(QMainWindow* window) {
    // Each action gets its member's name as object name, so it can be found by that name at run
    // time. Keep the two the same when renaming.
    auto item = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    mnuFile = window->menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuImportMusic = item(mnuFile, "mnuImportMusic", QStringLiteral("&Import Music"));
    mnuEmptyMusicDB = item(mnuFile, "mnuEmptyMusicDB", QStringLiteral("E&mpty Music Database"));
    mnuExportMusicData = item(mnuFile, "mnuExportMusicData", QStringLiteral("&Export Music Data"));
    mnuFile->addSeparator();
    Exit1 = item(mnuFile, "Exit1", QStringLiteral("E&xit"));

    // Alt+E is the Edit button of the cart masks.
    mnuEdit = window->menuBar()->addMenu(QStringLiteral("Ed&it"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuSearchMusic = item(mnuEdit, "mnuSearchMusic", QStringLiteral("&Search for Music"));
    mnuLocateMusic = item(mnuEdit, "mnuLocateMusic", QStringLiteral("&Locate Music"));
    mnuEdit->addSeparator();
    mnuHistory = item(mnuEdit, "mnuHistory", QStringLiteral("&History..."));
    // Qt shows this text in the window's status bar while the item is highlighted.
    mnuHistory->setStatusTip(
        QStringLiteral("The changes of the current song or category, and their revert"));
    mnuEdit->addSeparator();
    mnuPreferences = item(mnuEdit, "mnuPreferences", QStringLiteral("&Preferences"));

    mnuMaintenance = window->menuBar()->addMenu(QStringLiteral("&Maintenance"));
    mnuMaintenance->setObjectName(QStringLiteral("mnuMaintenance"));
    mnuProperCaseMusic =
        item(mnuMaintenance, "mnuProperCaseMusic", QStringLiteral("&Proper-Case Music"));
    mnuUpperCaseMusic =
        item(mnuMaintenance, "mnuUpperCaseMusic", QStringLiteral("&Upper-Case Music"));
    mnuMaintenance->addSeparator();
    mnuLibraryHistory =
        item(mnuMaintenance, "mnuLibraryHistory", QStringLiteral("&Library History..."));

    mnuOptions = window->menuBar()->addMenu(QStringLiteral("&Options"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    mnuProperCaseExceptions =
        item(mnuOptions, "mnuProperCaseExceptions", QStringLiteral("Proper-Case &Exceptions..."));
    mnuOptions->addSeparator();
    mnuSkinned = item(mnuOptions, "mnuSkinned", QStringLiteral("S&kinned Appearance"));
    // Starts unticked; RestoreAppearance sets the tick from the stored setting.
    mnuSkinned->setCheckable(true);
    mnuOptions->addSeparator();
    QMenu* skins = mnuOptions->addMenu(QStringLiteral("&Skins"));
    // An action group is exclusive by default: ticking one skin unticks the others. None is ticked
    // here, since RestoreAppearance picks the item.
    SkinGroup = new QActionGroup(window);
    Skin11 = item(skins, "Skin11", QStringLiteral("&Lavender"));
    Skin21 = item(skins, "Skin21", QStringLiteral("&iTunes"));
    Skin31 = item(skins, "Skin31", QStringLiteral("&Cream"));
    Skin41 = item(skins, "Skin41", QStringLiteral("&High contrast"));
    for (QAction* skin : {Skin11, Skin21, Skin31, Skin41}) {
        skin->setCheckable(true);
        SkinGroup->addAction(skin);
    }

    mnuHelp = window->menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpContents = item(mnuHelp, "mnuHelpContents", QStringLiteral("&Help Contents"));
    // A standard key, so Qt chooses the platform's own help shortcut, F1 on Windows.
    mnuHelpContents->setShortcut(QKeySequence::HelpContents);
    mnuHelp->addSeparator();
    mnuDebug = item(mnuHelp, "mnuDebug", QStringLiteral("&Debug Event Logging"));
    mnuDebug->setCheckable(true);
    mnuViewEventLog = item(mnuHelp, "mnuViewEventLog", QStringLiteral("&View Event Log"));
    mnuHelp->addSeparator();
    mnuAbout = item(mnuHelp, "mnuAbout", QStringLiteral("&About"));
}

void MainWindowUi::CreateToolbar(QMainWindow* window) {
    auto* toolbar = new QWidget(window);
    toolbar->setObjectName(QStringLiteral("PanelToolbar"));
    // The buttons start at y = 8 and are 25 high, so they end at 33 and leave 8 pixels below: 8 +
    // 25 + 8 = 41. A change to the button size has to change this height as well.
    toolbar->setFixedHeight(41);
    // No layout manages the buttons, so x is given by hand. The steps are 32 pixels: a button at
    // 16 with width 25 ends at 41, which leaves a gap of 7 before the next at 48.
    auto button = [toolbar](const char* name, int x, const QString& hint,
                            QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(toolbar);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, 8, 25, 25);
        // The button shows only an icon, so the hint is also its status line text and the name a
        // screen reader announces.
        b->setToolTip(hint);
        b->setStatusTip(hint);
        b->setAccessibleName(hint);
        b->setIcon(toolbar->style()->standardIcon(icon));
        b->setAutoRaise(true);
        return b;
    };
    abcSpeedBtnSearch =
        button("abcSpeedBtnSearch", 16, QStringLiteral("Search for a song using indexes"),
               QStyle::SP_FileDialogContentsView);
    abcSpeedBtnLocate = button("abcSpeedBtnLocate", 48, QStringLiteral("Locate a song on any info"),
                               QStyle::SP_FileDialogDetailedView);
    abcSpeedBtnHelp = button("abcSpeedBtnHelp", 80, QStringLiteral("Application Help"),
                             QStyle::SP_DialogHelpButton);
    abcPicSpeedBtn2 = button("abcPicSpeedBtn2", 112, QStringLiteral("Context Help"),
                             QStyle::SP_TitleBarContextHelpButton);
    // Hidden but still created, because ApplySkinColours paints it through its pointer.
    abcPicSpeedBtn2->setVisible(false);

    auto* central = new QWidget(window);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The layout moves the toolbar from the window to the central widget. It is added first so
    // that the pages, added later, come below it.
    layout->addWidget(toolbar);
    window->setCentralWidget(central);
}

void MainWindowUi::CreatePages(QMainWindow* window) {
    cxPageControlMain = new QTabWidget(window->centralWidget());
    cxPageControlMain->setObjectName(QStringLiteral("cxPageControlMain"));
    // Created without a parent; addTab makes the tab widget the owner.
    cxTabSheetMasks = new QWidget;
    cxTabSheetMasks->setObjectName(QStringLiteral("cxTabSheetMasks"));
    cxTabSheetMusic = new QWidget;
    cxTabSheetMusic->setObjectName(QStringLiteral("cxTabSheetMusic"));
    // The order fixes the tab numbers: masks 0, music 1. The main window stores the number as
    // TabIndex and passes it to the rule that enables the music commands, so swapping the tabs
    // would change the meaning of stored values. The letters C and T are not used by the menu bar,
    // which has F, I, M, O and H.
    cxPageControlMain->addTab(cxTabSheetMasks, QStringLiteral("&Cart Masks / Messages"));
    cxPageControlMain->addTab(cxTabSheetMusic, QStringLiteral("Music Da&ta"));
    window->centralWidget()->layout()->addWidget(cxPageControlMain);

    dxStatusBarMain = new QStatusBar(window);
    dxStatusBarMain->setObjectName(QStringLiteral("dxStatusBarMain"));
    dxStatusBarMain->setMinimumHeight(20); // taller where the font needs it
    dxStatusBarMain->setSizeGripEnabled(true);
    StatusPanel0 = new QLabel(dxStatusBarMain);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    // The stretch of 1 gives the label the free width. As a normal status bar item it is covered
    // while a temporary message, such as a status tip, is shown, and its text returns afterwards.
    dxStatusBarMain->addWidget(StatusPanel0, 1);
    window->setStatusBar(dxStatusBarMain);
}
