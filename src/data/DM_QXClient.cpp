/*
 * Holds the program's database objects and brings them up in order. The constructor chains
 * transport, client, session and database, hangs the tables, data sources and search dialogs on
 * them, and leaves everything closed. fStartDB then opens the chain step by step for a server and
 * logs the outcome. Events from the components come back to handlers here, which post notices to
 * the main form, stamp records or dress the dialogs. DMQXClient points to the module most recently
 * constructed while that one lives.
 */
#include "DM_QXClient.h"

#include "data/QxSchema.h"
#include "log/zt_Log_Thread.h"
#include "platform/os/CenterOverForm.h"
#include "platform/os/OsFacts.h"
#include "platform/os/ProgramFolder.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/QxApplication.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>

TDMQXClient* DMQXClient = nullptr;

namespace {
// Stores a pointer to member rather than an object, so one constant table serves any module
// instance: this->*entry.source gives the data source, and its dataSet the table to open.
// DisplayName looks names up in the same table.
struct DataSetName {
    DbDataSource* TDMQXClient::*source;
    const char* displayName;
};
// The data sets fStartDB opens, in this order.
const DataSetName kStartOrder[] = {
    {&TDMQXClient::DSEditMusic, "Music"},
    {&TDMQXClient::DSCartCat, "Cart Categories"},
    {&TDMQXClient::DSMsg, "Category Messages"},
    {&TDMQXClient::DSMusicSearch, "Music Search Dataset"},
};
} // namespace

// The order of construction matters: each link takes the one before it as an argument, and ffMsg
// needs DSCartCat for its master. All components are children of this object and go with it.
TDMQXClient::TDMQXClient(QObject* mainForm) : MainForm(mainForm) {
    setObjectName(QStringLiteral("DMQXClient"));
    // Returns the component with its own type, so creation, naming and assignment fit in one
    // expression.
    auto named = [this](auto* component, const char* name) {
        component->setObjectName(QString::fromLatin1(name));
        return component;
    };
    ffTCPIPTransport = named(new DbTransport(this), "ffTCPIPTransport");
    ffClientMain =
        named(new DbClient(ffTCPIPTransport, QStringLiteral("ClientMain"), QxSchema::set(), this),
              "ffClientMain");
    // The handler answers through the retry reference, so it has to run before the signal returns.
    // A direct connection ensures that, and it also means the handler runs in whatever thread
    // emits.
    connect(ffClientMain, &DbClient::connectionLost, this, &TDMQXClient::ffClientMainConnectionLost,
            Qt::DirectConnection);
    ffSessionMain =
        named(new DbSession(ffClientMain, QStringLiteral("SessionMain"), this), "ffSessionMain");
    ffDb1 = named(new DbDatabase(ffSessionMain, QxSchema::kAlias, QStringLiteral("Master"), this),
                  "ffDb1");

    auto table = [this, &named](const char* name, const char* tableName, const char* index,
                                int timeout) {
        DbTable* t = named(new DbTable(ffDb1, QString::fromLatin1(tableName), this), name);
        t->setIndexName(QString::fromLatin1(index));
        t->setTimeout(timeout);
        return t;
    };
    auto source = [this, &named](const char* name, DbTable* dataSet) {
        DbDataSource* s = named(new DbDataSource(this), name);
        s->setDataSet(dataSet);
        return s;
    };
    ffCartCat = table("ffCartCat", "CARTCAT", "CatIdx", 10000);
    DSCartCat = source("DSCartCat", ffCartCat);
    connect(DSCartCat, &DbDataSource::dataChange, this, &TDMQXClient::DSCartCatDataChange);
    ffMsg = table("ffMsg", "MESSAGES", "CatIdx", 10000);
    // Ties the messages to the current category: ffMsg follows DSCartCat through the Category
    // field.
    ffMsg->setMasterSource(DSCartCat);
    ffMsg->setMasterFields(QStringLiteral("Category"));
    DSMsg = source("DSMsg", ffMsg);
    // A message edit posted because the category moved and refused by the server is
    // reported like any failed post; the channel shows it once the move has finished.
    connect(ffMsg, &DbTable::masterMovePostFailed, this,
            [](const QString& error) { ReportError(error); });
    // Not part of kStartOrder, so fStartDB leaves this table closed. Its posts are the ones
    // stamped with date and user.
    ffSysData = table("ffSysData", "SysData", "ItemIdx", 0);
    connect(ffSysData, &DbTable::beforePost, this, &TDMQXClient::ffSysDataBeforePost);
    ffEditMusic = table("ffEditMusic", "Music", "CartIdx", 10000);
    DSEditMusic = source("DSEditMusic", ffEditMusic);
    // A second table object on Music, which the search and locate dialogs use in place of
    // ffEditMusic.
    ffMusicSearch = table("ffMusicSearch", "Music", "CartIdx", 10000);
    // What is changed in the window is kept in the library's history, each record
    // named as the user knows it.
    ffCartCat->setHistoryKey({QStringLiteral("Category")});
    // Two fields, as several messages can share a category and the category alone would not tell
    // them apart.
    ffMsg->setHistoryKey({QStringLiteral("Category"), QStringLiteral("Desc")});
    ffEditMusic->setHistoryKey({QStringLiteral("CartNo")});
    wwSDlgMusic = named(new IndexSearchDialog(this), "wwSDlgMusic");
    wwSDlgMusic->setSearchTable(ffMusicSearch);
    // The choice of index names the fields as the music page labels them.
    wwSDlgMusic->setFieldTitles({{QStringLiteral("CartNo"), tr("Cart Number")},
                                 {QStringLiteral("Title"), tr("Song Title")},
                                 {QStringLiteral("Artist"), tr("Artist")}});
    connect(wwSDlgMusic, &IndexSearchDialog::initDialog, this, &TDMQXClient::wwSDlgMusicInitDialog);
    DSMusicSearch = source("DSMusicSearch", ffMusicSearch);
    wwLocateDlgMusic = named(new LocateDialog(this), "wwLocateDlgMusic");
    wwLocateDlgMusic->setDataSource(DSMusicSearch);
    wwLocateDlgMusic->setInitialField(QStringLiteral("Title"));
    connect(wwLocateDlgMusic, &LocateDialog::initDialog, this,
            &TDMQXClient::wwLocateDlgMusicInitDialog);
    IniDM = named(new TIniEditor(this), "IniDM");
    Changes = named(new LiveRefresh(this), "Changes");
    Changes->setTables({ffCartCat, ffMsg, ffEditMusic, ffMusicSearch});
    Changes->setFinderTables({ffMusicSearch});
    DMQXClient = this;
    DataModuleCreate();
}

