#pragma once
// qxcli import runs as processes against one library, and what the library holds.
#include "data/QxSchema.h"
#include "music/MusicFiles.h"
#include "platform/db/link/DbClient.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbServerName.h"
#include "platform/db/link/DbSession.h"
#include "platform/db/link/DbTransport.h"
#include "platform/db/schema/DbSchema.h"
#include "platform/os/ProgramFolder.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <functional>
#include <memory>

namespace importruns {

// Distinct four-character cart numbers (the library keeps four).
inline QByteArray cart(int i) {
    return QByteArray::number(46656 + i, 36).toUpper().right(4);
}

// A music data file of `count` songs with the carts first..first+count-1.
inline QByteArray songFile(int first, int count) {
    std::vector<musicfiles::ZtmSong> songs;
    songs.reserve(size_t(count));
    for (int i = first; i < first + count; ++i)
        songs.push_back({cart(i), "Title " + QByteArray::number(i), "Artist"});
    return musicfiles::ztmFile(songs);
}

inline QString qxcliPath() {
    const QString program = qEnvironmentVariable("QXCLI");
    return program.isEmpty() ? QFileInfo(ExecutablePath()).absolutePath() + QStringLiteral("/qxcli")
                             : program;
}

// Starts `qxcli [--server S] ARGS`.
inline std::unique_ptr<QProcess> startQxcli(const QString& server, const QStringList& args) {
    auto process = std::make_unique<QProcess>();
    process->start(
        qxcliPath(),
        (server.isEmpty() ? QStringList() : QStringList{QStringLiteral("--server"), server}) +
            args);
    process->waitForStarted(30000);
    return process;
}

// Starts `qxcli [--server S] import --system pavtools --append FILE`.
inline std::unique_ptr<QProcess> startImport(const QString& server, const QString& file) {
    return startQxcli(server, {QStringLiteral("import"), QStringLiteral("--system"),
                               QStringLiteral("pavtools"), QStringLiteral("--append"), file});
}

// How a qxcli run ended and what it printed.
struct Finished {
    int exitCode = -1;
    QString out, err;
};

// Waits (bounded) for a run to end; one that does not end by itself fails the test.
inline Finished finish(QProcess& process, int timeoutMs = 240000) {
    Finished f;
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "qxcli did not finish normally";
        process.kill();
        process.waitForFinished(10000);
        return f;
    }
    f.exitCode = process.exitCode();
    f.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    f.err = QString::fromLocal8Bit(process.readAllStandardError());
    return f;
}

// A connection of the test's own to the program's library on a server.
class Library {
public:
    explicit Library(const QString& server) {
        transport_.setServerName(server);
        if (!session_.setActive(true)) {
            error_ = session_.lastError();
            return;
        }
        link_ = client_.connectDatabase(QxSchema::kAlias);
        if (!link_)
            error_ = client_.lastError();
    }
    // Null (with error()) when the library cannot be reached.
    DbConnection* link() const { return link_.get(); }
    const QString& error() const { return error_; }

private:
    DbTransport transport_;
    DbClient client_{&transport_, QStringLiteral("Check"), QxSchema::set()};
    DbSession session_{&client_, QStringLiteral("CheckSession")};
    std::unique_ptr<DbConnection> link_;
    QString error_;
};

// The library's cart numbers as they stand. False with the reason when the library
// cannot be read.
inline bool storedCarts(const QString& server, QStringList& carts, QString& error) {
    carts.clear();
    Library library(server);
    if (!library.link()) {
        error = library.error();
        return false;
    }
    QVector<QVariantList> rows;
    if (!library.link()
             ->exec(QStringLiteral("SELECT %1 FROM %2")
                        .arg(quoteIdent(QStringLiteral("CartNo")),
                             quoteIdent(QStringLiteral("Music"))),
                    {}, &rows)
             .passes(error))
        return false;
    for (const QVariantList& row : rows)
        carts << row.value(0).toString();
    return true;
}

