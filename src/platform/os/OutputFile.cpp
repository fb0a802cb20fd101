#include "OutputFile.h"

#include "SaveFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

OutputFile::OutputFile(const QString& fileName, bool dashIsStandardOutput)
    : fileName_(fileName), standardOutput_(dashIsStandardOutput && fileName == QLatin1String("-")) {
}

OutputFile::~OutputFile() = default;

QString OutputFile::displayName() const {
    return standardOutput_ ? QStringLiteral("standard output") : fileName_;
}

bool OutputFile::open(ShownText& error) {
    const auto refused = [&](const QString& reason) {
        reason_ = reason;
        error =
            standardOutput_
                ? ShownText::worded("OutputFile",
                                    QT_TRANSLATE_NOOP("OutputFile", "Cannot write to %1. %2"),
                                    displayName(), reason)
                : ShownText::worded("OutputFile",
                                    QT_TRANSLATE_NOOP("OutputFile", "Cannot create file %1. %2"),
                                    displayName(), reason);
        return false;
    };
    if (standardOutput_) {
        direct_ = std::make_unique<QFile>();
        std::fflush(stdout);
        if (!direct_->open(STDOUT_FILENO, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            return refused(direct_->errorString());
        return true;
    }
    const QByteArray path = QFile::encodeName(fileName_);
    struct stat info {};
    const bool exists = ::stat(path.constData(), &info) == 0;
    if (!exists && errno != ENOENT)
        return refused(systemReason(errno));
    if (exists && S_ISDIR(info.st_mode))
        return refused(systemReason(EISDIR));
    if (!exists || S_ISREG(info.st_mode)) {
        // The file is replaced by one written in its folder: both must be writable.
        // Asked here, the system gives its own reason for a refusal.
        const QByteArray folder = QFile::encodeName(QFileInfo(fileName_).absolutePath());
        if ((exists && ::access(path.constData(), W_OK) != 0) ||
            ::access(folder.constData(), W_OK) != 0)
            return refused(systemReason(errno));
        replaced_ = std::make_unique<QSaveFile>(fileName_);
        if (!replaced_->open(QIODevice::WriteOnly))
            return refused(replaced_->errorString());
        // The new file takes the old one's permissions (and, when we may, its owner):
        // a private file stays private, a read-only one read-only.
        if (exists) {
            const int fd = replaced_->handle();
            if (::geteuid() == 0 && info.st_uid != 0) {
                // Best effort: a file system without owners keeps the new file ours.
                [[maybe_unused]] const int owned = ::fchown(fd, info.st_uid, info.st_gid);
            }
            if (::fchmod(fd, info.st_mode & 07777) != 0)
                return refused(systemReason(errno));
        }
        return true;
    }
    // A device or a FIFO: opened as it is, without truncating what is not a file.
    const int fd = ::open(path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return refused(systemReason(errno));
    direct_ = std::make_unique<QFile>();
    if (!direct_->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                       QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refused(direct_->errorString());
    }
    return true;
}

QIODevice& OutputFile::device() {
    return replaced_ ? static_cast<QIODevice&>(*replaced_) : *direct_;
}

QString OutputFile::reason() const {
    if (!reason_.isEmpty() || (!replaced_ && !direct_))
        return reason_;
    return replaced_ ? replaced_->errorString() : direct_->errorString();
}

ShownText OutputFile::writeError() const {
    if (standardOutput_)
        return ShownText::worded("OutputFile",
                                 QT_TRANSLATE_NOOP("OutputFile", "Cannot write to %1. %2"),
                                 displayName(), reason());
    return ShownText::worded("OutputFile",
                             QT_TRANSLATE_NOOP("OutputFile", "Cannot write file %1. %2"),
                             displayName(), reason());
}

bool OutputFile::commit(ShownText& error) {
    if (replaced_) {
        if (CommitSaveFile(*replaced_))
            return true;
        error = writeError();
        return false;
    }
    if (direct_->flush())
        return true;
    error = writeError();
    return false;
}
