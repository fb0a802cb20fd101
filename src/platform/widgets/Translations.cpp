/*
 * Turns a language setting into one of the supported codes and swaps the application's translators
 * to match. EffectiveLanguage only chooses; InstallTranslations does the swap and records the code
 * that InstalledLanguage reports. The translators and that code are function-local statics shared
 * by the whole program, without locking.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>
#include <memory>
#include <vector>

namespace {

const QString English = QStringLiteral("en");

// Owns the installed translators: Qt keeps only the raw pointers, so each object must live as long
// as it is installed.
std::vector<std::unique_ptr<QTranslator>>& Installed() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

QString& Current() {
    static QString language = QStringLiteral("en");
    return language;
}

// A file that does not load is skipped, and its texts stay untranslated.
void Install(const QString& fileName, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(fileName, folder))
        return;
    QCoreApplication::installTranslator(translator.get());
    Installed().push_back(std::move(translator));
}

} // namespace

QStringList WindowLanguages() {
    return {English, QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es")};
}

QString EffectiveLanguage(const QString& setting) {
    return EffectiveLanguage(setting, QLocale::system().uiLanguages());
}

QString EffectiveLanguage(const QString& setting, const QStringList& desktopLanguages) {
    const QStringList languages = WindowLanguages();
    // The match is exact, so "DE" falls through to the desktop's list.
    if (languages.contains(setting))
        return setting;
    // The list's order decides: "it-IT", "fr_CA" gives "it", which is not offered, then "fr".
    for (const QString& name : desktopLanguages) {
        const QString language =
            name.section(QRegularExpression(QStringLiteral("[-_]")), 0, 0).toLower();
        if (languages.contains(language))
            return language;
    }
    return English;
}

QString InstallTranslations(const QString& language) {
    for (const auto& translator : Installed())
        QCoreApplication::removeTranslator(translator.get());
    Installed().clear();
    // Ours are built into the program; Qt's come with the system's Qt. English has only
    // the forms of the texts that change with a count ("run 7", "runs 7 and 8").
    if (language == English || !WindowLanguages().contains(language)) {
        Install(QStringLiteral("qxClient_en"), QStringLiteral(":/i18n"));
        return Current() = English;
    }
    Install(QStringLiteral("qxClient_") + language, QStringLiteral(":/i18n"));
    // Qt searches the translator installed last first, so this one is asked before the program's
    // own.
    Install(QStringLiteral("qtbase_") + language,
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return Current() = language;
}

QString InstalledLanguage() {
    return Current();
}
