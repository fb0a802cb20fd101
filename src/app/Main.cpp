/*
 * Builds the main window, connects its menu items and buttons to handlers, and passes their work
 * to the pages, the connection objects and short-lived command objects. FormCreate sets up
 * controls, log, data module and pages in that order, and the first show event then starts the
 * database. If the data module cannot be created, dataModule_ stays null and the window still
 * opens, so code that needs the module tests it first. A running music command sets
 * musicCommandRunning_, which blocks closing and holds back the enabling of the music commands
 * until the run ends. Settings are read at creation and mostly written back in FormClose.
 */
#include "Main.h"

#include "AboutBoxCommand.h"
#include "CartMasksPage.h"
#include "FailoverStatus.h"
#include "GridExportDriver.h"
#include "HelpViewer.h"
#include "LibraryHistoryCommand.h"
#include "LiveRefreshWindow.h"
#include "MusicImportCommand.h"
#include "MusicMaintenanceCommands.h"
#include "MusicPage.h"
#include "ProperCaseExceptionsDlg.h"
#include "SkinColours.h"
#include "StartupLog.h"
#include "TabRule.h"
#include "WindowPlacement.h"
#include "dxGenericSplash.h"
#include "ztDlg.h"

#include "about/ztUtils.h"
#include "data/ClntPrefs.h"
#include "data/DM_QXClient.h"
#include "data/QxMessages.h"
#include "log/LogView.h"
#include "music/ztMusicDefines.h"
#include "platform/db/link/DbServerName.h"
#include "platform/os/DesktopContrast.h"
#include "platform/os/OsFacts.h"
#include "platform/os/ProgramFolder.h"
#include "platform/widgets/QxApplication.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString Tag = QStringLiteral("qxClient");
// Section for the tab and skin settings. It does not depend on the user name, unlike
// UserSection(), so users who share the ini file share these values.
const QString MainUI = QStringLiteral("MainUI");
// The size before a stored placement is applied. Without the data module there is no ini file to
// read, and the window is centred at 696 x 557.
constexpr int DesignWidth = 696;
constexpr int DesignHeight = 557;
} // namespace

TfrmMain::TfrmMain(const QStringList& arguments, QWidget* parent) : QMainWindow(parent) {
    FormCreate(arguments);
}

TfrmMain::~TfrmMain() {
    // FormDestroy: the data module goes first (it closes its database), the log last.
    if (auto* app = qobject_cast<QxApplication*>(qApp))
        app->setErrorReporter({});
    // The host callbacks capture this window and use skinEngine_ and log_, so they are detached
    // before those members go.
    SetLogViewHost({});
    // The window still hides after this; what watches it for the data module goes
    // with the data module.
    delete liveRefresh_;
    // Cleared because SetMusicCommandRunning tests this pointer before using it.
    liveRefresh_ = nullptr;
    if (dataModule_) {
        dataModule_->ffDb1->setActive(false);
        dataModule_.reset();
    }
    // CreateDataModule gave the module this log's queue, so the log thread is stopped after the
    // module is gone.
    log_.StopLogThread();
}

