// File > Import Music in the real main window, headless, against the embedded
// database and PostgreSQL: the selection window, the open dialog, the append
// question, the progress window and the errors question are answered as a user does.
#include "../music/MusicFiles.h"
#include "app/Main.h"
#include "app/MusicPage.h"
#include "app/TextImportDlg.h"
#include "data/DM_QXClient.h"
#include "music/TProgressForm.h"
#include "music/dxSelectMusicSystem.h"
#include "music/ztMusicDefines.h"
#include "platform/db/bulk/DbRunLock.h"
#include "platform/widgets/DBGrid.h"
#include "settings/ztIniFiles.h"
#include "support/CloseTestWindow.h"
#include "support/DbTestServer.h"
#include "support/ImportSteps.h"
#include "support/ModalWindows.h"
#include "support/NothingHeld.h"
#include "support/WaitUntil.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace dbtest;
using namespace musicfiles;
using namespace importsteps;

namespace {

// Runs music imports from the menu action to the finished library, on each engine, and compares
// the database, the grid, the logs, the settings and the status line with what the user answered.
// A test prepares songs through its own connection, calls start(), queues one act for each modal
// window in order of appearance, and triggers the menu; the acts run while the import waits for
// its answers. Songs wanted in the library from the outset go in before start(). Two tests at the
// end need no main window: they show the selection and progress windows by themselves.
class MusicImportCommandTest : public EngineTest {
protected:
    // Shows the main window connected to the test's database, on the music tab.
    void start() {
        // The window finds its server in this file, so the entry is written before the window is
        // constructed.
        TztIniFile(home.file("qxClient.ini"))
            .WriteString("Defaults", "DefaultServer", serverFor(GetParam()));
        window = std::make_unique<TfrmMain>(QStringList{"qxClient"});
        // Points the window at the test's own database. This has to come before show(), after
        // which the window is expected to be connected.
        window->DMQXClient()->ffDb1->setAliasName(server->alias());
        nothingheld::Watch(window.get());
        window->show();
        QApplication::processEvents();
        ASSERT_TRUE(window->Connected());
        QTabBar* tabs = window->cxPageControlMain->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        ASSERT_EQ(window->cxPageControlMain->currentIndex(), 1);
    }
    void TearDown() override { CloseTestWindow(window); }
    DbTable& music() { return *window->DMQXClient()->ffEditMusic; }
    // Writes through the test's connection, not the window's, and in one transaction. Cart numbers
    // count from zero: addSongs(3) gives OLD0, OLD1 and OLD2.
    void addSongs(int count) {
        ASSERT_TRUE(db->startTransaction());
        DbTable table(db.get(), "Music");
        ASSERT_TRUE(table.open());
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(table.append());
            table.setFieldText("CartNo", "OLD" + QString::number(i));
            ASSERT_TRUE(table.post());
        }
        ASSERT_TRUE(db->commit());
    }
    // Skipping empty parts drops the piece after the final line break, so size() is the number of
    // log lines. A missing file gives one telling entry, which reads better in a failure than an
    // empty list.
    QStringList savedLog() const {
        QFile log(home.file("Music_EventLog.txt"));
        if (!log.open(QIODevice::ReadOnly))
            return {"<no log>"};
        return QString::fromUtf8(log.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }

    std::unique_ptr<TfrmMain> window;
};

TEST_P(MusicImportCommandTest, ReplacesTheLibraryFromAChosenSongFile) {
    addSongs(3);
    start();
    std::vector<PgSong> records;
    // Numbers are padded to four digits, so 7 becomes "0007". The last of the 400 repeats "0001",
    // which makes exactly one record the import has to refuse.
    for (int i = 0; i < 400; ++i)
        records.push_back(
            {0, "Song " + QByteArray::number(i), "Band",
             i == 399 ? QByteArray("0001") : QByteArray::number(i).rightJustified(4, '0')});
    const QString path = home.file("SONG.DAT");
    ASSERT_TRUE(writeFile(path, pgFile(records)));

    QStringList items, questions;
    QString viewer, startFolder;
    QStringList rowsWhileAsked; // the grid's cart numbers while the append question shows
    ModalWindows script;
    // The acts follow the windows: system, file name, "No" to appending (which means replace),
    // "Yes" to viewing the errors, and the log viewer.
    script.next(PickSystem("POWERGOLD", &items))
        .next(TypeFileName(path, &startFolder))
        .next([&](QWidget* modal) {
            // Read before the answer is given, to show that the old library is still in the grid
            // while the question waits.
            const DBGrid& grid = *window->MusicDataPage->wwDBGridMusic;
            for (int row = 0; row < grid.model().rowCount(); ++row)
                rowsWhileAsked << grid.model().index(row, 0).data().toString();
            // Answer() only builds an act; the second pair of brackets runs it on this window.
            Answer("No", &questions)(modal);
        })
        .next(Answer("Yes", &questions))
        .next([&viewer](QWidget* modal) {
            viewer = modal->windowTitle();
            qobject_cast<QDialog*>(modal)->reject();
        });
    // While the progress window shows, the other music commands wait and the window
    // does not close.
    QList<bool> duringRun;
    QStringList progressLabels;
    QTimer watch;
    // A timer of interval 0 fires whenever the event loop is idle, so it gets its turn each time
    // the import lets events through.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* progress = window->findChild<TProgressForm*>();
        if (!progress || !progress->isVisible())
            return;
        progressLabels << progress->Label1->text();
        duringRun = {
            window->mnuImportMusic->isEnabled(), window->mnuEmptyMusicDB->isEnabled(),
            window->mnuSearchMusic->isEnabled(), window->abcSpeedBtnLocate->isEnabled(),
            window->MusicDataPage->isEnabled(),  window->MusicDataPage->wwDBGridMusic->isEnabled()};
        // Tried at each tick during the run; the check further down that the window is still
        // visible proves that the attempts were refused.
        window->close();
    });
    watch.start(0);
    window->mnuImportMusic->trigger();
    watch.stop();
    ASSERT_TRUE(script.finished());

    EXPECT_EQ(items, QStringList({"Generic Text (CSV/TSV)", "MusicMaster (CCC Export)",
                                  "Pavtools Generic", "POWERGOLD", "Selector (CCC Export)"}));
    // Before the first import the dialog starts in the user's documents or home, not
    // in the program's data folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_TRUE(startFolder == QDir::homePath() || startFolder == documents)
        << startFolder.toStdString();
    // No question about a shrinking library appears, since 400 songs replace 3.
    EXPECT_EQ(questions, QStringList({"Do you want to append the imported data?",
                                      "Errors occurred during import.\r\nView details?"}));
    EXPECT_EQ(duringRun, QList<bool>({false, false, false, false, false, false}));
    EXPECT_EQ(rowsWhileAsked, QStringList({"OLD0", "OLD1", "OLD2"}));
    EXPECT_FALSE(progressLabels.isEmpty());
    EXPECT_TRUE(viewer.contains("Music_EventLog.txt")) << viewer.toStdString();
    EXPECT_TRUE(window->isVisible());

    const QStringList log = savedLog();
    // Fatal, because the lines below index into the list. The first line is not compared; the
    // others are the deletion, the refusal and the total.
    ASSERT_EQ(log.size(), 4) << log.join('\n').toStdString();
    EXPECT_TRUE(log[1].endsWith("Deleting music. 3 records to process."));
    EXPECT_TRUE(log[2].contains("Record insert failed.  CartNo: 0001 Reason: "));
    // The total counts records read, the refused one included.
    EXPECT_TRUE(log[3].endsWith(". 400 records processed. [pImportPOWERGOLD]"));

    EXPECT_EQ(window->MusicDataPage->wwDBGridMusic->dataSource(),
              window->DMQXClient()->DSEditMusic);
    EXPECT_TRUE(window->MusicDataPage->wwDBGridMusic->isEnabled());
    EXPECT_TRUE(window->MusicDataPage->isEnabled());
    EXPECT_TRUE(window->mnuImportMusic->isEnabled());
    // 400 read less the one duplicate; none of the three old songs is left.
    EXPECT_EQ(music().recordCount(), 399);
    EXPECT_EQ(music().fieldText("CartNo"), "0000");
    const QString told = "Imported " + QDir::toNativeSeparators(path) +
                         ": 400 read, 399 added, 0 updated, 1 refused";
    EXPECT_EQ(window->StatusPanel0->text(), told);
    window.reset(); // the event log is written out as the window goes
    QFile events(home.file("qxClient_EventLog.txt"));
    ASSERT_TRUE(events.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(events.readAll()).contains(told));

    TztIniFile ini(home.file("qxClient.ini"));
    // The fallback -1 tells a missing entry from a stored system.
    EXPECT_EQ(ini.ReadInteger("MusicData", "LastImpType", -1), msPowerGold);
    EXPECT_EQ(ini.ReadString("MusicData", "LastImpFolder", ""), home.path() + "/");
}

