// The about box worked as a user works it: its tree, the tree's context menu, the
// save picker, the saved file and a printout on the test services' PDF printer.
#include "about/AboutFrmDX.h"
#include "about/TestPrinter.h"
#include "about/ztPrintStringsUnit01.h"
#include "platform/os/ExecutableVersion.h"
#include "support/ModalWindows.h"
#include "support/ReportedErrors.h"
#include "support/TempHome.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives a live TfrmAboutDX with menu, key and picker events and checks the result in the tree,
// the saved text and the printed PDF. The fixture builds a fresh box with one added section for
// each case. Cases that open windows first queue a ModalWindows script, then trigger the action,
// because the script has to answer while the menu, picker or message box is open. The printing
// cases settle the process's print server first and skip when another one is already in use.
const QString Stars(70, QLatin1Char('*'));

class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        about = std::make_unique<TfrmAboutDX>();
        about->SetAboutInfo(QStringLiteral("qxClient"),
                            TfrmAboutDX::VersionLine(QStringLiteral("2.1.0 [Build: 2.1.0.37]")),
                            QStringLiteral("Copyright line"));
        // This becomes the last top-level item. Its second line ends right after the colon, and
        // the saved-file case relies on that to see that an empty value keeps its line and
        // trailing blank.
        about->AddInfoSection(
            QStringLiteral("qxClient Application Info"),
            {QStringLiteral("Current Server: Local"), QStringLiteral("Default Server: ")});
        about->show();
        // A fatal failure here makes gtest skip the test body, so no case works on a box that
        // never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(about.get()));
    }
    QStringList topLevel() const {
        QStringList titles;
        for (int i = 0; i < about->TVSysInfo->topLevelItemCount(); ++i)
            titles << about->TVSysInfo->topLevelItem(i)->text(0);
        return titles;
    }
    // Gives one flag per section in tree order, so comparing with QList<bool>(5, false) checks the
    // number of sections as well as their state.
    QList<bool> expanded() const {
        QList<bool> states;
        for (int i = 0; i < about->TVSysInfo->topLevelItemCount(); ++i)
            states << about->TVSysInfo->topLevelItem(i)->isExpanded();
        return states;
    }
    // Opens the tree's context menu from the keyboard and lets the script work it.
    void contextMenu(ModalWindows& script) {
        // Item views receive their context menu events through the viewport, so the event goes
        // there and its local and global positions name the same point. sendEvent returns only
        // after the event is handled, so the script must be filled in before this method is
        // called.
        QWidget* viewport = about->TVSysInfo->viewport();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(20, 20),
                                viewport->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(viewport, &event);
        EXPECT_TRUE(script.finished()) << "gave up at " << script.failure().toStdString();
    }
    // Each choice gets its own script, so a case can choose several items in a row without steps
    // left over from the last one.
    void choose(const QString& item) {
        ModalWindows script;
        script.menuItem(item);
        contextMenu(script);
    }

    // Declared before the box, so it is created first and destroyed last: the box never outlives
    // its temporary home.
    TempHome home;
    std::unique_ptr<TfrmAboutDX> about;
};

TEST_F(AboutBoxTest, ShowsProductVersionAndCollapsedSections) {
    EXPECT_EQ(about->windowTitle(), "About qxClient");
    EXPECT_EQ(about->cxLabelSignature->text(), "qxClient");
    EXPECT_EQ(about->LabelVersion->text(), "2.1.0 [Build: 2.1.0.37] (" + GetBuildToolName() + ")");
    EXPECT_EQ(about->Label1->text(), "Version:");
    EXPECT_EQ(about->LabelCopyright->text(), "Copyright line");
    // This machine gives every fact, so every section is there, in order.
    EXPECT_EQ(topLevel(),
              (QStringList{"Operating System", "Memory Information", "Display Information",
                           "Processor Information", "qxClient Application Info"}));
    EXPECT_EQ(expanded(), QList<bool>(5, false));
    const QTreeWidgetItem* os = about->TVSysInfo->topLevelItem(0);
    // child() returns null beyond the last index, so this must stop the case before children 1 and
    // 2 are used.
    ASSERT_GE(os->childCount(), 3);
    EXPECT_TRUE(os->child(1)->text(0).startsWith("Computer Name: "));
    EXPECT_TRUE(os->child(2)->text(0).startsWith("User Name: "));
    const QTreeWidgetItem* display = about->TVSysInfo->topLevelItem(2);
    // Counted from the end, so the check holds however many lines come before: with six children
    // these are indexes 4 and 5.
    EXPECT_EQ(display->child(display->childCount() - 2)->text(0), "--- Color Information ---");
    EXPECT_TRUE(display->child(display->childCount() - 1)->text(0).startsWith("Depth: "));
}

