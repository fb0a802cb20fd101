// The settings file: any bytes as an ini file, read and then changed by one key.
#include "FuzzInput.h"
#include "settings/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IniFile ini(WriteFuzzInput(data, size, QStringLiteral("qxClient.ini")));
    const QString section = QStringLiteral("Settings"), key = QStringLiteral("Server");
    ini.readString(section, key, QString());
    // A key listed is found again: the first and the last are looked up, as each
    // look-up reads the whole file anew.
    const QStringList names = ini.keyNames(section);
    if (!names.isEmpty())
        FUZZ_CHECK(ini.valueExists(section, names.first()) &&
                   ini.valueExists(section, names.last()));
    ini.readBool(QStringLiteral("Options"), QStringLiteral("Skin"), false);
    // A stored value reads back as stored, whatever else the file holds.
    const QString value = QStringLiteral("fuzz@127.0.0.1:5433");
    if (ini.writeString(section, key, value))
        FUZZ_CHECK(ini.readString(section, key, QString()) == value);
    return 0;
}
