// The real main window, headless, against the embedded database and a PostgreSQL
// server of the test's own.
#include "app/CartMasksPage.h"
#include "app/HelpViewer.h"
#include "app/Main.h"
#include "app/MusicPage.h"
#include "data/DM_QXClient.h"
#include "platform/os/OsFacts.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBNavigator.h"
#include "settings/ztIniFiles.h"
#include "support/DbTestServer.h"
#include "support/ModalWindows.h"
#include "support/TempHome.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Runs whole sessions of the main window in a temporary home folder: a test prepares the ini file
// or the server, calls start(), works the window through its actions, keys and mouse, and calls
// finish(). The home folder outlives each window, so the settings, the log and the embedded
// database left by one session are what the next start() finds. Settings and log lines are read
// after finish(), because closing is what completes them. Tests that expect a dialog create their
// ModalWindows answerer before the step that raises it, since an unanswered dialog would hold the
// test up.
class MainWindowTest : public ::testing::Test {
protected:
    QString ini() const { return home.file(QStringLiteral("qxClient.ini")); }
    // Called before start(), so that the window finds the server's name when it connects.
    void setDefaultServer(const QString& server) {
        TztIniFile(ini()).WriteString(QStringLiteral("Defaults"), QStringLiteral("DefaultServer"),
                                      server);
    }
    // Creates and shows the window the way the program entry does.
    std::unique_ptr<TfrmMain> start(const QStringList& arguments = {QStringLiteral("qxClient")}) {
        auto window = std::make_unique<TfrmMain>(arguments);
        window->show();
        QApplication::processEvents();
        return window;
    }
    // Takes the caller's pointer by reference and empties it, so the same variable can hold the
    // next session's window. close() runs the program's own closing steps, which destroying the
    // window alone would not do.
    void finish(std::unique_ptr<TfrmMain>& window) {
        window->close();
        window.reset();
    }
    QStringList logLines() const {
        QFile file(home.file(QStringLiteral("qxClient_EventLog.txt")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList lines =
            QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (QString& line : lines)
            line = line.mid(24); // drop the time stamp
        return lines;
    }
    // The order here does not matter to the tests, but the number does: all() builds a list of
    // nine to compare with this one, so a command added here needs that number raised too.
    QList<bool> musicCommandStates(const TfrmMain& w) const {
        return {w.abcSpeedBtnSearch->isEnabled(),  w.abcSpeedBtnLocate->isEnabled(),
                w.mnuImportMusic->isEnabled(),     w.mnuEmptyMusicDB->isEnabled(),
                w.mnuExportMusicData->isEnabled(), w.mnuSearchMusic->isEnabled(),
                w.mnuLocateMusic->isEnabled(),     w.mnuProperCaseMusic->isEnabled(),
                w.mnuUpperCaseMusic->isEnabled()};
    }
    QList<bool> all(bool value) const { return QList<bool>(9, value); }
    void refusedPostIsShownLoggedAndKeptInEdit();

    TempHome home;
};

TEST_F(MainWindowTest, StartsConnectsAndLogsInOrderOnTheEmbeddedServer) {
    auto window = start();
    EXPECT_EQ(window->StatusPanel0->text(), "Connected to: Local");
    EXPECT_EQ(window->VersionText, "2.1.0 [Build: 2.1.0.37]");
    EXPECT_EQ(window->windowTitle(), "Qvordex Database Client");
    finish(window);

    const QStringList lines = logLines();
    const QStringList expectedStarts = {
        "[qxClient  ] Application start.",
        "[qxClient  ] Version: 2.1.0 [Build: 2.1.0.37]",
        "[qxClient  ] User: ",
        "[qxClient  ] Default memory manager installed.",
        "[qxClient  ] EurekaLog is INACTIVE.",
        "[qxClient  ] Compiler: ",
        "[qxClient  ] Command-line: ",
        "[DMQXClient] Database started successfully. Server: Local [fStartDB]",
        "[qxClient  ] Application closing.",
    };
    // The position only moves forward, so other lines may stand between the expected ones, but a
    // line logged too early is not found again and the search runs off the end. Starts are
    // compared, not whole lines, because the user, compiler and command line differ between
    // machines.
    qsizetype at = 0;
    for (const QString& start : expectedStarts) {
        while (at < lines.size() && !lines[at].startsWith(start))
            ++at;
        ASSERT_LT(at, lines.size()) << "missing or out of order: " << start.toStdString();
    }
    // Without /DEBUG the writer's own start lines stay out.
    EXPECT_FALSE(lines.join('\n').contains("Single log file enabled."));
}

TEST_F(MainWindowTest, TabRuleFollowsPageAndConnection) {
    auto window = start();
    window->cxPageControlMain->setCurrentIndex(1);
    EXPECT_EQ(musicCommandStates(*window), all(true));
    window->cxPageControlMain->setCurrentIndex(0);
    EXPECT_EQ(musicCommandStates(*window), all(false));
    finish(window);

    // Port 1 on this machine stands for a server that does not answer. The first window is already
    // gone, so the two sessions do not share the ini file.
    setDefaultServer(QStringLiteral("nobody@127.0.0.1:1"));
    ModalWindows answerer;
    answerer.thenAnswerEvery();
    window = start();
    ASSERT_TRUE(WaitUntil([&] { return !answerer.messages().isEmpty(); }, 10000));
    EXPECT_EQ(answerer.messages().first(), "The database could not be started.");
    EXPECT_TRUE(window->StatusPanel0->text().isEmpty());
    // The music page comes up twice, once after leaving it, so that a page change that enabled the
    // commands without looking at the connection would be caught.
    for (int page : {1, 0, 1}) {
        window->cxPageControlMain->setCurrentIndex(page);
        EXPECT_EQ(musicCommandStates(*window), all(false)) << "page " << page;
    }
    finish(window);
}

TEST_F(MainWindowTest, ClosingSavesTheInterfaceAndTheNextStartRestoresIt) {
    auto window = start();
    window->cxPageControlMain->setCurrentIndex(1);
    window->mnuSkinned->trigger(); // skinned by default: now off
    window->Skin31->trigger();
    window->mnuDebug->trigger();
    EXPECT_TRUE(window->DebugMode);
    finish(window);

    // The defaults given here, -1 and the empty text, differ from the values expected, so a key
    // that was never written fails the check. Skin31 is the third skin and is stored as 2,
    // counting from zero.
    TztIniFile file(ini());
    EXPECT_EQ(file.ReadInteger("MainUI", "TabIndex", -1), 1);
    EXPECT_EQ(file.ReadString("MainUI", "Skinned", ""), "False");
    EXPECT_EQ(file.ReadInteger("MainUI", "SkinIdx", -1), 2);
    const QString user = QStringLiteral("User_") + GetCurrentUserName();
    EXPECT_EQ(file.ReadString(user, "DebugMode", ""), "True");
    // Only the presence of these is checked, as position and size depend on the screen the test
    // runs on.
    for (const char* key : {"MonitorNum", "Left", "Top", "Width", "Height", "State"})
        EXPECT_TRUE(file.ValueExists(user, key)) << key;

    window = start();
    EXPECT_EQ(window->cxPageControlMain->currentIndex(), 1);
    EXPECT_FALSE(window->mnuSkinned->isChecked());
    EXPECT_TRUE(window->Skin31->isChecked());
    EXPECT_TRUE(window->mnuDebug->isChecked());
    EXPECT_TRUE(window->DebugMode);
    finish(window);
}

// A fresh program folder's music grid layout is saved as shown, so runs after the
// first show the same column widths.
TEST_F(MainWindowTest, TheMusicGridsColumnWidthsSurviveRunsUnchanged) {
    // The first run starts without an ini file and saves the grid's own widths; the second loads
    // those and saves them again. A width that grew or shrank on its way through loading and
    // saving would differ in the second run. CartNo, for example, must read "4;;CartNo;;" both
    // times.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        auto window = start();
        window->cxPageControlMain->setCurrentIndex(1);
        finish(window);
        TztIniFile file(ini());
        for (const auto& [field, width] : {std::pair{"CartNo", "4"}, std::pair{"Title", "70"},
                                           std::pair{"Artist", "70"}, std::pair{"Misc", "70"}})
            EXPECT_EQ(file.ReadString("MusicEditGrid", field, ""),
                      QStringLiteral("%1;;%2;;").arg(width, field));
    }
}

TEST_F(MainWindowTest, AStoredSkinOutsideTheThreeTicksNoItem) {
    // Five belongs to none of the four skin items. The window has to start with such a value all
    // the same and leave them all unticked.
    TztIniFile(ini()).WriteInteger("MainUI", "SkinIdx", 5);
    auto window = start();
    for (QAction* item : {window->Skin11, window->Skin21, window->Skin31, window->Skin41})
        EXPECT_FALSE(item->isChecked());
    finish(window);
}

// A desktop that asks for high contrast (here by its GTK theme) gets the high-contrast
// skin until the user has chosen one; a skin chosen is kept whatever the desktop says.
TEST_F(MainWindowTest, AHighContrastDesktopGetsTheHighContrastSkinUntilOneIsChosen) {
    // Kept to be put back at the end, since the environment belongs to the whole test process and
    // later tests would otherwise start in high contrast.
    const QByteArray oldTheme = qgetenv("GTK_THEME");
    qputenv("GTK_THEME", "HighContrast");
    {
        auto window = start();
        EXPECT_TRUE(window->Skin41->isChecked());
        EXPECT_EQ(window->SkinDataMain().SkinIndex(), SkinEngine::HighContrast);
        EXPECT_TRUE(window->SkinDataMain().Active());
        finish(window);
    }
    // The theme variable is still set for the second start, so only the stored choice can explain
    // the different skin.
    TztIniFile(ini()).WriteInteger("MainUI", "SkinIdx", 2);
    {
        auto window = start();
        EXPECT_TRUE(window->Skin31->isChecked());
        EXPECT_EQ(window->SkinDataMain().SkinIndex(), 2);
        finish(window);
    }
    // A variable that was not set is removed again, not set to an empty text. The checks above are
    // EXPECTs, so a failed one still gets here.
    if (oldTheme.isNull())
        qunsetenv("GTK_THEME");
    else
        qputenv("GTK_THEME", oldTheme);
    qApp->setStyleSheet(QString()); // the next test starts from the plain look
}

// Losing the server and reconnecting to it are the fault tests' (tests/faults).
TEST_F(MainWindowTest, ConnectsToPostgreSql) {
    // The order of declaration matters: the session is destroyed before the server it is connected
    // to, and the window is finished before either.
    dbtest::OwnPgServer server;
    // An empty address means the server did not start, which counts as a skipped test and not as a
    // failure of the window.
    if (server.server().isEmpty())
        GTEST_SKIP() << "no PostgreSQL server could be started";
    dbtest::ServerSession schema(server.server(), QStringLiteral("Qvorda"));
    ASSERT_TRUE(schema.ok()) << schema.error().toStdString();
    setDefaultServer(server.server());

    auto window = start();
    EXPECT_EQ(window->StatusPanel0->text(), "Connected to: " + server.server());
    window->cxPageControlMain->setCurrentIndex(1);
    EXPECT_EQ(musicCommandStates(*window), all(true));
    finish(window);
}

} // namespace

