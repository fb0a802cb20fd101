#pragma once
#include <QString>

// An advisory whole-file lock (flock) that every part of the program honours before
// it reads or writes a shared file: readers such as the log viewer take a shared lock,
// writers an exclusive one. The lock is only tried, never waited for; isLocked() tells
// whether it was had. It is released when the object goes away.
class FileLock {
public:
    enum class Mode { Shared, Exclusive };

    // Locks a file the caller has open; the descriptor stays the caller's.
    FileLock(int fd, Mode mode);
    // Opens the file (read only) and locks it; fails when the file cannot be opened.
    FileLock(const QString& path, Mode mode);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool isLocked() const { return locked_; }
    // Gives the lock up early (also done by the destructor).
    void release();

private:
    void tryLock(Mode mode);

    int fd_ = -1;
    bool ownsFd_ = false;
    bool locked_ = false;
};
