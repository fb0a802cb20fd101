/*
 * Puts listed words back to their own spelling in text that was already proper-cased. Every way of
 * filling the list goes through add, which keeps it free of blanks and of words differing only in
 * case. The list is loaded from and saved to a section of the settings, or its raw lines come from
 * a text file.
 */
#include "ProperCaseExceptions.h"

#include "settings/EasyIni.h"

#include <QFile>

namespace {
bool wordChar(QChar c) {
    return c.isLetterOrNumber();
}
} // namespace

ProperCaseExceptions::ProperCaseExceptions(const QStringList& words) {
    add(words);
}

void ProperCaseExceptions::add(const QStringList& words) {
    for (const QString& raw : words) {
        const QString word = raw.trimmed();
        // The first spelling wins: after "ABBA", "abba" is dropped. An empty word must stay out,
        // since apply would never move past it.
        if (!word.isEmpty() && !words_.contains(word, Qt::CaseInsensitive))
            words_.append(word);
    }
}

QString ProperCaseExceptions::apply(const QString& properCased) const {
    QString result = properCased;
    for (const QString& word : words_) {
        qsizetype from = 0;
        while ((from = result.indexOf(word, from, Qt::CaseInsensitive)) >= 0) {
            const qsizetype end = from + word.size();
            // Only whole words change: "UK" turns "Uk Duke" into "UK Duke", as the match in "Duke"
            // follows a letter. An apostrophe or hyphen ends a word.
            const bool whole = (from == 0 || !wordChar(result[from - 1])) &&
                               (end == result.size() || !wordChar(result[end]));
            if (whole)
                result.replace(from, word.size(), word);
            // The replacement is as long as the match, so `end` still holds after it.
            from = end;
        }
    }
    return result;
}

// Takes the values and ignores the key names, so the entries need not be numbered without gaps.
ProperCaseExceptions ProperCaseExceptions::read(const TIniEditor& ini) {
    QStringList keys;
    ini.ReadSection(kProperCaseSection, keys);
    QStringList words;
    for (const QString& key : std::as_const(keys))
        words.append(ini.ReadStr(kProperCaseSection, key, QString()));
    return ProperCaseExceptions(words);
}

void ProperCaseExceptions::write(TIniEditor& ini) const {
    // Without this, a list cut from five words to three would leave Word4 and Word5 behind, and
    // read would bring them back.
    ini.EraseSection(kProperCaseSection);
    for (int i = 0; i < words_.size(); ++i)
        ini.WriteStr(kProperCaseSection, QStringLiteral("Word%1").arg(i + 1), words_[i]);
}

bool ProperCaseExceptions::readFile(const QString& path, QStringList& words, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    // Lines come out untrimmed, blank ones included; add cleans them up. On failure `words` is
    // left as it was.
    words = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    return true;
}
