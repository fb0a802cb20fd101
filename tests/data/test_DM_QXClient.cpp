// The data module on both engines: its connect sequence with every failure text,
// the notifications it posts to the main window and the record stamp.
#include "data/DM_QXClient.h"
#include "data/QxSchema.h"
#include "log/zt_Log_Thread.h"
#include "platform/os/OsFacts.h"
#include "platform/widgets/QxApplication.h"
#include "support/DbTestServer.h"
#include "support/ReportedErrors.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

using namespace dbtest;

namespace {

// Stands in for the main window: keeps what was posted to it.
class Receiver : public QObject {
public:
    // The code field stays 0 unless the event was a WM_DM_NOTIFY.
    struct Message {
        int type;
        quintptr wParam;
        qint32 code;
    };
    QVector<Message> messages;
    // Posted events wait in Qt's queue until sendPostedEvents delivers them to customEvent, so a
    // test needs no running event loop. The list is emptied on return, and the next call therefore
    // shows just what was posted since this one.
    QVector<Message> take() {
        QCoreApplication::sendPostedEvents(this);
        QVector<Message> out = messages;
        messages.clear();
        return out;
    }

protected:
    // The cast is unchecked: whatever custom event is posted to this object has to be a
    // QxMessageEvent.
    void customEvent(QEvent* event) override {
        auto* message = static_cast<QxMessageEvent*>(event);
        qint32 code = 0;
        // The downcast to DMNotifyEvent is valid for this event type alone, so the type is tested
        // before takeCode is called.
        if (int(event->type()) == WM_DM_NOTIFY)
            code = static_cast<DMNotifyEvent*>(event)->takeCode();
        messages.append({int(event->type()), message->wParam, code});
    }
};

class DataModuleTest : public OnEngine {
protected:
    // A skip or fatal failure in the base SetUp returns from that function but not from this one,
    // hence the setUpStopped check before a server session is made.
    void SetUp() override {
        OnEngine::SetUp();
        if (setUpStopped())
            return;
        if (GetParam() == Engine::Remote) {
            // A database of this test's own, named in capitals: the module's alias
            // is matched without regard to case.
            remote = std::make_unique<ServerSession>(sharedPgServer(), uniqueAlias().toUpper());
            ASSERT_TRUE(remote->ok()) << remote->error().toStdString();
            dm.ffDb1->setAliasName(remote->alias().toLower());
        }
        // The log target has to be in place before fStartDB runs, because the tests read the
        // outcome of a start from this queue.
        dm.LogThread = &queue;
    }
    QString server() const { return serverFor(GetParam()); }
    // The name the module shows for the embedded engine is "Local", however server() spells it; a
    // remote server is shown under the name it was started with.
    QString shownServer() const {
        return GetParam() == Engine::Embedded ? QStringLiteral("Local") : server();
    }
    // The queued lines without their time stamps.
    QStringList logLines() {
        // Reading drains the queue, so a second call returns just the lines logged after the
        // first. The first 24 characters of a line are its time stamp and are cut off.
        QStringList lines;
        QString line;
        while (queue.GetItem(line))
            lines.append(line.mid(24));
        return lines;
    }

