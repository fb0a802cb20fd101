// Edit > Preferences and Help > About in the running main window: the offer to
// connect to a new default server, and the about box's application section.
#include "about/AboutFrmDX.h"
#include "app/Main.h"
#include "data/ClntPrefs.h"
#include "data/DM_QXClient.h"
#include "settings/IniFile.h"
#include "settings/ztIniFiles.h"
#include "support/DbTestServer.h"
#include "support/ModalWindows.h"
#include "support/TempHome.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Drives the running main window through its Preferences and About windows and checks what the
// user is told, what the settings file stores and which server is in use. The tests write the
// settings file in a temporary home, start the window, queue their answers in a ModalWindows
// script and only then trigger the menu action: the modal windows run inside trigger(), so a step
// queued afterwards would come too late. Settings file and window are shared through the fixture,
// and the file must be written before start().
class MainPreferencesTest : public ::testing::Test {
protected:
    QString ini() const { return home.file(QStringLiteral("qxClient.ini")); }
    void setDefaultServer(const QString& server) {
        TztIniFile(ini()).WriteString(QStringLiteral("Defaults"), QStringLiteral("DefaultServer"),
                                      server);
    }
    QString storedDefault() const {
        return TztIniFile(ini()).ReadString(QStringLiteral("Defaults"),
                                            QStringLiteral("DefaultServer"), "<none>");
    }
    // Returns void because gtest's ASSERT macros need that; a failed assertion ends this helper
    // and not the test that called it.
    void start() {
        window = std::make_unique<TfrmMain>(QStringList{QStringLiteral("qxClient")});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // The window is null here when a test skipped before start() or, like the looping test, reset
    // it itself.
    void TearDown() override {
        if (window)
            window->close();
        window.reset();
    }

    // Help > About, as a user opens it: the box's caption and its last section (the
    // heading, then each line), then OK.
    QStringList aboutSection(QString& caption) {
        QStringList section;
        ModalWindows script;
        // The step is queued before the trigger below; it fills section and caption by reference
        // while trigger() is still running.
        script.step(
            QStringLiteral("about box"), ModalWindows::is<TfrmAboutDX>(), [&](QWidget* modal) {
                auto* about = static_cast<TfrmAboutDX*>(modal);
                caption = about->windowTitle();
                QTreeWidget* tree = about->TVSysInfo;
                // The application section is taken by position, so a section added after it in the
                // box would be read instead.
                const QTreeWidgetItem* last = tree->topLevelItem(tree->topLevelItemCount() - 1);
                section << last->text(0);
                for (int i = 0; i < last->childCount(); ++i)
                    section << last->child(i)->text(0);
                // Texts are copied out before this click, which ends the modal box and lets
                // trigger() return.
                QTest::mouseClick(about->BtnOK, Qt::LeftButton);
            });
        window->mnuAbout->trigger();
        EXPECT_TRUE(script.finished());
        return section;
    }

    // In the preferences window: type a new server, make it the default, press OK.
    static void addAsDefault(ModalWindows& script, const QString& server) {
        const ModalWindows::Check isPrefs = ModalWindows::is<TfrmPrefs>();
        // The preferences window is matched twice because the prompt for the server name comes
        // between the two steps. The prompt's text becomes the script's first message, which
        // callers have to allow for.
        script
            .step(QStringLiteral("preferences: Add Server"), isPrefs,
                  [](QWidget* modal) {
                      QTest::mouseClick(static_cast<TfrmPrefs*>(modal)->BtnAddServer,
                                        Qt::LeftButton);
                  })
            .prompt(server)
            .step(QStringLiteral("preferences: Set Default, OK"), isPrefs, [](QWidget* modal) {
                auto* prefs = static_cast<TfrmPrefs*>(modal);
                QListWidget* list = prefs->LBServers;
                // Counts on a newly added server standing last in the list.
                QListWidgetItem* last = list->item(list->count() - 1);
                // Item views take mouse events on their viewport, and visualItemRect() is in
                // viewport coordinates. The row is clicked first so that Set Default applies to
                // it.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(last).center());
                QTest::mouseClick(prefs->BtnSetDefServer, Qt::LeftButton);
                QTest::mouseClick(prefs->BtnOK, Qt::LeftButton);
            });
    }
    // The script must be complete when it is passed in, answers to later messages included.
    void runPreferences(ModalWindows& script) {
        window->mnuPreferences->trigger();
        EXPECT_TRUE(script.finished()) << "gave up at " << script.failure().toStdString();
    }

    // Declared before the window, so that it is destroyed after it and the folder outlasts its
    // user.
    TempHome home;
    std::unique_ptr<TfrmMain> window;
};

TEST_F(MainPreferencesTest, ANewDefaultIsOfferedAndAFailedConnectKeepsTheStatus) {
    struct Case {
        const char* what;
        QString typed;
        QString answer; // the button pressed on the offer; empty: no offer expected
        QStringList messages;
    };
    const QString other = QStringLiteral("nobody@127.0.0.1:1");
    // The first case differs from the server in use by letter case alone: "LOCAL" against "Local"
    // brings no offer, yet is stored as typed.
    const std::vector<Case> cases{
        {"the server in use, in other letter case", QStringLiteral("LOCAL"), QString(), {}},
        {"a new server, declined",
         other,
         QStringLiteral("No"),
         {"Default Server changed.\r\nConnect to " + other + "?"}},
        {"a new server that cannot be reached",
         other,
         QStringLiteral("Yes"),
         {"Default Server changed.\r\nConnect to " + other + "?",
          "The database could not be started."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The round before stored its own server as default; without this reset the next window
        // would start with that one.
        setDefaultServer(QString());
        start();
        ASSERT_EQ(window->StatusPanel0->text(), "Connected to: Local");
        ModalWindows script;
        addAsDefault(script, c.typed);
        // Answers are queued in the order the messages appear: none for the first case, "No" for
        // the second, "Yes" and then "OK" for the third, whose failed connect brings a second
        // message.
        if (!c.answer.isEmpty())
            script.programMessage(c.answer);
        if (c.messages.size() > 1)
            script.programMessage(QStringLiteral("OK"));
        runPreferences(script);
        EXPECT_EQ(script.messages().mid(1), c.messages); // after the prompt's text
        // The new default is kept whether the offer was declined or the connect failed; only the
        // connection stays as it was.
        EXPECT_EQ(storedDefault(), c.typed);
        EXPECT_EQ(window->StatusPanel0->text(), "Connected to: Local");
        window->close();
        window.reset();
    }
}

TEST_F(MainPreferencesTest, ClearingTheDefaultRemovesItAndOffersNothing) {
    setDefaultServer(QStringLiteral("Local"));
    start();
    ModalWindows script;
    script.step(QStringLiteral("preferences: Clear Default, OK"), ModalWindows::is<TfrmPrefs>(),
                [](QWidget* modal) {
                    auto* prefs = static_cast<TfrmPrefs*>(modal);
                    QTest::mouseClick(prefs->BtnClearDefServer, Qt::LeftButton);
                    QTest::mouseClick(prefs->BtnOK, Qt::LeftButton);
                });
    runPreferences(script);
    EXPECT_TRUE(script.messages().isEmpty());
    // Looks for the key and not its value, so an entry left behind empty would fail.
    EXPECT_FALSE(IniFile(ini()).keyNames(QStringLiteral("Defaults")).contains("DefaultServer"));
}

TEST_F(MainPreferencesTest, AcceptedOfferConnectsToTheNewDefaultServer) {
    dbtest::OwnPgServer server;
    if (server.server().isEmpty())
        GTEST_SKIP() << "no PostgreSQL server could be started";
    dbtest::ServerSession schema(server.server(), QStringLiteral("Qvorda"));
    ASSERT_TRUE(schema.ok()) << schema.error().toStdString();
    start();
    ModalWindows script;
    addAsDefault(script, server.server());
    script.programMessage(QStringLiteral("Yes"));
    runPreferences(script);
    EXPECT_EQ(window->StatusPanel0->text(), "Connected to: " + server.server());
    // The status text alone could be wrong, so the transport is asked as well.
    EXPECT_EQ(window->DMQXClient()->ffTCPIPTransport->serverName(), server.server());

    // The server now in use, typed in capitals, is no change of server.
    ModalWindows again;
    addAsDefault(again, server.server().toUpper());
    runPreferences(again);
    EXPECT_EQ(again.messages().size(), 1); // the prompt only
    // Stored in capitals, as typed, although no new connection was offered.
    EXPECT_EQ(storedDefault(), server.server().toUpper());
}

TEST_F(MainPreferencesTest, AboutShowsTheConnectionAndTheProgramsFolder) {
    setDefaultServer(QStringLiteral("Local"));
    start();
    QString caption;
    const QStringList section = aboutSection(caption);
    EXPECT_EQ(caption, "About qxClient");
    // The whole list is compared, so an additional line in this section fails the test too.
    EXPECT_EQ(section, (QStringList{"qxClient Application Info", "Current Server: Local",
                                    "Default Server: Local",
                                    "Settings and Logs: " +
                                        QDir::toNativeSeparators(QDir(home.path()).path() + "/")}));
}

} // namespace

namespace {

// On a server that takes TLS (scripts/pg-test-server.sh start-tls), verified by the
// throw-away CA, the about box's facts say the link is encrypted and as whom.
TEST_F(MainPreferencesTest, AboutSaysWhetherTheLinkToTheServerIsEncrypted) {
    const QString server = qEnvironmentVariable("QX_TEST_PG_TLS");
    if (server.isEmpty())
        GTEST_SKIP() << "QX_TEST_PG_TLS is not set";
    const QByteArray passFile = qgetenv("PGPASSFILE");
    // libpq reads these variables when it connects, so they are set before the first session;
    // verify-full checks both the certificate's issuer and the host name.
    qputenv("PGSSLMODE", "verify-full");
    qputenv("PGSSLROOTCERT", qgetenv("QX_TEST_PG_TLS_CA"));
    if (qEnvironmentVariableIsSet("QX_TEST_PG_TLS_PASSFILE"))
        qputenv("PGPASSFILE", qgetenv("QX_TEST_PG_TLS_PASSFILE"));
    // Runs on each way out, a failed ASSERT included, so that later tests in the process do not
    // inherit the TLS settings.
    const auto restore = qScopeGuard([&] {
        qunsetenv("PGSSLMODE");
        qunsetenv("PGSSLROOTCERT");
        qputenv("PGPASSFILE", passFile);
    });
    dbtest::ServerSession schema(server, QStringLiteral("Qvorda"));
    ASSERT_TRUE(schema.ok()) << schema.error().toStdString();
    setDefaultServer(server);
    start();
    ASSERT_TRUE(window->Connected());
    QString caption;
    // Without the heading, index 0 is the current server, 3 the link and 4 the user. value() gives
    // an empty string past the end, so a short section fails the checks instead of stopping the
    // program.
    const QStringList section = aboutSection(caption).mid(1);
    EXPECT_EQ(section.value(0), "Current Server: " + server);
    EXPECT_TRUE(section.value(3).startsWith("Link: Encrypted (TLSv1."))
        << section.join('|').toStdString();
    EXPECT_EQ(section.value(4), "Signed in as: qxtest");
}

} // namespace
