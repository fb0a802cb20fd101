#include "TextImportMapStore.h"

#include "settings/EasyIni.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {
const QString kSection = QStringLiteral("TextImportMaps");

QString key(const char* name, qsizetype n) {
    return QLatin1String(name) + QString::number(n + 1);
}

QString headingText(TextImportOptions::Heading heading) {
    switch (heading) {
    case TextImportOptions::Heading::Yes:
        return QStringLiteral("yes");
    case TextImportOptions::Heading::No:
        return QStringLiteral("no");
    case TextImportOptions::Heading::Detect:
        break;
    }
    return QString();
}

TextImportOptions::Heading headingOf(const QString& text) {
    if (text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
        return TextImportOptions::Heading::Yes;
    if (text.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
        return TextImportOptions::Heading::No;
    return TextImportOptions::Heading::Detect;
}
} // namespace

QString TextImportMapStore::patternFor(const QString& fileName) {
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    return QFileInfo(fileName).fileName().replace(digits, QStringLiteral("*"));
}

QList<TextImportMapStore::Entry> TextImportMapStore::entries() const {
    QList<Entry> all;
    for (qsizetype n = 0;; ++n) {
        const QString pattern = ini_.ReadStr(kSection, key("Pattern", n), QString());
        if (pattern.isEmpty())
            return all;
        all.append({pattern, ini_.ReadStr(kSection, key("Map", n), QString()),
                    ini_.ReadStr(kSection, key("Separator", n), QString()),
                    ini_.ReadStr(kSection, key("Encoding", n), QString()),
                    ini_.ReadStr(kSection, key("Heading", n), QString())});
    }
}

bool TextImportMapStore::find(const QString& fileName, TextImportOptions& options,
                              QString* pattern) const {
    const QString name = QFileInfo(fileName).fileName();
    for (const Entry& entry : entries()) {
        // A name without its folder, so the default conversion's folder rules never apply.
        const QRegularExpression match(
            QRegularExpression::wildcardToRegularExpression(entry.pattern),
            QRegularExpression::CaseInsensitiveOption);
        if (!match.match(name).hasMatch())
            continue;
        // A choice that no longer reads (edited by hand) is left to the file.
        TextImportOptions kept;
        QString ignored;
        if (!kept.map.parse(entry.map, ignored))
            kept.map = TextColumnMap();
        if (!TextImportOptions::parseSeparator(entry.separator, kept.separator))
            kept.separator = 0;
        if (!TextImportOptions::parseEncoding(entry.encoding, kept.encoding))
            kept.encoding = TextImportOptions::Encoding::Detect;
        kept.heading = headingOf(entry.heading);
        options = kept;
        if (pattern)
            *pattern = entry.pattern;
        return true;
    }
    return false;
}

void TextImportMapStore::save(const QString& pattern, const TextImportOptions& options) {
    QList<Entry> all = entries();
    const Entry entry{
        pattern, options.map.text(), TextImportOptions::separatorText(options.separator),
        TextImportOptions::encodingText(options.encoding), headingText(options.heading)};
    qsizetype at = 0;
    while (at < all.size() && all[at].pattern.compare(pattern, Qt::CaseInsensitive) != 0)
        ++at;
    if (at < all.size())
        all[at] = entry;
    else
        all.append(entry);
    QList<QPair<QString, QString>> values;
    for (qsizetype n = 0; n < all.size(); ++n) {
        values.append({key("Pattern", n), all[n].pattern});
        values.append({key("Map", n), all[n].map});
        values.append({key("Separator", n), all[n].separator});
        values.append({key("Encoding", n), all[n].encoding});
        values.append({key("Heading", n), all[n].heading});
    }
    ini_.WriteSection(kSection, values);
}
