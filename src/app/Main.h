#pragma once
#include "ConnectionStates.h"
#include "MainWindowUi.h"
#include "SkinEngine.h"
#include "log/EventLog.h"
#include "platform/os/ShownText.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QFileDialog;
class CartMasksPage;
class DBGrid;
class GridExportDriver;
class LiveRefreshWindow;
class MusicMaintenanceCommands;
class FailoverStatus;
class MusicPage;
class TDMQXClient;

// The main window: menus, toolbar, the two-tab page and the status line. It is a
// switchboard: every handler hands its work to the subsystem that owns it.
// Controls keep the names users and the help know them by.
class TfrmMain : public QMainWindow, public MainWindowUi, public ConnectionStates {
    Q_OBJECT
public:
    // Creation runs here (FormCreate); `arguments` is the command line.
    explicit TfrmMain(const QStringList& arguments, QWidget* parent = nullptr);
    ~TfrmMain() override; // FormDestroy

    // --- state ---
    bool DebugMode = false;
    QString VersionText;

    // --- controls (the menus, toolbar, tab sheets and status line: MainWindowUi) ---
    CartMasksPage* MasksPage = nullptr; // the controls of "Cart Masks / Messages"
    MusicPage* MusicDataPage = nullptr; // the controls of "Music Data"
    QFileDialog* OpenMusicDialog = nullptr;

    TDMQXClient* DMQXClient() const { return dataModule_.get(); }
    EventLog& Log() { return log_; }
    SkinEngine& SkinDataMain() { return skinEngine_; }

    // Queues "[" + source padded to 10 + "] " + message for the event log.
    void LogEvent(const QString& source, const QString& message);
    // What a finished command did: on the status line and in the event log.
    void Tell(const ShownText& text);
    // --- the states the connection sets (ConnectionStates) ---
    bool Connected() const override;
    void setServerControlsEnabled(bool enabled) override;
    void setLibraryWritable(bool writable) override;
    void setLibraryRunsAllowed(bool allowed) override;
    void setConnectionText(const QString& text) override;
    void ConnectionChanged() override;

    // --- handlers ---
    void FormShow();
    void FormClose();
    void FormResize();
    void cxPageControlMainChange();
    void Exit1Click();
    // A termination signal (logout, service manager, Ctrl+C): every open modal dialog
    // ends as Cancel, then the window closes as Exit does and the program ends.
    void TerminationRequested();
    void mnuHelpContentsClick();
    void abcSpeedBtnHelpClick();
    void mnuDebugClick();
    void mnuViewEventLogClick();
    void abcSpeedBtnSearchClick();
    void abcSpeedBtnLocateClick();
    void mnuSearchMusicClick();
    void mnuLocateMusicClick();
    // Edit > History...: the changes of the current song or category, by the tab shown.
    void mnuHistoryClick();
    void mnuImportMusicClick();
    void ImportMusicFile();
    // While a music command runs, the other commands on the music table (and the
    // window's closing) wait for it.
    void SetMusicCommandRunning(bool running);
    // The buttons and items of the commands on the music library.
    void SetMusicCommandsEnabled(bool enabled);
    void mnuSkinnedClick();
    void mnuPreferencesClick() { ShowPreferences(); }
    // Edit > Preferences; offers to connect to a new default server.
    void ShowPreferences();
    // Connects the data module to the server; says so when it cannot.
    void StartDatabase(const QString& server);
    void mnuAboutClick();
    void Skin11Click() { SelectSkin(0); }
    void Skin21Click() { SelectSkin(1); }
    void Skin31Click() { SelectSkin(2); }
    void Skin41Click() { SelectSkin(SkinEngine::HighContrast); }
    void ApplySkinColours();
    // Exports a grid's rows as the user chooses in the export settings window.
    void ExportGridData(DBGrid* grid);
    void mnuExportMusicDataClick();
    void puMnuExportDataClick();
    // The whole-library commands on the music grid's table.
    void ConfirmEmptyMusic();
    void mnuEmptyMusicDBClick() { ConfirmEmptyMusic(); }
    void mnuProperCaseMusicClick();
    void mnuUpperCaseMusicClick();
    // The runs on the library, and the restore of the library to before one of them.
    void mnuLibraryHistoryClick();
    // The words proper-casing keeps as written.
    void mnuProperCaseExceptionsClick();
    void WMSplashClose();
    void WMConnectionLost();
    void WMDMNotify(int code);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    void FormCreate(const QStringList& arguments);
    void ConnectCommands();
    void InstallErrorReporter();
    void InstallLogViewHost();
    void CreateDataModule();
    void FillPages();
    void LogStartupFacts();
    void RestoreAppearance();
    void SelectSkin(int index);
    QString IniFileName() const;
    QString UserSection() const;

    EventLog log_;
    std::unique_ptr<TDMQXClient> dataModule_;
    FailoverStatus* failover_ = nullptr; // reconnection and read-only mode, with the module
    SkinEngine skinEngine_;
    bool firstShown_ = false;
    bool terminating_ = false; // ended by a signal: no question keeps the window open
    bool musicCommandRunning_ = false;
    QPointer<QWidget> focusBeforeRun_; // where the keyboard was when a music command began
    std::unique_ptr<GridExportDriver> exportDriver_;
    std::unique_ptr<MusicMaintenanceCommands> maintenance_;
    LiveRefreshWindow* liveRefresh_ = nullptr; // with the data module
    MusicMaintenanceCommands& Maintenance();
};
