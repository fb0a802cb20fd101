#include "app/HelpViewer.h"
#include "support/ModalWindows.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

QString InstalledHelpFile() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/qxClient.html");
}

} // namespace

TEST(HelpViewer, ContentsAnswersTheHelpCommandAndUnknownContexts) {
    EXPECT_EQ(HelpViewer::AnchorForContext(7071), "contents");
    EXPECT_EQ(HelpViewer::AnchorForContext(0), "contents");
    EXPECT_EQ(HelpViewer::AnchorForContext(12345), "contents");
}

TEST(HelpViewer, EveryContextOpensATopicOfTheHelpFile) {
    const int contexts[] = {
        HelpContents, HelpConnecting,  HelpCartMasks,   HelpMusicGrid, HelpImport,
        HelpExport,   HelpMaintenance, HelpPreferences, HelpEventLog,  0,
        12345};
    QFile file(InstalledHelpFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the help file is copied beside the programs";
    const QString html = QString::fromUtf8(file.readAll());
    for (int context : contexts) {
        SCOPED_TRACE(context);
        const QString anchor = HelpViewer::AnchorForContext(context);
        EXPECT_TRUE(html.contains(QStringLiteral("name=\"%1\"").arg(anchor)));
        HelpViewer* viewer = HelpViewer::ShowHelpContext(context);
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(viewer->browser()->source().toLocalFile(),
                  QFileInfo(InstalledHelpFile()).absoluteFilePath());
        EXPECT_EQ(viewer->browser()->source().fragment(), anchor);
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
    ModalWindows user;
    user.next([&](QWidget*) {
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