// The order matters. ConnectCommands needs the controls from SetupUi, the log must run before
// CreateDataModule can report a failure, and FillPages hands the module to the pages.
// RestoreAppearance comes last because ApplySkinColours uses both pages without a null test.
void TfrmMain::FormCreate(const QStringList& arguments) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(tr("Qvordex Database Client"));
    resize(DesignWidth, DesignHeight);
    SetupUi(this);
    ConnectCommands();
    OpenMusicDialog = new QFileDialog(this, tr("Select Music File to Import"));
    OpenMusicDialog->setObjectName(QStringLiteral("OpenMusicDialog"));
    OpenMusicDialog->setAcceptMode(QFileDialog::AcceptOpen);
    OpenMusicDialog->setNameFilters(FileDialogFilters(tr("All Files (*.*)|*.*")));

    DebugMode = StartupLog::HasDebugSwitch(arguments);
    log_.StartLogThread(ProgramFolder() + QStringLiteral("qxClient_EventLog.txt"), DebugMode);
    LogEvent(Tag, QStringLiteral("Application start."));
    InstallErrorReporter();
    InstallLogViewHost();

    CreateDataModule();
    FillPages();
    if (dataModule_) {
        MusicDataPage->LoadLayout(*dataModule_->IniDM);
        liveRefresh_ = new LiveRefreshWindow(this, dxStatusBarMain, dataModule_.get());
    }
    LogStartupFacts();

    if (dataModule_)
        WindowPlacement(IniFileName(), GetCurrentUserName()).RestoreWindowPlacement(*this);
    else
        move(CentredOver(PrimaryMonitorRect(SystemMonitors()), size()));

    // The stored value can turn debug logging on but does not cancel the command-line switch.
    // FormClose saves the mode in force at the end, so a run started with the switch and closed
    // with the menu item still ticked leaves debugging on for the next start without the switch.
    if (!DebugMode && dataModule_ &&
        dataModule_->IniDM->ReadBool(UserSection(), QStringLiteral("DebugMode"), false)) {
        DebugMode = true;
        log_.SetDebugMode(true);
    }
    mnuDebug->setChecked(DebugMode);

    // The index may come from an edited or older ini file, so it is checked against the tab count.
    // With two tabs, 0 and 1 are accepted, while -1 or 5 leaves the current page as it is.
    const int tab =
        dataModule_ ? dataModule_->IniDM->ReadInt(MainUI, QStringLiteral("TabIndex"), 0) : 0;
    if (tab >= 0 && tab < cxPageControlMain->count())
        cxPageControlMain->setCurrentIndex(tab);
    RestoreAppearance();
}

// Uses QAction::triggered, which setChecked does not emit. FormCreate and RestoreAppearance can
// therefore tick items without running their handlers. The Search and Locate toolbar buttons are
// connected in FillPages, next to the page they work on.
void TfrmMain::ConnectCommands() {
    connect(mnuPreferences, &QAction::triggered, this, &TfrmMain::mnuPreferencesClick);
    connect(mnuAbout, &QAction::triggered, this, &TfrmMain::mnuAboutClick);
    connect(Exit1, &QAction::triggered, this, &TfrmMain::Exit1Click);
    connect(mnuImportMusic, &QAction::triggered, this, &TfrmMain::mnuImportMusicClick);
    connect(mnuSearchMusic, &QAction::triggered, this, &TfrmMain::mnuSearchMusicClick);
    connect(mnuLocateMusic, &QAction::triggered, this, &TfrmMain::mnuLocateMusicClick);
    connect(mnuHistory, &QAction::triggered, this, &TfrmMain::mnuHistoryClick);
    connect(mnuSkinned, &QAction::triggered, this, &TfrmMain::mnuSkinnedClick);
    connect(Skin11, &QAction::triggered, this, &TfrmMain::Skin11Click);
    connect(Skin21, &QAction::triggered, this, &TfrmMain::Skin21Click);
    connect(Skin31, &QAction::triggered, this, &TfrmMain::Skin31Click);
    connect(Skin41, &QAction::triggered, this, &TfrmMain::Skin41Click);
    connect(mnuHelpContents, &QAction::triggered, this, &TfrmMain::mnuHelpContentsClick);
    connect(mnuDebug, &QAction::triggered, this, &TfrmMain::mnuDebugClick);
    connect(mnuViewEventLog, &QAction::triggered, this, &TfrmMain::mnuViewEventLogClick);
    connect(mnuExportMusicData, &QAction::triggered, this, &TfrmMain::mnuExportMusicDataClick);
    connect(mnuEmptyMusicDB, &QAction::triggered, this, &TfrmMain::mnuEmptyMusicDBClick);
    connect(mnuProperCaseMusic, &QAction::triggered, this, &TfrmMain::mnuProperCaseMusicClick);
    connect(mnuUpperCaseMusic, &QAction::triggered, this, &TfrmMain::mnuUpperCaseMusicClick);
    connect(mnuLibraryHistory, &QAction::triggered, this, &TfrmMain::mnuLibraryHistoryClick);
    connect(mnuProperCaseExceptions, &QAction::triggered, this,
            &TfrmMain::mnuProperCaseExceptionsClick);
    connect(abcSpeedBtnHelp, &QToolButton::clicked, this, &TfrmMain::abcSpeedBtnHelpClick);
    connect(cxPageControlMain, &QTabWidget::currentChanged, this,
            &TfrmMain::cxPageControlMainChange);
}