TEST_P(MusicImportCommandTest, CancellingAnyQuestionChangesNothing) {
    addSongs(2);
    start();
    const QString path = home.file("songs.asc");
    // The file itself could be imported, so an unchanged library is due to the cancelling alone.
    ASSERT_TRUE(writeFile(path, cccLine("NEW1", "A", "T")));
    // remembered says whether the run got far enough to leave traces. Once a file is chosen, the
    // log exists and the system is stored, even if the append question is then cancelled.
    const struct {
        const char* name;
        QList<ModalWindows::Act> steps;
        bool remembered;
    } cases[] = {
        {"selection window", {Answer("cxBtnCancel")}, false},
        {"open dialog",
         {PickSystem("MusicMaster (CCC Export)"),
          [](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); }},
         false},
        {"append question",
         {PickSystem("MusicMaster (CCC Export)"), TypeFileName(path), Answer("Cancel")},
         true},
    };
    // The cases share one home folder, so their order counts: the one that leaves a log and a
    // stored system comes last. Placed earlier, it would make the checks for their absence fail in
    // the cases after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModalWindows script;
        for (const ModalWindows::Act& step : c.steps)
            script.next(step);
        window->mnuImportMusic->trigger();
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(music().recordCount(), 2);
        EXPECT_EQ(QFile::exists(home.file("Music_EventLog.txt")), c.remembered);
        EXPECT_EQ(TztIniFile(home.file("qxClient.ini")).ReadInteger("MusicData", "LastImpType", -1),
                  c.remembered ? msMusicMaster : -1);
    }
}

