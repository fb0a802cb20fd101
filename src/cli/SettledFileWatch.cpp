#include "SettledFileWatch.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace {
// How often the file is looked at without a notice.
constexpr std::chrono::milliseconds kPollInterval{2000};
} // namespace

SettledFileWatch::SettledFileWatch(const QString& path, std::chrono::milliseconds settle,
                                   QObject* parent)
    : QObject(parent), path_(QFileInfo(path).absoluteFilePath()),
      folder_(QFileInfo(path_).absolutePath()) {
    settleTimer_.setSingleShot(true);
    settleTimer_.setInterval(settle);
    pollTimer_.setInterval(kPollInterval);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &SettledFileWatch::noticed);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &SettledFileWatch::noticed);
    connect(&pollTimer_, &QTimer::timeout, this, &SettledFileWatch::noticed);
    connect(&settleTimer_, &QTimer::timeout, this, &SettledFileWatch::check);
}

bool SettledFileWatch::start(QString& error) {
    if (!QFileInfo(folder_).isDir()) {
        error =
            QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder_));
        return false;
    }
    watchPaths();
    pending_ = Read(path_);
    settleTimer_.start();
    pollTimer_.start();
    return true;
}

SettledFileWatch::Stamp SettledFileWatch::Read(const QString& path) {
    struct stat info {};
    Stamp stamp;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return stamp;
    stamp.exists = true;
    stamp.size = info.st_size;
    stamp.modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    return stamp;
}

// A file watch ends when the file goes (deleted or renamed over): it is set again on
// the file that stands there now.
void SettledFileWatch::watchPaths() {
    if (!watcher_.directories().contains(folder_) && QFileInfo(folder_).isDir())
        watcher_.addPath(folder_);
    if (!watcher_.files().contains(path_) && QFileInfo::exists(path_))
        watcher_.addPath(path_);
}

// Something may have changed: a state other than the one waited for starts the wait
// again. Notices about other files of the folder change nothing.
void SettledFileWatch::noticed() {
    watchPaths();
    const Stamp now = Read(path_);
    if (now == pending_)
        return;
    pending_ = now;
    settleTimer_.start();
}

void SettledFileWatch::check() {
    const Stamp now = Read(path_);
    if (now != pending_) {
        pending_ = now;
        settleTimer_.start();
        return;
    }
    if (!now.exists || now == reported_)
        return;
    reported_ = now;
    emit settled();
}
