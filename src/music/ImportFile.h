#pragma once
#include "platform/os/ShownText.h"

#include <QFile>
#include <QString>

// A file an importer reads. It is opened without ever blocking and refused unless it
// is a regular file (a FIFO, a device or a socket would never end or never open), and
// it can be checked at the end for having changed while it was read: a scheduler that
// rewrites its export meanwhile must not leave half of two files in the library.
class ImportFile {
public:
    explicit ImportFile(const QString& fileName) : fileName_(fileName) {}

    // Opens the file for reading. False with `reason` (the system's words, or that it is
    // not a regular file) when it cannot be read as a file.
    bool open(ShownText& reason);
    QFile& device() { return file_; }
    const QString& fileName() const { return fileName_; }
    // The size when it was opened.
    qint64 size() const { return size_; }

    // True when the file is still the one opened, with its size and time of change as
    // they were then. False with the message to log when not.
    bool unchanged(QString& message) const;
    // The message for a read that came back short of what the size promised.
    QString endedEarlyText() const;

    // False with the message to log when `fileName` exists and is not a regular file.
    static bool checkRegular(const QString& fileName, QString& message);

private:
    QString fileName_;
    QFile file_;
    qint64 size_ = 0;
    quint64 device_ = 0, inode_ = 0;
    qint64 changedSec_ = 0, changedNsec_ = 0;
};