// Uses no fixture, since SetUp would already have set a product and version.
TEST(AboutBox, WithoutVersionInformationTheVersionIsTheBuildToolAlone) {
    TfrmAboutDX about;
    EXPECT_EQ(about.windowTitle(), "About ");
    EXPECT_EQ(TfrmAboutDX::VersionLine(QString()), " (" + GetBuildToolName() + ")");
}

// The box starts collapsed, so Collapse All proves something only after Expand All has opened the
// sections.
TEST_F(AboutBoxTest, ContextMenuExpandsAndCollapsesEverySection) {
    choose(QStringLiteral("Expand All"));
    EXPECT_EQ(expanded(), QList<bool>(5, true));
    choose(QStringLiteral("Collapse All"));
    EXPECT_EQ(expanded(), QList<bool>(5, false));
}

TEST_F(AboutBoxTest, SavedFileHoldsEveryNodeInItsLayout) {
    // The picker opens in the program's folder; the user types a name there.
    const QString path = home.file(QStringLiteral("info.txt"));
    ModalWindows script;
    script.menuItem(QStringLiteral("Save Info to File")).fileName(QStringLiteral("info.txt"));
    contextMenu(script);
    // value(1) gives an empty string when no second window came up, so a missing picker fails the
    // check instead of crashing.
    EXPECT_EQ(script.captions().value(1), "Save Application Info");

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    ASSERT_TRUE(text.endsWith(Stars + "\r\n"));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // The text ends in a line break, so split leaves one empty string at the end. The assertion
    // above guarantees that nothing else is dropped here.
    lines.removeLast(); // after the last line's end
    EXPECT_EQ(lines.mid(0, 7),
              (QStringList{Stars, "", "Product: qxClient",
                           "Version: " + about->LabelVersion->text(), "", Stars, ""}));
    EXPECT_EQ(lines.value(7), "Operating System");
    // Collapsed nodes are saved too, children five blanks in, an empty line before each
    // section.
    QStringList tree;
    for (int i = 0; i < about->TVSysInfo->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* section = about->TVSysInfo->topLevelItem(i);
        tree << "" << section->text(0);
        for (int c = 0; c < section->childCount(); ++c)
            tree << "     " + section->child(c)->text(0);
    }
    EXPECT_EQ(lines.mid(6, tree.size()), tree);
    EXPECT_TRUE(tree.contains("     Default Server: "));
    const QStringList tail = lines.mid(6 + tree.size());
    ASSERT_EQ(tail.size(), 6);
    EXPECT_EQ(tail[0], "");
    EXPECT_EQ(tail[1], Stars);
    EXPECT_EQ(tail[2], "");
    EXPECT_TRUE(tail[3].startsWith("Time Stamp: ")) << tail[3].toStdString();
    EXPECT_EQ(tail[4], "");
    EXPECT_EQ(tail[5], Stars);
}

