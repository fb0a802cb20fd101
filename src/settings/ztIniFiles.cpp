/*
 * Turns integers into decimal text and back; text that is no whole number, such as "12a", reads as
 * the fallback.
 */
#include "ztIniFiles.h"

int TztIniFile::ReadInteger(const QString& section, const QString& key, int fallback) const {
    bool ok = false;
    const int value = file_.readString(section, key, QString()).toInt(&ok, 10);
    return ok ? value : fallback;
}

void TztIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    file_.writeString(section, key, QString::number(value));
}
