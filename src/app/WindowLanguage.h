#pragma once
#include <QString>

// Installs the window's language at start, before any window is built: the choice in
// the preferences stored in the settings file (named with its full path), else the
// desktop's. Returns the language installed ("en" for English).
QString InstallWindowLanguage(const QString& iniFileName);