    // The order of these members matters. The temporary home exists before the module is
    // constructed, and since members are destroyed in reverse, dm goes first, while the main form,
    // the queue and the server session it uses still exist.
    TempHome home;
    std::unique_ptr<ServerSession> remote;
    TLogQueue queue;
    Receiver mainForm;
    TDMQXClient dm{&mainForm};
};

TEST_P(DataModuleTest, StartsAndOpensEveryTable) {
    ASSERT_TRUE(dm.fStartDB(server()));
    EXPECT_EQ(logLines().last(), "[DMQXClient] Database started successfully. Server: " +
                                     shownServer() + " [fStartDB]");
    EXPECT_TRUE(dm.ffClientMain->isActive());
    EXPECT_EQ(dm.ffTCPIPTransport->serverName(), shownServer());
    for (DbTable* t : {dm.ffEditMusic, dm.ffCartCat, dm.ffMsg, dm.ffMusicSearch})
        EXPECT_TRUE(t->isActive()) << t->objectName().toStdString();
    // The start leaves this table closed; a test that needs it opens it itself.
    EXPECT_FALSE(dm.ffSysData->isActive());
    const auto posted = mainForm.take();
    ASSERT_FALSE(posted.isEmpty()) << "opening CARTCAT notifies the main window";
    EXPECT_EQ(posted.first().type, WM_DM_NOTIFY);
    EXPECT_EQ(posted.first().wParam, 1u);
    EXPECT_EQ(posted.first().code, 1);
}

// A database whose trigram index went missing (as in one made by an earlier version)
// is brought up to date at the start that finds it so, and the log says so once.
TEST_P(DataModuleTest, TheUpgradeOfADatabaseIsLoggedAtTheStartThatMadeIt) {
    // The first start brings the database up to date, so that the object dropped next is the one
    // thing missing at the second start.
    ASSERT_TRUE(dm.fStartDB(server()));
    const bool remoteEngine = GetParam() == Engine::Remote;
    QString error;
    ASSERT_TRUE(dm.ffDb1->link()
                    ->exec(remoteEngine ? "DROP INDEX \"Music_TitleTrgm\""
                                        : "DROP TRIGGER \"Music_qx_text_update\"")
                    .passes(error))
        << error.toStdString();
    // Discards the lines of the first start; the comparison below expects exactly the two lines of
    // the second.
    logLines();
    ASSERT_TRUE(dm.fStartDB(server()));
    // The two engines lose different amounts: on the server the index of Title alone is dropped,
    // while the embedded engine loses one trigger that serves three columns, and the log names all
    // three.
    const QString made = remoteEngine ? "Title" : "Title, Artist, Misc";
    EXPECT_EQ(logLines(), QStringList({"[DMQXClient] Created the trigram index on " + made +
                                           " of table Music. [fStartDB]",
                                       "[DMQXClient] Database started successfully. Server: " +
                                           shownServer() + " [fStartDB]"}));
    // A third start finds nothing to repair and logs one line, the success message.
    ASSERT_TRUE(dm.fStartDB(server()));
    EXPECT_EQ(logLines().size(), 1);
}

TEST_P(DataModuleTest, ScrollingCategoriesNotifiesOnceAMoveAndFieldChangesNotAtAll) {
    ASSERT_TRUE(dm.fStartDB(server()));
    for (const char* c : {"A", "B", "C", "D"}) {
        ASSERT_TRUE(dm.ffCartCat->append());
        dm.ffCartCat->setFieldText("Category", c);
        ASSERT_TRUE(dm.ffCartCat->post());
    }
    ASSERT_TRUE(dm.ffCartCat->first());
    // Throws away what opening, appending and going to the first record posted, so that the count
    // below covers the moves alone: A to B, B to C and C to D give 3.
    mainForm.take();
    dm.ffCartCat->next();
    dm.ffCartCat->next();
    dm.ffCartCat->next();
    const auto posted = mainForm.take();
    ASSERT_EQ(posted.size(), 3);
    for (const auto& m : posted)
        EXPECT_TRUE(m.type == WM_DM_NOTIFY && m.code == 1);
    ASSERT_TRUE(dm.ffCartCat->edit());
    dm.ffCartCat->setFieldText("Masks", "KX01,KX02");
    EXPECT_TRUE(mainForm.take().isEmpty());
}

TEST_P(DataModuleTest, ANewMessageStartsWithTheCurrentCategory) {
    ASSERT_TRUE(dm.fStartDB(server()));
    ASSERT_TRUE(dm.ffCartCat->append());
    dm.ffCartCat->setFieldText("Category", "Promos");
    // The category is posted first so that it is the current record when the message is inserted;
    // the new message takes its Category from there before it is posted itself.
    ASSERT_TRUE(dm.ffCartCat->post());
    ASSERT_TRUE(dm.ffMsg->insert());
    EXPECT_EQ(dm.ffMsg->fieldText("Category"), "Promos");
}

// A message being edited is posted when the category moves; when the server refuses
// that post (here: someone deleted the message meanwhile) the loss is reported
// through the program's error channel, as any failed post is.
TEST_P(DataModuleTest, AMessageEditRefusedWhenTheCategoryMovesIsReported) {
    ASSERT_TRUE(dm.fStartDB(server()));
    for (const char* c : {"A", "B"}) {
        ASSERT_TRUE(dm.ffCartCat->append());
        dm.ffCartCat->setFieldText("Category", c);
        ASSERT_TRUE(dm.ffCartCat->post());
    }
    ASSERT_TRUE(dm.ffCartCat->first());
    ASSERT_TRUE(dm.ffMsg->insert());
    dm.ffMsg->setFieldText("Line1", "as stored");
    ASSERT_TRUE(dm.ffMsg->post()) << dm.ffMsg->lastError().toStdString();
    // A second connection to the same database plays the other user, so the module's own tables do
    // not notice the deletion.
    std::unique_ptr<DbConnection> other = dm.ffClientMain->connectDatabase(dm.ffDb1->aliasName());
    ASSERT_TRUE(other);
    QString error;
    ASSERT_TRUE(other->exec("DELETE FROM \"MESSAGES\"").passes(error)) << error.toStdString();

    ReportedErrors reported;
    // Editing still succeeds although the row is gone from the server; the refusal comes with the
    // post that next() triggers below.
    ASSERT_TRUE(dm.ffMsg->edit());
    dm.ffMsg->setFieldText("Line1", "typed by the user");
    dm.ffCartCat->next();
    // The refused edit does not stay open: the table is back in Browse and the typed text is given
    // up.
    EXPECT_EQ(dm.ffMsg->state(), DbTable::State::Browse);
    ASSERT_EQ(reported.list().size(), 1);
    EXPECT_TRUE(reported.list()[0].contains("deleted by another user"))
        << reported.joined().toStdString();
}

TEST_P(DataModuleTest, SysDataPostsAreStamped) {
    ASSERT_TRUE(dm.fStartDB(server()));
    DbTable* sys = dm.ffSysData;
    ASSERT_TRUE(sys->open());
    ASSERT_TRUE(sys->insert());
    sys->setFieldText("Item", "x");
    ASSERT_TRUE(sys->post());
    const QDateTime created = sys->fieldDateTime("RecCreateDate");
    const QDateTime edited = sys->fieldDateTime("RecEditDate");
    EXPECT_TRUE(created.isValid());
    EXPECT_TRUE(edited.isValid());
    // The stamp holds at most 50 characters of the user name.
    EXPECT_EQ(sys->fieldText("RecEditBy"), GetCurrentUserName().left(50));
    // The edit stamp must be strictly later than the first one, so some time has to pass between
    // the two posts.
    QThread::msleep(20);
    ASSERT_TRUE(sys->edit());
    sys->setFieldText("Data", "y");
    ASSERT_TRUE(sys->post());
    EXPECT_EQ(sys->fieldDateTime("RecCreateDate"), created);
    EXPECT_GT(sys->fieldDateTime("RecEditDate"), edited);
}

TEST_P(DataModuleTest, AMissingAliasIsNamedWithTheServer) {
    dm.ffDb1->setAliasName("NoSuchAlias");
    EXPECT_FALSE(dm.fStartDB(server()));
    EXPECT_EQ(logLines().last(), "[DMQXClient] DB Alias NoSuchAlias does not exist on server " +
                                     shownServer() + " [fStartDB]");
}

TEST_P(DataModuleTest, AMissingTableStopsTheSequenceAndKeepsEarlierTablesOpen) {
    {
        // The inner block closes this session and its link before the module starts. On the
        // embedded engine the module keeps its default alias, on the server it uses the one made
        // in SetUp.
        ServerSession admin(server(),
                            GetParam() == Engine::Embedded ? QxSchema::kAlias : remote->alias());
        ASSERT_TRUE(admin.ok()) << admin.error().toStdString();
        auto link = admin.client.connectDatabase(admin.alias());
        QString error;
        ASSERT_TRUE(link && link->exec("DROP TABLE \"CARTCAT\"").passes(error))
            << error.toStdString();
    }
    EXPECT_FALSE(dm.fStartDB(server()));
    EXPECT_EQ(logLines().last(),
              "[DMQXClient] Unable to activate table Cart Categories. [fStartDB]");
    // Music is opened before CARTCAT and stays open; MESSAGES comes after it and is not reached.
    EXPECT_TRUE(dm.ffEditMusic->isActive());
    EXPECT_FALSE(dm.ffMsg->isActive());
}

// Runs the TEST_P cases above once for each engine; the TEST_F cases below run once.
QX_INSTANTIATE_ON_BOTH_ENGINES(DataModuleTest);

// Failures that need no particular engine.
class DataModuleStartTest : public testing::Test {
protected:
    void SetUp() override { dm.LogThread = &queue; }
    // Empties the queue and returns the newest line without its 24-character time stamp, or an
    // empty string if nothing was logged.
    QString lastLine() {
        QString line, last;
        while (queue.GetItem(line))
            last = line.mid(24);
        return last;
    }
    TempHome home;
    TLogQueue queue;
    Receiver mainForm;
    TDMQXClient dm{&mainForm};
};

TEST_F(DataModuleStartTest, ASessionThatCannotStartIsReported) {
    // The first name is well formed but points to a port where no server is expected; the second
    // lacks the '@' between name and address. Both end in the same message.
    const char* servers[] = {"qxtest@127.0.0.1:1", "NoAtSign"};
    for (const char* name : servers) {
        EXPECT_FALSE(dm.fStartDB(name)) << name;
        EXPECT_EQ(lastLine(), "[DMQXClient] Unable to start database session. [fStartDB]") << name;
        EXPECT_FALSE(dm.ffClientMain->isActive());
    }
}

TEST_F(DataModuleStartTest, AServerOfAnotherNameIsRefused) {
    QX_SKIP_WITHOUT_POSTGRESQL();
    const QString pg = dbtest::sharedPgServer();
    // Keeps the address from the '@' on and replaces the name before it, so "abc@host:5432" would
    // become "otherserver@host:5432": a server that answers, but under another name.
    EXPECT_FALSE(dm.fStartDB("otherserver" + pg.mid(pg.indexOf('@'))));
    EXPECT_EQ(lastLine(), "[DMQXClient] Unable to start database session. [fStartDB]");
}

TEST_F(DataModuleStartTest, ADatabaseThatCannotBeOpenedIsReported) {
    QDir().mkpath(home.file("db"));
    QFile junk(home.file("db/Qvorda.sqlite"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' lack the SQLite file header. The file's presence lets the alias be found,
    // so the failure comes later, at connecting.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_FALSE(dm.fStartDB("Local"));
    EXPECT_EQ(lastLine(), "[DMQXClient] Unable to connect to database server Local [fStartDB]");
}

TEST_F(DataModuleStartTest, AnEmbeddedAliasListWithoutQvordaIsRefused) {
    QDir().mkpath(home.file("db"));
    QFile other(home.file("db/Other.sqlite"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    // The empty server name means the embedded engine. Another database in the folder makes the
    // missing alias an error, whereas a start in an empty folder succeeds, as the next test shows.
    EXPECT_FALSE(dm.fStartDB(""));
    EXPECT_EQ(lastLine(), "[DMQXClient] DB Alias Qvorda does not exist on server Local [fStartDB]");
}

TEST_F(DataModuleStartTest, StartingAgainWithAnotherServerMovesTheConnection) {
    QX_SKIP_WITHOUT_POSTGRESQL();
    const QString pg = dbtest::sharedPgServer();
    ServerSession remote(pg);
    ASSERT_TRUE(remote.ok());
    ASSERT_TRUE(dm.fStartDB("Local"));
    // One local record is stored so that the record count can tell the two databases apart: 1
    // here, 0 on the server.
    ASSERT_TRUE(dm.ffEditMusic->append());
    dm.ffEditMusic->setFieldText("CartNo", "LOC1");
    ASSERT_TRUE(dm.ffEditMusic->post());

    // The alias is changed before the restart because fStartDB looks for the alias set at that
    // moment on the new server.
    dm.ffDb1->setAliasName(remote.alias());
    ASSERT_TRUE(dm.fStartDB(pg));
    EXPECT_EQ(dm.ffTCPIPTransport->serverName(), pg);
    EXPECT_EQ(dm.ffEditMusic->recordCount(), 0) << "the remote database, not the local one";
}

TEST_F(DataModuleStartTest, ALostConnectionIsPostedAndLoggedOnce) {
    // Starts as true to prove that the handler itself turns retrying off.
    bool retry = true;
    dm.ffClientMainConnectionLost(dm.ffClientMain, true, retry);
    EXPECT_FALSE(retry);
    dm.ffClientMainConnectionLost(dm.ffClientMain, false, retry);
    // The handler was called twice, with both values of its second argument, yet one message
    // reaches the main window.
    const auto posted = mainForm.take();
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].type, WM_CONNECTION_LOST);
    EXPECT_EQ(lastLine(), "[DMQXClient] Connection to host database lost.");
}

TEST_F(DataModuleStartTest, SettingsFileLivesInTheProgramFolder) {
    // Both expectations hold for a module that was constructed but not started.
    EXPECT_EQ(dm.IniDM->FilePath(), QDir(home.path()).filePath("qxClient.ini"));
    EXPECT_EQ(DMQXClient, &dm);
}

} // namespace
