// The preferences window driven as a user works it: clicks on its buttons and list,
// answers typed into its prompts, and then what the settings file holds.
#include "data/ClntPrefs.h"
#include "data/DM_QXClient.h"
#include "platform/db/AvahiTestBus.h"
#include "settings/IniFile.h"
#include "settings/ztIniFiles.h"
#include "support/ModalWindows.h"
#include "support/ReportedErrors.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Section of qxClient.ini that holds the list: Count is the number of servers, and S0, S1 and so
// on hold one address each, in list order.
const QString ServerList = QStringLiteral("ServerList");

// Each test gets its own home folder and data module. Tests seed qxClient.ini through
// storeServers() or ini(), then call open(), work the widgets and read the file back. A second
// open() stands for the user coming back later: the new window can show only what was stored.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { dm = std::make_unique<TDMQXClient>(); }
    // The window was given a bare pointer to the data module, so it has to go first.
    void TearDown() override {
        prefs.reset();
        dm.reset();
    }

    TztIniFile ini() const { return TztIniFile(home.file(QStringLiteral("qxClient.ini"))); }
    // Writes entries S0 up to the new count and leaves other keys of the section alone, so S
    // entries past that count stay in the file.
    void storeServers(const QStringList& servers) {
        ini().WriteInteger(ServerList, QStringLiteral("Count"), servers.size());
        for (int i = 0; i < servers.size(); ++i)
            ini().WriteString(ServerList, QStringLiteral("S%1").arg(i), servers[i]);
    }
    // Reads the key names themselves, so a test can tell a key that is gone from one stored with
    // an empty value. The tests compare the names in order.
    QStringList storedKeys(const QString& section) const {
        return IniFile(home.file(QStringLiteral("qxClient.ini"))).keyNames(section);
    }
    QString stored(const QString& section, const QString& key) const {
        return ini().ReadString(section, key, QStringLiteral("<none>"));
    }

    // Builds a new window in place of any earlier one, so widget pointers taken from the old
    // window are dead after this call. It returns void because the ASSERT macros need that.
    void open() {
        prefs = std::make_unique<TfrmPrefs>(dm.get());
        prefs->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(prefs.get()));
    }
    QStringList listed() const {
        QStringList items;
        for (int i = 0; i < prefs->LBServers->count(); ++i)
            items << prefs->LBServers->item(i)->text();
        return items;
    }
    // An item view takes its mouse events on the viewport, and visualItemRect() is in viewport
    // coordinates. The row must exist, since item() gives null beyond the end.
    void clickRow(int row) {
        QListWidget* list = prefs->LBServers;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // Clicks a button whose handler opens windows the script answers.
    void clickThrough(QPushButton* button, ModalWindows& script) {
        // The click returns only once the button's handler has, after its modal windows have
        // closed. The script therefore needs all its steps before this call, and finished() then
        // tells whether each one was met.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(script.finished()) << "gave up at " << script.failure().toStdString();
    }
    void addServer(const QString& name) {
        ModalWindows script;
        script.prompt(name);
        clickThrough(prefs->BtnAddServer, script);
    }

    // Declared first and so destroyed last: the folder outlives the data module and the window.
    TempHome home;
    std::unique_ptr<TDMQXClient> dm;
    std::unique_ptr<TfrmPrefs> prefs;
};

