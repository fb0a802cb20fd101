// Music import of 100,000 songs in each format (CCC export, music data file,
// POWERGOLD song file), into an empty table, replacing a full one and appending onto
// it, embedded and on PostgreSQL (QX_TEST_PG) over loopback, beside the engine's own
// floors for the same rows in the same run: a prepared INSERT loop in one transaction
// and, on PostgreSQL, COPY. Also the peak memory after each format. Run by hand:
//   QXCLIENT_HOME=$(mktemp -d) build/bin/bench_import [songs]
#include "music/ffMusicUtil.h"
#include "music/ztMusicDefines.h"
#include "platform/db/DbClient.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbDatabase.h"
#include "platform/db/DbSchemaInstaller.h"
#include "platform/db/DbSession.h"
#include "platform/db/DbTable.h"
#include "platform/db/DbTransport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <QtEndian>
#include <cstdio>
#include <libpq-fe.h>
#include <memory>
#include <sys/resource.h>

namespace {

int gSongs = 100000;

QByteArray cart(int n) {
    return QByteArray::number(n, 36).toUpper().rightJustified(4, '0');
}
QByteArray title(int n) {
    return "Title of song " + QByteArray::number(n);
}
QByteArray artist(int n) {
    return "Artist " + QByteArray::number(n % 7000);
}

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// ---------------------------------------------------------------- files

QByteArray pad(QByteArray text, int width) {
    return text.leftJustified(width, ' ', true);
}

bool writeFiles(const QString& folder) {
    QFile ccc(folder + "/songs.dat"), ztm(folder + "/songs.zmt"), pg(folder + "/SONG.DAT");
    if (!ccc.open(QIODevice::WriteOnly) || !ztm.open(QIODevice::WriteOnly) ||
        !pg.open(QIODevice::WriteOnly))
        return false;
    QByteArray header(256, '\0');
    qToLittleEndian<qint32>(1, header.data());
    header.replace(4, 25, "Music Data File Version 1");
    ztm.write(header);
    for (int i = 0; i < gSongs; ++i) {
        ccc.write("@" + pad(cart(i), 4) + "  " + pad(artist(i), 37) + pad(title(i), 48) + "\r\n");
        QByteArray record(218, '\0');
        record.replace(0, 4, cart(i));
        record.replace(8, title(i).size(), title(i));
        record.replace(78, artist(i).size(), artist(i));
        ztm.write(record);
        QByteArray song(1024, '\0');
        song[4] = char(title(i).size());
        song.replace(5, title(i).size(), title(i));
        song[45] = char(artist(i).size());
        song.replace(46, artist(i).size(), artist(i));
        song[168] = 4;
        song.replace(169, 4, cart(i));
        pg.write(song);
    }
    return true;
}

// ---------------------------------------------------------------- engines

struct Engine {
    QString label;
    QString server;
    QString alias;
    std::unique_ptr<DbTransport> transport;
    std::unique_ptr<DbClient> client;
    std::unique_ptr<DbSession> session;
    std::unique_ptr<DbDatabase> db;
    std::unique_ptr<DbTable> music;
};

std::unique_ptr<Engine> prepare(const QString& label, const QString& server) {
    auto e = std::make_unique<Engine>();
    e->label = label;
    e->server = server;
    e->alias = QStringLiteral("qxbench_") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    e->transport = std::make_unique<DbTransport>();
    e->transport->setServerName(server);
    e->client = std::make_unique<DbClient>(e->transport.get(), "bench");
    e->session = std::make_unique<DbSession>(e->client.get(), "bench");
    if (!e->session->setActive(true) || !e->client->createAlias(e->alias)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(label), qPrintable(e->client->lastError()));
        return nullptr;
    }
    e->db = std::make_unique<DbDatabase>(e->session.get(), e->alias, "Master");
    QStringList done;
    QString error;
    if (!e->db->setActive(true) || !DbSchemaInstaller::install(*e->db->link(), done, error))
        return nullptr;
    e->music = std::make_unique<DbTable>(e->db.get(), "Music");
    e->music->setObjectName("ffEditMusic");
    e->music->setIndexName("CartIdx");
    return e->music->open() ? std::move(e) : nullptr;
}

bool clear(Engine& e) {
    QString error;
    return e.db->link()->exec(QStringLiteral("DELETE FROM \"Music\""), error) && e.music->refresh();
}