// Runs before QObject deletes the children, so the database is closed while the session, client
// and transport beneath it still exist.
TDMQXClient::~TDMQXClient() {
    if (ffDb1->isActive())
        ffDb1->setActive(false);
    // A module constructed later may have taken over the global pointer; it is cleared only if it
    // still points here.
    if (DMQXClient == this)
        DMQXClient = nullptr;
}

void TDMQXClient::DataModuleCreate() {
    IniDM->SetFileLocation(TIniEditor::ApplicationPath);
    IniDM->SetFileName(SettingsFolder() + QStringLiteral("qxClient.ini"));
}

// Its result is false in every case, so fStartDB can log and leave in one return statement. An
// empty reason leaves out the Reason line.
bool TDMQXClient::startFailed(const QString& text, const QString& reason) {
    // The reason goes to the log first; the failure line stays the last one.
    if (!reason.isEmpty())
        LogDMEvent(QStringLiteral("Reason: ") + reason + QStringLiteral(" [fStartDB]"));
    LogDMEvent(text + QStringLiteral(" [fStartDB]"));
    return false;
}

// Opens the session, checks the alias, then opens the database and the tables, and leaves at the
// first failure. Steps that succeeded before it are not undone here; the next call clears them by
// disabling the transport. An empty serverName keeps the present server.
bool TDMQXClient::fStartDB(const QString& serverName) {
    // Dropping the transport closes the old connection and every table on it.
    if (ffTCPIPTransport->isEnabled())
        ffTCPIPTransport->setEnabled(false);
    if (!serverName.isEmpty())
        ffTCPIPTransport->setServerName(serverName);

    if (!ffSessionMain->isActive() && !ffSessionMain->setActive(true))
        return startFailed(QStringLiteral("Unable to start database session."),
                           ffSessionMain->lastError());

    QStringList aliases;
    const QString alias = ffDb1->aliasName();
    if (!ffSessionMain->aliasNames(aliases))
        return startFailed(QStringLiteral("Unable to start database session."),
                           ffSessionMain->lastError());
    // Letter case is ignored. This has no reason to pass on, since the listing itself succeeded
    // and the text already names what is absent.
    if (!aliases.contains(alias, Qt::CaseInsensitive))
        return startFailed(QStringLiteral("DB Alias ") + alias +
                               QStringLiteral(" does not exist on server ") +
                               ffTCPIPTransport->serverName(),
                           QString());

    if (!ffDb1->setActive(true))
        return startFailed(QStringLiteral("Unable to connect to database server ") +
                               ffTCPIPTransport->serverName(),
                           ffDb1->lastError());
    // A database of an earlier version was brought up to date: say what changed.
    for (const QString& note : ffDb1->upgradeNotes())
        LogDMEvent(note + QStringLiteral(" [fStartDB]"));

    // The categories come before the messages that follow them as detail.
    for (const DataSetName& entry : kStartOrder) {
        DbTable* dataSet = (this->*entry.source)->dataSet();
        if (!dataSet->setActive(true))
            return startFailed(QStringLiteral("Unable to activate table ") +
                                   QString::fromLatin1(entry.displayName) + QStringLiteral("."),
                               dataSet->lastError());
    }
    // Without the announcements of other clients the tables still work; Refresh shows
    // what the others changed.
    if (const DbResult unheard = Changes->start(ffDb1); !unheard)
        LogDMEvent(QStringLiteral("Changes of other clients show only on Refresh: ") +
                   unheard.message() + QStringLiteral(" [fStartDB]"));
    LogDMEvent(QStringLiteral("Database started successfully. Server: ") +
               ffTCPIPTransport->serverName() + QStringLiteral(" [fStartDB]"));
    return true;
}

