/*
 * Keeps text import choices in a settings section as numbered groups of keys, one group for each
 * file-name pattern. Both lookup and saving start by reading the whole list. Lookup prefers the
 * pattern made from the file's own name and then tries wildcard matches in list order, turning the
 * stored texts back into options. Saving replaces or appends one entry and writes the list back as
 * a section.
 */
#include "TextImportMapStore.h"

#include "settings/EasyIni.h"

#include <QFileInfo>

#include <algorithm>

namespace {
const QString kSection = QStringLiteral("TextImportMaps");

// Takes an index from 0 and numbers the key from 1, so index 0 of "Map" is "Map1".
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

// ASCII digits only, used both to make patterns and to match them, so the two agree on what "#"
// stands for.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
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
    QString pattern = QFileInfo(fileName).fileName();
    for (QChar& c : pattern)
        if (isDigit(c))
            c = QLatin1Char('#');
    return pattern;
}

// One pass without backtracking: "*" needs at least one digit and takes the whole run, so a
// pattern with "#" or a digit right after "*" cannot match.
bool TextImportMapStore::matches(const QString& name, const QString& pattern) {
    qsizetype at = 0;
    for (const QChar p : pattern) {
        if (p == u'*') {
            const qsizetype start = at;
            while (at < name.size() && isDigit(name[at]))
                ++at;
            if (at == start)
                return false;
        } else if (p == u'#' ? at < name.size() && isDigit(name[at])
                             : at < name.size() && name[at].toCaseFolded() == p.toCaseFolded()) {
            ++at;
        } else {
            return false;
        }
    }
    // The name must be used up as well, so "list_#.csv" does not match "list_1.csv.bak".
    return at == name.size();
}

QList<TextImportMapStore::Entry> TextImportMapStore::entries() const {
    QList<Entry> all;
    // The first missing or empty pattern ends the list, so the numbers must run without a gap:
    // entries after a deleted "Pattern2" are not seen.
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
    const QList<Entry> all = entries();
    // The name's own pattern first, so that choices kept under it are not hidden by an
    // older pattern that matches too.
    auto entry = std::find_if(all.begin(), all.end(), [&](const Entry& e) {
        return e.pattern.compare(patternFor(name), Qt::CaseInsensitive) == 0;
    });
    // Several kept patterns may match one name; the earliest in the list is taken.
    if (entry == all.end())
        entry = std::find_if(all.begin(), all.end(),
                             [&](const Entry& e) { return matches(name, e.pattern); });
    if (entry == all.end())
        return false;
    // A choice that no longer reads (edited by hand) is left to the file.
    TextImportOptions kept;
    QString ignored;
    // A failed parse() can leave some fields set, so the map is emptied rather than used half
    // read.
    if (!kept.map.parse(entry->map, ignored))
        kept.map = TextColumnMap();
    if (!TextImportOptions::parseSeparator(entry->separator, kept.separator))
        kept.separator = 0;
    if (!TextImportOptions::parseEncoding(entry->encoding, kept.encoding))
        kept.encoding = TextImportOptions::Encoding::Detect;
    kept.heading = headingOf(entry->heading);
    // An entry that leaves everything to the file still counts as found, but keptPattern stays
    // unset because no kept choice took effect.
    if (!kept.choicesText().isEmpty())
        kept.keptPattern = entry->pattern;
    // The caller's options are replaced as a whole, and only on a match; when nothing matches they
    // are left as they were.
    options = kept;
    if (pattern)
        *pattern = entry->pattern;
    return true;
}

// The pattern must not be empty, because entries() would stop at it and hide whatever follows.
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
    // Renumbers the entries from 1 in list order, which keeps the unbroken run that entries()
    // depends on.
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
