#pragma once
// The preferences window: the list of database servers, filled by hand or by a
// lookup on the network, the default server the program connects to at start, and
// how long the library's history keeps the songs a run can be undone with. Nothing
// reaches the settings file unless the window is confirmed with OK.
#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class TDMQXClient;
class TIniEditor;

class TfrmPrefs : public QDialog {
    Q_OBJECT
public:
    // `dataModule` gives the settings store and the connection; it may be null.
    explicit TfrmPrefs(TDMQXClient* dataModule, QWidget* parent = nullptr);

    // --- controls
    QGroupBox* GroupServers = nullptr;
    QListWidget* LBServers = nullptr;
    QGroupBox* GroupDefault = nullptr;
    QLabel* LabelDefServer = nullptr;
    QPushButton* BtnSetDefServer = nullptr;
    QPushButton* BtnClearDefServer = nullptr;
    QGroupBox* GroupMaintenance = nullptr;
    QPushButton* BtnAddServer = nullptr;
    QPushButton* BtnEditServer = nullptr;
    QPushButton* BtnDeleteServer = nullptr;
    QPushButton* BtnGetServerList = nullptr;
    QGroupBox* GroupHistory = nullptr;
    QSpinBox* SpinHistoryRuns = nullptr;
    QSpinBox* SpinHistoryDays = nullptr;
    QGroupBox* GroupLanguage = nullptr;
    QComboBox* ComboLanguage = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

    // --- state
    bool Modified = false; // a change made through the buttons, except the lookup

    // --- operations
    void LoadServerList();
    void SaveServerList();
    // How much of the library's history is kept (HistoryPrefs).
    void LoadHistoryKeep();
    void SaveHistoryKeep();
    // The window's language ("MainUI"/"Language"; empty: the desktop's).
    void LoadLanguage();
    void SaveLanguage();
    void MarkChanged() { Modified = true; }

    // --- handlers
    // True when the window may close with the given result.
    bool FormCloseQuery(int result);
    void BtnOKClick();
    void BtnAddServerClick();
    void BtnEditServerClick();
    void BtnDeleteServerClick();
    void BtnGetServerListClick();
    void BtnSetDefServerClick();
    void BtnClearDefServerClick();

    // The new default server to offer a connection to after the window was confirmed:
    // the stored default when it is set and differs (without regard to case) from the
    // server in use; empty otherwise.
    // The stored choice of the window's language (empty: the desktop's); the program
    // entry reads it before any window, through an ini editor of its own.
    static QString LanguageSetting(const TIniEditor* ini);

    static QString DefaultServerToConnect(const TDMQXClient& dataModule);

    // Every close (OK, Cancel, Escape, the frame's close box) passes the close query.
    void done(int result) override;

private:
    void FormCreate();
    void addServer(const QString& name);
    // The selected entry's row, or -1.
    int selectedRow() const;

    TDMQXClient* dataModule_;
};
