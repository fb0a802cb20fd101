/*
 * Checks how the wish for high contrast is worked out, first from hand-made facts and then in a
 * live session. For the live tests a shell script called gsettings is put in a temporary folder at
 * the head of PATH, so ReadDesktopContrastFacts gets known answers whatever the machine's own
 * desktop says. The fixture clears GTK_THEME beforehand and puts both variables back afterwards,
 * because the environment belongs to the whole test process.
 */
#include "platform/os/DesktopContrast.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(AsksHighContrast, ReadsTheThemeVariableTheSwitchAndTheThemeSetting) {
    // Each row gives the theme variable, the switch and the theme setting, in that order. One
    // source is enough: in the fourth row the variable alone asks, against a "false" switch and an
    // Adwaita setting.
    const struct {
        DesktopContrastFacts facts;
        bool asks;
    } cases[] = {
        {{}, false},
        {{"Adwaita:dark", "false", "'Adwaita'"}, false},
        {{"HighContrast", "", ""}, true},
        {{"HighContrastInverse:dark", "false", "'Adwaita'"}, true},
        {{"", "true", "'Adwaita'"}, true},
        {{"", "false", "'HighContrast'"}, true},
        {{"", "false", "'highcontrast'"}, true},
        {{"", "'true'", ""}, false}, // not what gsettings prints for a boolean
    };
    for (const auto& c : cases)
        EXPECT_EQ(AsksHighContrast(c.facts), c.asks)
            << c.facts.gtkThemeVariable.toStdString() << " / "
            << c.facts.highContrastSetting.toStdString() << " / "
            << c.facts.gtkThemeSetting.toStdString();
}

// A gsettings of the test's own, first on the path, answers as GNOME's does.
class DesktopContrastSession : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bin.isValid());
        oldPath = qgetenv("PATH");
        oldTheme = qgetenv("GTK_THEME");
        // qgetenv gives empty bytes for an unset variable and for an empty one, so this flag tells
        // TearDown which of the two to restore.
        hadTheme = qEnvironmentVariableIsSet("GTK_THEME");
        qunsetenv("GTK_THEME");
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + oldPath);
    }
    void TearDown() override {
        qputenv("PATH", oldPath);
        if (hadTheme)
            qputenv("GTK_THEME", oldTheme);
        else
            qunsetenv("GTK_THEME");
    }
    // The script matches its second and third arguments, the schema and the key, and fails for any
    // other pair. The theme is echoed inside double quotes so that the shell leaves its single
    // quotes in the output. A second call overwrites the script, which lets one test change the
    // answers.
    void gsettingsAnswers(const QByteArray& highContrast, const QByteArray& theme) {
        QFile script(bin.filePath(QStringLiteral("gsettings")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "case \"$2 $3\" in\n"
                     "'org.gnome.desktop.a11y.interface high-contrast') echo " +
                     highContrast +
                     ";;\n"
                     "'org.gnome.desktop.interface gtk-theme') echo \"" +
                     theme + "\";;\n*) exit 1;;\nesac\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir bin;
    QByteArray oldPath, oldTheme;
    bool hadTheme = false;
};

TEST_F(DesktopContrastSession, AsksGSettingsForTheSwitchAndTheTheme) {
    gsettingsAnswers("true", "'Adwaita'");
    const DesktopContrastFacts facts = ReadDesktopContrastFacts();
    EXPECT_EQ(facts.highContrastSetting, "true");
    EXPECT_EQ(facts.gtkThemeSetting, "'Adwaita'");
    EXPECT_TRUE(DesktopAsksHighContrast());

    gsettingsAnswers("false", "'Adwaita'");
    EXPECT_FALSE(DesktopAsksHighContrast());
    qputenv("GTK_THEME", "HighContrast");
    EXPECT_TRUE(DesktopAsksHighContrast());
}

// The message goes to stderr and the exit code is 1, so neither may be taken for a setting.
TEST_F(DesktopContrastSession, AGSettingsThatFailsSaysNothing) {
    QFile script(bin.filePath(QStringLiteral("gsettings")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho 'No such schema' >&2\nexit 1\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const DesktopContrastFacts facts = ReadDesktopContrastFacts();
    EXPECT_TRUE(facts.highContrastSetting.isEmpty());
    EXPECT_FALSE(DesktopAsksHighContrast());
}

} // namespace
