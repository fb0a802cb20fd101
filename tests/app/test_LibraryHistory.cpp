// Maintenance > "Library History..." in the real main window on both engines: two
// imports through File > Import Music, the second replacing the first file's songs,
// then the list of runs, the restore's question answered No and Yes, and what the
// library holds afterwards; a restore the library cannot give is refused and changes
// nothing.
#include "StudioWindow.h"

#include "../music/MusicFiles.h"
#include "app/LibraryHistoryCommand.h"
#include "app/LibraryHistoryDlg.h"
#include "music/TProgressForm.h"
#include "music/dxSelectMusicSystem.h"
#include "platform/db/bulk/DbRunLock.h"
#include "support/ImportSteps.h"
#include "support/ModalWindows.h"
#include "support/WaitUntil.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>

#include <algorithm>

namespace {

using importsteps::PickSystem;
using importsteps::TypeFileName;

struct Song {
    QString cartNo, title;
    bool operator==(const Song&) const = default;
};
void PrintTo(const Song& song, std::ostream* out) {
    *out << song.cartNo.toStdString() << ' ' << song.title.toStdString();
}

class LibraryHistoryTest : public StudioWindowTest {
protected:
    void SetUp() override {
        StudioWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        showTab(1); // the music commands are on with "Music Data" in front
    }

    // A CCC export of `count` songs whose cart numbers start with `prefix`.
    QVector<Song> writeSongs(const QString& name, const QString& prefix, int count) {
        QVector<Song> songs;
        QByteArray text;
        for (int i = 0; i < count; ++i) {
            const Song song{QStringLiteral("%1%2").arg(prefix).arg(i, 3, 10, QLatin1Char('0')),
                            QStringLiteral("%1 Song %2").arg(prefix).arg(i)};
            songs << song;
            text +=
                musicfiles::cccLine(song.cartNo.toLatin1(), "Some Band", song.title.toLatin1()) +
                "\r\n";
        }
        EXPECT_TRUE(musicfiles::writeFile(home.file(name), text));
        return songs;
    }

    // Opens `menu` in the menu bar with a click; the script then works its item and
    // the windows that follow, until its last step.
    void throughMenu(QMenu* menu, ModalWindows& script) {
        QMenuBar* bar = window->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        EXPECT_TRUE(WaitUntil([&] { return script.finished() || !script.failure().isEmpty(); }));
        ASSERT_TRUE(script.finished()) << "gave up at " << script.failure().toStdString();
        QApplication::processEvents();
    }

    // File > Import Music of a CCC export, answering No to the append question: the
    // file's songs replace the library's.
    void importReplacing(const QString& name) {
        ModalWindows script;
        script.menuItem(QStringLiteral("Import Music"))
            .step(QStringLiteral("music system"), ModalWindows::is<TfrmSelectMusicSystemCX>(),
                  PickSystem(QStringLiteral("MusicMaster (CCC Export)")))
            .step(QStringLiteral("open dialog"), ModalWindows::is<QFileDialog>(),
                  TypeFileName(home.file(name)))
            .messageBox(QStringLiteral("No"));
        throughMenu(window->mnuFile, script);
        EXPECT_TRUE(window->StatusPanel0->text().startsWith(QStringLiteral("Imported ")))
            << window->StatusPanel0->text().toStdString();
    }

    // Maintenance > "Library History...", worked by `act`, then closed; `answers` are
    // the buttons pressed in the questions the window asks, in order.
    void inHistory(const std::function<void(TfrmLibraryHistory&)>& act,
                   const QStringList& answers = {}) {
        script_ = std::make_unique<ModalWindows>();
        script_->menuItem(QStringLiteral("Library History..."))
            .step(QStringLiteral("library history"), ModalWindows::is<TfrmLibraryHistory>(),
                  [act](QWidget* w) {
                      auto& history = *qobject_cast<TfrmLibraryHistory*>(w);
                      act(history);
                      QTest::mouseClick(history.BtnClose, Qt::LeftButton);
                  });
        for (const QString& answer : answers)
            script_->programMessage(answer);
        throughMenu(window->mnuMaintenance, *script_);
    }
    QStringList questions() const { return script_ ? script_->messages() : QStringList(); }

