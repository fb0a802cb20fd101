// Program entry: splash, main window, message loop.
#include "Main.h"
#include "WindowLanguage.h"
#include "dxGenericSplash.h"

#include "about/ztUtils.h"
#include "platform/os/OsFacts.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/UnixSignalWatcher.h"
#include "platform/widgets/QxApplication.h"

int main(int argc, char** argv) {
    QxApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qxClient"));
    QApplication::setApplicationDisplayName(QStringLiteral("Qvordex Database Client"));
    Q_INIT_RESOURCE(icons); // the resources live in the window library
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/qxclient.png")));

    const QString iniFileName = SettingsFolder() + QStringLiteral("qxClient.ini");
    InstallWindowLanguage(iniFileName);
    const int monitor = ReadMonitorNum(iniFileName, QStringLiteral("User_") + GetCurrentUserName(),
                                       QStringLiteral("MonitorNum"));
    ShowStartupSplash(monitor);

    TfrmMain window(QCoreApplication::arguments());

    // A logout, a service manager or Ctrl+C cancels any open dialog and closes the
    // window as "Exit" does.
    UnixSignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &UnixSignalWatcher::terminationRequested, &window,
                     &TfrmMain::TerminationRequested);

    window.show();
    return QApplication::exec();
}
