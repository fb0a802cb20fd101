/*
 * Converts the separator and encoding choices of a text import to and from the words used for
 * them, and sums up the choices made in one line. Empty text stands for a choice left to the file,
 * in both directions. The store of kept choices depends on the written words reading back.
 */
#include "TextImportOptions.h"

#include "ImportTextEncoding.h"

// On an unknown word the result is false and the separator keeps its earlier value, so the caller
// decides on the fallback.
bool TextImportOptions::parseSeparator(const QString& text, char& separator) {
    const QString word = text.trimmed().toLower();
    if (word.isEmpty())
        separator = 0;
    else if (word == QLatin1String(",") || word == QLatin1String("comma"))
        separator = ',';
    else if (word == QLatin1String(";") || word == QLatin1String("semicolon"))
        separator = ';';
    else if (word == QLatin1String("tab") || text == QLatin1String("\t"))
        separator = '\t';
    else
        return false;
    return true;
}

// A tab is written as a word, the other separators as the character itself, and 0 as empty text.
QString TextImportOptions::separatorText(char separator) {
    return separator == '\t' ? QStringLiteral("tab")
           : separator != 0  ? QString(QLatin1Char(separator))
                             : QString();
}

bool TextImportOptions::parseEncoding(const QString& text, Encoding& encoding) {
    const QString word = text.trimmed().toLower();
    if (word.isEmpty())
        encoding = Encoding::Detect;
    else if (word == QLatin1String("utf-8") || word == QLatin1String("utf8"))
        encoding = Encoding::Utf8;
    else if (word == QLatin1String("windows-1252") || word == QLatin1String("cp1252"))
        encoding = Encoding::Windows1252;
    else
        return false;
    return true;
}

QString TextImportOptions::encodingText(Encoding encoding) {
    if (encoding == Encoding::Detect)
        return QString();
    ImportTextEncoding chosen;
    chosen.choose(encoding == Encoding::Utf8 ? ImportTextEncoding::Kind::Utf8
                                             : ImportTextEncoding::Kind::Windows1252);
    // The lower-case name must stay among the words parseEncoding() accepts, or a kept encoding
    // would fall back to detection.
    return chosen.name().toLower();
}

// Empty exactly when nothing is chosen, which TextImportMapStore::find() tests. A tab with a
// heading line gives "separator tab; heading line yes".
QString TextImportOptions::choicesText() const {
    QStringList choices;
    if (!map.isEmpty())
        choices << QStringLiteral("column map ") + map.text();
    if (separator == '\t')
        choices << QStringLiteral("separator tab");
    else if (separator != 0)
        choices << QStringLiteral("separator \"%1\"").arg(QLatin1Char(separator));
    if (encoding != Encoding::Detect)
        choices << QStringLiteral("encoding ") + encodingText(encoding);
    if (heading != Heading::Detect)
        choices << QStringLiteral("heading line ") +
                       (heading == Heading::Yes ? QStringLiteral("yes") : QStringLiteral("no"));
    return choices.join(QStringLiteral("; "));
}
