#pragma once
#include "LiveRefresh.h"
#include "QxMessages.h"
#include "platform/db/cursor/DbDataSource.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/db/link/DbClient.h"
#include "platform/db/link/DbDatabase.h"
#include "platform/db/link/DbSession.h"
#include "platform/db/link/DbTransport.h"
#include "platform/widgets/IndexSearchDialog.h"
#include "platform/widgets/LocateDialog.h"
#include "settings/EasyIni.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class TLogQueue;

// The data module: the connection to the database server, the program's tables
// with their data sources, and the settings store. One instance, DMQXClient,
// created by the main window; windows bind to its data sources by name.
class TDMQXClient : public QObject {
    Q_OBJECT
public:
    // `mainForm` receives the posted window messages (may be null).
    explicit TDMQXClient(QObject* mainForm = nullptr);
    ~TDMQXClient() override;

    // --- components, in creation order
    DbTransport* ffTCPIPTransport;
    DbClient* ffClientMain;
    DbSession* ffSessionMain;
    DbDatabase* ffDb1;
    DbTable* ffCartCat;
    DbDataSource* DSCartCat;
    DbTable* ffMsg;
    DbDataSource* DSMsg;
    DbTable* ffSysData;
    DbTable* ffEditMusic;
    DbDataSource* DSEditMusic;
    DbTable* ffMusicSearch;
    IndexSearchDialog* wwSDlgMusic;
    DbDataSource* DSMusicSearch;
    LocateDialog* wwLocateDlgMusic;
    TIniEditor* IniDM;
    // Shows on the categories, messages and music what other clients change.
    LiveRefresh* Changes;

    // --- fields
    QColor DialogColor;
    TLogQueue* LogThread = nullptr; // the log writer's queue; nothing is logged while null
    QPointer<QObject> MainForm;

    // Connects to the named server (an empty name keeps the transport's) and opens
    // the tables; false after logging why.
    bool fStartDB(const QString& serverName);
    // The server the program connects to at start ("Defaults", "DefaultServer").
    QString DefaultServer() const;
    // Posts what the data-aware controls are editing in the categories, the messages
    // and the music; false with the reason when a post is refused.
    bool PostPendingEdits(ShownText& error);
    void NotifyMainForm(qint32 code);
    void LogDMEvent(const QString& text);
    // Every field of the data set in field order: its name and its definition.
    void GetFieldList(DbTable* dataSet, QVector<DbFieldDef>& list);
    void StampRecord(DbTable* dataSet);
    // The display name of a data source's data set ("Music", "Cart Categories", ...).
    QString DisplayName(DbDataSource* source) const;

    // --- event handlers
    void DataModuleCreate();
    void DSCartCatDataChange(const QString& field);
    void ffSysDataBeforePost(DbTable* dataSet);
    void ffClientMainConnectionLost(QObject* source, bool starting, bool& retry);
    void wwSDlgMusicInitDialog(IndexSearchForm* dialog);
    void wwLocateDlgMusicInitDialog(LocateForm* dialog);

private:
    bool startFailed(const QString& text, const QString& reason);
};

// The single instance, while it exists.
extern TDMQXClient* DMQXClient;
