// The event log viewer driven as a user works it: opened on a file, searched through
// the search panel, reloaded and copied through its popup menu, and shown while the
// real log writer wants to write the same file.
#include "LogTestSupport.h"
#include "log/EventLog.h"
#include "log/LogView.h"
#include "platform/os/FileLock.h"
#include "platform/widgets/FileViewer.h"
#include "support/ModalWindows.h"
#include "support/TempHome.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QStringList SampleLines = {
    QStringLiteral("2026-01-05 10:00:00.000 [qxClient  ] Application start."),
    QStringLiteral("2026-01-05 10:00:01.000 [DMQXClient] Connected to Local"),
    QStringLiteral("2026-01-05 10:00:02.000 [qxClient  ] Import started"),
    QStringLiteral("2026-01-05 10:00:03.000 [qxClient  ]\tapplication START again"),
};

// Ends the last line with CR LF as well, which ReadLines relies on when it drops the final piece.
// The viewer counts the empty line after that break, so four sample lines give a lineCount of 5.
QByteArray Joined(const QStringList& lines) {
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// Fixture that writes a fresh sample log for each test and drives the viewer through mouse and key
// events. The helpers that use ASSERT leave only themselves on failure: the failure is recorded,
// but the calling test runs on.
class LogViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = home.file(QStringLiteral("qxClient_EventLog.txt"));
        WriteBytes(path, Joined(SampleLines));
    }
    // One test installs host callbacks that capture its local variables by reference. Resetting
    // the host here keeps them from being called after that test has ended.
    void TearDown() override { SetLogViewHost({}); }

    // A viewer on the sample file, shown and active, as ShowLogFile loads it.
    std::unique_ptr<TfrmLogView> open() {
        // EXPECT is used here because ASSERT needs a function returning void. The `true` opens the
        // file at its end, the state the backward searches and the follow-the-end check start
        // from.
        auto view = std::make_unique<TfrmLogView>();
        EXPECT_TRUE(view->LoadFile(path, true));
        view->show();
        view->activateWindow();
        // Focus checks depend on the window being active, which the window system grants some time
        // after show().
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.get()));
        return view;
    }
    // The click toggles the panel, so this expects it to be hidden: a second call on the same view
    // would hide it again and fail the check.
    void showSearch(TfrmLogView& view) {
        QTest::mouseClick(view.ChkBoxShowSearch, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(view.PanelSearch->isVisible());
    }
    void setTicked(QCheckBox* box, bool ticked) {
        // A click flips the box, so it is made only when the state differs. It lands near the left
        // edge, on the indicator, because the widget can be wider than its caption.
        if (box->isChecked() != ticked)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        ASSERT_EQ(box->isChecked(), ticked);
    }
    void typeSearch(TfrmLogView& view, const QString& text) {
        // The old text is selected and deleted first; otherwise the keys would add to the previous
        // search word.
        view.EditFind->selectAll();
        QTest::keyClick(view.EditFind, Qt::Key_Delete);
        QTest::keyClicks(view.EditFind, text);
    }
    // Right-clicks the viewer and picks a popup menu item by its caption.
    void pickFromPopup(TfrmLogView& view, const QString& caption) {
        QWidget* viewport = view.OvcTextFV->viewport();
        // The event carries both the position in the viewport and the same point on screen, since
        // a popup is placed in screen coordinates.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20),
                                viewport->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(viewport, &click);
        ASSERT_TRUE(WaitUntil([&] { return view.MnuPopUp->isVisible(); }));
        // The caption must match exactly, dots included. The item is checked for being enabled
        // before the click, as a disabled item would swallow it and the test would fail later with
        // a less clear message.
        for (QAction* action : view.MnuPopUp->actions())
            if (action->text() == caption) {
                ASSERT_TRUE(action->isEnabled());
                QTest::mouseClick(view.MnuPopUp, Qt::LeftButton, {},
                                  view.MnuPopUp->actionGeometry(action).center());
                return;
            }
        FAIL() << "no popup item " << caption.toStdString();
    }
    // Lines count from 0. A number past the end gives an empty string, as Qt returns an invalid
    // block for it.
    static QString lineText(const FileViewer& viewer, int line) {
        return viewer.document()->findBlockByNumber(line).text();
    }

    TempHome home;
    QString path;
};

