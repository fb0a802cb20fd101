#pragma once
#include "IniFile.h"

#include <QString>

// An ini file opened on its whole path, used for one job and then dropped. Reads
// and writes go straight to the file; booleans use the same text form as TIniEditor.
class TztIniFile {
public:
    explicit TztIniFile(const QString& fileName) : file_(fileName) {}

    QString FileName() const { return file_.path(); }

    QString ReadString(const QString& section, const QString& key, const QString& fallback) const {
        return file_.readString(section, key, fallback);
    }
    void WriteString(const QString& section, const QString& key, const QString& value) {
        file_.writeString(section, key, value);
    }
    // The stored text read as a decimal integer; the default when the key is missing
    // or the text is not an integer.
    int ReadInteger(const QString& section, const QString& key, int fallback) const;
    void WriteInteger(const QString& section, const QString& key, int value);
    bool ValueExists(const QString& section, const QString& key) const {
        return file_.valueExists(section, key);
    }
    bool ReadBool(const QString& section, const QString& key, bool fallback) const {
        return file_.readBool(section, key, fallback);
    }
    void WriteBool(const QString& section, const QString& key, bool value) {
        file_.writeBool(section, key, value);
    }

private:
    IniFile file_;
};