double floorInsert(Engine& e) {
    clear(e);
    QElapsedTimer timer;
    timer.start();
    QString error;
    e.db->startTransaction();
    const QString sql = QStringLiteral(
        "INSERT INTO \"Music\" (\"CartNo\", \"Title\", \"Artist\", \"Misc\") VALUES (?, ?, ?, ?)");
    for (int i = 0; i < gSongs; ++i)
        e.db->link()->exec(sql,
                           {QString::fromLatin1(cart(i)), QString::fromLatin1(title(i)),
                            QString::fromLatin1(artist(i)), QStringLiteral("Added: 1/1/26")},
                           error);
    e.db->commit();
    return timer.elapsed() / 1000.0;
}

double floorCopy(Engine& e) {
    clear(e);
    DbServerName name;
    QString error;
    DbServerName::parse(e.server, name, error);
    QElapsedTimer timer;
    timer.start();
    const QByteArray host = name.host.toUtf8(), port = QByteArray::number(name.port),
                     db = e.alias.toUtf8();
    const char* keys[] = {"host", "port", "dbname", nullptr};
    const char* values[] = {host.constData(), port.constData(), db.constData(), nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 0);
    PGresult* r =
        PQexec(conn, "COPY \"Music\" (\"CartNo\", \"Title\", \"Artist\", \"Misc\") FROM STDIN");
    PQclear(r);
    QByteArray buffer;
    for (int i = 0; i < gSongs; ++i) {
        buffer += cart(i) + '\t' + title(i) + '\t' + artist(i) + "\tAdded: 1/1/26\n";
        if (buffer.size() > (1 << 20) || i == gSongs - 1) {
            PQputCopyData(conn, buffer.constData(), int(buffer.size()));
            buffer.clear();
        }
    }
    PQputCopyEnd(conn, nullptr);
    PQclear(PQgetResult(conn));
    PQfinish(conn);
    return timer.elapsed() / 1000.0;
}

class Answer : public MusicRunFeedback {
public:
    explicit Answer(bool append) : append_(append) {}
    AppendAnswer AskAppend() override { return append_ ? AppendAnswer::Yes : AppendAnswer::No; }

private:
    bool append_;
};

double importRun(Engine& e, const QString& file, int system, bool append, qint64& stored) {
    Answer answer(append);
    TffMusicImportClass run(&answer);
    QElapsedTimer timer;
    timer.start();
    const bool ok = run.ImportMusic(file, system, e.music.get());
    const double seconds = timer.elapsed() / 1000.0;
    stored = run.Stats().added + run.Stats().updated;
    if (!ok || run.ErrorCount > 0)
        std::fprintf(stderr, "import failed: %s %s\n", qPrintable(run.UncaughtError()),
                     qPrintable(run.Log.value(run.Log.size() - 2)));
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1)
        gSongs = QByteArray(argv[1]).toInt();
    QTemporaryDir folder;
    if (!writeFiles(folder.path()))
        return 1;
    const struct {
        const char* name;
        QString file;
        int system;
    } formats[] = {{"CCC export", folder.filePath("songs.dat"), msSelector},
                   {"music data file", folder.filePath("songs.zmt"), msPavtools},
                   {"POWERGOLD", folder.filePath("SONG.DAT"), msPowerGold}};
    QList<std::pair<QString, QString>> servers = {{"embedded", "Local"}};
    if (!qEnvironmentVariableIsEmpty("QX_TEST_PG"))
        servers.append({"PostgreSQL", qEnvironmentVariable("QX_TEST_PG")});
    std::printf("%d songs a run; times in seconds; ratio = time / prepared INSERT floor\n", gSongs);
    for (const auto& [label, server] : servers) {
        std::unique_ptr<Engine> e = prepare(label, server);
        if (!e)
            return 1;
        const double insertFloor = floorInsert(*e);
        std::printf("\n%s floors: prepared INSERT loop, one transaction %.2f", qPrintable(label),
                    insertFloor);
        if (server != "Local")
            std::printf("; COPY %.2f", floorCopy(*e));
        std::printf("\n%-16s %22s %22s %22s %10s\n", "format", "into empty table",
                    "replace full table", "append onto it", "peak MB");
        for (const auto& f : formats) {
            clear(*e);
            qint64 stored = 0;
            const double empty = importRun(*e, f.file, f.system, false, stored);
            const double replace = importRun(*e, f.file, f.system, false, stored);
            const double append = importRun(*e, f.file, f.system, true, stored);
            std::printf("%-16s %12.2f (%4.2fx) %12.2f (%4.2fx) %12.2f (%4.2fx) %10.1f\n", f.name,
                        empty, empty / insertFloor, replace, replace / insertFloor, append,
                        append / insertFloor, peakKb() / 1024.0);
            if (stored != gSongs)
                std::fprintf(stderr, "stored %lld of %d\n", (long long)stored, gSongs);
        }
        if (server != "Local") {
            QString error;
            e->music.reset();
            e->db->setActive(false);
        }
    }
    return 0;
}