TEST_F(PrefsTest, AddedServersAreSavedInListOrderAndComeBack) {
    open();
    EXPECT_EQ(prefs->windowTitle(), "Preferences");
    // The names are deliberately out of alphabetical order: a list that sorted itself would put
    // alpha in S0 and fail below.
    for (const QString& name : {QStringLiteral("zeta@10.0.0.3"), QStringLiteral("alpha@10.0.0.1"),
                                QStringLiteral("mid@10.0.0.2:5433")})
        addServer(name);
    QTest::mouseClick(prefs->BtnOK, Qt::LeftButton);
    EXPECT_EQ(prefs->result(), QDialog::Accepted);

    EXPECT_EQ(storedKeys(ServerList), (QStringList{"Count", "S0", "S1", "S2"}));
    EXPECT_EQ(stored(ServerList, "Count"), "3");
    EXPECT_EQ(stored(ServerList, "S0"), "zeta@10.0.0.3");
    EXPECT_EQ(stored(ServerList, "S1"), "alpha@10.0.0.1");
    EXPECT_EQ(stored(ServerList, "S2"), "mid@10.0.0.2:5433");

    open();
    EXPECT_EQ(listed(), (QStringList{"zeta@10.0.0.3", "alpha@10.0.0.1", "mid@10.0.0.2:5433"}));
    // Filling the list from the file must not count as a change, or Cancel would ask its question
    // in an untouched window.
    EXPECT_FALSE(prefs->Modified);
}