    static QString cell(TfrmLibraryHistory& history, int row, const QString& column) {
        const int c = int(LibraryHistoryCommand::Columns().indexOf(column));
        const QTableWidgetItem* item = history.GridRuns->item(row, c);
        return item ? item->text() : QStringLiteral("<none>");
    }
    // Clicks the row of run `id` in the list.
    static void clickRun(TfrmLibraryHistory& history, const QString& id) {
        QTableWidget* grid = history.GridRuns;
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->item(row, 0)->text() == id) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualItemRect(grid->item(row, 1)).center());
                return;
            }
        ADD_FAILURE() << "run " << id.toStdString() << " is not listed";
    }

    // The library as another studio reads it, by cart number.
    QVector<Song> library() {
        std::unique_ptr<DbTable> songs = otherCursor(QStringLiteral("Music"));
        QVector<Song> result;
        for (bool more = songs->first() && !songs->isEmpty(); more && !songs->eof();
             more = songs->next())
            result << Song{songs->fieldText(QStringLiteral("CartNo")),
                           songs->fieldText(QStringLiteral("Title"))};
        std::sort(result.begin(), result.end(),
                  [](const Song& a, const Song& b) { return a.cartNo < b.cartNo; });
        return result;
    }

private:
    std::unique_ptr<ModalWindows> script_;
};

TEST_P(LibraryHistoryTest, RestoringAReplaceAsksWithBothCountsAndBringsBackTheFirstFile) {
    const QVector<Song> first = writeSongs(QStringLiteral("first.asc"), QStringLiteral("A"), 30);
    const QVector<Song> second = writeSongs(QStringLiteral("second.asc"), QStringLiteral("B"), 20);
    importReplacing(QStringLiteral("first.asc"));
    importReplacing(QStringLiteral("second.asc"));
    ASSERT_EQ(library(), second);

    // The progress window, while the restore works.
    QStringList progress;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* form = window->findChild<TProgressForm*>(); form && form->isVisible())
            progress << form->Label1->text();
    });
    watch.start(0);

    QString replaceRun, firstRun;
    QVector<Song> afterNo;
    QStringList listedFirst, unnamed;
    inHistory(
        [&](TfrmLibraryHistory& history) {
            for (QWidget* control : history.findChildren<QWidget*>())
                if (control->focusPolicy() != Qt::NoFocus && control->isVisibleTo(&history) &&
                    !qobject_cast<QScrollBar*>(control) && control->accessibleName().isEmpty() &&
                    control->parentWidget() == &history)
                    unnamed << control->objectName();
            EXPECT_TRUE(history.GridRuns->hasFocus());
            ASSERT_EQ(history.GridRuns->rowCount(), 2);
            for (const char* column :
                 {"Kind", "File", "Status", "Read", "Added", "Deleted", "Restorable"})
                listedFirst << cell(history, 0, QString::fromLatin1(column));
            replaceRun = cell(history, 0, QStringLiteral("Run"));
            firstRun = cell(history, 1, QStringLiteral("Run"));
            EXPECT_FALSE(cell(history, 0, QStringLiteral("Who")).isEmpty());
            EXPECT_LT(firstRun.toLongLong(), replaceRun.toLongLong()); // newest first

            clickRun(history, replaceRun);
            ASSERT_TRUE(history.BtnRestore->isEnabled());
            QTest::mouseClick(history.BtnRestore, Qt::LeftButton); // asked: No
            afterNo = library();
            EXPECT_EQ(history.GridRuns->rowCount(), 2);
            // Alt+R is Restore too; asked again: Yes.
            history.activateWindow(); // the window manager's part, as the question goes
            ASSERT_TRUE(QTest::qWaitForWindowActive(&history));
            QTest::keyClick(&history, Qt::Key_R, Qt::AltModifier);
            // The button clicks itself a moment later; the restore is listed at its end.
            ASSERT_TRUE(WaitUntil([&] { return history.GridRuns->rowCount() == 3; }));
            EXPECT_EQ(cell(history, 0, QStringLiteral("Kind")),
                      QStringLiteral("Restore to before run ") + replaceRun);
            EXPECT_EQ(cell(history, 0, QStringLiteral("Status")), QStringLiteral("Committed"));
        },
        {QStringLiteral("No"), QStringLiteral("Yes")});
    watch.stop();

    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(listedFirst.join('|').toStdString(),
              "Import, replaced|second.asc|Committed|20|20|30|Yes");
    const QString question =
        QStringLiteral("Restore the library as it was before run %1?\r\n"
                       "The library holds 20 songs now and will hold 30 songs after the restore."
                       "\r\nUndone: run %1.\r\nEdits made in the window after run %1 are undone "
                       "too.")
            .arg(replaceRun);
    EXPECT_EQ(questions().join("\n---\n").toStdString(),
              QStringList({question, question}).join("\n---\n").toStdString());
    EXPECT_EQ(afterNo, second); // No changed nothing
    EXPECT_EQ(library(), first);
    EXPECT_EQ(window->DMQXClient()->ffEditMusic->recordCount(), 30); // the grid read it again
    EXPECT_TRUE(progress.contains(
        QStringLiteral("Restoring the library as it was before run %1.").arg(replaceRun)));
    EXPECT_EQ(window->StatusPanel0->text().toStdString(),
              QStringLiteral("Restored the library as it was before run %1: 30 added, 0 updated, "
                             "20 deleted; it holds 30 songs")
                  .arg(replaceRun)
                  .toStdString());
    EXPECT_TRUE(window->mnuImportMusic->isEnabled());
    EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
}