TEST_F(LogViewTest, ShowLogFileOpensModallyAtTheLastLineWithBackwardSearchTicked) {
    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    // Set inside the callback and checked at the end, so the test cannot pass without the window
    // having been examined.
    bool seen = false;
    ModalWindows handler;
    // ShowLogFile blocks while its window is open, so every check on the window has to run in this
    // callback. The last step clicks Close, which lets the call return.
    handler.thenHandEvery([&](QWidget* modal) {
        auto* view = qobject_cast<TfrmLogView*>(modal);
        ASSERT_NE(view, nullptr);
        seen = true;
        EXPECT_EQ(view->windowTitle(), QStringLiteral("View Event Log: ") + path);
        // The window is 532 by 397 unless the style or font needs more room, in which case the
        // minimum size hint wins in that direction.
        EXPECT_EQ(view->size(), QSize(532, 397).expandedTo(view->minimumSizeHint()));
        EXPECT_TRUE(WaitUntil([&] { return view->OvcTextFV->hasFocus(); }));
        const FileViewer& viewer = *view->OvcTextFV;
        EXPECT_EQ(viewer.lineCount(), SampleLines.size() + 1) << "the file ends in a line break";
        EXPECT_EQ(viewer.caretLine(), viewer.lineCount() - 1);
        EXPECT_EQ(viewer.caretColumn(), 0);
        EXPECT_TRUE(viewer.viewport()->rect().contains(viewer.cursorRect()))
            << "the last line is in view";
        EXPECT_EQ(lineText(viewer, 3), SampleLines[3]) << "tabs and text kept";
        EXPECT_TRUE(view->ChkBoxBackward->isChecked());
        EXPECT_FALSE(view->PanelSearch->isVisible());
        EXPECT_EQ(view->ViewFileName, path);
        QTest::mouseClick(view->CloseBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowLogFile(path, &owner));
    EXPECT_TRUE(seen);
}

TEST_F(LogViewTest, AFileThatCannotBeLoadedIsReportedAndNoWindowShows) {
    const QString missing = home.file(QStringLiteral("missing.txt"));
    struct Case {
        const char* name;
        QString path;
        bool lockedByWriter;
    };
    const Case cases[] = {
        {"missing file", missing, false},
        {"folder", home.path(), false},
        {"file held by a writer", path, true},
    };
    QStringList warnings;
    SetLogViewHost(
        {[] { return false; }, [&](const QString& text, const QString&) { warnings << text; }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        // Declared outside the `if` so that the lock lasts until the end of this round and is
        // still held while ShowLogFile tries to load the file.
        std::unique_ptr<FileLock> writer;
        if (c.lockedByWriter)
            writer = std::make_unique<FileLock>(c.path, FileLock::Mode::Exclusive);
        bool shown = false;
        ModalWindows handler;
        // Closes a window that should not have appeared, so that a failure is reported instead of
        // the test hanging in a modal loop.
        handler.thenHandEvery([&](QWidget* modal) {
            shown = true;
            modal->close();
        });
        EXPECT_FALSE(ShowLogFile(c.path));
        EXPECT_FALSE(shown);
        EXPECT_EQ(warnings, QStringList{QStringLiteral("Unable to load file ") + c.path});
    }
}

TEST_F(LogViewTest, SearchPanelShowsHidesAndFocusesTheSearchBox) {
    auto view = open();
    showSearch(*view);
    EXPECT_TRUE(view->EditFind->hasFocus());
    // Moves the focus into the text first; otherwise the label click below would prove nothing.
    QTest::mouseClick(view->OvcTextFV->viewport(), Qt::LeftButton);
    EXPECT_FALSE(view->EditFind->hasFocus());
    QTest::mouseClick(view->LabelSearch, Qt::LeftButton);
    EXPECT_TRUE(view->EditFind->hasFocus());
    QTest::mouseClick(view->ChkBoxShowSearch, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(view->PanelSearch->isVisible());
    // The close button stays centred when the window is resized.
    view->resize(700, 400);
    // Lets pending resize and layout events run before the button's position is read.
    QApplication::processEvents();
    EXPECT_EQ(view->CloseBtn->x(), (view->PanelBottom->width() - view->CloseBtn->width()) / 2);
}

// One press of Find after another, each from where the last left the caret.
struct SearchStep {
    const char* what;
    QString text;
    bool global, backward, matchCase;
    // Chooses between Return in the search box and a click on the Find button, so both ways are
    // covered.
    bool byEnterKey;
    QString status; // empty: "Text not found!"
};

// The steps share one view and depend on their order, as a non-global search goes on from the
// caret the previous step left. A step inserted in the middle can change the results after it.
TEST_F(LogViewTest, SearchStepsThroughMatchesWithTheFourOptions) {
    const int startAt = int(SampleLines[3].indexOf(QStringLiteral("START")));
    const int startedAt = int(SampleLines[2].indexOf(QStringLiteral("start")));
    const int firstStartAt = int(SampleLines[0].indexOf(QStringLiteral("start")));
    const int applicationAt = int(SampleLines[3].indexOf(QStringLiteral("application")));
    const int firstApplicationAt = int(SampleLines[0].indexOf(QStringLiteral("Application")));
    const auto at = [](int line, int column) {
        return QStringLiteral("Found at Line: %1 Col: %2").arg(line).arg(column);
    };
    const SearchStep steps[] = {
        {"newest match first", "start", false, true, false, true, at(3, startAt)},
        {"then the older ones", "start", false, true, false, false, at(2, startedAt)},
        {"older still", "start", false, true, false, true, at(0, firstStartAt)},
        {"none older", "start", false, true, false, true, {}},
        {"global backward starts at the end", "start", true, true, false, true, at(3, startAt)},
        {"match case skips START", "start", true, true, true, true, at(2, startedAt)},
        {"forward from the caret", "application", false, false, false, true, at(3, applicationAt)},
        {"forward past the last", "application", false, false, false, false, {}},
        {"global forward starts at the top", "Application", true, false, true, true,
         at(0, firstApplicationAt)},
        {"global forward, case decides", "application", true, false, true, true,
         at(3, applicationAt)},
        {"nowhere", "no such text", true, false, false, true, {}},
    };
    auto view = open();
    showSearch(*view);
    for (const SearchStep& step : steps) {
        SCOPED_TRACE(step.what);
        // All three options are set at each step, because the boxes keep their state from the step
        // before.
        setTicked(view->ChkBoxGlobal, step.global);
        setTicked(view->ChkBoxBackward, step.backward);
        setTicked(view->ChkBoxCaseSensitive, step.matchCase);
        typeSearch(*view, step.text);
        if (step.byEnterKey)
            QTest::keyClick(view->EditFind, Qt::Key_Return);
        else
            QTest::mouseClick(view->BtnFind, Qt::LeftButton);
        EXPECT_TRUE(view->isVisible()) << "Enter searches, it does not close the window";
        const bool found = !step.status.isEmpty();
        EXPECT_EQ(view->LabelStatus->text(), found ? step.status : "Text not found!");
        EXPECT_EQ(view->LabelStatus->palette().color(QPalette::WindowText),
                  QColor(found ? Qt::darkGreen : Qt::red));
        if (found) {
            // Compared without case, since a search for "start" may select START.
            EXPECT_EQ(view->OvcTextFV->textCursor().selectedText().toLower(), step.text.toLower());
        }
    }
}

TEST_F(LogViewTest, SearchingForNothingAsksForTextAndFocusesTheSearchBox) {
    auto view = open();
    showSearch(*view);
    QTest::mouseClick(view->OvcTextFV->viewport(), Qt::LeftButton);
    ModalWindows answerer;
    answerer.thenHandEvery(answerer.pressing(QDialogButtonBox::AcceptRole));
    QTest::mouseClick(view->BtnFind, Qt::LeftButton);
    EXPECT_EQ(answerer.messages(), QStringList{QStringLiteral("Enter text to search for")});
    // Asks for the window's own focus widget instead of hasFocus(), which would also need the
    // window to be active again after the message box.
    EXPECT_EQ(view->focusWidget(), view->EditFind);
    EXPECT_TRUE(view->LabelStatus->text().isEmpty());
}

TEST_F(LogViewTest, RefreshFromDiskShowsLinesAddedSinceAndFollowsTheEnd) {
    auto view = open();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("2026-01-05 10:00:04.000 [qxClient  ] Added later\r\n");
    // Closing flushes the buffered line to disk, so the reload can see it.
    file.close();
    EXPECT_EQ(view->OvcTextFV->lineCount(), SampleLines.size() + 1) << "not before a reload";

    pickFromPopup(*view, QStringLiteral("Refresh from Disk"));
    EXPECT_EQ(view->OvcTextFV->lineCount(), SampleLines.size() + 2);
    EXPECT_EQ(lineText(*view->OvcTextFV, 4), "2026-01-05 10:00:04.000 [qxClient  ] Added later");
    EXPECT_EQ(view->OvcTextFV->caretLine(), view->OvcTextFV->lineCount() - 1);

    // A caret elsewhere keeps its place.
    view->OvcTextFV->setCaretPosition(1, 5);
    pickFromPopup(*view, QStringLiteral("Refresh from Disk"));
    EXPECT_EQ(view->OvcTextFV->caretLine(), 1);
    EXPECT_EQ(view->OvcTextFV->caretColumn(), 5);
}

TEST_F(LogViewTest, PopupItemsNeedAnOpenFile) {
    TfrmLogView view;
    view.show();
    // Called directly to update the items' enabled state without opening the menu.
    view.MnuPopUpPopup();
    EXPECT_FALSE(view.puMnuRefreshFromDisk->isEnabled());
    EXPECT_FALSE(view.puMnuSaveLogAs->isEnabled());
    ASSERT_TRUE(view.LoadFile(path, false));
    EXPECT_FALSE(view.ChkBoxBackward->isChecked()) << "not at the end: search forward";
    EXPECT_EQ(view.OvcTextFV->caretLine(), 0);
    view.MnuPopUpPopup();
    EXPECT_TRUE(view.puMnuRefreshFromDisk->isEnabled());
    EXPECT_TRUE(view.puMnuSaveLogAs->isEnabled());
}

TEST_F(LogViewTest, SaveLogFileAsCopiesTheFileAsItIsOnDisk) {
    struct Case {
        const char* what;
        QString typed;
        QString savedAs;
        bool existing;
    };
    const Case cases[] = {
        {"new name gets .txt", "copy", "copy.txt", false},
        {"existing file is replaced", "old.log", "old.log", true},
    };
    auto view = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = home.file(c.savedAs);
        // Longer than the sample log, so a copy that failed to truncate the target would leave a
        // tail and be noticed.
        if (c.existing)
            WriteBytes(target, "older and longer content that must go away entirely\r\n");
        QString title;
        QStringList questions;
        ModalWindows handler;
        // Serves both dialogs: the file dialog, and the question whether to replace, which is
        // expected only when the target exists.
        handler.thenHandEvery([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                questions << box->text();
                box->button(QMessageBox::Yes)->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                title = dialog->windowTitle();
                // The typed name is relative, so the dialog has to stand in the temporary home for
                // the file to land at `target`.
                dialog->setDirectory(home.path());
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                name->clear();
                QTest::keyClicks(name, c.typed);
                auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
                ASSERT_NE(buttons, nullptr);
                QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
            }
        });
        pickFromPopup(*view, QStringLiteral("Save Log File As ..."));
        EXPECT_TRUE(WaitUntil([&] { return ReadBytes(target) == Joined(SampleLines); }));
        EXPECT_EQ(title, "Save Log File As");
        EXPECT_EQ(questions.size(), c.existing ? 1 : 0) << "replacing asks first";
        EXPECT_EQ(ReadBytes(target), Joined(SampleLines));
        EXPECT_TRUE(view->isVisible());
    }
}

TEST_F(LogViewTest, CopyFileReplacingReportsTheSystemErrorAndKeepsTheTarget) {
    int code = 0;
    EXPECT_FALSE(CopyFileReplacing(path, home.file(QStringLiteral("no/such/folder/x.txt")), code));
    EXPECT_EQ(code, ENOENT);
    // Reset so that the ENOENT checked below cannot be left over from the first call.
    code = 0;
    const QString target = home.file(QStringLiteral("kept.txt"));
    WriteBytes(target, "kept");
    EXPECT_FALSE(CopyFileReplacing(home.file(QStringLiteral("missing.txt")), target, code));
    EXPECT_EQ(code, ENOENT);
    EXPECT_EQ(ReadBytes(target), "kept");
    // Opening the target for truncation before reading would empty the file here.
    EXPECT_TRUE(CopyFileReplacing(path, path, code)) << "a file copied onto itself stays";
    EXPECT_EQ(ReadBytes(path), Joined(SampleLines));
}

TEST_F(LogViewTest, TheWriterQueuesItsLinesWhileTheLogIsShownAndWritesThemAfter) {
    EventLog log;
    log.StartLogThread(path, false);
    log.LogEvent(QStringLiteral("Test"), QStringLiteral("before the viewer"));
    // The first line must be on disk before the viewer opens, as the writer cannot write while the
    // log is shown.
    ASSERT_TRUE(WaitUntil([&] { return ReadBytes(path).contains("before the viewer"); }));

    auto view = open();
    log.LogEvent(QStringLiteral("Test"), QStringLiteral("while shown"));
    // The writer's failed pass queues its own error line beside ours.
    ASSERT_TRUE(WaitUntil([&] { return log.Queue()->ItemCount() >= 2; }));
    EXPECT_FALSE(ReadBytes(path).contains("while shown"));
    pickFromPopup(*view, QStringLiteral("Refresh from Disk"));
    EXPECT_FALSE(view->OvcTextFV->toPlainText().contains(QStringLiteral("while shown")));
    EXPECT_TRUE(view->OvcTextFV->toPlainText().contains(QStringLiteral("before the viewer")));

    view->close();
    // The view is destroyed before the wait, so nothing of it can still hold the file when the
    // writer tries again.
    view.reset();
    ASSERT_TRUE(WaitUntil([&] { return ReadBytes(path).contains("Last write error count: "); }));
    log.StopLogThread();
    const QStringList lines = ReadLines(path);
    // indexOf with a regular expression matches whole entries, hence the leading ".*" for stamp
    // and source.
    const qsizetype shown = lines.indexOf(QRegularExpression(QStringLiteral(".*while shown$")));
    EXPECT_GE(shown, 0);
    EXPECT_GE(
        lines.indexOf(QRegularExpression(QStringLiteral(".*Unable to open log file .*\\(1\\)$"))),
        0);
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral("Application start.")))
        << "the lines written before stay as they were";
}

