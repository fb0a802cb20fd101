/*
 * Turns tab-separated grid entries into the keys and values of one settings section and back. load
 * accepts only values holding ";;", which save produces for entries with at least two tabs.
 */
#include "GridLayoutStore.h"

#include "settings/EasyIni.h"

namespace {
const QString kDelimiter = QStringLiteral(";;");
const QChar kTab = QLatin1Char('\t');
} // namespace

bool GridLayoutStore::load(const TIniEditor& ini, QStringList& entries, QString& error) const {
    QStringList keys;
    ini.ReadSection(section_, keys);
    // Collected apart from `entries`, so a bad value halfway through leaves the caller's list
    // whole.
    QStringList loaded;
    for (const QString& key : keys) {
        const QString value = ini.ReadStr(section_, key, QString());
        if (!value.contains(kDelimiter)) {
            error = QStringLiteral("Key Delimiter Not Found");
            return false;
        }
        loaded.append(key + kTab + QString(value).replace(kDelimiter, QString(kTab)));
    }
    if (!loaded.isEmpty())
        entries = loaded;
    return true;
}

void GridLayoutStore::save(TIniEditor& ini, const QStringList& entries) const {
    if (entries.isEmpty())
        return;
    QList<QPair<QString, QString>> keys;
    for (const QString& entry : entries) {
        const qsizetype tab = entry.indexOf(kTab);
        // Only the first tab ends the key: "Title", tab, "70", tab gives key "Title" and value
        // "70;;".
        const QString key = tab < 0 ? entry : entry.left(tab);
        const QString value = tab < 0 ? QString() : entry.mid(tab + 1).replace(kTab, kDelimiter);
        keys.append({key, value});
    }
    ini.WriteSection(section_, keys);
}