TEST_P(MusicImportCommandTest, AFileThatCannotBeOpenedIsReportedAndTheGridComesBack) {
    start();
    ModalWindows script;
    script.next(PickSystem("Selector (CCC Export)"))
        .next(TypeFileName(home.file("missing.dat")))
        .next(Answer("OK"));
    window->mnuImportMusic->trigger();
    // Polled for up to five seconds instead of checked once, so the message may also be answered
    // after trigger() has returned.
    ASSERT_TRUE(WaitUntil([&] { return script.finished(); }, 5000));
    EXPECT_FALSE(QFile::exists(home.file("Music_EventLog.txt")));
    EXPECT_EQ(window->MusicDataPage->wwDBGridMusic->dataSource(),
              window->DMQXClient()->DSEditMusic);
    EXPECT_TRUE(window->mnuImportMusic->isEnabled());
    // findChildren() also finds hidden widgets, so a progress window that was merely hidden would
    // fail here.
    EXPECT_TRUE(window->findChildren<TProgressForm*>().isEmpty());
}

// The file name's completion list goes with the open dialog: typed, it shows the
// matching files; Return takes the name, and the import runs (here without a question,
// into an empty table) with no list left over the main window.
TEST_P(MusicImportCommandTest, TheCompletionListGoesWithTheOpenDialog) {
    start();
    const QString path = home.file("songs.asc");
    ASSERT_TRUE(writeFile(path, cccLine("NEW1", "A", "T")));
    // A second name that matches while "songs" is being typed, so the list has more than one file
    // to offer.
    ASSERT_TRUE(writeFile(home.file("songs2.asc"), cccLine("NEW2", "A", "T")));
    // Turns null when the list is destroyed with its dialog; the last check therefore accepts a
    // list that is gone as well as one that is hidden.
    QPointer<QWidget> list;
    ModalWindows script;
    script.next(PickSystem("MusicMaster (CCC Export)")).next([&](QWidget* modal) {
        // The bare name typed below is looked up in this folder, and the completer takes its names
        // from there too.
        qobject_cast<QFileDialog*>(modal)->setDirectory(home.path());
        // The object name belongs to Qt's own file dialog; a native dialog has no such child,
        // hence the assertion that follows.
        auto* edit = modal->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(edit && edit->completer());
        QTest::keyClicks(edit, "songs.asc");
        list = edit->completer()->popup();
        ASSERT_TRUE(list && list->isVisible()) << "no completion list";
        QTest::keyClick(edit, Qt::Key_Return);
    });
    window->mnuImportMusic->trigger();
    ASSERT_TRUE(script.finished());
    EXPECT_TRUE(savedLog().join('\n').contains("Music imported from " + path))
        << savedLog().join('\n').toStdString();
    EXPECT_FALSE(list && list->isVisible());
}

