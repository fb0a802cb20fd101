#pragma once
#include "TextColumnMap.h"

#include <QString>

// How a comma- or tab-separated file is read: each choice is made by the user or, when
// left to the file, found in it.
struct TextImportOptions {
    enum class Encoding { Detect, Utf8, Windows1252 };
    enum class Heading { Detect, Yes, No };

    char separator = 0; // ',', ';' or '\t'; 0: found in the first lines
    Encoding encoding = Encoding::Detect;
    Heading heading = Heading::Detect;
    TextColumnMap map; // empty: by the headings, else in the export's order
    // The file-name pattern whose kept choices (TextImportMapStore) are among these;
    // empty when none is.
    QString keptPattern;

    // The choices not left to the file, as the import log names them:
    // "column map CartNo=1,Title=3,Artist=2; separator tab; encoding utf-8; heading
    // line yes"; empty when every choice is left to the file.
    QString choicesText() const;

    // The words of the command line and the settings: "," ";" "tab"; "utf-8",
    // "windows-1252"; an empty text for a choice left to the file.
    static bool parseSeparator(const QString& text, char& separator);
    static QString separatorText(char separator);
    static bool parseEncoding(const QString& text, Encoding& encoding);
    static QString encodingText(Encoding encoding);
};
