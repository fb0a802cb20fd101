/*
 * Finds the HTML help file for the window's language and shows it at a topic in a single shared
 * window. ShowHelpContext is the usual way in: it gets or creates the window, looks the file up
 * again and passes both to openContext, which loads the page or an explanation. The window deletes
 * itself on closing, and the next request builds a new one.
 */
#include "HelpViewer.h"

#include "platform/os/ProgramFolder.h"
#include "platform/widgets/Translations.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <array>
#include <utility>

namespace {

// The HelpContents entry must stay, because AnchorForContext calls itself with that number for an
// unknown context and would never return without it.
constexpr std::array<std::pair<int, const char*>, 9> ContextAnchors{{
    {HelpContents, "contents"},
    {HelpConnecting, "connecting"},
    {HelpCartMasks, "cart-masks"},
    {HelpMusicGrid, "music-grid"},
    {HelpImport, "import"},
    {HelpExport, "export"},
    {HelpMaintenance, "maintenance"},
    {HelpPreferences, "preferences"},
    {HelpEventLog, "event-log"},
}};

// A QPointer turns null when the closed window is deleted, so instance() never hands out a dead
// one.
QPointer<HelpViewer> theViewer;

} // namespace

QString HelpViewer::HelpFileName(const QString& language) {
    if (language.isEmpty() || language == QLatin1String("en"))
        return QStringLiteral("qxClient.html");
    return QStringLiteral("qxClient_%1.html").arg(language);
}

QString HelpViewer::AnchorForContext(int context) {
    for (const auto& [number, anchor] : ContextAnchors)
        if (number == context)
            return QString::fromLatin1(anchor);
    return AnchorForContext(HelpContents);
}

QString HelpViewer::FindHelpFile(const QStringList& folders) {
    return FindHelpFile(folders, InstalledLanguage());
}

QString HelpViewer::FindHelpFile(const QStringList& folders, const QString& language) {
    // A folder that holds only the English file (a station's own help, say) is taken as
    // it is, ahead of the translations of the folders after it.
    const QStringList names{HelpFileName(language), HelpFileName(QString())};
    // Folders are the outer loop, so a nearer folder wins over a better language. For "de" and
    // folders A and B the order is A German, A English, B German, B English.
    for (const QString& folder : folders)
        for (const QString& name : names) {
            const QFileInfo file(folder + QLatin1Char('/') + name);
            if (file.isFile())
                return file.absoluteFilePath();
        }
    return {};
}

QStringList HelpViewer::HelpFolders() {
    return {ProgramFolder(), QFileInfo(ExecutablePath()).absolutePath(), InstalledDataFolder()};
}

HelpViewer::HelpViewer() : browser_(new QTextBrowser(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Qvordex Database Client Help"));
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setAccessibleName(tr("Help topic"));
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(720, 560);
}

HelpViewer* HelpViewer::instance() {
    if (!theViewer)
        theViewer = new HelpViewer;
    return theViewer;
}

void HelpViewer::CloseHelp() {
    if (theViewer)
        theViewer->close();
}

HelpViewer* HelpViewer::ShowHelpContext(int context) {
    HelpViewer* viewer = instance();
    viewer->openContext(context, FindHelpFile(HelpFolders()));
    // Opened from a modal dialog, the help window belongs to that dialog so that the
    // dialog does not block it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != viewer) {
        // winId() forces the native window to be created. Before that windowHandle() is null and
        // there is nothing to set a transient parent on.
        viewer->winId();
        viewer->windowHandle()->setTransientParent(modal->windowHandle());
    }
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

void HelpViewer::openContext(int context, const QString& helpFile) {
    // The path is tested here too, since openContext is public and can be given a file that
    // FindHelpFile did not check.
    if (helpFile.isEmpty() || !QFileInfo(helpFile).isFile()) {
        const QStringList folders = HelpFolders();
        browser_->clear();
        // Both values are escaped because they are placed inside HTML, where a folder name with
        // "&" or "<" would be read as markup.
        browser_->setHtml(tr("<h2>Help is not available</h2><p>The help file <b>%1</b> could not "
                             "be found. It belongs in the program's folder:</p><p>%2</p>")
                              .arg(HelpFileName(InstalledLanguage()).toHtmlEscaped(),
                                   folders.first().toHtmlEscaped()));
        return;
    }
    QUrl url = QUrl::fromLocalFile(helpFile);
    // The anchor is set apart from the path: a "#" inside the string given to fromLocalFile would
    // count as part of the file name.
    url.setFragment(AnchorForContext(context));
    browser_->setSource(url);
}
