/*
 * Gives all users of one file in the process the same descriptor, and an exclusive flock on it.
 * The registry knows files by device and inode, so two paths to one file meet in one hold; it
 * keeps weak pointers, so the last user's release closes the descriptor. One mutex covers both
 * take and the destructor.
 */
#include "platform/db/link/DbFileHold.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPair>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using FileId = QPair<quint64, quint64>; // device and inode

QMutex registryMutex;
// The descriptors open now, by the file they are open on.
QHash<FileId, std::weak_ptr<DbFileHold>>& registry() {
    static QHash<FileId, std::weak_ptr<DbFileHold>> held;
    return held;
}

FileId idOf(const struct stat& st) {
    return {quint64(st.st_dev), quint64(st.st_ino)};
}
} // namespace

std::shared_ptr<DbFileHold> DbFileHold::take(const QString& path, QString& error) {
    const QMutexLocker lock(&registryMutex);
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    // Looks by stat first, because opening and closing a second descriptor would drop the
    // process's POSIX locks.
    if (::stat(name.constData(), &st) == 0)
        if (std::shared_ptr<DbFileHold> held = registry().value(idOf(st)).lock())
            return held;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        error = QStringLiteral("The database file %1 cannot be opened: %2")
                    .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }
    std::shared_ptr<DbFileHold> held(new DbFileHold(fd));
    registry().insert(idOf(st), held);
    return held;
}

DbFileHold::~DbFileHold() {
    const QMutexLocker lock(&registryMutex);
    struct stat st {};
    if (::fstat(fd_, &st) == 0) {
        const auto at = registry().constFind(idOf(st));
        // An entry that take has meanwhile refilled with a live hold must stay.
        if (at != registry().cend() && at->expired())
            registry().erase(at);
    }
    ::close(fd_);
}

bool DbFileHold::tryLock() {
    // A repeated flock on the same descriptor would succeed, so the flag turns away a second
    // holder within the process.
    if (locked_)
        return false;
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    locked_ = rc == 0;
    return locked_;
}

void DbFileHold::unlock() {
    if (locked_)
        ::flock(fd_, LOCK_UN);
    locked_ = false;
}
