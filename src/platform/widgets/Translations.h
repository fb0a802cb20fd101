#pragma once
#include <QString>
#include <QStringList>

// The window's language. English is the language of the source texts; the program
// carries its own translations into German, French and Spanish and takes Qt's own
// (standard dialogs and buttons) from the system's Qt translations. The logs, the
// settings file, exported files and qxcli stay English whatever the language.

// The languages the window can be shown in, English first: "en", "de", "fr", "es".
QStringList WindowLanguages();

// The language a setting names: one of WindowLanguages() as it is, anything else
// (an empty setting among them) the first of the desktop's languages the program has
// (by default the system's: LANGUAGE, LC_ALL, LC_MESSAGES, LANG), else English.
QString EffectiveLanguage(const QString& setting);
QString EffectiveLanguage(const QString& setting, const QStringList& desktopLanguages);

// Shows the window's texts in the language from now on (for the windows built after
// the call): drops the translators installed earlier and installs the program's and
// Qt's for it; English installs only the program's forms of the texts that change with
// a count. Returns the language installed.
QString InstallTranslations(const QString& language);
// The language the window's texts are shown in now: the last one installed, "en"
// before any.
QString InstalledLanguage();
