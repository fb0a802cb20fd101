/*
 * Opens a file for import only if it is a regular one, and tells later whether it stayed the same
 * while it was read. open() notes the size, device, inode and modification time of the descriptor
 * it got; unchanged() and endedEarlyText() rely on these, so they need a successful open() first.
 * checkRegular() looks only at the name, which may point elsewhere a moment later, so open()
 * repeats the test on the descriptor itself.
 */
#include "ImportFile.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
ShownText notRegularText(const QString& fileName) {
    return ShownText::worded("ImportFile",
                             QT_TRANSLATE_NOOP("ImportFile",
                                               "%1 is not a regular file; a pipe, device, socket "
                                               "or folder cannot be imported."),
                             fileName);
}

// Reads errno, so it must run before another system call can overwrite it.
QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}
} // namespace

bool ImportFile::checkRegular(const QString& fileName, QString& message) {
    struct stat info {};
    if (::stat(QFile::encodeName(fileName).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return true; // a missing file is the importer's to report, in its own words
    message = notRegularText(fileName).logged;
    return false;
}

bool ImportFile::open(ShownText& reason) {
    // Non-blocking, so that a FIFO swapped in after the check cannot hang the open.
    const int fd =
        ::open(QFile::encodeName(fileName_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = systemError();
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = S_ISREG(info.st_mode) ? systemError() : notRegularText(fileName_);
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    size_ = info.st_size;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    changedSec_ = info.st_mtim.tv_sec;
    changedNsec_ = info.st_mtim.tv_nsec;
    // From here file_ owns the descriptor and closes it; only when this open fails is it still
    // ours to close.
    if (!file_.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        reason = file_.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

bool ImportFile::unchanged(QString& message) const {
    // `now` is the file held open, `named` whatever the name leads to at present; they differ once
    // another file is renamed over it, though the open one still reads normally.
    struct stat now {
    }, named{};
    const bool sameFile = ::fstat(file_.handle(), &now) == 0 &&
                          ::stat(QFile::encodeName(fileName_).constData(), &named) == 0 &&
                          named.st_dev == now.st_dev && named.st_ino == now.st_ino &&
                          quint64(now.st_dev) == device_ && quint64(now.st_ino) == inode_;
    if (!sameFile) {
        message = QStringLiteral("%1 was replaced or removed while it was read.").arg(fileName_);
        return false;
    }
    // The time catches a rewrite of equal length: 500 bytes replaced by 500 others fail here, and
    // the message then gives 500 twice.
    if (now.st_size != size_ || now.st_mtim.tv_sec != changedSec_ ||
        now.st_mtim.tv_nsec != changedNsec_) {
        message = QStringLiteral("%1 changed while it was read (%2 bytes when it was opened, %3 "
                                 "bytes now).")
                      .arg(fileName_)
                      .arg(size_)
                      .arg(qint64(now.st_size));
        return false;
    }
    return true;
}

QString ImportFile::endedEarlyText() const {
    return QStringLiteral("%1 changed while it was read: it ended before the %2 bytes it had "
                          "when it was opened.")
        .arg(fileName_)
        .arg(size_);
}
