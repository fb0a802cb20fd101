/*
 * Tries a flock once at construction and undoes it in release(), which also closes a descriptor
 * this object opened itself.
 */
#include "FileLock.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FileLock::FileLock(int fd, Mode mode) : fd_(fd) {
    tryLock(mode);
}

FileLock::FileLock(const QString& path, Mode mode) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ownsFd_ = fd_ >= 0;
    tryLock(mode);
}

FileLock::~FileLock() {
    release();
}

void FileLock::tryLock(Mode mode) {
    if (fd_ < 0)
        return;
    const int operation = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    int rc;
    do {
        // LOCK_NB makes a held lock fail at once; only a signal interruption is retried.
        rc = ::flock(fd_, operation);
    } while (rc != 0 && errno == EINTR);
    locked_ = rc == 0;
}

void FileLock::release() {
    if (locked_)
        ::flock(fd_, LOCK_UN);
    // Clearing all three members makes a second release(), such as the destructor's, do nothing.
    locked_ = false;
    if (ownsFd_)
        ::close(fd_);
    ownsFd_ = false;
    fd_ = -1;
}