// A run whose songs were pruned, and a library another studio's run holds: the
// window says why without asking, and the library stays as it is.
TEST_P(LibraryHistoryTest, ARestoreTheLibraryCannotGiveIsRefusedWithoutAQuestion) {
    // Only the last run keeps its songs.
    TztIniFile ini(home.file(QStringLiteral("qxClient.ini")));
    ini.WriteInteger(QStringLiteral("Defaults"), QStringLiteral("HistoryRuns"), 1);
    ini.WriteInteger(QStringLiteral("Defaults"), QStringLiteral("HistoryDays"), 0);
    writeSongs(QStringLiteral("first.asc"), QStringLiteral("A"), 30);
    const QVector<Song> second = writeSongs(QStringLiteral("second.asc"), QStringLiteral("B"), 20);
    importReplacing(QStringLiteral("first.asc"));
    importReplacing(QStringLiteral("second.asc"));

    library(); // opens the other studio's database
    DbRunLock otherRun(*otherDb);
    struct Case {
        const char* name;
        int row; // in the list, newest first
        bool lockHeld;
        QString restorable, refusal;
    };
    const Case cases[] = {
        {"pruned", 1, false, "No, pruned",
         "Run %1 cannot be restored: the songs that run %1 changed are no longer kept."},
        {"held by another studio", 0, true, "Yes",
         "The library is busy: studio 2 import is changing it. Nothing was changed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        if (c.lockHeld) {
            ASSERT_TRUE(otherRun.acquire(QStringLiteral("studio 2 import"), 0).passes(error))
                << error.toStdString();
        }
        QString run, restorable;
        inHistory([&](TfrmLibraryHistory& history) {
            ASSERT_EQ(history.GridRuns->rowCount(), 2);
            run = cell(history, c.row, QStringLiteral("Run"));
            restorable = cell(history, c.row, QStringLiteral("Restorable"));
            clickRun(history, run);
            QTest::mouseClick(history.BtnRestore, Qt::LeftButton);
            EXPECT_EQ(history.GridRuns->rowCount(), 2); // nothing ran
        });
        EXPECT_EQ(restorable.toStdString(), c.restorable.toStdString());
        EXPECT_TRUE(questions().isEmpty()) << questions().join('\n').toStdString();
        const QStringList reported = errors->list();
        ASSERT_EQ(reported.size(), 1) << errors->joined().toStdString();
        EXPECT_TRUE(reported[0].contains(QString(c.refusal).replace("%1", run)))
            << reported[0].toStdString();
        EXPECT_EQ(library(), second);
        errors->clear();
        otherRun.release();
    }
}

// Not a check: with QX_HISTORY_SCREENSHOT set to a file name, the window listing two
// imports and the restore of the second is saved there as a picture
// (scripts/screenshots.sh runs it under Xvfb).
TEST_P(LibraryHistoryTest, Screenshot) {
    const QString file = qEnvironmentVariable("QX_HISTORY_SCREENSHOT");
    if (file.isEmpty() || GetParam() != dbtest::Engine::Embedded)
        GTEST_SKIP() << "QX_HISTORY_SCREENSHOT is not set";
    writeSongs(QStringLiteral("monday.asc"), QStringLiteral("M"), 30);
    writeSongs(QStringLiteral("tuesday.asc"), QStringLiteral("T"), 20);
    importReplacing(QStringLiteral("monday.asc"));
    importReplacing(QStringLiteral("tuesday.asc"));
    inHistory(
        [&](TfrmLibraryHistory& history) {
            QTest::mouseClick(history.BtnRestore, Qt::LeftButton);
            ASSERT_TRUE(WaitUntil([&] { return history.GridRuns->rowCount() == 3; }));
            clickRun(history, cell(history, 1, QStringLiteral("Run")));
            QApplication::processEvents();
            EXPECT_TRUE(history.grab().save(file));
        },
        {QStringLiteral("Yes")});
}

QX_INSTANTIATE_ON_BOTH_ENGINES(LibraryHistoryTest);

} // namespace
