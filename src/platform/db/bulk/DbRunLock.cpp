/*
 * Takes, proves and gives back the exclusive hold of a run on a whole library. acquire polls one
 * of two ways, a PostgreSQL advisory lock or a pair of file locks, and then registers itself with
 * the database. Around each commit the calls come in order: vouchForCommit before it, then
 * committed once it is answered, or lookUpLostCommit if the answer is lost. release undoes
 * whatever was reached, so acquire also uses it to clean up after a failed or partial attempt.
 */
#include "platform/db/bulk/DbRunLock.h"

#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"
#include "platform/db/link/DbFileHold.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The advisory lock's two keys on PostgreSQL: the program's and the music library's.
constexpr int kLockClass = 0x71786c62, kLockMusic = 1;
constexpr int kPollMs = 100;

ShownText notOpenText(const DbDatabase& database) {
    return ShownText::worded("DbRunLock",
                             QT_TRANSLATE_NOOP("DbRunLock", "The database %1 is not open."),
                             database.aliasName());
}

// What a run that no longer holds the library is told at its next commit.
const QString kRolledBack =
    QStringLiteral(" so the run stopped; what it had not committed was rolled back.");
} // namespace

DbRunLock::DbRunLock(DbDatabase& database) : database_(database) {}

// release still uses the database, so the database must outlive this object.
DbRunLock::~DbRunLock() {
    release();
}

