#pragma once
#include "TextImportOptions.h"

#include <QString>

class TIniEditor;

// The choices of text imports, kept in the settings per file-name pattern, so that the
// next file from the same source is read the same way without asking again. Section
// "TextImportMaps": for each pattern n (from 1) the keys "Pattern<n>", "Map<n>",
// "Separator<n>", "Encoding<n>" and "Heading<n>"; an empty value leaves that choice
// to the file.
class TextImportMapStore {
public:
    explicit TextImportMapStore(TIniEditor& ini) : ini_(ini) {}

    // The pattern of a file's name: the name without its folder, each digit (of a date,
    // a number) as "#", so "songs_20240501.csv" gives "songs_########.csv".
    static QString patternFor(const QString& fileName);
    // Whether a file's name (without its folder) matches a pattern: letter case aside,
    // "#" stands for one digit, "*" for a run of digits (as patterns were kept before
    // "#"), and every other character for itself. So "library.csv" never takes the
    // choices kept for "20240501.csv", whether as "########.csv" or as "*.csv".
    static bool matches(const QString& name, const QString& pattern);

    // The choices kept under the first pattern that the file's name matches, with
    // keptPattern set to it when any choice is not left to the file. False when no
    // pattern matches.
    bool find(const QString& fileName, TextImportOptions& options,
              QString* pattern = nullptr) const;
    // Keeps the choices under the pattern, in place of what was kept for it.
    void save(const QString& pattern, const TextImportOptions& options);

private:
    struct Entry {
        QString pattern, map, separator, encoding, heading;
    };
    QList<Entry> entries() const;

    TIniEditor& ini_;
};