namespace {

TEST_F(MainWindowTest, AnErrorInAHandlerIsShownAndLoggedAndTheLoopGoesOn) {
    auto window = start();
    ModalWindows answerer;
    answerer.thenAnswerEvery();
    bool ranAfter = false;
    // Thrown from inside the event loop, not from the test's own call, so it takes the path of an
    // error in any handler. The window is the timers' context, which drops them if it is destroyed
    // first.
    QTimer::singleShot(0, window.get(),
                       [] { throw std::runtime_error("Key violation on CartNo"); });
    // Runs later than the throwing timer; its flag shows that the loop still delivers events after
    // the error.
    QTimer::singleShot(50, window.get(), [&] { ranAfter = true; });
    ASSERT_TRUE(WaitUntil([&] { return ranAfter; }, 5000));
    ASSERT_EQ(answerer.messages().size(), 1);
    EXPECT_EQ(answerer.messages().first(), "Key violation on CartNo");
    finish(window);
    EXPECT_TRUE(logLines().contains("[qxClient  ] Error: Key violation on CartNo"));
}

} // namespace

namespace {

// The real path of a refused post: the navigator's Post with a duplicate cart number
// shows the database's reason in the program's dialog and the log, the song stays
// in edit; closing the window shows the reason again and asks whether to leave the
// song unsaved, and closing that question keeps the window; the program goes on.
void MainWindowTest::refusedPostIsShownLoggedAndKeptInEdit() {
    // The default server must be set before this is called, as the window connects here. The
    // embedded case leaves it unset.
    auto window = start();
    ASSERT_TRUE(window->Connected());
    DbTable& music = *window->DMQXClient()->ffEditMusic;
    for (const char* cart : {"A001", "A002"}) {
        ASSERT_TRUE(music.append());
        music.setFieldText("CartNo", cart);
        music.setFieldText("Title", QStringLiteral("Song ") + cart);
        ASSERT_TRUE(music.post()) << music.lastError().toStdString();
    }
    // Makes A001 the current song, so that typing the other song's number collides with a stored
    // record.
    ASSERT_TRUE(music.first());
    window->cxPageControlMain->setCurrentIndex(1);
    QApplication::processEvents();
    MusicPage& p = *window->MusicDataPage;

    ModalWindows answerer;
    answerer.thenAnswerEvery();
    QTest::mouseClick(p.wwDBCartNo, Qt::LeftButton);
    // Selects the whole number, so the typing replaces A001 and does not add to it. The lower-case
    // "a002" is shown as "A002", which makes it a true duplicate.
    QTest::keyClick(p.wwDBCartNo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(p.wwDBCartNo, "a002");
    QTest::mouseClick(p.wwDBNavigator1->button(DBNavigator::Post), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return !answerer.messages().isEmpty(); }, 5000));
    EXPECT_TRUE(answerer.messages()[0].startsWith("Duplicate key"))
        << answerer.messages()[0].toStdString();
    EXPECT_EQ(music.state(), DbTable::State::Edit);
    EXPECT_EQ(p.wwDBCartNo->text(), "A002");