QString DbRunLock::holderText(const QString& run) {
    return QStringLiteral("%1 %2 (process %3 on %4, since %5)")
        .arg(QCoreApplication::applicationName(), run)
        .arg(QCoreApplication::applicationPid())
        .arg(QSysInfo::machineHostName(),
             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// Calling this again while the lock is held succeeds at once and counts nothing: one release ends
// the hold.
DbResult DbRunLock::acquire(const QString& holder, int waitMs) {
    if (held_)
        return {};
    DbConnection* link = database_.link();
    if (!link)
        return DbResult::other(notOpenText(database_));
    // Kept for the whole hold, so that later calls follow the kind of lock that was taken.
    remote_ = link->isRemote();
    // The deadline is checked after a try, so a `waitMs` of 0 still makes one attempt.
    const qint64 deadline = QDateTime::currentMSecsSinceEpoch() + waitMs;
    for (;;) {
        bool taken = false;
        if (const DbResult tried = remote_ ? tryRemote(taken) : tryEmbedded(holder, taken);
            !tried) {
            // held_ is still false here, but the lock file may be open or locked already; release
            // closes it.
            release();
            return tried;
        }
        if (taken)
            break;
        if (QDateTime::currentMSecsSinceEpoch() >= deadline) {
            // The holder may have ended since the last try, or its name may be unreadable; an
            // empty name selects the wording without one.
            const QString who = remote_ ? remoteHolder() : embeddedHolder();
            const ShownText busy =
                who.isEmpty()
                    ? ShownText::worded(
                          "DbRunLock",
                          QT_TRANSLATE_NOOP("DbRunLock",
                                            "The library is busy: another run is changing "
                                            "it. Nothing was changed; try again when that "
                                            "run has ended."))
                    : ShownText::worded(
                          "DbRunLock",
                          QT_TRANSLATE_NOOP("DbRunLock",
                                            "The library is busy: %1 is changing it. Nothing "
                                            "was changed; try again when that run has ended."),
                          who);
            release();
            return DbResult::failure(DbResult::Kind::Busy, busy);
        }
        QThread::msleep(kPollMs);
    }
    // Set before the mark is started, so that a failure there makes release give the advisory lock
    // back too.
    held_ = true;
    database_.setRunLock(this);
    if (remote_) {
        // Whoever waits for the lock reads who holds it from the server's session list.
        link->exec(QStringLiteral("SELECT set_config('application_name', ?, false)"),
                   {holder.left(63)});
        // An advisory lock belongs to its session, so vouchForCommit later compares this pointer
        // with the database's current link.
        heldOn_ = link;
        // Inside an open transaction the mark's row would be committed or rolled back with that
        // transaction, so no row is started then.
        if (!database_.inTransaction())
            if (const DbResult started = mark_.start(*link); !started) {
                release();
                return started;
            }
    }
    return {};
}

// Without a held lock there is nothing to prove and the commit may go ahead. On the embedded
// engine the lock file's identity is checked; on PostgreSQL the link is compared first and then
// the mark is moved.
DbResult DbRunLock::vouchForCommit() {
    if (!held_)
        return {};
    if (!remote_) {
        if (lockFileInPlace())
            return {};
        return DbResult::other(QStringLiteral("The lock file %1 of this run was deleted or "
                                              "replaced while the run held it,")
                                   .arg(lockPath_) +
                               kRolledBack);
    }
    DbConnection* link = database_.link();
    // This has to come before the mark: the update could succeed on a new link, whose session does
    // not have the lock. It also catches a null link, as heldOn_ is set while a remote lock is
    // held.
    if (link != heldOn_)
        return DbResult::failure(
            DbResult::Kind::LostLink,
            QStringLiteral("The connection that held the library for this run was lost,") +
                kRolledBack);
    return mark_.mark(*link);
}

// The count may move only once the answer is in. After 2 answered commits the next mark writes 3,
// so a lookup that finds 3 means made and one that finds 2 means not made.
void DbRunLock::committed() {
    if (held_ && remote_)
        mark_.committed();
}

DbRunMark::Outcome DbRunLock::lookUpLostCommit() {
    DbConnection* link = database_.link();
    return held_ && remote_ && link ? mark_.lookUp(*link) : DbRunMark::Outcome::InDoubt;
}

// The server answers at once instead of waiting. A lock held elsewhere is a success with `taken`
// false; a failure means that the query itself failed.
DbResult DbRunLock::tryRemote(bool& taken) {
    QVector<QVariantList> rows;
    if (const DbResult tried = database_.link()->exec(
            QStringLiteral("SELECT pg_try_advisory_lock(?, ?)"), {kLockClass, kLockMusic}, &rows);
        !tried)
        return tried;
    taken = !rows.isEmpty() && rows.first().value(0).toBool();
    return {};
}

// Advisory locks are kept per database, so the query also compares the database: the same two keys
// may be in use in another one. A failed query gives an empty name, not an error.
QString DbRunLock::remoteHolder() {
    QVector<QVariantList> rows;
    if (!database_.link()
             ->exec(
                 QStringLiteral("SELECT a.application_name, a.pid FROM pg_locks l JOIN "
                                "pg_stat_activity a ON a.pid = l.pid WHERE l.locktype = 'advisory' "
                                "AND l.granted AND l.classid = ? AND l.objid = ? AND l.database = "
                                "(SELECT oid FROM pg_database WHERE datname = current_database()) "
                                "LIMIT 1"),
                 {kLockClass, kLockMusic}, &rows)
             .ok() ||
        rows.isEmpty())
        return QString();
    const QString name = rows.first().value(0).toString();
    return name.isEmpty() ? QStringLiteral("server process %1").arg(rows.first().value(1).toInt())
                          : name;
}

// Both locks are needed: first the flock on the lock file, then the one on the database file. What
// one try has gained is kept for the next, until release.
DbResult DbRunLock::tryEmbedded(const QString& holder, bool& taken) {
    taken = false;
    // For a database file music.db the lock file is music.db.run-lock.
    if (!databaseFile_) {
        lockPath_ = database_.link()->filePath() + QStringLiteral(".run-lock");
        databaseFile_ = database_.link()->fileHold();
    }
    if (!fileLocked_) {
        if (fd_ < 0)
            if (const DbResult opened = openLockFile(); !opened)
                return opened;
        // A signal can interrupt the call without deciding anything, so EINTR is tried again at
        // once; other failures leave `taken` false for the next poll.
        int rc;
        do {
            rc = ::flock(fd_, LOCK_EX | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0)
            return {};
        // Held on the file, the lock counts only while its name still names that file:
        // one deleted or replaced since it was opened is opened again at the next try.
        if (!lockFileInPlace()) {
            closeLockFile();
            return {};
        }
        // Remembered even if the database file turns out to be locked, so the next try goes
        // straight to that one.
        fileLocked_ = true;
    }
    // The lock file can be deleted under a run; the database file cannot be, without
    // taking the library along. Its lock keeps a second run out whatever became of the
    // lock file.
    taken = databaseFile_->tryLock();
    // Truncating first keeps the tail of a longer, older name from staying behind. On a descriptor
    // opened only for reading it fails and the name is left out, but the lock counts as taken.
    if (taken && ::ftruncate(fd_, 0) == 0) {
        // The text only names the holder to whoever waits: not writing it is no failure.
        const QByteArray text = holder.toUtf8();
        [[maybe_unused]] const ssize_t written =
            ::pwrite(fd_, text.constData(), size_t(text.size()), 0);
    }
    return {};
}

DbResult DbRunLock::openLockFile() {
    const QByteArray path = QFile::encodeName(lockPath_);
    // Never through a link, and never waiting on a FIFO put in its place.
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | kFlags, 0644);
    // A lock file this user may not write can still be opened for reading, and flock works on such
    // a descriptor. ELOOP means a symbolic link, which is not tried again.
    if (fd_ < 0 && errno != ELOOP)
        fd_ = ::open(path.constData(), O_RDONLY | kFlags);
    // Saved before fstat can overwrite errno.
    const int cause = errno;
    struct stat st {};
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode))
        return {};
    QString error;
    // A folder fails the first open but passes the read-only one, so it gets the second text
    // through the fstat check.
    if (fd_ < 0 && cause != ELOOP)
        error = QStringLiteral("The library cannot be written: the lock file %1 cannot be "
                               "made: %2")
                    .arg(lockPath_, QString::fromLocal8Bit(std::strerror(cause)));
    else
        error = QStringLiteral("The library cannot be written: the lock file %1 is not a "
                               "regular file (a folder, a symbolic link or a device, say); "
                               "remove it and try again.")
                    .arg(lockPath_);
    closeLockFile();
    return DbResult::other(error);
}