// The first import into an empty library shows at once: the record count and the
// grid follow the run without Refresh.
TEST_P(MusicImportCommandTest, TheCountAndTheGridShowTheFirstImportWithoutRefresh) {
    start();
    const auto* count = window->MusicDataPage->findChild<QLabel*>("abcDBRecordCount1");
    ASSERT_TRUE(count);
    EXPECT_EQ(count->text(), "0 Records");
    const QString path = home.file("first.asc");
    ASSERT_TRUE(writeFile(path, cccLine("NEW1", "A", "T1") + "\r\n" + cccLine("NEW2", "B", "T2") +
                                    "\r\n" + cccLine("NEW3", "C", "T3")));
    ModalWindows script;
    // No act for the append question: with an empty library there is nothing to append to, and it
    // is not asked.
    script.next(PickSystem("MusicMaster (CCC Export)")).next(TypeFileName(path));
    window->mnuImportMusic->trigger();
    ASSERT_TRUE(script.finished());
    // Read through the label pointer fetched before the run, with no refresh in between.
    EXPECT_EQ(count->text(), "3 Records");
    const DBGrid& grid = *window->MusicDataPage->wwDBGridMusic;
    QStringList shown;
    for (int row = 0; row < grid.model().rowCount(); ++row)
        shown << grid.model().index(row, 0).data().toString();
    EXPECT_EQ(shown, QStringList({"NEW1", "NEW2", "NEW3"}));
}

// A replace that would leave less than half of the library asks first, with both
// counts; Return takes the default No and the library stays as it was.
TEST_P(MusicImportCommandTest, AReplaceThatHalvesTheLibraryAsksFirst) {
    // Two songs against ten is below half (five), which brings up the second question.
    addSongs(10);
    start();
    const QString path = home.file("two.asc");
    ASSERT_TRUE(writeFile(path, cccLine("NEW1", "A", "T") + "\r\n" + cccLine("NEW2", "A", "T")));
    const QString shrink = "The imported file holds 2 songs; the library holds 10 songs.\r\n"
                           "Replace the library with the 2 songs?";
    QStringList questions, notes;
    // While a question waits, the run holds nothing another studio could wait for.
    const auto nothingHeld = [&] {
        // Looks from both sides: the window's connection is in no transaction, and the run lock
        // can be had through the test's own connection. The lock is local to this check, so it is
        // gone again before the question is answered.
        EXPECT_FALSE(window->DMQXClient()->ffDb1->inTransaction());
        DbRunLock lock(*db);
        QString error;
        EXPECT_TRUE(lock.acquire(DbRunLock::holderText("test"), 0).passes(error))
            << error.toStdString();
    };
    ModalWindows keep;
    keep.next(PickSystem("MusicMaster (CCC Export)"))
        .next(TypeFileName(path))
        .next([&](QWidget* modal) {
            nothingHeld();
            notes << qobject_cast<QMessageBox*>(modal)->informativeText();
            Answer("No", &questions)(modal);
        })
        .next([&](QWidget* modal) {
            nothingHeld();
            // The text is taken before the key press, which closes the box. Return goes to the box
            // and not to a named button, so the result depends on which button is the default.
            questions << qobject_cast<QMessageBox*>(modal)->text();
            QTest::keyClick(modal, Qt::Key_Return);
        });
    window->mnuImportMusic->trigger();
    ASSERT_TRUE(WaitUntil([&] { return keep.finished(); }, 5000));
    // Gives a further message the chance to appear; without this the check for no modal window
    // could pass too early.
    QApplication::processEvents();
    // Declining is no error: no further message, and nothing deleted in the log.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(questions, QStringList({"Do you want to append the imported data?", shrink}));
    EXPECT_EQ(notes, QStringList("No replaces the library with the songs of the file."));
    EXPECT_EQ(music().recordCount(), 10);
    const QStringList log = savedLog();
    // Just two lines: a deletion would have added its own, as it does in a replace that goes
    // through.
    ASSERT_EQ(log.size(), 2) << log.join('\n').toStdString();
    EXPECT_TRUE(log.last().endsWith(path + " holds 2 songs and the library 10; the "
                                           "library was left unchanged."))
        << log.last().toStdString();
    EXPECT_EQ(window->StatusPanel0->text(),
              QDir::toNativeSeparators(path) +
                  " was not imported; the library was left unchanged.");

    // The same file once more in the same window, this time with "Yes": the declined run has left
    // the import usable, and the ten songs give way to the two.
    ModalWindows replace;
    replace.next(PickSystem("MusicMaster (CCC Export)"))
        .next(TypeFileName(path))
        .next(Answer("No"))
        .next(Answer("Yes"));
    window->mnuImportMusic->trigger();
    ASSERT_TRUE(WaitUntil([&] { return replace.finished(); }, 5000));
    EXPECT_EQ(music().recordCount(), 2);
}

