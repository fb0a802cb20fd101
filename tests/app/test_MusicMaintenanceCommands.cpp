// The whole-library commands from the real main window on the embedded database: the
// questions and their answers, the import log file, the failure question, and the
// words kept by proper case as edited from the Options menu.
#include "app/Main.h"
#include "app/MusicPage.h"
#include "app/ProperCaseExceptionsDlg.h"
#include "data/DM_QXClient.h"
#include "platform/db/bulk/DbRunLock.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"
#include "settings/ztIniFiles.h"
#include "support/ModalWindows.h"
#include "support/MusicWindowTest.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Tests trigger a menu item of the real main window while a prepared script answers the modal
// windows it opens, then compare the songs, the messages and the log file with what is expected.
// The songs are read through the window's own music table, so the helpers share one cursor with
// the code under test. The script must be filled before run() is called, because the first
// question may open inside the trigger.
class MaintenanceCommandsTest : public MusicWindowTest {
protected:
    // Stores the titles in one transaction and leaves the cursor on the first song. An ASSERT in
    // here ends this helper and marks the test failed, but does not end the calling test.
    void addSongs(const QStringList& titles) {
        DbDatabase* db = window->DMQXClient()->ffDb1;
        ASSERT_TRUE(db->startTransaction());
        int i = 0;
        for (const QString& title : titles) {
            ASSERT_TRUE(music->append());
            // Pads the number to three digits, so carts run M000, M001 and so on; each is four
            // characters long and differs from the others, as the key requires.
            music->setFieldText("CartNo", QStringLiteral("M%1").arg(i++, 3, 10, QLatin1Char('0')));
            music->setFieldText("Title", title);
            music->setFieldText("Artist", "THE BAND");
            ASSERT_TRUE(music->post()) << music->lastError().toStdString();
        }
        ASSERT_TRUE(db->commit());
        ASSERT_TRUE(music->first());
    }
    // Walks the shared cursor from the first record to the end, so the caller's position is lost
    // and the order is that of the table's active index.
    QStringList titles() {
        QStringList result;
        EXPECT_TRUE(music->first());
        while (!music->eof() && !music->isEmpty()) {
            result << music->fieldText("Title");
            music->next();
        }
        return result;
    }
    // The enabled check comes first because triggering a disabled QAction does nothing, and the
    // wait would then end only by running out of time.
    void run(QAction* item, ModalWindows& script) {
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        EXPECT_TRUE(WaitUntil([&] { return script.finished(); })) << "a window did not come";
    }
    // Gives the log's lines without their first 38 characters, which no test here compares. A log
    // that cannot be opened gives one marker line, so it differs from an empty log, which gives an
    // empty list.
    QStringList importLog() const {
        QFile file(home.file("Music_EventLog.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return {"<no file>"};
        QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
        // The text "a CR LF b CR LF" splits into a, b and an empty string; the empty one is
        // dropped here.
        lines.removeLast(); // after the last CR LF
        for (QString& line : lines)
            line = line.mid(38);
        return lines;
    }
};

TEST_F(MaintenanceCommandsTest, EmptyingDeletesOnlyWhenTheAnswerIsYes) {
    addSongs({"ONE", "TWO", "THREE"});
    struct Case {
        const char* answer;
        qint64 left;
    };
    // Yes has to come last: the same three songs serve the three answers, and the two refusals
    // must still find them there.
    for (const Case c : {Case{"No", 3}, Case{"Cancel", 3}, Case{"Yes", 0}}) {
        SCOPED_TRACE(c.answer);
        ModalWindows script;
        script.answer(c.answer);
        run(window->mnuEmptyMusicDB, script);
        EXPECT_EQ(script.messages(),
                  QStringList("Are you sure you want to delete all music records?"));
        EXPECT_EQ(music->recordCount(), c.left);
    }
    // Emptying writes no import log, even when it was carried out.
    EXPECT_FALSE(QFile::exists(home.file("Music_EventLog.txt")));
    // Null means the stack of override cursors is empty, so no wait cursor was left behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MaintenanceCommandsTest, ACaseRunAsksRewritesAndSavesItsLog) {
    addSongs({"DON'T STOP", "café"});
    struct Case {
        QAction* item;
        const char* question;
        QStringList titles;
        QStringList log;
    };
    // The second case works on what the first one left: "café" becomes "CAFé", where the é stays
    // small, and then "Café".
    const Case cases[] = {
        {window->mnuUpperCaseMusic,
         "UPPERCASE all song title and artist information?",
         {"DON'T STOP", "CAFé"},
         {"Upper-casing music. 2 records to process.",
          "Music UPPER-CASED. 2 records processed. [pCapitalizeMusic]"}},
        {window->mnuProperCaseMusic,
         "Proper-case all song title and artist information?",
         {"Don't Stop", "Café"},
         {"Proper-casing music. 2 records to process.",
          "Music Proper-Cased. 2 records processed. [pCapitalizeMusic]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        // No changes nothing; Yes runs.
        for (const char* answer : {"No", "Yes"}) {
            ModalWindows script;
            script.answer(answer);
            // Removed before each answer, so a file found after No can't stem from an earlier run,
            // and the log read after Yes holds that run alone.
            QFile::remove(home.file("Music_EventLog.txt"));
            run(c.item, script);
            EXPECT_EQ(script.messages(), QStringList(c.question));
            if (QByteArray(answer) == "No") {
                EXPECT_FALSE(QFile::exists(home.file("Music_EventLog.txt")));
            }
        }
        EXPECT_EQ(titles(), c.titles);
        EXPECT_EQ(importLog(), c.log);
    }
}

// The trigger refuses the one title that proper-casing turns into "Boom". That song stands between
// two others, so the test also shows that no neighbour keeps a new title.
TEST_F(MaintenanceCommandsTest, AFailedRunChangesNothingAndOffersTheDetails) {
    addSongs({"FIRST SONG", "BOOM", "LAST SONG"});
    QString error;
    // In SQLite, ABORT undoes the failing statement but keeps earlier changes of the same
    // transaction, so those go only when the run rolls back.
    ASSERT_TRUE(
        window->DMQXClient()
            ->ffDb1->link()
            ->exec("CREATE TRIGGER refuse BEFORE UPDATE ON \"Music\" WHEN NEW.\"Title\" = 'Boom' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END")
            .passes(error))
        << error.toStdString();
    ModalWindows script;
    // Yes starts the run; No declines the details offered after the failure.
    script.answer("Yes").answer("No");
    run(window->mnuProperCaseMusic, script);
    EXPECT_EQ(script.messages(), QStringList({"Proper-case all song title and artist information?",
                                              "Errors occurred.\r\nView details?"}));
    EXPECT_EQ(titles(), QStringList({"FIRST SONG", "BOOM", "LAST SONG"}));
    // The saved log names the failure and says nothing was changed.
    const QStringList log = importLog();
    // This has to be an ASSERT, since the lines below index both entries.
    ASSERT_EQ(log.size(), 2) << log.join('\n').toStdString();
    EXPECT_EQ(log[0], "Proper-casing music. 3 records to process.");
    EXPECT_TRUE(log[1].startsWith("Proper-casing music failed: ") && log[1].contains("refused") &&
                log[1].endsWith(". It was rolled back; no song was changed. [pCapitalizeMusic]"))
        << log[1].toStdString();
}

TEST_F(MaintenanceCommandsTest, WhileARunWorksTheOtherMusicCommandsWait) {
    QStringList many;
    for (int i = 0; i < 60; ++i)
        many << QStringLiteral("SONG %1").arg(i);
    addSongs(many);
    // Emptying comes second, because it removes the songs the upper-casing needs; the count of 0
    // at the end rests on this order.
    for (QAction* item : {window->mnuUpperCaseMusic, window->mnuEmptyMusicDB}) {
        SCOPED_TRACE(item->objectName().toStdString());
        // Looks at the window from inside the run, when it lets messages through.
        bool looked = false, importOff = false, pageOff = false;
        ModalWindows script;
        script.next([&](QWidget* w) {
            // The timer is started before Yes is pressed, so it fires at the next event
            // processing, which is inside the run. If the run let no events through, the look
            // would come after it and find the commands enabled again.
            QTimer::singleShot(0, window.get(), [&] {
                looked = true;
                importOff = !window->mnuImportMusic->isEnabled();
                pageOff = !window->MusicDataPage->isEnabled();
            });
            script.pressing("Yes")(w);
        });
        run(item, script);
        EXPECT_TRUE(looked);
        EXPECT_TRUE(importOff);
        EXPECT_TRUE(pageOff);
        EXPECT_TRUE(window->mnuImportMusic->isEnabled());
        EXPECT_TRUE(window->MusicDataPage->isEnabled());
    }
    EXPECT_EQ(music->recordCount(), 0);
}

// While another client's run holds the library, emptying and a case run wait their
// time, then say who holds it and change nothing.
TEST_F(MaintenanceCommandsTest, ARunOfAnotherClientKeepsTheLibraryFromTheseCommands) {
    addSongs({"ONE", "TWO"});
    DbDatabase* mine = window->DMQXClient()->ffDb1;
    DbDatabase other(mine->session(), mine->aliasName(), "Master");
    ASSERT_TRUE(other.setActive(true)) << other.lastError().toStdString();
    // Declared after its connection, the lock object is destroyed first, while that connection
    // still exists.
    DbRunLock held(other);
    QString error;
    ASSERT_TRUE(held.acquire("studio 2 import", 0).passes(error)) << error.toStdString();
    const QString busy = "The library is busy: studio 2 import is changing it. Nothing was "
                         "changed; try again when that run has ended.";
    for (QAction* item : {window->mnuEmptyMusicDB, window->mnuUpperCaseMusic}) {
        SCOPED_TRACE(item->objectName().toStdString());
        QFile::remove(home.file("Music_EventLog.txt"));
        ModalWindows script;
        // Yes answers the command's question and OK closes the busy message, so the question is
        // asked before the lock is found taken.
        script.answer("Yes").answer("OK");
        run(item, script);
        ASSERT_EQ(script.messages().size(), 2);
        EXPECT_TRUE(script.messages()[1].contains(busy)) << script.messages()[1].toStdString();
        EXPECT_EQ(titles(), QStringList({"ONE", "TWO"}));
        EXPECT_FALSE(QFile::exists(home.file("Music_EventLog.txt")));
    }
}

// Follows the words from the edit window to the ini file, from there into a proper-case run, and
// back into the window.
TEST_F(MaintenanceCommandsTest, WordsKeptFromTheOptionsWindowAreUsedByProperCase) {
    addSongs({"HIGHWAY TO HELL BY AC/DC", "MCCARTNEY II"});
    ModalWindows edit;
    edit.next([&](QWidget* w) {
        auto* d = qobject_cast<TfrmProperCaseExceptions*>(w);
        ASSERT_TRUE(d);
        // The click goes to the viewport, the child widget that receives a text edit's mouse
        // events.
        QTest::mouseClick(d->MemoWords->viewport(), Qt::LeftButton);
        QTest::keyClicks(d->MemoWords, "AC/DC");
        QTest::keyClick(d->MemoWords, Qt::Key_Return);
        QTest::keyClicks(d->MemoWords, "McCartney");
        QTest::mouseClick(d->BtnOK, Qt::LeftButton);
    });
    run(window->mnuProperCaseExceptions, edit);
    TztIniFile ini(home.file("qxClient.ini"));
    // Each line of the memo becomes one entry, numbered from 1.
    EXPECT_EQ(ini.ReadString("ProperCaseExceptions", "Word1", ""), "AC/DC");
    EXPECT_EQ(ini.ReadString("ProperCaseExceptions", "Word2", ""), "McCartney");

    ModalWindows script;
    script.answer("Yes");
    run(window->mnuProperCaseMusic, script);
    // A kept word is matched without regard to case and written as stored, so MCCARTNEY becomes
    // McCartney; II is not in the list and becomes Ii.
    EXPECT_EQ(titles(), QStringList({"Highway To Hell By AC/DC", "McCartney Ii"}));

    // The window shows the stored words again; Cancel keeps them.
    ModalWindows again;
    again.next([&](QWidget* w) {
        auto* d = qobject_cast<TfrmProperCaseExceptions*>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->Words(), QStringList({"AC/DC", "McCartney"}));
        // The memo is emptied before Cancel, so a Cancel that stored the memo would lose Word1.
        d->MemoWords->clear();
        QTest::mouseClick(d->BtnCancel, Qt::LeftButton);
    });
    run(window->mnuProperCaseExceptions, again);
    EXPECT_EQ(ini.ReadString("ProperCaseExceptions", "Word1", ""), "AC/DC");
}

// Not a check: with QX_KEEP_SCREENSHOT set, saves a picture of the filled window.
TEST_F(MaintenanceCommandsTest, Screenshot) {
    // An unset variable and an empty one both give an empty string, so either skips the test.
    const QString file = qEnvironmentVariable("QX_KEEP_SCREENSHOT");
    if (file.isEmpty())
        GTEST_SKIP() << "QX_KEEP_SCREENSHOT is not set";
    ModalWindows script;
    script.next([&](QWidget* w) {
        auto* d = qobject_cast<TfrmProperCaseExceptions*>(w);
        ASSERT_TRUE(d);
        for (const char* word : {"AC/DC", "ABBA", "deadmau5", "McCartney", "UB40"}) {
            QTest::keyClicks(d->MemoWords, word);
            QTest::keyClick(d->MemoWords, Qt::Key_Return);
        }
        // Lets pending paint and layout events run before the picture is taken.
        QApplication::processEvents();
        EXPECT_TRUE(d->grab().save(file));
        // Cancel leaves the sample words out of the settings.
        QTest::mouseClick(d->BtnCancel, Qt::LeftButton);
    });
    run(window->mnuProperCaseExceptions, script);
}

} // namespace