    window->Exit1->trigger();
    // The answerer keeps the first message, so the refusal met on closing is the second in its
    // list.
    ASSERT_TRUE(WaitUntil([&] { return answerer.messages().size() == 2; }, 5000));
    EXPECT_TRUE(answerer.messages()[1].startsWith("Duplicate key"));
    EXPECT_TRUE(window->isVisible()) << "closed with the song unsaved";

    // Dropping the edit brings A001 back and leaves nothing unsaved, which lets finish() close the
    // window without a further question.
    QTest::mouseClick(p.wwDBNavigator1->button(DBNavigator::Cancel), Qt::LeftButton);
    EXPECT_EQ(music.state(), DbTable::State::Browse);
    EXPECT_EQ(p.wwDBCartNo->text(), "A001");
    finish(window);
    const QStringList lines = logLines();
    // One line for each refusal: the navigator's Post and the attempt to close.
    EXPECT_EQ(lines.filter(QRegularExpression("^\\[qxClient  \\] Error: Duplicate key")).size(), 2)
        << lines.join('\n').toStdString();
}

TEST_F(MainWindowTest, ARefusedPostIsShownLoggedAndKeptInEditOnTheEmbeddedServer) {
    refusedPostIsShownLoggedAndKeptInEdit();
}

TEST_F(MainWindowTest, ARefusedPostIsShownLoggedAndKeptInEditOnPostgreSql) {
    // Server and session are held here for the length of the shared steps, so they outlast the
    // window created inside them.
    dbtest::OwnPgServer server;
    if (server.server().isEmpty())
        GTEST_SKIP() << "no PostgreSQL server could be started";
    dbtest::ServerSession schema(server.server(), QStringLiteral("Qvorda"));
    ASSERT_TRUE(schema.ok()) << schema.error().toStdString();
    setDefaultServer(server.server());
    refusedPostIsShownLoggedAndKeptInEdit();
}

