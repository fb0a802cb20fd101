// The server name: any text, as typed or read from the settings file.
#include "FuzzInput.h"
#include "platform/db/link/DbServerName.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    DbServerName name;
    QString error;
    if (DbServerName::parse(text, name, error)) {
        FUZZ_CHECK(name.embedded == name.hosts.isEmpty());
        for (const DbServerHost& server : name.hosts) {
            FUZZ_CHECK(!server.host.isEmpty() && server.port > 0 && server.port < 65536);
            // Nothing a client library would read as a socket folder, another host or
            // another setting of the connection string.
            for (const char c : {'/', ',', ' ', '\'', '=', '\\'})
                FUZZ_CHECK(!server.host.contains(QLatin1Char(c)));
        }
    } else {
        FUZZ_CHECK(!error.isEmpty());
    }
    DbServerName::isLocal(text);
    return 0;
}