// Device and inode together identify a file. lstat looks at the name itself, so a symbolic link
// put there does not pass for its target, and a deleted name fails the call.
bool DbRunLock::lockFileInPlace() const {
    struct stat held {};
    struct stat named {};
    return fd_ >= 0 && ::fstat(fd_, &held) == 0 &&
           ::lstat(QFile::encodeName(lockPath_).constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// The explicit unlock matters because a flock lasts as long as any duplicate of the descriptor,
// such as one in a forked child; closing this one alone might not end it.
void DbRunLock::closeLockFile() {
    if (fd_ >= 0) {
        if (fileLocked_)
            ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
    fd_ = -1;
    fileLocked_ = false;
}

// Reads at most 1024 bytes; an unreadable or empty file gives an empty name.
QString DbRunLock::embeddedHolder() const {
    QFile file(lockPath_);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.read(1024)).trimmed();
}

// Can be called in any state, also twice. The locks go in the reverse order of taking: the
// database file first, the lock file last.
void DbRunLock::release() {
    DbConnection* link = database_.link();
    if (held_) {
        database_.setRunLock(nullptr);
        if (databaseFile_)
            databaseFile_->unlock();
    }
    // Only the session that took the advisory lock can give it back; when that session ends, the
    // server drops the lock itself.
    if (held_ && remote_ && link == heldOn_ && link && !link->isLost()) {
        // The mark's row is removed while the library is still held, before the unlock lets
        // another run in.
        mark_.finish(*link);
        link->exec(QStringLiteral("SELECT pg_advisory_unlock(?, ?)"), {kLockClass, kLockMusic});
        link->exec(QStringLiteral("SELECT set_config('application_name', ?, false)"),
                   {QStringLiteral("qxClient")});
    }
    // Dropped so that the next acquire asks the database for its file path and hold afresh.
    databaseFile_.reset();
    closeLockFile();
    heldOn_ = nullptr;
    held_ = false;
}
