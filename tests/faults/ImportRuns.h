#pragma once
// qxcli import runs as processes against one library, and what the library holds.
#include "music/MusicFiles.h"
#include "platform/db/DbClient.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbSchema.h"
#include "platform/db/DbServerName.h"
#include "platform/db/DbSession.h"
#include "platform/db/DbTransport.h"
#include "platform/db/QxSchema.h"
#include "platform/os/ProgramFolder.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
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

// Starts `qxcli [--server S] import --system pavtools --append FILE`.
inline std::unique_ptr<QProcess> startImport(const QString& server, const QString& file) {
    auto process = std::make_unique<QProcess>();
    QStringList args;
    if (!server.isEmpty())
        args << QStringLiteral("--server") << server;
    args << QStringLiteral("import") << QStringLiteral("--system") << QStringLiteral("pavtools")
         << QStringLiteral("--append") << file;
    process->start(qxcliPath(), args);
    process->waitForStarted(30000);
    return process;
}

// The library's cart numbers as they stand, read through a connection of our own.
// False with the reason when the library cannot be read.
inline bool storedCarts(const QString& server, QStringList& carts, QString& error) {
    carts.clear();
    DbTransport transport;
    transport.setServerName(server);
    DbClient client(&transport, QStringLiteral("Check"));
    DbSession session(&client, QStringLiteral("CheckSession"));
    if (!session.setActive(true)) {
        error = session.lastError();
        return false;
    }
    std::unique_ptr<DbConnection> link = client.connectDatabase(QxSchema::kAlias);
    if (!link) {
        error = client.lastError();
        return false;
    }
    QVector<QVariantList> rows;
    if (!link->exec(
            QStringLiteral("SELECT %1 FROM %2")
                .arg(quoteIdent(QStringLiteral("CartNo")), quoteIdent(QStringLiteral("Music"))),
            {}, error, &rows))
        return false;
    for (const QVariantList& row : rows)
        carts << row.value(0).toString();
    return true;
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

} // namespace importruns
