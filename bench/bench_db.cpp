// The database layer on a 1,000,000-row music table, embedded and on PostgreSQL
// (QX_TEST_PG) over loopback: opening and counting, moving to the last row, moving
// by 10, a key look-up, and update-or-insert of 10,000 songs committed every 100,
// beside the engine's own floor for the same rows (a prepared INSERT loop in one
// transaction, and COPY on PostgreSQL). Run by hand:
//   QXCLIENT_HOME=$(mktemp -d) build/bin/bench_db
#include "platform/db/DbClient.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbDatabase.h"
#include "platform/db/DbSchemaInstaller.h"
#include "platform/db/DbSession.h"
#include "platform/db/DbTable.h"
#include "platform/db/DbTransport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <libpq-fe.h>
#include <memory>
#include <random>

namespace {

constexpr int kRows = 1000000;
constexpr int kSongs = 10000;

QString cart(int n) {
    return QString::number(n, 36).toUpper().rightJustified(4, QLatin1Char('0'));
}

// One engine with its filled database.
struct Setup {
    QString label;
    QString server;
    QString alias;
    std::unique_ptr<DbTransport> transport;
    std::unique_ptr<DbClient> client;
    std::unique_ptr<DbSession> session;
    std::unique_ptr<DbDatabase> db;
    std::unique_ptr<DbTable> music;
    int nextNew = kRows; // cart numbers not yet used
};

bool copyRows(const DbServerName& name, const QString& alias, int from, int count) {
    const QByteArray host = name.host.toUtf8(), port = QByteArray::number(name.port),
                     db = alias.toUtf8();
    const char* keys[] = {"host", "port", "dbname", nullptr};
    const char* values[] = {host.constData(), port.constData(), db.constData(), nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 0);
    bool ok = PQstatus(conn) == CONNECTION_OK;
    if (ok) {
        PGresult* r = PQexec(conn, "COPY \"Music\" (\"CartNo\", \"Title\", \"Artist\", \"Misc\") "
                                   "FROM STDIN");
        ok = PQresultStatus(r) == PGRES_COPY_IN;
        PQclear(r);
        QByteArray buffer;
        for (int i = from; ok && i < from + count; ++i) {
            buffer += cart(i).toUtf8() + "\tTitle " + QByteArray::number(i % 50000) + "\tArtist " +
                      QByteArray::number(i % 7000) + "\t\n";
            if (buffer.size() > (1 << 20) || i == from + count - 1) {
                ok = PQputCopyData(conn, buffer.constData(), int(buffer.size())) == 1;
                buffer.clear();
            }
        }
        ok = ok && PQputCopyEnd(conn, nullptr) == 1;
        r = PQgetResult(conn);
        ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
    }
    if (!ok)
        std::fprintf(stderr, "COPY failed: %s\n", PQerrorMessage(conn));
    PQfinish(conn);
    return ok;
}

bool insertRows(DbDatabase& db, int from, int count) {
    QString error;
    if (!db.startTransaction())
        return false;
    const QString sql = QStringLiteral(
        "INSERT INTO \"Music\" (\"CartNo\", \"Title\", \"Artist\", \"Misc\") VALUES (?, ?, ?, ?)");
    for (int i = from; i < from + count; ++i)
        if (!db.link()->exec(sql,
                             {cart(i), QStringLiteral("Title %1").arg(i % 50000),
                              QStringLiteral("Artist %1").arg(i % 7000), QStringLiteral("")},
                             error)) {
            std::fprintf(stderr, "insert failed: %s\n", qPrintable(error));
            return false;
        }
    return db.commit();
}

std::unique_ptr<Setup> prepare(const QString& label, const QString& server) {
    auto s = std::make_unique<Setup>();
    s->label = label;
    s->server = server;
    s->alias = QStringLiteral("qxbench_") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    s->transport = std::make_unique<DbTransport>();
    s->transport->setServerName(server);
    s->client = std::make_unique<DbClient>(s->transport.get(), "bench");
    s->session = std::make_unique<DbSession>(s->client.get(), "bench");
    if (!s->session->setActive(true) || !s->client->createAlias(s->alias)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(label), qPrintable(s->client->lastError()));
        return nullptr;
    }
    s->db = std::make_unique<DbDatabase>(s->session.get(), s->alias, "Master");
    QStringList done;
    QString error;
    if (!s->db->setActive(true) || !DbSchemaInstaller::install(*s->db->link(), done, error))
        return nullptr;
    QElapsedTimer timer;
    timer.start();
    DbServerName name;
    DbServerName::parse(server, name, error);
    const bool filled =
        name.embedded ? insertRows(*s->db, 0, kRows) : copyRows(name, s->alias, 0, kRows);
    if (!filled)
        return nullptr;
    const double seconds = timer.elapsed() / 1000.0;
    std::printf("%s: filled %d rows in %.1f s (%s, %.0f rows/s)\n", qPrintable(label), kRows,
                seconds, name.embedded ? "prepared INSERT loop, one transaction" : "COPY",
                kRows / seconds);
    if (!name.embedded)
        s->db->link()->exec(QStringLiteral("ANALYZE \"Music\""), error);
    s->music = std::make_unique<DbTable>(s->db.get(), "Music");
    s->music->setIndexName("CartIdx");
    return s->music->open() ? std::move(s) : nullptr;
}

