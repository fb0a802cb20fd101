#pragma once
#include <QString>

class DbDatabase;

// The library's run lock: runs that rewrite the whole music library (imports, emptying,
// case runs) of every client on the same library take it for their whole run, so two of
// them never interleave. On PostgreSQL it is a session advisory lock of the database's
// link; on the embedded engine an exclusive lock on a file beside the database file.
// Either is released when the process ends, also when it is killed.
class DbRunLock {
public:
    explicit DbRunLock(DbDatabase& database);
    ~DbRunLock();
    DbRunLock(const DbRunLock&) = delete;
    DbRunLock& operator=(const DbRunLock&) = delete;

    // Takes the lock for the run `holder` names (shown to whoever waits for it), trying
    // for up to `waitMs`. False with `error` naming the run that holds the library, or
    // the reason the lock could not be taken.
    bool acquire(const QString& holder, int waitMs, QString& error);
    void release();
    bool isHeld() const { return held_; }

    // What a run that holds the lock is called: the program, the run and where it runs.
    static QString holderText(const QString& run);

private:
    bool tryRemote(bool& taken, QString& error);
    bool tryEmbedded(const QString& holder, bool& taken, QString& error);
    QString remoteHolder();
    QString embeddedHolder() const;

    DbDatabase& database_;
    QString lockPath_;
    int fd_ = -1;
    bool held_ = false;
    bool remote_ = false;
};