void TfrmMain::InstallErrorReporter() {
    // An error that escapes a handler ends that handler only: the user sees it in the
    // program's dialog, the log keeps it, and the event loop goes on.
    if (auto* app = qobject_cast<QxApplication*>(qApp))
        app->setErrorReporter([this](const ShownText& message) {
            // The log entry is written before the dialog, which waits for an answer. The two texts
            // of the message differ in purpose: `logged` goes to the log and `shown` to the user.
            LogEvent(Tag, QStringLiteral("Error: ") + message.logged);
            ShowMessageDialog(message.shown, MessageDialogType::Error, MessageDialogButton::OK);
        });
}

void TfrmMain::InstallLogViewHost() {
    // Evaluated at each call, so a skin switched on or off later is taken into account: the answer
    // is true while no skin is active on a themed system.
    SetLogViewHost({[this] { return !skinEngine_.Active() && IsThemedOS(GetOSVersionCode()); },
                    [this](const QString& shown, const QString& logged) {
                        ShowMessageDialog(shown, MessageDialogType::Warning,
                                          MessageDialogButton::OK);
                        LogEvent(Tag, logged);
                    }});
}

void TfrmMain::mnuViewEventLogClick() {
    // The path must match the one FormCreate passes to StartLogThread, as both build it
    // separately.
    ShowLogFile(ProgramFolder() + QStringLiteral("qxClient_EventLog.txt"), this);
}

// Keeps dataModule_ and failover_ in step: either both are set or both are null. If FailoverStatus
// throws after the module was built, the module is dropped again, and the program goes on without
// a database. StartDatabase relies on this when it uses failover_ after its callers have tested
// only the module.
void TfrmMain::CreateDataModule() {
    try {
        dataModule_ = std::make_unique<TDMQXClient>(this);
        dataModule_->LogThread = log_.Queue();
        failover_ = new FailoverStatus(*this, *dataModule_, this);
    } catch (const std::exception& error) {
        dataModule_.reset();
        LogEvent(Tag,
                 QStringLiteral("Unable to create datamodule: ") + QString::fromUtf8(error.what()));
        ShowMessageDialog(tr("Unable to create datamodule."), MessageDialogType::Warning,
                          MessageDialogButton::OK);
    }
}

// The pages are created even when the module is null, so MasksPage and MusicDataPage can be used
// without a test after this. The layout gives each page to its tab sheet, which then owns it.
void TfrmMain::FillPages() {
    auto fill = [](QWidget* sheet, QWidget* page) {
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(page);
    };
    MasksPage = new CartMasksPage(dataModule_.get());
    fill(cxTabSheetMasks, MasksPage);
    MusicDataPage = new MusicPage(dataModule_.get());
    fill(cxTabSheetMusic, MusicDataPage);
    connect(abcSpeedBtnSearch, &QToolButton::clicked, this, &TfrmMain::abcSpeedBtnSearchClick);
    connect(abcSpeedBtnLocate, &QToolButton::clicked, this, &TfrmMain::abcSpeedBtnLocateClick);
    connect(MusicDataPage, &MusicPage::exportDataRequested, this, &TfrmMain::puMnuExportDataClick);
}

void TfrmMain::LogStartupFacts() {
    const StartupLog::Facts facts = StartupLog::ProgramFacts();
    // Kept for the About box, which receives it in mnuAboutClick.
    VersionText = facts.versionText;
    for (const QString& line : StartupLog::Lines(facts))
        LogEvent(Tag, line);
}

void TfrmMain::RestoreAppearance() {
    const bool skinned =
        dataModule_ ? dataModule_->IniDM->ReadBool(MainUI, QStringLiteral("Skinned"), true) : true;
    const QString skinKey = QStringLiteral("SkinIdx");
    // The default of 0 looks the same as a stored 0, so ValueExists is asked separately below. A
    // high-contrast choice made here is not stored, and the desktop is asked again at each start
    // until SelectSkin writes an index.
    int skin = dataModule_ ? dataModule_->IniDM->ReadInt(MainUI, skinKey, 0) : 0;
    // Until the user chooses a skin, a desktop set to high contrast gets it here too.
    if ((!dataModule_ || !dataModule_->IniDM->ValueExists(MainUI, skinKey)) &&
        DesktopAsksHighContrast())
        skin = SkinEngine::HighContrast;
    mnuSkinned->setChecked(skinned);
    // The position in this list has to equal the index SelectSkin stores: Skin11Click stores 0,
    // and items[0] is Skin11. An index outside the list ticks no item but is still passed to
    // LoadSkin.
    const QList<QAction*> items = {Skin11, Skin21, Skin31, Skin41};
    if (skin >= 0 && skin < items.size())
        items[skin]->setChecked(true);
    skinEngine_.LoadSkin(skin);
    skinEngine_.SetActive(skinned);
    ApplySkinColours();
}

