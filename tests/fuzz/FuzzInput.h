#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

// The fuzzer's bytes as the readers that take a file see them: written to one file
// per process in a scratch folder (TMPDIR), rewritten for every input.
inline QString WriteFuzzInput(const uint8_t* data, size_t size, const QString& name) {
    // Made on first use, removed with everything in it when the process ends.
    static const struct Folder {
        QString path = QDir::tempPath() + QStringLiteral("/qx-fuzz-%1").arg(getpid());
        Folder() { QDir().mkpath(path); }
        ~Folder() { QDir(path).removeRecursively(); }
    } folder;
    const QString path = folder.path + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort(); // the scratch folder is broken, not the reader
    return path;
}

// Stops the run on a broken promise of a reader, as a crash would.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            std::abort();                                                                          \
    } while (0)