// A new category's name typed into its cell is posted when File > Exit closes the
// window, and the next start shows it.
TEST_F(MainWindowTest, ClosingTheWindowPostsWhatIsTypedInAnOpenCell) {
    auto window = start();
    CartMasksPage& p = *window->MasksPage;
    QTest::mouseClick(p.DBNavigator1->button(DBNavigator::Insert), Qt::LeftButton);
    QTableView* view = p.DBGrid1->view();
    // Insert has made the new row current; the click lands in the middle of its current cell and
    // gives the grid the focus.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->currentIndex()).center());
    // The first letter goes to the grid, which opens the cell's editor with it. The rest goes to
    // that editor, giving "S" and "ports". No Return follows, so the name is still only in the
    // open editor when Exit runs.
    QTest::keyClicks(view, "S");
    QWidget* editor = view->indexWidget(view->currentIndex());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "ports");
    window->Exit1->trigger();
    EXPECT_FALSE(window->isVisible());
    finish(window);

    // A new window reads the name from the database, so it cannot come from what the closed grid
    // still held.
    window = start();
    DbTable& categories = *window->DMQXClient()->ffCartCat;
    ASSERT_TRUE(categories.first());
    EXPECT_EQ(categories.fieldText("Category"), "Sports");
    finish(window);
}

TEST_F(MainWindowTest, ExitClosesTheHelpWindowToo) {
    auto window = start();
    window->mnuHelpContents->trigger();
    // The help window is separate from the main one and would stay on screen if Exit closed only
    // the latter. The pointer is used again after Exit, so this test relies on the help window
    // being hidden there and not destroyed.
    QWidget* help = HelpViewer::instance();
    EXPECT_TRUE(help->isVisible());
    window->Exit1->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(help->isVisible());
    finish(window);
}

} // namespace
