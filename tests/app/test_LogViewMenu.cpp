// Help > View Event Log on the real main window, and the program's warning for a log
// that cannot be loaded.
#include "app/Main.h"
#include "log/LogView.h"
#include "platform/widgets/FileViewer.h"
#include "support/ModalWindows.h"
#include "support/TempHome.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

// Drives the real main window against a temporary home folder, where the event log is written as
// the program runs. The viewer test clicks through the menu and notes what the log window shows
// while it is open, then compares that with the file on disk; the other test asks for a log that
// does not exist. Both read the log last, because closeAndReadLog() destroys the window, and
// nothing may use the window after that.
class LogViewMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TfrmMain>(QStringList{QStringLiteral("qxClient")});
        window->show();
        QApplication::processEvents();
    }
    QString logFile() const { return home.file(QStringLiteral("qxClient_EventLog.txt")); }
    // The log as written once the window has closed and the writer has stopped.
    QString closeAndReadLog() {
        window->close();
        window.reset();
        QFile file(logFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }
    // Popup items get a usable position once the menu is open, hence the wait between the two
    // clicks. When the action opens a modal window, the second click returns only after that
    // window has closed.
    void clickMenuItem(QMenu* menu, QAction* item) {
        QMenuBar* bar = window->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }

    TempHome home;
    std::unique_ptr<TfrmMain> window;
};

TEST_F(LogViewMenuTest, ViewEventLogShowsTheProgramsLogAtItsLastLine) {
    // The log may appear a little after the window does; without a file there would be nothing for
    // the viewer to load.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(logFile()); }, 5000));
    QString title, lastLines;
    ModalWindows handler;
    // Has to be in place before the menu click, since the modal window blocks the test while it is
    // open.
    handler.thenHandEvery([&](QWidget* modal) {
        if (auto* view = qobject_cast<TfrmLogView*>(modal)) {
            title = view->windowTitle();
            const FileViewer& viewer = *view->OvcTextFV;
            // The text ends with a line break, so its last block is empty and the one before it
            // holds the last written line.
            lastLines = viewer.document()->lastBlock().previous().text();
            EXPECT_EQ(viewer.caretLine(), viewer.lineCount() - 1);
            QTest::mouseClick(view->CloseBtn, Qt::LeftButton);
        } else {
            // Another modal window is closed too, or the click would never return.
            modal->close();
        }
    });
    ASSERT_TRUE(window->mnuViewEventLog->isEnabled());
    clickMenuItem(window->mnuHelp, window->mnuViewEventLog);
    EXPECT_EQ(title, QStringLiteral("View Event Log: ") + logFile());
    EXPECT_FALSE(lastLines.isEmpty());
    EXPECT_TRUE(closeAndReadLog().contains(lastLines)) << "the viewer showed the log's lines";
}

TEST_F(LogViewMenuTest, ALogThatCannotBeLoadedIsWarnedAboutAndLogged) {
    const QString missing = home.file(QStringLiteral("Music_EventLog.txt"));
    ModalWindows answerer;
    answerer.thenAnswerEvery();
    EXPECT_FALSE(ShowLogFile(missing, window.get()));
    EXPECT_EQ(answerer.messages(), QStringList{QStringLiteral("Unable to load file ") + missing});
    // The program's name is padded to ten characters inside the brackets: eight letters and two
    // spaces.
    EXPECT_TRUE(closeAndReadLog().contains(QStringLiteral("[qxClient  ] Unable to load file ") +
                                           missing + QStringLiteral("\r\n")));
}

} // namespace
