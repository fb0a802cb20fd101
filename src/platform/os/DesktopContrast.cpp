#include "DesktopContrast.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

bool NamesHighContrastTheme(const QString& theme) {
    return theme.contains(QLatin1String("HighContrast"), Qt::CaseInsensitive);
}

QString GSetting(const QString& program, const QString& schema, const QString& key) {
    QProcess gsettings;
    gsettings.start(program, {QStringLiteral("get"), schema, key});
    if (!gsettings.waitForFinished(1000)) {
        gsettings.kill();
        gsettings.waitForFinished(1000);
        return {};
    }
    if (gsettings.exitStatus() != QProcess::NormalExit || gsettings.exitCode() != 0)
        return {};
    return QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed();
}

} // namespace

bool AsksHighContrast(const DesktopContrastFacts& facts) {
    return NamesHighContrastTheme(facts.gtkThemeVariable) ||
           facts.highContrastSetting.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
           NamesHighContrastTheme(facts.gtkThemeSetting);
}

DesktopContrastFacts ReadDesktopContrastFacts() {
    DesktopContrastFacts facts;
    facts.gtkThemeVariable = qEnvironmentVariable("GTK_THEME");
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (program.isEmpty())
        return facts;
    facts.highContrastSetting =
        GSetting(program, QStringLiteral("org.gnome.desktop.a11y.interface"),
                 QStringLiteral("high-contrast"));
    facts.gtkThemeSetting = GSetting(program, QStringLiteral("org.gnome.desktop.interface"),
                                     QStringLiteral("gtk-theme"));
    return facts;
}

bool DesktopAsksHighContrast() {
    return AsksHighContrast(ReadDesktopContrastFacts());
}