// Another studio adds a song while the shrink question is open: the Yes was given for
// the library the question named, so the replace is refused and nothing is deleted.
TEST_P(MusicImportCommandTest, AReplaceWhoseLibraryChangedWhileItsQuestionWaitedIsRefused) {
    addSongs(10);
    start();
    const QString path = home.file("two.asc");
    ASSERT_TRUE(writeFile(path, cccLine("NEW1", "A", "T") + "\r\n" + cccLine("NEW2", "A", "T")));
    QStringList questions;
    ModalWindows script;
    script.next(PickSystem("MusicMaster (CCC Export)"))
        .next(TypeFileName(path))
        .next(Answer("No"))
        .next([&](QWidget* modal) {
            // Plays the other studio through the test's own connection. The song is posted before
            // "Yes" is pressed, so the library has grown from 10 to 11 by the time the run goes
            // on.
            DbTable other(db.get(), "Music");
            ASSERT_TRUE(other.open());
            ASSERT_TRUE(other.append());
            other.setFieldText("CartNo", "ADD1");
            ASSERT_TRUE(other.post()) << other.lastError().toStdString();
            Answer("Yes")(modal);
        })
        .next(Answer("No", &questions));
    window->mnuImportMusic->trigger();
    ASSERT_TRUE(WaitUntil([&] { return script.finished(); }, 5000));
    // Only the last act records its text; the two earlier questions are answered without being
    // kept.
    EXPECT_EQ(questions, QStringList("Errors occurred during import.\r\nView details?"));
    // The ten old songs and ADD1: nothing was deleted and neither song of the file came in.
    EXPECT_EQ(music().recordCount(), 11);
    const QStringList log = savedLog();
    // The lines are counted from the end, so what the log says before the refusal is left open.
    ASSERT_GE(log.size(), 2) << log.join('\n').toStdString();
    EXPECT_TRUE(log[log.size() - 2].endsWith("The library changed while the question was open: it "
                                             "held 10 songs and holds 11 songs now."))
        << log.join('\n').toStdString();
    EXPECT_TRUE(log.last().endsWith(path + " was not imported; the library was left unchanged."))
        << log.last().toStdString();
}