void openAndCount(benchmark::State& state, Setup* s) {
    for (auto _ : state) {
        s->music->close();
        s->music->open();
        benchmark::DoNotOptimize(s->music->recordCount());
    }
}

void moveToLast(benchmark::State& state, Setup* s) {
    for (auto _ : state) {
        s->music->first();
        s->music->last();
    }
}

void moveBy10(benchmark::State& state, Setup* s) {
    std::mt19937 random(7);
    for (auto _ : state) {
        state.PauseTiming();
        s->music->findNearest({cart(int(random() % kRows))});
        state.ResumeTiming();
        s->music->moveBy(10);
    }
}

void keyLookUp(benchmark::State& state, Setup* s) {
    std::mt19937 random(11);
    for (auto _ : state)
        benchmark::DoNotOptimize(s->music->findKey({cart(int(random() % kRows))}));
}

// What an importer does for each song: look the cart up, edit or insert, post;
// commit every 100. Half the songs exist, half are new.
void updateOrInsert(benchmark::State& state, Setup* s) {
    std::mt19937 random(13);
    DbTable& t = *s->music;
    for (auto _ : state) {
        int errors = 0;
        s->db->startTransaction();
        for (int i = 0; i < kSongs; ++i) {
            const QString cartNo = i % 2 ? cart(int(random() % kRows)) : cart(s->nextNew++);
            if (t.findKey({cartNo})) {
                t.edit();
            } else {
                t.insert();
                t.setFieldText("CartNo", cartNo);
            }
            t.setFieldText("Artist", "Artist");
            t.setFieldText("Title", "Title");
            if (t.fieldText("Misc").isEmpty())
                t.setFieldText("Misc", "Updated: now");
            if (!t.post()) {
                ++errors;
                t.cancel();
            }
            if (i % 100 == 99) {
                s->db->commit();
                s->db->startTransaction();
            }
        }
        s->db->commit();
        state.counters["errors"] = errors;
    }
    state.counters["songs/s"] = benchmark::Counter(kSongs, benchmark::Counter::kIsRate);
}

void insertFloor(benchmark::State& state, Setup* s) {
    for (auto _ : state) {
        insertRows(*s->db, s->nextNew, kSongs);
        s->nextNew += kSongs;
    }
    state.counters["rows/s"] = benchmark::Counter(kSongs, benchmark::Counter::kIsRate);
}

void copyFloor(benchmark::State& state, Setup* s) {
    DbServerName name;
    QString error;
    DbServerName::parse(s->server, name, error);
    for (auto _ : state) {
        copyRows(name, s->alias, s->nextNew, kSongs);
        s->nextNew += kSongs;
    }
    state.counters["rows/s"] = benchmark::Counter(kSongs, benchmark::Counter::kIsRate);
}

void drop(Setup& s) {
    const bool remote = !DbServerName::isLocal(s.server);
    s.music.reset();
    s.db.reset();
    if (!remote)
        return;
    DbServerName name;
    QString error;
    DbServerName::parse(s.server, name, error);
    DbConnection admin;
    if (admin.openRemote(name, QStringLiteral("postgres"), error))
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + quoteIdent(s.alias), error);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("QXCLIENT_HOME"))
        qputenv("QXCLIENT_HOME", home.path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);

    std::vector<std::unique_ptr<Setup>> setups;
    if (auto s = prepare("embedded", "Local"))
        setups.push_back(std::move(s));
    if (!qEnvironmentVariableIsEmpty("QX_TEST_PG"))
        if (auto s = prepare("postgres", qEnvironmentVariable("QX_TEST_PG")))
            setups.push_back(std::move(s));
    for (auto& s : setups) {
        const std::string p = s->label.toStdString() + "/";
        Setup* raw = s.get();
        benchmark::RegisterBenchmark((p + "open+count").c_str(), openAndCount, raw)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((p + "last").c_str(), moveToLast, raw)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((p + "moveBy10").c_str(), moveBy10, raw)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((p + "findKey CartIdx").c_str(), keyLookUp, raw)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((p + "update-or-insert 10000 (commit/100)").c_str(),
                                     updateOrInsert, raw)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((p + "floor: prepared INSERT 10000, one transaction").c_str(),
                                     insertFloor, raw)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        if (!DbServerName::isLocal(s->server))
            benchmark::RegisterBenchmark((p + "floor: COPY 10000").c_str(), copyFloor, raw)
                ->Iterations(1)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& s : setups)
        drop(*s);
    return 0;
}
