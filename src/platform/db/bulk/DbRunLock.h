#pragma once
#include "platform/db/bulk/DbRunMark.h"
#include "platform/db/link/DbResult.h"

#include <QString>
#include <memory>

class DbConnection;
class DbDatabase;
class DbFileHold;

// The library's run lock: runs that rewrite the whole music library (imports, emptying,
// case runs) of every client on the same library take it for their whole run, so two of
// them never interleave. On PostgreSQL it is a session advisory lock of the database's
// link; on the embedded engine an exclusive lock on a file beside the database file
// (which names the holder) and one on the database file itself. Either is released
// when the process ends, also when it is killed.
//
// While held, the database's commits are the run's: each is vouched for first (the
// lock still held; on PostgreSQL the run's mark moved with it, see DbRunMark), and one
// whose answer is lost with the connection is looked up.
class DbRunLock {
public:
    explicit DbRunLock(DbDatabase& database);
    ~DbRunLock();
    DbRunLock(const DbRunLock&) = delete;
    DbRunLock& operator=(const DbRunLock&) = delete;

    // Takes the lock for the run `holder` names (shown to whoever waits for it), trying
    // for up to `waitMs`. A failure names the run that holds the library (Busy), or the
    // reason the lock could not be taken.
    DbResult acquire(const QString& holder, int waitMs);
    void release();
    bool isHeld() const { return held_; }

    // Inside the run's transaction, just before its COMMIT: a failure when the run no
    // longer holds the library (its lock file was deleted or replaced, or its link to
    // the server is not the one that took the lock) or its mark failed.
    DbResult vouchForCommit();
    // The COMMIT was answered.
    void committed();
    // The answer to the COMMIT was lost with the link: whether the server made it.
    DbRunMark::Outcome lookUpLostCommit();

    // What a run that holds the lock is called: the program, the run and where it runs.
    static QString holderText(const QString& run);

private:
    DbResult tryRemote(bool& taken);
    DbResult tryEmbedded(const QString& holder, bool& taken);
    // Opens the lock file (made when missing) without following a link; a failure when
    // it is no regular file or cannot be opened.
    DbResult openLockFile();
    // Whether the lock file's name still names the file the lock is held on.
    bool lockFileInPlace() const;
    void closeLockFile();
    QString remoteHolder();
    QString embeddedHolder() const;

    DbDatabase& database_;
    QString lockPath_;
    int fd_ = -1;
    bool fileLocked_ = false; // the lock file's flock is had
    std::shared_ptr<DbFileHold> databaseFile_;
    const DbConnection* heldOn_ = nullptr; // PostgreSQL: the link that took the lock
    DbRunMark mark_;
    bool held_ = false;
    bool remote_ = false;
};