QString TfrmMain::IniFileName() const {
    return dataModule_ ? dataModule_->IniDM->FileName() : QString();
}

QString TfrmMain::UserSection() const {
    // The debug setting is kept per user: for a user named ann the section is "User_ann".
    return QStringLiteral("User_") + GetCurrentUserName();
}

void TfrmMain::LogEvent(const QString& source, const QString& message) {
    log_.LogEvent(source, message);
}

void TfrmMain::Tell(const ShownText& text) {
    StatusPanel0->setText(text.shown);
    LogEvent(Tag, text.logged);
}

bool TfrmMain::Connected() const {
    return dataModule_ && dataModule_->ffClientMain->isActive();
}

// History is switched here by the connection state alone. It is not part of
// SetMusicCommandsEnabled, so SetMusicCommandRunning has to disable it separately.
void TfrmMain::setServerControlsEnabled(bool enabled) {
    MasksPage->SetServerControlsEnabled(enabled);
    MusicDataPage->SetServerControlsEnabled(enabled);
    mnuHistory->setEnabled(enabled);
}

void TfrmMain::setLibraryWritable(bool writable) {
    MasksPage->SetMasksWritable(writable);
}

void TfrmMain::setLibraryRunsAllowed(bool allowed) {
    // Disabling the menu does not reach Import and Empty, which sit in the File menu, so they are
    // disabled one by one below. Search, Locate and Export are not in that list and keep their
    // state. When runs are allowed again only the menu comes back here; its items follow
    // SetMusicCommandsEnabled.
    mnuMaintenance->menuAction()->setEnabled(allowed);
    if (allowed)
        return; // the page rule decides as usual
    for (QAction* a : {mnuImportMusic, mnuEmptyMusicDB, mnuProperCaseMusic, mnuUpperCaseMusic,
                       mnuLibraryHistory})
        a->setEnabled(false);
}

void TfrmMain::setConnectionText(const QString& text) {
    StatusPanel0->setText(text);
}

void TfrmMain::ConnectionChanged() {
    cxPageControlMainChange();
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Qt sends a show event each time the window appears again, for example after being hidden.
    // The flag keeps the database from being started a second time.
    if (!firstShown_) {
        firstShown_ = true;
        FormShow();
    }
}

void TfrmMain::FormShow() {
    // The splash goes in every case, also when connecting ends in an error.
    struct PostSplashClose {
        // The destructor runs on a normal return and also when an exception leaves FormShow. It
        // posts the event instead of sending it, so the splash is handled once control is back in
        // the event loop.
        TfrmMain* window;
        ~PostSplashClose() {
            QCoreApplication::postEvent(window, new QEvent(QEvent::Type(WM_SPLASH_CLOSE)));
        }
    } const splashClose{this};
    if (dataModule_)
        StartDatabase(dataModule_->DefaultServer());
    // Also needed without a module: Connected() is then false, and the command states are set from
    // that.
    cxPageControlMainChange();
}

// Needs dataModule_ and failover_, which FormShow and ShowPreferences ensure by testing the
// module. Failover begins only after a successful start; otherwise the user gets a message and the
// window stays open.
void TfrmMain::StartDatabase(const QString& server) {
    if (dataModule_->fStartDB(server))
        failover_->Started();
    else
        ShowMessageDialog(tr("The database could not be started."), MessageDialogType::Warning,
                          MessageDialogButton::OK);
}

void TfrmMain::customEvent(QEvent* event) {
    switch (int(event->type())) {
    case WM_SPLASH_CLOSE:
        WMSplashClose();
        break;
    case WM_CONNECTION_LOST:
        WMConnectionLost();
        break;
    case WM_DM_NOTIFY:
        // The cast is not checked at run time: whatever posts WM_DM_NOTIFY must post a
        // DMNotifyEvent.
        WMDMNotify(static_cast<DMNotifyEvent*>(event)->takeCode());
        break;
    default:
        QMainWindow::customEvent(event);
    }
}

