#pragma once
// The program's help window: the HTML help file beside the program, shown in one
// non-modal window and opened at the topic of a help context number.
#include <QString>
#include <QStringList>
#include <QWidget>

class QTextBrowser;

// Help context numbers of the help file's topics.
enum HelpContext : int {
    HelpContents = 7071,
    HelpConnecting = 7072,
    HelpCartMasks = 7073,
    HelpMusicGrid = 7074,
    HelpImport = 7075,
    HelpExport = 7076,
    HelpMaintenance = 7077,
    HelpPreferences = 7078,
    HelpEventLog = 7079,
};

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // The help file's name beside the program: "qxClient.html" in English,
    // "qxClient_de.html" in German and so on.
    static QString HelpFileName(const QString& language);

    // The anchor of the topic for a context; the contents for an unknown context.
    static QString AnchorForContext(int context);

    // The first folder of folders that holds the help file in the window's language
    // (`language`), else the English one, as the file's path; empty when none does.
    static QString FindHelpFile(const QStringList& folders);
    static QString FindHelpFile(const QStringList& folders, const QString& language);

    // Where the program looks for the help file: the program's folder, the
    // executable's folder, then <prefix>/share/qxclient of an installed program.
    static QStringList HelpFolders();

    // The one help window, created on first use.
    static HelpViewer* instance();

    // Shows the help window at the topic of the context and brings it to the front.
    static HelpViewer* ShowHelpContext(int context);
    // Closes the help window if one is open (the program is ending).
    static void CloseHelp();

    // Shows helpFile at the topic of the context; explains in the window when the file
    // is missing.
    void openContext(int context, const QString& helpFile);

    QTextBrowser* browser() const { return browser_; }

private:
    HelpViewer();

    QTextBrowser* browser_;
};
