// The version note reader: any bytes as an executable file.
#include "FuzzInput.h"
#include "platform/os/ExecutableVersion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = WriteFuzzInput(data, size, QStringLiteral("program"));
    int major = -1, minor = -1, release = -1, build = -1;
    const bool found = ReadExecutableVersion(path, major, minor, release, build);
    // All four numbers start at -1, so the reader has to set each of them even when it finds no
    // version; they must then be 0.
    for (const int number : {major, minor, release, build})
        FUZZ_CHECK(number >= 0 && number <= 65535 && (found || number == 0));
    return 0;
}