void TfrmMain::WMSplashClose() {
    ScheduleSplashRemoval();
}

void TfrmMain::WMConnectionLost() {
    // The controls keep their record and what was typed while the client reconnects.
    failover_->Lost();
    // A primary with standbys: whichever of them is the primary next takes over, unasked.
    // A run that lost its server says so when it ends; no message waits inside it.
    DbServerName server;
    // The parse error is not used. A name that does not parse counts as a single server, so the
    // message below appears unless a music command is running.
    QString ignored;
    if ((DbServerName::parse(dataModule_->ffTCPIPTransport->rawServerName(), server, ignored) &&
         server.isList()) ||
        musicCommandRunning_)
        return;
    ShowMessageDialog(tr("The connection to the remote database has been lost.\r\n"
                         "The program reconnects by itself as soon as the host\r\n"
                         "database answers again; what you typed is kept until then."),
                      MessageDialogType::Warning, MessageDialogButton::OK);
}

void TfrmMain::WMDMNotify(int code) {
    MasksPage->ReloadMasks(code);
}

void TfrmMain::cxPageControlMainChange() {
    if (musicCommandRunning_)
        return; // the running command gives the commands back when it ends
    // No value means that nothing changes: the commands keep their state and ApplyConnection is
    // skipped. Otherwise the page rule is applied first and the connection's limits second,
    // because the reverse order could enable again what the connection had switched off.
    const std::optional<bool> enabled =
        MusicCommandsEnabled(Connected(), cxPageControlMain->currentIndex());
    if (!enabled)
        return;
    SetMusicCommandsEnabled(*enabled);
    if (failover_)
        failover_->ApplyConnection();
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TfrmMain::FormResize() {
    // Null until FillPages has run, and a resize can arrive before that.
    if (MasksPage)
        MasksPage->FormResize();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // Tested before anything is posted or saved, so a close during a run leaves edits and settings
    // untouched.
    if (musicCommandRunning_) {
        event->ignore();
        return;
    }
    // What is being edited is posted first. When it cannot be (the server refuses it or
    // is gone), the user chooses between keeping the window open with the record in
    // edit and leaving without it; a program being ended leaves at once.
    if (ShownText error; dataModule_ && !dataModule_->PostPendingEdits(error)) {
        LogEvent(Tag, QStringLiteral("Error: ") + error.logged);
        if (!terminating_ &&
            !ConfirmYesNo(error.shown + tr("\r\n\r\nThe changes being edited cannot be "
                                           "saved. Exit anyway and lose them?"))) {
            event->ignore();
            return;
        }
    }
    // Reached only once the window is sure to close; a refused close writes no settings.
    FormClose();
    event->accept();
}

// Writes what FormCreate and RestoreAppearance read at the next start. The skin index is missing
// here because SelectSkin stores it at once.
void TfrmMain::FormClose() {
    HelpViewer::CloseHelp(); // the program ends with its main window
    if (!dataModule_)
        return; // without the settings store nothing is written
    TIniEditor& ini = *dataModule_->IniDM;
    MusicDataPage->SaveLayout(ini);
    ini.WriteBool(MainUI, QStringLiteral("Skinned"), skinEngine_.Active());
    ini.WriteInt(MainUI, QStringLiteral("TabIndex"), cxPageControlMain->currentIndex());
    WindowPlacement(IniFileName(), GetCurrentUserName()).SaveWindowPlacement(*this);
    ini.WriteBool(UserSection(), QStringLiteral("DebugMode"), DebugMode);
}

void TfrmMain::Exit1Click() {
    close();
}

void TfrmMain::TerminationRequested() {
    // Set before the close, so closeEvent does not ask about edits it cannot save. Open modal
    // dialogs are ended next, before the window itself is closed.
    terminating_ = true;
    QxApplication::closeModalWidgets();
    Exit1Click();
    // Ends every event loop still running (and any a caller starts from here on).
    QCoreApplication::exit(0);
}

void TfrmMain::mnuHelpContentsClick() {
    HelpViewer::ShowHelpContext(HelpContents);
}

void TfrmMain::abcSpeedBtnHelpClick() {
    HelpViewer::ShowHelpContext(HelpContents);
}

void TfrmMain::abcSpeedBtnSearchClick() {
    MusicDataPage->SearchMusic();
}

void TfrmMain::abcSpeedBtnLocateClick() {
    MusicDataPage->LocateMusic();
}

void TfrmMain::mnuSearchMusicClick() {
    MusicDataPage->SearchMusic();
}

void TfrmMain::mnuLocateMusicClick() {
    MusicDataPage->LocateMusic();
}

void TfrmMain::mnuHistoryClick() {
    if (cxPageControlMain->currentWidget() == cxTabSheetMusic)
        MusicDataPage->ShowHistory();
    else
        MasksPage->ShowHistory();
}

void TfrmMain::mnuImportMusicClick() {
    ImportMusicFile();
}

void TfrmMain::ImportMusicFile() {
    // The menu item is disabled during a run, but this method is public and can be called
    // directly, so it tests the flag itself.
    if (!dataModule_ || musicCommandRunning_)
        return;
    // The command is a temporary that ends with this statement. It reports the start and end of
    // its run through the first callback and its result through the second.
    MusicImportCommand({this, dataModule_.get(), MusicDataPage, OpenMusicDialog,
                        skinEngine_.Active(),
                        [this](bool running) { SetMusicCommandRunning(running); },
                        [this](const ShownText& text) { Tell(text); }})
        .ImportMusicFile();
}

void TfrmMain::SetMusicCommandsEnabled(bool enabled) {
    for (QToolButton* b : {abcSpeedBtnSearch, abcSpeedBtnLocate})
        b->setEnabled(enabled);
    for (QAction* a : {mnuImportMusic, mnuEmptyMusicDB, mnuExportMusicData, mnuSearchMusic,
                       mnuLocateMusic, mnuProperCaseMusic, mnuUpperCaseMusic, mnuLibraryHistory})
        a->setEnabled(enabled);
}

// Must be called in pairs, true then false. The flag is not a counter, so a nested run would
// release the commands at its first end and overwrite the remembered focus. It is set before the
// commands are disabled, so a tab or connection change during the run cannot enable them, and
// cleared before cxPageControlMainChange, which would otherwise return at once.
void TfrmMain::SetMusicCommandRunning(bool running) {
    musicCommandRunning_ = running;
    if (liveRefresh_)
        liveRefresh_->setOwnRunActive(running);
    if (running) {
        SetMusicCommandsEnabled(false);
        mnuHistory->setEnabled(false);
        focusBeforeRun_ = focusWidget(); // the page going off moves it elsewhere
    }
    // At the end of a run the page is enabled before the focus is tested, because a control inside
    // a disabled page counts as disabled itself. If the user has changed tabs meanwhile, the old
    // control is not visible and the focus stays where it is.
    MusicDataPage->setEnabled(!running);
    if (running)
        return;
    cxPageControlMainChange();
    // The keyboard goes on where it was before the run.
    if (focusBeforeRun_ && focusBeforeRun_->isEnabled() && focusBeforeRun_->isVisible())
        focusBeforeRun_->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::mnuDebugClick() {
    // A checkable action has already changed its tick when triggered arrives, so isChecked() gives
    // the new state.
    DebugMode = mnuDebug->isChecked();
    log_.SetDebugMode(DebugMode);
}

void TfrmMain::mnuSkinnedClick() {
    skinEngine_.SetActive(mnuSkinned->isChecked());
    ApplySkinColours();
}

void TfrmMain::SelectSkin(int index) {
    skinEngine_.LoadSkin(index);
    ApplySkinColours();
    // Stored at once, and the key's existence is what ends the high-contrast default. If the user
    // picks skin 0 on a high-contrast desktop, the next start finds the key and keeps 0.
    if (dataModule_)
        dataModule_->IniDM->WriteInt(MainUI, QStringLiteral("SkinIdx"), index);
}

void TfrmMain::ApplySkinColours() {
    const SkinColours colours(skinEngine_);
    for (QToolButton* b : {abcSpeedBtnSearch, abcSpeedBtnLocate, abcSpeedBtnHelp, abcPicSpeedBtn2})
        colours.paint(b, SkinColours::PictureButton, QPalette::Button);
    colours.paint(dxStatusBarMain, SkinColours::StatusBar, QPalette::Window);
    // A child widget normally lets its parent's background show through; without this the painted
    // Window colour would not appear.
    dxStatusBarMain->setAutoFillBackground(true);
    MusicDataPage->ApplySkinColours(colours);
    MasksPage->ApplySkinColours(colours);
}

void TfrmMain::ShowPreferences() {
    TfrmPrefs prefs(dataModule_.get(), this);
    if (skinEngine_.Active())
        SkinColours(skinEngine_).paint(prefs.LBServers, SkinColours::PictureButton, QPalette::Base);
    // The dialog opens without a module too, but there is then nothing to connect and the method
    // ends here.
    if (prefs.exec() != QDialog::Accepted || !dataModule_)
        return;
    // An empty name means no new connection is to be offered; the question is skipped and the
    // present connection stays.
    const QString server = TfrmPrefs::DefaultServerToConnect(*dataModule_);
    if (server.isEmpty() ||
        ShowMessageDialog(tr("Default Server changed.\r\nConnect to ") + server + QLatin1Char('?'),
                          MessageDialogType::Confirmation,
                          MessageDialogButton::Yes | MessageDialogButton::No) !=
            MessageDialogResult::Yes)
        return;
    // Failover is stopped before the server changes; StartDatabase starts it again if the new
    // server can be opened.
    failover_->Stop();
    StartDatabase(server);
}

void TfrmMain::mnuAboutClick() {
    AboutBoxCommand({this, &skinEngine_, dataModule_.get(), VersionText}).ShowAbout();
}

void TfrmMain::ExportGridData(DBGrid* grid) {
    if (!dataModule_)
        return;
    // Created at the first export and kept for later ones. The callbacks capture this window,
    // which owns the driver.
    if (!exportDriver_)
        exportDriver_ = std::make_unique<GridExportDriver>(
            this, [](const ShownText& error) { ReportError(error); },
            [this](const ShownText& text) { Tell(text); });
    exportDriver_->run(grid, *dataModule_->IniDM);
}

void TfrmMain::mnuExportMusicDataClick() {
    ExportGridData(MusicDataPage->wwDBGridMusic);
}

void TfrmMain::puMnuExportDataClick() {
    ExportGridData(MusicDataPage->wwDBGridMusic);
}

// Creates the command object on first use and returns the same one afterwards. It does not hold
// the data module: callers test the module and pass the table with each call.
MusicMaintenanceCommands& TfrmMain::Maintenance() {
    if (!maintenance_)
        maintenance_ = std::make_unique<MusicMaintenanceCommands>(MusicMaintenanceCommands::Context{
            this, [this](const QString& path) { ShowLogFile(path, this); },
            [this](bool running) { SetMusicCommandRunning(running); }});
    return *maintenance_;
}

void TfrmMain::ConfirmEmptyMusic() {
    if (dataModule_)
        Maintenance().ConfirmEmptyMusic(*dataModule_->ffEditMusic);
}

void TfrmMain::mnuProperCaseMusicClick() {
    // The first argument selects the conversion: 0 from the Proper-Case item, 1 from the
    // Upper-Case item.
    if (dataModule_)
        Maintenance().CapitalizeMusic(0, *dataModule_->ffEditMusic, *dataModule_->IniDM);
}

void TfrmMain::mnuUpperCaseMusicClick() {
    if (dataModule_)
        Maintenance().CapitalizeMusic(1, *dataModule_->ffEditMusic, *dataModule_->IniDM);
}

void TfrmMain::mnuLibraryHistoryClick() {
    // Same guard as in ImportMusicFile: a restore started from the history window is itself a run
    // on the library, so it must not begin inside another one.
    if (!dataModule_ || musicCommandRunning_)
        return;
    LibraryHistoryCommand({this, dataModule_.get(),
                           [this](bool running) { SetMusicCommandRunning(running); },
                           [this](const ShownText& text) { Tell(text); }})
        .ShowHistory();
}

void TfrmMain::mnuProperCaseExceptionsClick() {
    if (dataModule_)
        TfrmProperCaseExceptions::EditKeptWords(*dataModule_->IniDM, this);
}
