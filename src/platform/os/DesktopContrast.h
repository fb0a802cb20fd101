#pragma once
#include <QString>

// Whether the desktop asks programs for high contrast. Qt leaves it unsaid, so it is
// read where GNOME and GTK keep it: the GTK_THEME variable (a theme whose name holds
// "HighContrast", as "HighContrastInverse"), and through `gsettings` the switch
// org.gnome.desktop.a11y.interface high-contrast and the theme
// org.gnome.desktop.interface gtk-theme.
struct DesktopContrastFacts {
    QString gtkThemeVariable;    // GTK_THEME
    QString highContrastSetting; // as gsettings prints it: "true" or "false"
    QString gtkThemeSetting;     // as gsettings prints it: "'Adwaita'"
};

bool AsksHighContrast(const DesktopContrastFacts& facts);
// The facts of this session; the settings stay empty without `gsettings` (or when it
// does not answer within a second).
DesktopContrastFacts ReadDesktopContrastFacts();
bool DesktopAsksHighContrast();
