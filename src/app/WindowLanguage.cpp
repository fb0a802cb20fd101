/*
 * Turns the stored language choice into installed translations; the settings editor is closed
 * before the translations are looked up and loaded.
 */
#include "WindowLanguage.h"

#include "data/ClntPrefs.h"
#include "platform/widgets/Translations.h"
#include "settings/EasyIni.h"

QString InstallWindowLanguage(const QString& iniFileName) {
    QString setting;
    {
        TIniEditor ini;
        ini.SetFileLocation(TIniEditor::PathInFileName);
        ini.SetFileName(iniFileName);
        setting = TfrmPrefs::LanguageSetting(&ini);
    }
    return InstallTranslations(EffectiveLanguage(setting));
}
