#pragma once
#include <QString>
#include <memory>

// A descriptor of an embedded database file, shared by every link of the process to
// that file and open as long as one of them is. SQLite locks the file with POSIX
// locks, which belong to the process and all go when the process closes *any*
// descriptor of the file: so the program never opens and closes one of its own while
// SQLite may hold them. The run lock takes its flock on this descriptor; a flock is the
// descriptor's own and never touches SQLite's locks.
class DbFileHold {
public:
    // The descriptor shared for the file `path` names, opened (without creating the
    // file) when no link of the process holds it yet; null with `error` when the file
    // cannot be opened.
    static std::shared_ptr<DbFileHold> take(const QString& path, QString& error);
    ~DbFileHold();
    DbFileHold(const DbFileHold&) = delete;
    DbFileHold& operator=(const DbFileHold&) = delete;

    // The file's exclusive flock, for one holder of the process at a time: false when
    // another holder (of this process or another) has it.
    bool tryLock();
    void unlock();

private:
    explicit DbFileHold(int fd) : fd_(fd) {}

    int fd_;
    bool locked_ = false;
};