// A text file: its preview shows the songs as they would be stored, with what is
// wrong marked; the user picks a column for each field, and the choices serve the next
// file of the same source.
TEST_P(MusicImportCommandTest, ATextFileGoesThroughItsPreviewAndItsChoicesAreKept) {
    start();
    const QString first = home.file("songs_0501.csv");
    ASSERT_TRUE(writeFile(first, "Code;Song;Band;Note\r\n"
                                 "A1;One;Band;n1\r\n"
                                 ";No cart;Band;x\r\n"
                                 "a1;Again;Band;\r\n"
                                 "XYZW1;Cut;Band;\r\n"
                                 "XYZW2;Cut;Band;\r\n"));
    QString statusFirst, statusBefore, statusAfter, pattern;
    QStringList notes, marked, questions;
    bool okBefore = true;
    const auto preview = [&](QWidget* modal) {
        auto* status = modal->findChild<QLabel*>("LabelStatus");
        auto* ok = modal->findChild<QPushButton*>("BtnOK");
        auto* heading = modal->findChild<QComboBox*>("ComboHeading");
        ASSERT_TRUE(status && ok && heading);
        // Its headings name no field, so the first line reads as a song until the user
        // says that it holds headings.
        statusFirst = status->text();
        // Home goes to the first entry whatever was preset, so one Down always lands on the
        // second.
        heading->setFocus();
        QTest::keyClick(heading, Qt::Key_Home);
        QTest::keyClick(heading, Qt::Key_Down);
        // Once the first line counts as headings, columns are looked up by name; "Code" is not
        // CartNo, so OK must be disabled until the user maps the columns.
        statusBefore = status->text();
        okBefore = ok->isEnabled();
        // Each field's column, picked from its list with the keyboard.
        for (int field = 0; field < TextColumnMap::FieldCount; ++field) {
            auto* combo =
                modal->findChild<QComboBox*>("ComboField" + TextColumnMap::fieldName(field));
            ASSERT_TRUE(combo);
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Home);
            for (int i = 0; i <= field; ++i)
                QTest::keyClick(combo, Qt::Key_Down);
        }
        statusAfter = status->text();
        pattern = modal->findChild<QLineEdit*>("EditPattern")->text();
        auto* grid = modal->findChild<QTableWidget*>("GridPreview");
        ASSERT_TRUE(grid);
        for (int row = 0; row < grid->rowCount(); ++row) {
            notes << grid->item(row, TfrmTextImport::NoteColumn)->text();
            // A cell without a brush is unmarked; column 1 stands for its row here.
            marked << (grid->item(row, 1)->background().style() == Qt::NoBrush ? "" : "marked");
        }
        Click(modal, "BtnOK");
    };
    ModalWindows script;
    // Only one question follows the preview: the library is empty, so appending is not asked
    // about, but the refused lines bring up the errors question.
    script.next(PickSystem("Generic Text (CSV/TSV)"))
        .next(TypeFileName(first))
        .next(preview)
        .next(Answer("No", &questions));
    window->mnuImportMusic->trigger();
    ASSERT_TRUE(WaitUntil([&] { return script.finished(); }, 10000));

    // Six, because the heading line is still taken for a song; after the user's choice it is five.
    EXPECT_EQ(statusFirst, "6 songs; semicolon-separated Windows-1252 text, no heading line.");
    EXPECT_EQ(statusBefore, "No column of " + first + " is named CartNo; give the column map.");
    EXPECT_FALSE(okBefore);
    EXPECT_EQ(statusAfter, "5 songs; semicolon-separated Windows-1252 text, with a heading line.");
    // Each digit of the name turns into "#", so songs_0501.csv and the later songs_0502.csv share
    // one pattern.
    EXPECT_EQ(pattern, "songs_####.csv");
    EXPECT_EQ(notes,
              QStringList({"", "Refused: no cart number", "Duplicate of line 2", "Cut: CartNo",
                           "Warning: XYZW2 is cut to XYZW, the cart number of line 5; "
                           "Cut: CartNo"}));
    EXPECT_EQ(marked, QStringList({"", "marked", "marked", "", "marked"}));
    EXPECT_EQ(questions, QStringList({"Errors occurred during import.\r\nView details?"}));
    // Five songs less the three marked ones leaves A1 and XYZW.
    ASSERT_EQ(music().recordCount(), 2) << savedLog().join('\n').toStdString();
    ASSERT_TRUE(music().first());
    EXPECT_EQ(music().fieldText("CartNo"), "A1");
    EXPECT_EQ(music().fieldText("Title"), "One");
    EXPECT_EQ(music().fieldText("Misc"), "n1");
    TztIniFile ini(home.file("qxClient.ini"));
    EXPECT_EQ(ini.ReadString("TextImportMaps", "Pattern1", ""), "songs_####.csv");
    EXPECT_EQ(ini.ReadString("TextImportMaps", "Map1", ""),
              "CartNo=Code,Title=Song,Artist=Band,Misc=Note");
    EXPECT_EQ(ini.ReadString("TextImportMaps", "Heading1", ""), "yes");

    // The next file of the same source opens with the kept choices: OK at once. (It
    // lies in a folder of its own, so that the open dialog offers no other name.)
    ASSERT_TRUE(QDir(home.path()).mkpath("next"));
    const QString next = home.file("next/songs_0502.csv");
    // The same cart number with a new title and an empty note, to show what an update does to
    // each.
    ASSERT_TRUE(writeFile(next, "Code;Song;Band;Note\r\nA1;Changed;Band;\r\n"));
    bool okAtOnce = false;
    QString statusKept;
    ModalWindows again;
    // The library now holds songs, so the append question is back; "Yes" makes A1 an update of the
    // stored song.
    again.next(PickSystem("Generic Text (CSV/TSV)"))
        .next(TypeFileName(next))
        .next([&](QWidget* modal) {
            // Read before anything in the window is touched, so the state can only come from the
            // kept choices.
            okAtOnce = modal->findChild<QPushButton*>("BtnOK")->isEnabled();
            statusKept = modal->findChild<QLabel*>("LabelStatus")->text();
            Click(modal, "BtnOK");
        })
        .next(Answer("Yes"));
    window->mnuImportMusic->trigger();
    ASSERT_TRUE(WaitUntil([&] { return again.finished(); }, 10000));
    EXPECT_TRUE(okAtOnce);
    EXPECT_EQ(statusKept, "1 songs; semicolon-separated Windows-1252 text, with a heading line. "
                          "The choices kept for files named songs_####.csv are used.");
    EXPECT_TRUE(savedLog().join('\n').contains(
        next + " is read with the choices kept for files named songs_####.csv: column map "
               "CartNo=Code,Title=Song,Artist=Band,Misc=Note; heading line yes."))
        << savedLog().join('\n').toStdString();
    ASSERT_TRUE(music().first());
    EXPECT_EQ(music().fieldText("Title"), "Changed");
    // The empty note of the second file did not wipe the stored one, while the title was replaced.
    EXPECT_EQ(music().fieldText("Misc"), "n1");
}