QString TDMQXClient::DisplayName(DbDataSource* source) const {
    for (const DataSetName& entry : kStartOrder)
        if (this->*entry.source == source)
            return QString::fromLatin1(entry.displayName);
    return {};
}

void TDMQXClient::NotifyMainForm(qint32 code) {
    // The event is queued, and Qt deletes it after delivery, so the caller neither waits nor owns
    // it. Without a main form the notice is dropped.
    if (MainForm)
        QCoreApplication::postEvent(MainForm, new DMNotifyEvent(code));
}

void TDMQXClient::LogDMEvent(const QString& text) {
    if (LogThread)
        LogThread->AddItem(QStringLiteral("[DMQXClient] ") + text);
}

void TDMQXClient::GetFieldList(DbTable* dataSet, QVector<DbFieldDef>& list) {
    // Cleared first, so a null data set yields an empty list instead of the caller's old content.
    list.clear();
    if (dataSet)
        list = dataSet->fields();
}

// An edit renews RecEditDate alone; an insert sets RecCreateDate as well. Called from beforePost,
// so the stamps are written with the record being posted.
void TDMQXClient::StampRecord(DbTable* dataSet) {
    if (dataSet->state() == DbTable::State::Edit) {
        dataSet->setFieldDateTime(QStringLiteral("RecEditDate"), QDateTime::currentDateTime());
    } else if (dataSet->state() == DbTable::State::Insert) {
        dataSet->setFieldDateTime(QStringLiteral("RecCreateDate"), QDateTime::currentDateTime());
        dataSet->setFieldDateTime(QStringLiteral("RecEditDate"), QDateTime::currentDateTime());
    }
    dataSet->setFieldText(QStringLiteral("RecEditBy"), GetCurrentUserName());
}

void TDMQXClient::ffSysDataBeforePost(DbTable* dataSet) {
    StampRecord(dataSet);
}

void TDMQXClient::DSCartCatDataChange(const QString& field) {
    // Changes that name a single field are passed over; only one with an empty field name reaches
    // the main form, as code 1.
    if (field.isEmpty())
        NotifyMainForm(1);
}

void TDMQXClient::ffClientMainConnectionLost(QObject* /*source*/, bool starting, bool& retry) {
    // Set before the early return, so the emitter gets an answer whatever starting says.
    retry = false;
    if (!starting)
        return;
    if (MainForm)
        QCoreApplication::postEvent(MainForm, new QxMessageEvent(WM_CONNECTION_LOST));
    LogDMEvent(QStringLiteral("Connection to host database lost."));
}

void TDMQXClient::wwSDlgMusicInitDialog(IndexSearchForm* dialog) {
    // The cast gives null when there is no main form or it is not a widget, and CenterOverForm
    // receives that null.
    CenterOverForm(qobject_cast<QWidget*>(MainForm.data()), dialog);
    dialog->Grid->setFixedColour(DialogColor);
}

void TDMQXClient::wwLocateDlgMusicInitDialog(LocateForm* dialog) {
    CenterOverForm(qobject_cast<QWidget*>(MainForm.data()), dialog);
    QPalette palette = dialog->CaseSensitiveCheckBox->palette();
    palette.setColor(QPalette::Window, DialogColor);
    dialog->CaseSensitiveCheckBox->setPalette(palette);
    // Without this the check box would not paint the Window colour set above.
    dialog->CaseSensitiveCheckBox->setAutoFillBackground(true);
}

QString TDMQXClient::DefaultServer() const {
    return IniDM->ReadStr(QStringLiteral("Defaults"), QStringLiteral("DefaultServer"), QString());
}

// Posts the messages before the category they depend on, then the music record. The first refusal
// ends the loop with that table's report in error: later tables are not tried, and earlier posts
// stand. Closed tables are skipped, as they have nothing pending.
bool TDMQXClient::PostPendingEdits(ShownText& error) {
    for (DbTable* table : {ffMsg, ffCartCat, ffEditMusic})
        if (table->isActive() && !table->checkBrowseMode()) {
            error = table->lastReport();
            return false;
        }
    return true;
}
