#pragma once
#include <QString>
#include <QStringList>

class TIniEditor;

// Words a proper-case run keeps exactly as written ("AC/DC", "deadmau5",
// "McCartney") wherever it meets them as whole words, in any letter case. Kept in
// the settings file, one key a word; none are kept until the user adds some.
class ProperCaseExceptions {
public:
    ProperCaseExceptions() = default;
    explicit ProperCaseExceptions(const QStringList& words);

    const QStringList& words() const { return words_; }
    bool isEmpty() const { return words_.isEmpty(); }
    // The words once each (letter case ignored), blanks trimmed, empty lines dropped.
    void add(const QStringList& words);

    // Proper case of `text`, with every whole-word match of a kept word put back as
    // the word is written.
    QString apply(const QString& properCased) const;

    static ProperCaseExceptions read(const TIniEditor& ini);
    void write(TIniEditor& ini) const;
    // One word a line; false with the reason when the file cannot be read.
    static bool readFile(const QString& path, QStringList& words, QString& error);

private:
    QStringList words_;
};

inline const QString kProperCaseSection = QStringLiteral("ProperCaseExceptions");