QX_INSTANTIATE_ON_BOTH_ENGINES(MusicImportCommandTest);

// Each round builds a new selection window, presets it with a number and then changes the choice
// by keyboard. Numbers that match no system, such as 7 and -1, leave the selection and the
// description empty and OK disabled.
TEST(SelectMusicSystem, PresetFromTheLastSystemAndOkFollowsTheChoice) {
    const struct {
        int last;
        QString selected;
        QString description;
        bool ok;
    } cases[] = {
        {2, "POWERGOLD", "POWERGOLD music database (SONG.DAT file).", true},
        {3, "Pavtools Generic", "A music data file created by a Pavtools utility.", true},
        {4, "Generic Text (CSV/TSV)",
         "Comma-, semicolon- or tab-separated text from any scheduler or spreadsheet.", true},
        {7, "", "", false},
        {-1, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        TfrmSelectMusicSystemCX window;
        window.SelectSystem(c.last);
        window.show();
        EXPECT_EQ(window.cxComboMusicSystem->currentText(), c.selected);
        EXPECT_EQ(window.cxLabelMusicDesc->text(), c.description);
        EXPECT_EQ(window.cxBtnOK->isEnabled(), c.ok);
        window.cxComboMusicSystem->setFocus();
        // End goes to the last entry from any start, no selection included; that entry is
        // Selector. In the two rounds without a preset this also shows OK changing from disabled
        // to enabled.
        QTest::keyClick(window.cxComboMusicSystem, Qt::Key_End);
        EXPECT_EQ(window.SelectedSystem(), msSelector);
        EXPECT_TRUE(window.cxBtnOK->isEnabled());
        EXPECT_EQ(window.windowTitle(), "Music System Selection");
        EXPECT_EQ(window.size(), QSize(222, 266));
    }
}

} // namespace

namespace {

// Not a check: with QX_IMPORT_SCREENSHOTS set to a folder, writes pictures of the
// selection window and of the progress window there (scripts/screenshots.sh).
TEST(MusicImportScreenshots, SelectionAndProgressWindows) {
    const QString folder = qEnvironmentVariable("QX_IMPORT_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "QX_IMPORT_SCREENSHOTS is not set";
    TfrmSelectMusicSystemCX selection;
    selection.SelectSystem(msPowerGold);
    selection.show();
    QApplication::processEvents();
    // Time for the window to be drawn before its picture is taken.
    QTest::qWait(200);
    // save() returns false when the file cannot be written, so a folder that does not exist fails
    // the test.
    ASSERT_TRUE(selection.grab().save(folder + "/import-selection.png"));

    TProgressForm progress;
    progress.SetLabel("Importing music: 100000 records to import.");
    progress.SetMaximum(100000);
    // Puts the bar at 42.1 percent, so the picture shows a run in progress.
    progress.SetPosition(42100);
    progress.ShowCentred(nullptr);
    QApplication::processEvents();
    QTest::qWait(200);
    ASSERT_TRUE(progress.grab().save(folder + "/import-progress.png"));
}

} // namespace