// Not a check: with QX_LOGVIEW_SCREENSHOT set to a file name, the viewer with a
// sample log and a search is saved there as a picture (scripts/screenshots.sh runs
// it under Xvfb).
TEST_F(LogViewTest, Screenshot) {
    const QString file = qEnvironmentVariable("QX_LOGVIEW_SCREENSHOT");
    if (file.isEmpty())
        GTEST_SKIP() << "QX_LOGVIEW_SCREENSHOT is not set";
    QStringList lines;
    const char* texts[] = {
        "[qxClient  ] Application start.",
        "[qxClient  ] Version: 2.1.0.37",
        "[qxClient  ] User: station, Machine: studio-a",
        "[DMQXClient] Connecting to server Local, alias Qvorda.",
        "[DMQXClient] Connected to Local.",
        "[qxClient  ] Import of SONG.DAT (POWERGOLD) started.",
        "[qxClient  ] Import finished: 48211 songs, 2 errors.",
        "[DMQXClient] Posted CARTCAT record 0042.",
    };
    // Lines are 17 seconds apart with varied milliseconds: i = 39 gives 39 * 17 = 663 seconds and
    // 1443 % 1000, so 09:11:03.443. The eight texts repeat in turn.
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("2026-01-05 09:%1:%2.%3 %4")
                     .arg(i * 17 / 60, 2, 10, QLatin1Char('0'))
                     .arg(i * 17 % 60, 2, 10, QLatin1Char('0'))
                     .arg(i * 37 % 1000, 3, 10, QLatin1Char('0'))
                     .arg(QString::fromLatin1(texts[i % 8]));
    WriteBytes(path, Joined(lines));
    auto view = open();
    // open() loads the file without ShowLogFile, so the title is set here to match the real
    // window.
    view->setWindowTitle(QStringLiteral("View Event Log: ") + path);
    showSearch(*view);
    typeSearch(*view, QStringLiteral("connected"));
    // The search runs backward from the end and ignores case, so it should mark the newest
    // "Connected to Local.", at i = 36 (36 % 8 = 4).
    QTest::keyClick(view->EditFind, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(view->grab().save(file));
}

} // namespace
