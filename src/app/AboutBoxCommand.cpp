/*
 * Opens the about box over the main window, dressed to match the current skin or system look. The
 * look and the product texts are set first, then a section on the connection is added when there
 * is a data module, and the box runs until it is closed.
 */
#include "AboutBoxCommand.h"

#include "SkinEngine.h"
#include "dxGenericSplash.h"

#include "about/AboutFrmDX.h"
#include "about/ztUtils.h"
#include "data/DM_QXClient.h"
#include "platform/db/link/DbConnection.h"
#include "platform/os/OsFacts.h"
#include "platform/os/ProgramFolder.h"

#include <QDir>

// The skin must not be null, but the data module may be. With neither an active skin nor a themed
// system the box keeps its default palette.
void AboutBoxCommand::ShowAbout() const {
    TfrmAboutDX about(c_.owner);
    if (c_.skin->Active()) {
        about.cxLabelSignature->setColour(c_.skin->FaceColor().darker(300));
        about.ApplyNativeLookToTree(c_.skin->PlainPalette());
    } else if (IsThemedOS(GetOSVersionCode())) {
        about.ApplyNativeLook(c_.skin->PlainPalette());
    }
    about.SetAboutInfo(QStringLiteral("qxClient"), TfrmAboutDX::VersionLine(c_.versionText),
                       QString::fromUtf8(SplashCopyrightLine));
    // The section keeps the title the main window has always had translated.
    if (c_.dataModule)
        about.AddInfoSection(
            ShownText::worded("TfrmMain",
                              QT_TRANSLATE_NOOP("TfrmMain", "qxClient Application Info")),
            ConnectionFacts());
    about.exec();
}

// Needs a data module, which ShowAbout checks before calling. A missing or local link adds no
// further lines.
QStringList AboutBoxCommand::ConnectionFacts() const {
    const TDMQXClient& dm = *c_.dataModule;
    QStringList facts{QStringLiteral("Current Server: ") + dm.ffTCPIPTransport->serverName(),
                      QStringLiteral("Default Server: ") + dm.DefaultServer(),
                      QStringLiteral("Settings and Logs: ") +
                          QDir::toNativeSeparators(ProgramFolder())};
    // A server's link: whether it is encrypted, and as whom the program signed in.
    if (const DbConnection* link = dm.ffDb1->link(); link && link->isRemote()) {
        facts << QStringLiteral("Link: ") + link->linkSecurity()
              << QStringLiteral("Signed in as: ") + dm.ffDb1->rights().user;
    }
    return facts;
}