// Runs a statement on the server of the library (the library's database); false with
// the reason when it cannot.
inline bool execOn(const QString& server, const QString& sql, QString& error) {
    Library library(server);
    if (!library.link()) {
        error = library.error();
        return false;
    }
    return library.link()->exec(sql).passes(error);
}

// Waits (bounded) while `running` runs until the query `sql` on the library's server
// gives a row, and gives its first value; an invalid value when the run ended first
// or the time ran out.
inline QVariant waitForRow(const QString& server, const QString& sql, QProcess& running,
                           int timeoutMs = 120000) {
    Library library(server);
    QDeadlineTimer deadline(timeoutMs);
    while (library.link() && !deadline.hasExpired() && !running.waitForFinished(0)) {
        QVector<QVariantList> rows;
        QString error;
        if (library.link()->exec(sql, {}, &rows).passes(error) && !rows.isEmpty())
            return rows.first().value(0);
        QThread::msleep(5);
    }
    return QVariant();
}

// Waits (bounded) until the library holds at least `count` songs while `running`
// still runs; false (with what the last look found) when the run ended first or the
// time ran out.
inline bool waitForSongs(const QString& server, int count, QProcess& running, int timeoutMs,
                         QString& found) {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired() && !running.waitForFinished(0)) {
        // Opening an embedded library that is not there yet would make an empty file.
        if (DbServerName::isLocal(server) &&
            !QFileInfo::exists(DbClient::embeddedPath(QxSchema::kAlias))) {
            QThread::msleep(20);
            continue;
        }
        QStringList carts;
        QString error;
        const bool read = storedCarts(server, carts, error);
        if (read && carts.size() >= count)
            return true;
        found = read ? QStringLiteral("%1 songs").arg(carts.size()) : error;
        QThread::msleep(20);
    }
    return false;
}

// PostgreSQL: waits (bounded) until a session other than ours is in a transaction that has
// written to the library while `running` still runs.
inline bool waitForWriting(const QString& server, QProcess& running, int timeoutMs) {
    Library library(server);
    if (!library.link())
        return false;
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired() && !running.waitForFinished(0)) {
        QVector<QVariantList> rows;
        QString error;
        if (library.link()
                ->exec(
                    QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid <> pg_backend_pid() "
                                   "AND datname = current_database() AND backend_xid IS NOT NULL"),
                    {}, &rows)
                .passes(error) &&
            !rows.isEmpty())
            return true;
        QThread::msleep(20);
    }
    return false;
}

// What a run's report on standard error says; -1 for a figure it does not give.
struct Report {
    int read = -1, added = -1, updated = -1;
    int unchanged = 0; // the line is there only when songs were found as stored
    int notStored = 0; // the line is there only when songs were lost
    int inDoubt = 0;   // likewise, when the fate of a commit could not be found out
    QStringList refused;
};

inline Report parseReport(const QString& err) {
    Report r;
    const auto number = [&](const QString& pattern, int at) {
        const QRegularExpressionMatch m = QRegularExpression(pattern).match(err);
        return m.hasMatch() ? m.captured(at).toInt() : -1;
    };
    r.read = number(QStringLiteral("Records read: (\\d+)"), 1);
    r.added = number(QStringLiteral("Songs stored: (\\d+) added, (\\d+) updated"), 1);
    r.updated = number(QStringLiteral("Songs stored: (\\d+) added, (\\d+) updated"), 2);
    r.notStored = qMax(0, number(QStringLiteral("Songs not stored: (\\d+)"), 1));
    r.unchanged = qMax(0, number(QStringLiteral("Songs unchanged: (\\d+)"), 1));
    r.inDoubt = qMax(0, number(QStringLiteral("Songs in doubt: (\\d+)"), 1));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Cart numbers refused: ([^\\n]*)")).match(err);
    if (m.hasMatch() && m.captured(1).trimmed() != QStringLiteral("none"))
        r.refused = m.captured(1).trimmed().split(QStringLiteral(", "));
    return r;
}

} // namespace importruns
