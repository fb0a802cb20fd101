/*
 * Checks the help window from three sides: which topic a context number maps to, which help file
 * is chosen from a list of folders for a language, and what the shown window then holds. Topic
 * checks read the installed HTML directly and compare its anchors with the URL the viewer's
 * browser ends up at. File lookup checks build small folders under a temporary home, so the order
 * of the search can be seen. The tests share one viewer window, so those that open it also close
 * it.
 */
#include "app/HelpViewer.h"
#include "support/ModalWindows.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

QString InstalledHelpFile(const QString& language = QString()) {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           HelpViewer::HelpFileName(language);
}

// A file that cannot be opened reads as an empty string, so the callers' check for non-empty text
// catches a missing file and an empty one alike.
QString ReadHelp(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The anchors a help file defines and the ones its links go to.
QSet<QString> Anchors(const QString& html, const QString& attribute) {
    QSet<QString> anchors;
    // The optional # lets both attributes give the same form: name="import" and href="#import" are
    // each captured as import. Being a set, the result ignores order and repeated links.
    const QRegularExpression pattern(attribute + QStringLiteral("=\"#?([^\"]+)\""));
    for (auto it = pattern.globalMatch(html); it.hasNext();)
        anchors.insert(it.next().captured(1));
    return anchors;
}

// ASSERT_TRUE can only be used in a function returning void, and a failure leaves just this
// helper, not the calling test. The file is closed as the QFile goes out of scope, so the text is
// on disk on return.
void WriteHelp(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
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
        // The browser's URL can carry a fragment that the page does not define, so the anchor is
        // also looked up in the file's own text.
        EXPECT_TRUE(html.contains(QStringLiteral("name=\"%1\"").arg(anchor)));
        HelpViewer* viewer = HelpViewer::ShowHelpContext(context);
        EXPECT_TRUE(viewer->isVisible());
        // toLocalFile leaves out the fragment, so file and topic are compared separately.
        EXPECT_EQ(viewer->browser()->source().toLocalFile(),
                  QFileInfo(InstalledHelpFile()).absoluteFilePath());
        EXPECT_EQ(viewer->browser()->source().fragment(), anchor);
    }
    HelpViewer::instance()->close();
}

// Each translation holds every topic of the English file, under the same anchors, and
// links to the same topics; the window opens them by those names.
TEST(HelpViewer, EveryTranslationHasTheAnchorsOfTheEnglishFile) {
    const QString english = ReadHelp(InstalledHelpFile());
    ASSERT_FALSE(english.isEmpty());
    const QSet<QString> names = Anchors(english, QStringLiteral("name"));
    const QSet<QString> links = Anchors(english, QStringLiteral("href"));
    // A known topic must be found first: if the pattern matched nothing, the empty sets below
    // would compare equal and prove nothing.
    ASSERT_TRUE(names.contains(QStringLiteral("event-log")));
    for (const char* language : {"de", "fr", "es"}) {
        SCOPED_TRACE(language);
        const QString html = ReadHelp(InstalledHelpFile(QString::fromLatin1(language)));
        ASSERT_FALSE(html.isEmpty()) << "the translation is copied beside the programs";
        EXPECT_EQ(Anchors(html, QStringLiteral("name")), names);
        EXPECT_EQ(Anchors(html, QStringLiteral("href")), links);
        // An English copy saved under a translation's name would pass both anchor checks; this one
        // catches it.
        EXPECT_NE(html, english);
    }
}

// The file of the window's language, folder by folder; a folder without it gives its
// English file, and a language without any its own file falls back to English.
TEST(HelpViewer, FindsTheFileOfTheLanguageElseTheEnglish) {
    TempHome home;
    const QString first = home.file(QStringLiteral("first")),
                  second = home.file(QStringLiteral("second"));
    QDir().mkpath(first);
    QDir().mkpath(second);
    WriteHelp(second + QStringLiteral("/qxClient.html"), "English");
    WriteHelp(second + QStringLiteral("/qxClient_de.html"), "Deutsch");
    const QString secondGerman =
        QFileInfo(second + QStringLiteral("/qxClient_de.html")).absoluteFilePath();
    const QString secondEnglish =
        QFileInfo(second + QStringLiteral("/qxClient.html")).absoluteFilePath();
    EXPECT_EQ(HelpViewer::FindHelpFile({first, second}, QStringLiteral("de")), secondGerman);
    EXPECT_EQ(HelpViewer::FindHelpFile({first, second}, QStringLiteral("fr")), secondEnglish);
    EXPECT_EQ(HelpViewer::FindHelpFile({first, second}, QStringLiteral("en")), secondEnglish);

    // A station's own English help in the first folder is taken before the translation.
    WriteHelp(first + QStringLiteral("/qxClient.html"), "Our own");
    EXPECT_EQ(HelpViewer::FindHelpFile({first, second}, QStringLiteral("de")),
              QFileInfo(first + QStringLiteral("/qxClient.html")).absoluteFilePath());
}

TEST(HelpViewer, KeepsOneWindow) {
    HelpViewer* first = HelpViewer::ShowHelpContext(HelpContents);
    EXPECT_EQ(HelpViewer::ShowHelpContext(HelpImport), first);
    first->close();
}

TEST(HelpViewer, LooksInTheProgramFolderFirstThenBesideTheExecutable) {
    TempHome home;
    EXPECT_EQ(HelpViewer::HelpFolders().first(), QDir(home.path()).absolutePath() + '/');
    // The temporary home holds no help file yet, so the search passes it by and ends at the
    // installed one.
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
    // The step is set up before exec, which blocks until the dialog closes. It runs while the
    // dialog is modal, and its accept is what lets exec return.
    user.next([&](QWidget*) {
        HelpViewer* viewer = HelpViewer::ShowHelpContext(HelpContents);
        helpParent = viewer->windowHandle()->transientParent();
        // Read here because a dialog has no window handle until it has been shown.
        dialogWindow = dialog.windowHandle();
        viewer->close();
        dialog.accept();
    });
    dialog.exec();
    // Without this, two null pointers would compare equal below even if the step had never run.
    ASSERT_NE(dialogWindow, nullptr);
    EXPECT_EQ(helpParent, dialogWindow);
}
