#pragma once
// The window's language for a test, set as a user sets it and installed as the program
// installs it at start: the preferences' choice in qxClient.ini, read before any window
// is built. English again when the test is done.
#include "app/WindowLanguage.h"
#include "platform/widgets/Translations.h"
#include "settings/ztIniFiles.h"

class InLanguage {
public:
    InLanguage(const QString& iniFile, const QString& language) {
        TztIniFile(iniFile).WriteString(QStringLiteral("MainUI"), QStringLiteral("Language"),
                                        language);
        installed = InstallWindowLanguage(iniFile);
    }
    ~InLanguage() { InstallTranslations(QStringLiteral("en")); }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;

    QString installed;
};
