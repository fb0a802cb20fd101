#include "app/HelpViewer.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

QString InstalledHelpFile() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/qxClient.html");
}

} // namespace

TEST(HelpViewer, EveryContextOpensItsTopic) {
    const struct {
        int context;
        const char* anchor;
    } cases[] = {
        {HelpContents, "contents"},
        {HelpConnecting, "connecting"},
        {HelpCartMasks, "cart-masks"},
        {HelpMusicGrid, "music-grid"},
        {HelpImport, "import"},
        {HelpExport, "export"},
        {HelpMaintenance, "maintenance"},
        {HelpPreferences, "preferences"},
        {HelpEventLog, "event-log"},
        {0, "contents"},
        {12345, "contents"},
    };
    QFile file(InstalledHelpFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the help file is copied beside the programs";
    const QString html = QString::fromUtf8(file.readAll());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.context);
        EXPECT_EQ(HelpViewer::AnchorForContext(c.context), c.anchor);
        EXPECT_TRUE(html.contains(QStringLiteral("name=\"%1\"").arg(c.anchor)));
        HelpViewer* viewer = HelpViewer::ShowHelpContext(c.context);
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(viewer->browser()->source().toLocalFile(),
                  QFileInfo(InstalledHelpFile()).absoluteFilePath());
        EXPECT_EQ(viewer->browser()->source().fragment(), c.anchor);
    }
    HelpViewer::instance()->close();
}

TEST(HelpViewer, KeepsOneWindow) {
    HelpViewer* first = HelpViewer::ShowHelpContext(HelpContents);
    EXPECT_EQ(HelpViewer::ShowHelpContext(HelpImport), first);
    first->close();
}

TEST(HelpViewer, LooksInTheProgramFolderFirstThenBesideTheExecutable) {
    TempHome home;
    EXPECT_EQ(HelpViewer::HelpFolders().first(), QDir(home.path()).absolutePath() + '/');
    EXPECT_EQ(HelpViewer::FindHelpFile(HelpViewer::HelpFolders()),
              QFileInfo(InstalledHelpFile()).absoluteFilePath());

    QFile own(home.file(QStringLiteral("qxClient.html")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("<a name=\"contents\"></a>Local help");
    own.close();
    EXPECT_EQ(HelpViewer::FindHelpFile(HelpViewer::HelpFolders()),
              QFileInfo(own.fileName()).absoluteFilePath());

    EXPECT_TRUE(HelpViewer::FindHelpFile({home.file(QStringLiteral("none"))}).isEmpty());
}

TEST(HelpViewer, SaysSoWhenTheFileIsMissing) {
    TempHome home;
    HelpViewer* viewer = HelpViewer::instance();
    viewer->openContext(HelpContents, home.file(QStringLiteral("qxClient.html")));
    const QString text = viewer->browser()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("qxClient.html could not be found")));
    EXPECT_TRUE(text.contains(QDir(home.path()).absolutePath()));
    viewer->close();
}

TEST(HelpViewer, OpenedFromAModalDialogIsNotBlockedByIt) {
    QDialog dialog;
    QWindow* helpParent = nullptr;
    QWindow* dialogWindow = nullptr;
    QTimer::singleShot(0, [&] {
        HelpViewer* viewer = HelpViewer::ShowHelpContext(HelpContents);
        helpParent = viewer->windowHandle()->transientParent();
        dialogWindow = dialog.windowHandle();
        viewer->close();
        dialog.accept();
    });
    dialog.exec();
    ASSERT_NE(dialogWindow, nullptr);
    EXPECT_EQ(helpParent, dialogWindow);
}
