// The server name: any text, as typed or read from the settings file.
#include "FuzzInput.h"
#include "platform/db/DbServerName.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    DbServerName name;
    QString error;
    if (DbServerName::parse(text, name, error)) {
        FUZZ_CHECK(name.embedded || (!name.host.isEmpty() && name.port > 0 && name.port < 65536));
        // Nothing a client library would read as a socket folder or a list of hosts.
        FUZZ_CHECK(!name.host.contains(QLatin1Char('/')) && !name.host.contains(QLatin1Char(',')));
    } else {
        FUZZ_CHECK(!error.isEmpty());
    }
    DbServerName::isLocal(text);
    return 0;
}