TEST_F(PrefsTest, AnEmptyListErasesTheWholeSection) {
    storeServers({QStringLiteral("one@10.0.0.1"), QStringLiteral("two@10.0.0.2")});
    // S7 lies beyond Count, which is 2, so the window does not list it. It is there to show that
    // saving an empty list removes the whole section and not just the entries that were shown.
    ini().WriteString(ServerList, QStringLiteral("S7"), QStringLiteral("stray@10.0.0.7"));
    open();
    EXPECT_EQ(listed(), (QStringList{"one@10.0.0.1", "two@10.0.0.2"}));
    // Row 0 serves both times, because the second server moves up once the first is deleted.
    for (int left = 2; left > 0; --left) {
        clickRow(0);
        QTest::mouseClick(prefs->BtnDeleteServer, Qt::LeftButton);
    }
    QTest::mouseClick(prefs->BtnOK, Qt::LeftButton);

    EXPECT_TRUE(storedKeys(ServerList).isEmpty());
    open();
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(PrefsTest, EditingChangesOnlyTheSelectedEntry) {
    storeServers({QStringLiteral("one@10.0.0.1"), QStringLiteral("two@10.0.0.2")});
    open();
    // Nothing selected: the user is told to select first.
    ModalWindows refused;
    refused.messageBox(QStringLiteral("OK"));
    clickThrough(prefs->BtnEditServer, refused);
    // The refusal must also leave Modified unset, as no entry was touched.
    EXPECT_EQ(refused.messages(), QStringList{"You must select an item in the list to edit."});
    EXPECT_FALSE(prefs->Modified);

    clickRow(1);
    ModalWindows edit;
    edit.prompt(QStringLiteral("two@10.0.0.22"));
    clickThrough(prefs->BtnEditServer, edit);
    EXPECT_EQ(edit.captions(), QStringList{"Edit server info"});
    EXPECT_EQ(edit.messages(), QStringList{"Edit server address (user@example.com): "});
    QTest::mouseClick(prefs->BtnOK, Qt::LeftButton);
    EXPECT_EQ(stored(ServerList, "S0"), "one@10.0.0.1");
    EXPECT_EQ(stored(ServerList, "S1"), "two@10.0.0.22");
}

TEST_F(PrefsTest, DefaultServerIsSetClearedAndSurvivesDeletingItsEntry) {
    storeServers({QStringLiteral("one@10.0.0.1"), QStringLiteral("two@10.0.0.2")});
    open();
    clickRow(1);
    QTest::mouseClick(prefs->BtnSetDefServer, Qt::LeftButton);
    EXPECT_EQ(prefs->LabelDefServer->text(), "two@10.0.0.2");
    // Row 1 is still selected, so this deletes the very server just made the default. The default
    // is kept under its own key as an address, not as a place in the list, and so outlives the
    // entry.
    QTest::mouseClick(prefs->BtnDeleteServer, Qt::LeftButton);
    QTest::mouseClick(prefs->BtnOK, Qt::LeftButton);
    EXPECT_EQ(stored("Defaults", "DefaultServer"), "two@10.0.0.2");
    EXPECT_EQ(storedKeys(ServerList), (QStringList{"Count", "S0"}));

    open();
    EXPECT_EQ(prefs->LabelDefServer->text(), "two@10.0.0.2");
    QTest::mouseClick(prefs->BtnClearDefServer, Qt::LeftButton);
    QTest::mouseClick(prefs->BtnOK, Qt::LeftButton);
    // Clearing takes the key out of the file; an empty value left behind would fail here.
    EXPECT_FALSE(storedKeys("Defaults").contains("DefaultServer"));
}

TEST_F(PrefsTest, CancelAfterAChangeAsksAndKeepsTheWindowOnNo) {
    open();
    addServer(QStringLiteral("new@10.0.0.9"));

    ModalWindows stay;
    stay.messageBox(QStringLiteral("No"));
    clickThrough(prefs->BtnCancel, stay);
    EXPECT_EQ(stay.messages(), QStringList{"Settings have changed. Exit without saving?"});
    EXPECT_EQ(stay.captions(), QStringList{"Confirm"});
    EXPECT_TRUE(prefs->isVisible());
    EXPECT_EQ(listed(), QStringList{"new@10.0.0.9"});

    // Escape is a cancel too; Yes drops the change.
    ModalWindows leave;
    leave.messageBox(QStringLiteral("Yes"));
    // A key press has no button for clickThrough(), so the script's end is checked by hand.
    QTest::keyClick(prefs.get(), Qt::Key_Escape);
    EXPECT_TRUE(leave.finished());
    EXPECT_FALSE(prefs->isVisible());
    EXPECT_EQ(prefs->result(), QDialog::Rejected);
    EXPECT_TRUE(storedKeys(ServerList).isEmpty());
}

// How long runs stay restorable: the two numbers typed in by keys, saved on OK,
// shown again, dropped on Cancel after the question; stored numbers the history
// cannot use show as its defaults.
TEST_F(PrefsTest, TheHistoryKeepIsTypedSavedAndShownAgain) {
    // The fresh folder has no stored numbers, so the boxes start at the defaults, 10 runs and 30
    // days.
    open();
    EXPECT_EQ(prefs->SpinHistoryRuns->value(), 10);
    EXPECT_EQ(prefs->SpinHistoryDays->value(), 30);
    // Alt+R and Alt+D reach the boxes by their labels.
    QTest::keyClick(prefs.get(), Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(prefs->SpinHistoryRuns->hasFocus());
    // Selects the old number so that the typed digit replaces it; otherwise the 4 would join the
    // digits of 10.
    QTest::keyClick(prefs->SpinHistoryRuns, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(prefs->SpinHistoryRuns, "4");
    QTest::keyClick(prefs.get(), Qt::Key_D, Qt::AltModifier);
    ASSERT_TRUE(prefs->SpinHistoryDays->hasFocus());
    QTest::keyClick(prefs->SpinHistoryDays, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(prefs->SpinHistoryDays, "90");
    EXPECT_TRUE(prefs->Modified);
    QTest::mouseClick(prefs->BtnOK, Qt::LeftButton);
    EXPECT_EQ(stored("Defaults", "HistoryRuns"), "4");
    EXPECT_EQ(stored("Defaults", "HistoryDays"), "90");

    open();
    EXPECT_EQ(prefs->SpinHistoryRuns->value(), 4);
    EXPECT_EQ(prefs->SpinHistoryDays->value(), 90);
    EXPECT_FALSE(prefs->Modified);
    prefs->SpinHistoryRuns->setFocus();
    // One step away from the stored 4 is enough to make Cancel ask.
    QTest::keyClick(prefs->SpinHistoryRuns, Qt::Key_Up);
    ModalWindows leave;
    leave.messageBox(QStringLiteral("Yes"));
    clickThrough(prefs->BtnCancel, leave);
    EXPECT_EQ(leave.messages(), QStringList{"Settings have changed. Exit without saving?"});
    // The step up was dropped with the window, so the file still holds the number saved by OK.
    EXPECT_EQ(stored("Defaults", "HistoryRuns"), "4");

    // Numbers the history cannot use show as the defaults.
    ini().WriteString("Defaults", "HistoryRuns", "0");
    ini().WriteString("Defaults", "HistoryDays", "-3");
    open();
    EXPECT_EQ(prefs->SpinHistoryRuns->value(), 10);
    EXPECT_EQ(prefs->SpinHistoryDays->value(), 30);
}

TEST_F(PrefsTest, CancelledPromptsChangeNothing) {
    storeServers({QStringLiteral("one@10.0.0.1")});
    open();
    ModalWindows add;
    add.prompt(QString());
    clickThrough(prefs->BtnAddServer, add);
    EXPECT_EQ(add.captions(), QStringList{"Add remote server"});
    EXPECT_EQ(add.messages(), QStringList{"Enter server address (user@example.com): "});
    clickRow(0);
    ModalWindows edit;
    edit.prompt(QString());
    clickThrough(prefs->BtnEditServer, edit);
    EXPECT_EQ(listed(), QStringList{"one@10.0.0.1"});
    // With the list and the flag both untouched, the Cancel below needs no script to answer a
    // question.
    EXPECT_FALSE(prefs->Modified);
    QTest::mouseClick(prefs->BtnCancel, Qt::LeftButton); // closes without asking
    EXPECT_FALSE(prefs->isVisible());
}

TEST_F(PrefsTest, LookupNeedsTheDataModuleAndAConnection) {
    struct Case {
        bool withDataModule;
        QString message;
    };
    for (const Case& c : {Case{false, "Unable to access database module."},
                          Case{true, "There is no connection to the database."}}) {
        // The first case opens the window with a null data module. The end of the loop body makes
        // a new one for the second case, where fStartDB() is never called and so no connection
        // exists.
        if (!c.withDataModule)
            dm.reset();
        open();
        ModalWindows script;
        script.messageBox(QStringLiteral("OK"));
        clickThrough(prefs->BtnGetServerList, script);
        EXPECT_EQ(script.messages(), QStringList{c.message});
        EXPECT_EQ(script.captions(), QStringList{"Warning"});
        EXPECT_TRUE(listed().isEmpty());
        dm = std::make_unique<TDMQXClient>();
    }
}

TEST_F(PrefsTest, ALookupWithoutAvahiReportsCompletionThenTheError) {
    QX_USE_MISSING_AVAHI_BUS();
    storeServers({QStringLiteral("one@10.0.0.1")});
    ASSERT_TRUE(dm->fStartDB(QStringLiteral("Local")));
    open();
    ReportedErrors errors;
    // Starts with a filler entry, so the check for an empty list below fails if the completion
    // step never ran.
    QStringList reportedBeforeCompletion{QStringLiteral("<not asked>")};
    ModalWindows script;
    script.step(QStringLiteral("completion message"), ModalWindows::is<QMessageBox>(),
                [&](QWidget* modal) {
                    auto* box = static_cast<QMessageBox*>(modal);
                    // Copies the errors while the message box is still open. An empty copy here
                    // and one error after the click prove the order: completion first, then the
                    // error.
                    reportedBeforeCompletion = errors.list();
                    EXPECT_EQ(box->text(), "Retrieval complete. 0 servers found.");
                    EXPECT_EQ(box->windowTitle(), "Information");
                    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                });
    clickThrough(prefs->BtnGetServerList, script);
    EXPECT_TRUE(reportedBeforeCompletion.isEmpty());
    ASSERT_EQ(errors.list().size(), 1);
    EXPECT_TRUE(errors.list()[0].contains("Avahi daemon could not be reached"))
        << errors.joined().toStdString();
    EXPECT_EQ(listed(), QStringList{"one@10.0.0.1"});
    // A failed lookup must not leave an override cursor, such as a wait cursor, on the
    // application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PrefsTest, LookupMergesAnnouncedServersWithoutRegardToCaseAndIsNotAChange) {
    QX_USE_TEST_AVAHI_BUS();
    // One name has capitals and one has none, and the ports differ, so each entry can be told
    // apart by its start and its end.
    TestAnnouncement alpha(QStringLiteral("QxAlpha"), 5433);
    TestAnnouncement beta(QStringLiteral("qxbeta"), 5434);
    // Both announcements must be up before the lookup, or it could find fewer than the two servers
    // expected.
    ASSERT_TRUE(alpha.established() && beta.established()) << alpha.output().toStdString();
    storeServers({QStringLiteral("manual@10.0.0.1")});
    ASSERT_TRUE(dm->fStartDB(QStringLiteral("Local")));
    open();

    auto lookup = [this](const QString& expectedMessage) {
        ModalWindows script;
        script.messageBox(QStringLiteral("OK"));
        clickThrough(prefs->BtnGetServerList, script);
        EXPECT_EQ(script.messages(), QStringList{expectedMessage});
    };
    lookup(QStringLiteral("Retrieval complete. 2 servers found."));
    QStringList found = listed();
    // Stops here on a wrong size, since the lines below index up to found[2]. The host part
    // depends on the machine, so only the name and port are compared.
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0], "manual@10.0.0.1");
    EXPECT_TRUE(found[1].startsWith("QxAlpha@") && found[1].endsWith(":5433"))
        << found[1].toStdString();
    EXPECT_TRUE(found[2].startsWith("qxbeta@") && found[2].endsWith(":5434"))
        << found[2].toStdString();
    EXPECT_FALSE(prefs->Modified);

    // A lookup alone is no change: Cancel closes without asking and stores nothing.
    QTest::mouseClick(prefs->BtnCancel, Qt::LeftButton);
    EXPECT_FALSE(prefs->isVisible());
    // Only the one server stored at the start is in the file; the two found were never written.
    EXPECT_EQ(storedKeys(ServerList), (QStringList{"Count", "S0"}));

    // An entry that differs only in case takes the announced spelling; nothing doubles.
    storeServers({found[2].toUpper(), QStringLiteral("manual@10.0.0.1")});
    open();
    lookup(QStringLiteral("Retrieval complete. 2 servers found."));
    // The upper-case entry keeps its place at the top but takes the announced spelling, the manual
    // one stays, and QxAlpha is appended. Two found and two listed thus make three entries, not
    // four.
    EXPECT_EQ(listed(), (QStringList{found[2], "manual@10.0.0.1", found[1]}));
    QTest::mouseClick(prefs->BtnOK, Qt::LeftButton);
    // OK stores the merged list, found servers included, even though a lookup alone does not make
    // Cancel ask.
    EXPECT_EQ(stored(ServerList, "S0"), found[2]);
    EXPECT_EQ(stored(ServerList, "Count"), "3");
}

// Not a check: with QX_PREFS_SCREENSHOT set to a file name, the window with a few
// servers is saved there as a picture (scripts/screenshots.sh runs it under Xvfb).
TEST_F(PrefsTest, Screenshot) {
    const QString file = qEnvironmentVariable("QX_PREFS_SCREENSHOT");
    if (file.isEmpty())
        GTEST_SKIP() << "QX_PREFS_SCREENSHOT is not set";
    storeServers({QStringLiteral("studio@192.168.10.5"), QStringLiteral("newsroom@192.168.10.7"),
                  QStringLiteral("backup@192.168.20.2:5433")});
    ini().WriteString(QStringLiteral("Defaults"), QStringLiteral("DefaultServer"),
                      QStringLiteral("studio@192.168.10.5"));
    open();
    // Selects a row other than the default server's, so the picture shows both a selection and a
    // default.
    clickRow(1);
    // The picture format follows the file name's suffix, and save() returns false when it cannot
    // write, which fails the test.
    ASSERT_TRUE(prefs->grab().save(file));
}

} // namespace