TEST_F(AboutBoxTest, PickerOffersTheProgramsFolderAndCancelWritesNothing) {
    ModalWindows script;
    script.menuItem(QStringLiteral("Save Info to File"))
        .step(
            QStringLiteral("the picker, cancelled"),
            [](QWidget* modal) { return modal->objectName() == "AboutSaveDlg"; },
            [](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    contextMenu(script);
    // Both sides are made canonical, so a temporary folder reached through a symbolic link still
    // compares equal.
    EXPECT_EQ(QDir(about->AboutSaveDlg->directory()).canonicalPath(),
              QDir(home.path()).canonicalPath());
    EXPECT_EQ(about->AboutSaveDlg->selectedFiles().value(0).section('/', -1), "qxClient_Info.txt");
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(AboutBoxTest, AFileThatCannotBeWrittenIsReportedAndTheBoxStays) {
    ModalWindows script;
    script.messageBox(QStringLiteral("OK"));
    EXPECT_FALSE(about->SaveSystemInfo(QStringLiteral("/proc/qx_info.txt")));
    EXPECT_TRUE(script.finished());
    // The whole list is compared, so a second message would fail too. The file name is shown in
    // upper case.
    EXPECT_EQ(script.messages(),
              QStringList{"Unable to save the file.\n\rFilename: /PROC/QX_INFO.TXT"});
    EXPECT_EQ(script.captions(), QStringList{"Warning"});
    EXPECT_TRUE(about->isVisible());
    // Null means every override cursor set while saving was restored, on the failure path too.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(AboutBoxTest, WithoutPrintersThePrintItemIsDisabled) {
    // Must stay directly in the test body: the skip inside the macro returns from the enclosing
    // function, so in a helper it would leave only the helper.
    QX_USE_NO_PRINTERS();
    ModalWindows script;
    script.menuItem(QStringLiteral("Print Info (Default Printer)"));
    contextMenu(script);
    EXPECT_EQ(script.menuItemsEnabled(), QList<bool>{false});
}

TEST_F(AboutBoxTest, PrintsTheInformationOnTheDefaultPrinter) {
    QX_USE_TEST_PRINTER();
    const QString title = test_printer::uniqueTitle(QStringLiteral("qxabout"));
    about->SetAboutInfo(title, QStringLiteral("9.9"), QString()); // the caption names the job
    ModalWindows script;
    script.menuItem(QStringLiteral("Print Info (Default Printer)"))
        .messageBox(QStringLiteral("OK"));
    contextMenu(script);
    EXPECT_EQ(script.menuItemsEnabled(), QList<bool>{true});
    EXPECT_EQ(script.messages(), QStringList{"1 pages printed"});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The job's file name starts with About_ and then the unique title. An empty result means no
    // readable PDF came within the default 60 seconds.
    const QString pdf = test_printer::waitForPdf(QStringLiteral("About_") + title);
    ASSERT_FALSE(pdf.isEmpty());
    const QVector<test_printer::Page> pages = test_printer::readPdf(pdf);
    // Removed once its words are in memory and before the assertions, so a failed check leaves no
    // file behind.
    QFile::remove(pdf);
    ASSERT_EQ(pages.size(), 1);
    QStringList words;
    for (const auto& w : pages[0])
        words << w.text;
    // The PDF is read word by word; joining with blanks lets phrases such as "Operating System" be
    // found.
    const QString text = words.join(' ');
    for (const char* expected :
         {"About", "Product:", "Operating System", "Computer Name:", "qxClient Application Info",
          "Current Server: Local", "Time Stamp:", "Page 1"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    // Needs one whole word equal to the title, which works because the title contains no blanks.
    EXPECT_TRUE(words.contains(title));
}

TEST_F(AboutBoxTest, APrintingFailureGoesToTheGeneralErrorHandler) {
    QX_USE_NO_PRINTERS();
    ReportedErrors errors;
    // Called directly, because the menu item is disabled when there is no printer. The error
    // collector must already exist at this point.
    EXPECT_FALSE(about->PrintSystemInfo());
    EXPECT_EQ(errors.list(), QStringList{"There is no default printer."});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Not a check: with QX_ABOUT_SCREENSHOT set to a file name, the box with its first
// section open is saved there as a picture (scripts/screenshots.sh runs it under Xvfb).
TEST_F(AboutBoxTest, Screenshot) {
    const QString file = qEnvironmentVariable("QX_ABOUT_SCREENSHOT");
    if (file.isEmpty())
        GTEST_SKIP() << "QX_ABOUT_SCREENSHOT is not set";
    about->SetAboutInfo(QStringLiteral("qxClient"),
                        TfrmAboutDX::VersionLine(QStringLiteral("2.1.0 [Build: 2.1.0.37]")),
                        QStringLiteral("Copyright \u00A9 2024 Qvordex. All rights reserved."));
    about->TVSysInfo->topLevelItem(0)->setExpanded(true);
    // The last section, the one the fixture added, is opened as well: index 4 when all five are
    // present.
    about->TVSysInfo->topLevelItem(about->TVSysInfo->topLevelItemCount() - 1)->setExpanded(true);
    // Without a format argument, save picks the picture format from the file name's suffix and
    // returns false if it cannot write.
    ASSERT_TRUE(about->grab().save(file));
}

} // namespace
