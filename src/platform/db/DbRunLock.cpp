/*
 * Lets one run at a time change a library, through a PostgreSQL advisory lock on a remote link and
 * flock() on a file next to the database otherwise. acquire() polls the matching try method until
 * the lock is taken, an error comes back or the wait is over; in the last case it looks up the
 * holder for the error text. The choice of engine is kept in remote_, and release() undoes what
 * acquire() left, including a descriptor opened without getting the lock. The database must
 * outlive this object, since the destructor calls release().
 */
#include "DbRunLock.h"

#include "DbConnection.h"
#include "DbDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// The advisory lock's two keys on PostgreSQL: the program's and the music library's.
constexpr int kLockClass = 0x71786c62, kLockMusic = 1;
constexpr int kPollMs = 100;

QString notOpenText(const DbDatabase& database) {
    return QStringLiteral("The database %1 is not open.").arg(database.aliasName());
}
} // namespace

DbRunLock::DbRunLock(DbDatabase& database) : database_(database) {}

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

bool DbRunLock::acquire(const QString& holder, int waitMs, QString& error) {
    if (held_)
        return true;
    DbConnection* link = database_.link();
    if (!link) {
        error = notOpenText(database_);
        return false;
    }
    remote_ = link->isRemote();
    // The deadline is tested after a try, so a wait of 0 still makes one attempt, and with 250 ms
    // the tries come at about 0, 100, 200 and 300 ms.
    const qint64 deadline = QDateTime::currentMSecsSinceEpoch() + waitMs;
    for (;;) {
        bool taken = false;
        if (!(remote_ ? tryRemote(taken, error) : tryEmbedded(holder, taken, error)))
            return false;
        if (taken)
            break;
        if (QDateTime::currentMSecsSinceEpoch() >= deadline) {
            const QString who = remote_ ? remoteHolder() : embeddedHolder();
            error = QStringLiteral("The library is busy: %1 is changing it. Nothing was changed; "
                                   "try again when that run has ended.")
                        .arg(who.isEmpty() ? QStringLiteral("another run") : who);
            return false;
        }
        QThread::msleep(kPollMs);
    }
    held_ = true;
    if (remote_) {
        // Whoever waits for the lock reads who holds it from the server's session list.
        QString ignored;
        // PostgreSQL holds this name to 63 bytes, and the false makes it last for the session
        // instead of the current transaction. A failure is ignored, as the lock is already held.
        link->exec(QStringLiteral("SELECT set_config('application_name', ?, false)"),
                   {holder.left(63)}, ignored);
    }
    return true;
}

bool DbRunLock::tryRemote(bool& taken, QString& error) {
    QVector<QVariantList> rows;
    // pg_try_advisory_lock() answers at once instead of waiting, so a busy lock is no error: the
    // result is true with `taken` false.
    if (!database_.link()->exec(QStringLiteral("SELECT pg_try_advisory_lock(?, ?)"),
                                {kLockClass, kLockMusic}, error, &rows))
        return false;
    taken = !rows.isEmpty() && rows.first().value(0).toBool();
    return true;
}

QString DbRunLock::remoteHolder() {
    QVector<QVariantList> rows;
    QString ignored;
    // pg_locks covers the whole server and shows the two keys as classid and objid, hence the
    // filter on the current database. The result is empty when the query fails or the holder has
    // let go meanwhile; acquire() then says "another run".
    if (!database_.link()->exec(
            QStringLiteral("SELECT a.application_name, a.pid FROM pg_locks l JOIN "
                           "pg_stat_activity a ON a.pid = l.pid WHERE l.locktype = 'advisory' "
                           "AND l.granted AND l.classid = ? AND l.objid = ? AND l.database = "
                           "(SELECT oid FROM pg_database WHERE datname = current_database()) "
                           "LIMIT 1"),
            {kLockClass, kLockMusic}, ignored, &rows) ||
        rows.isEmpty())
        return QString();
    const QString name = rows.first().value(0).toString();
    return name.isEmpty() ? QStringLiteral("server process %1").arg(rows.first().value(1).toInt())
                          : name;
}

bool DbRunLock::tryEmbedded(const QString& holder, bool& taken, QString& error) {
    if (fd_ < 0) {
        lockPath_ = database_.link()->filePath() + QStringLiteral(".run-lock");
        const QByteArray path = QFile::encodeName(lockPath_);
        fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // flock() needs no write access, so a lock file this user may only read still serves; the
        // ftruncate() below then fails and the text in the file stays as it was.
        if (fd_ < 0)
            fd_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            error = QStringLiteral("The library cannot be written: the lock file %1 cannot be "
                                   "made: %2")
                        .arg(lockPath_, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
    }
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    taken = rc == 0;
    if (taken && ::ftruncate(fd_, 0) == 0) {
        // The text only names the holder to whoever waits: not writing it is no failure.
        const QByteArray text = holder.toUtf8();
        [[maybe_unused]] const ssize_t written =
            ::pwrite(fd_, text.constData(), size_t(text.size()), 0);
    }
    return true;
}

QString DbRunLock::embeddedHolder() const {
    QFile file(lockPath_);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.read(1024)).trimmed();
}

void DbRunLock::release() {
    // A lost link is sent nothing: the server drops a session's advisory locks with the session.
    if (held_ && remote_ && database_.link() && !database_.link()->isLost()) {
        QString ignored;
        database_.link()->exec(QStringLiteral("SELECT pg_advisory_unlock(?, ?)"),
                               {kLockClass, kLockMusic}, ignored);
        database_.link()->exec(QStringLiteral("SELECT set_config('application_name', ?, false)"),
                               {QStringLiteral("qxClient")}, ignored);
    }
    // The file stays in place: if it were removed, one run could hold the old file while another
    // locks a new one of the same name.
    if (fd_ >= 0) {
        if (held_)
            ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
    held_ = false;
}
