// The music table's export and case runs on 100,000 songs, each beside what the engine
// itself does in one go: every export format beside `sqlite3 -csv` dumping the same
// table in the same run, and a proper-case run (embedded, and on PostgreSQL when
// QX_TEST_PG is set) beside one UPDATE of the same rows. The filled databases are kept
// between runs (QXCLIENT_HOME, or /tmp/qx_bench_maintenance; "qxbench_maint" on
// PostgreSQL). Run by hand (bench/run runs it with the others):
//   build/bin/bench_maintenance
#include "MusicFill.h"
#include "data/QxSchema.h"
#include "music/GridExporter.h"
#include "music/ffMusicUtil.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/db/link/DbClient.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"
#include "platform/db/link/DbSession.h"
#include "platform/db/link/DbTransport.h"
#include "platform/db/schema/DbSchemaInstaller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 100000;
const QString kAlias = QStringLiteral("qxbench_maint");
const QString kOut = QDir::tempPath() + QStringLiteral("/qx_bench_export.out");

struct Engine {
    DbTransport transport;
    DbClient client{&transport, QStringLiteral("bench"), QxSchema::set()};
    DbSession session{&client, QStringLiteral("bench")};
    std::unique_ptr<DbDatabase> db;
    std::unique_ptr<DbTable> music;

    bool exec(const QString& sql) {
        QString error;
        if (db->link()->exec(sql).passes(error))
            return true;
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(error));
        return false;
    }
    // Every title and artist in capitals again, as before a case run. On PostgreSQL the
    // old row versions are vacuumed away, so that each run starts from the same table
    // rather than from one carrying the dead rows of every run before it.
    bool reset() {
        return exec(
                   QStringLiteral("UPDATE \"Music\" SET \"Title\" = upper(\"Title\"), \"Artist\" = "
                                  "upper(\"Artist\")")) &&
               (!db->link()->isRemote() || exec(QStringLiteral("VACUUM \"Music\"")));
    }
};

std::unique_ptr<Engine> open(const QString& server) {
    auto e = std::make_unique<Engine>();
    e->transport.setServerName(server);
    if (!e->session.setActive(true) ||
        (e->client.findAlias(kAlias).isEmpty() && !e->client.createAlias(kAlias)))
        return nullptr;
    {
        std::unique_ptr<DbConnection> link = e->client.connectDatabase(kAlias);
        QStringList done;
        QString error;
        if (!link || !DbSchemaInstaller::install(*link, QxSchema::set(), done, error))
            return nullptr;
    }
    e->db = std::make_unique<DbDatabase>(&e->session, kAlias, QStringLiteral("Master"));
    e->music = std::make_unique<DbTable>(e->db.get(), QStringLiteral("Music"));
    e->music->setIndexName(QStringLiteral("CartIdx"));
    if (!e->db->setActive(true) || !e->music->open())
        return nullptr;
    if (e->music->recordCount() == kRows)
        return e;
    const auto song = [](int i) {
        return QStringList{QString::number(i, 36).toUpper().rightJustified(4, QLatin1Char('0')),
                           QStringLiteral("SONG \"TITLE\", NUMBER %1").arg(i),
                           QStringLiteral("THE ARTIST %1").arg(i % 5000),
                           QStringLiteral("Added; note")};
    };
    if (!e->exec(QStringLiteral("DELETE FROM \"Music\"")) ||
        !qxbench::fillSongs(*e->db, server.isEmpty() ? QStringLiteral("Local") : server, 0, kRows,
                            song))
        return nullptr;
    if (!e->music->refresh())
        return nullptr;
    return e;
}

const QVector<ExportColumn> kColumns{
    {"CartNo", "CartNo"}, {"Title", "Title"}, {"Artist", "Artist"}, {"Misc", "Misc"}};

void exportTo(benchmark::State& state, Engine* e, GridExportOptions::Type type, char delimiter,
              bool quoted) {
    GridExportOptions options;
    options.ExportType = type;
    options.Delimiter = QLatin1Char(delimiter);
    options.DblQuoteFields = quoted;
    options.ShowHeader = true;
    options.ShowTitle = false;
    options.FileName = kOut;
    for (auto _ : state) {
        ShownText error;
        if (!GridExporter::run(*e->music, kColumns, options, error))
            state.SkipWithError(qPrintable(error.logged));
    }
    state.counters["MB"] = QFileInfo(kOut).size() / 1e6;
}

// The engine's own dump of the same rows, in the same order.
// Its processor time goes in the counter "cpu_s" (a run), beside ours.
void sqliteCsv(benchmark::State& state, const QString& file) {
    const double cpuBefore = qxbench::childCpuSeconds();
    for (auto _ : state) {
        QProcess sqlite;
        sqlite.setStandardOutputFile(kOut);
        sqlite.start(QStringLiteral("sqlite3"),
                     {QStringLiteral("-csv"), QStringLiteral("-header"), file,
                      QStringLiteral("SELECT \"CartNo\", \"Title\", \"Artist\", \"Misc\" FROM "
                                     "\"Music\" ORDER BY \"CartNo\"")});
        if (!sqlite.waitForFinished(600000) || sqlite.exitCode() != 0)
            state.SkipWithError("sqlite3 failed");
    }
    state.counters["MB"] = QFileInfo(kOut).size() / 1e6;
    state.counters["peak_MiB"] = qxbench::childPeakMiB();
    state.counters["cpu_s"] = (qxbench::childCpuSeconds() - cpuBefore) / double(state.iterations());
}

void properCase(benchmark::State& state, Engine* e) {
    for (auto _ : state) {
        state.PauseTiming();
        if (!e->reset())
            state.SkipWithError("reset failed");
        state.ResumeTiming();
        TffMusicImportClass run;
        run.pCapitalizeMusic(TffMusicImportClass::ProperCase, e->music.get(), false);
        if (run.ErrorCount)
            state.SkipWithError("the run failed");
    }
}

// One UPDATE of the same rows in one transaction, as the engine does it alone.
void singleUpdate(benchmark::State& state, Engine* e) {
    for (auto _ : state) {
        state.PauseTiming();
        if (!e->reset())
            state.SkipWithError("reset failed");
        state.ResumeTiming();
        if (!e->db->startTransaction() ||
            !e->exec(
                QStringLiteral("UPDATE \"Music\" SET \"Title\" = lower(\"Title\"), \"Artist\" = "
                               "lower(\"Artist\"), \"qx_version\" = \"qx_version\" + 1")) ||
            !e->db->commit())
            state.SkipWithError("update failed");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QXCLIENT_HOME")) {
        QDir().mkpath(QStringLiteral("/tmp/qx_bench_maintenance"));
        qputenv("QXCLIENT_HOME", "/tmp/qx_bench_maintenance");
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::vector<std::unique_ptr<Engine>> engines;
    QStringList servers{QString()};
    if (!qEnvironmentVariableIsEmpty("QX_TEST_PG"))
        servers << qEnvironmentVariable("QX_TEST_PG");
    const auto add = [](const std::string& name, const std::string& floor, auto&&... args) {
        qxbench::add(name, floor, args...)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    for (const QString& server : servers) {
        std::unique_ptr<Engine> e = open(server);
        if (!e) {
            std::fprintf(stderr, "cannot prepare the database on %s\n", qPrintable(server));
            return 1;
        }
        const std::string p = server.isEmpty() ? "embedded/" : "postgresql/";
        Engine* raw = e.get();
        if (server.isEmpty()) {
            using T = GridExportOptions::Type;
            const std::string dump = p + "floor: sqlite3 -csv of 100000 songs";
            add(dump, "", sqliteCsv, DbClient::embeddedPath(kAlias));
            add(p + "export 100000 songs, CSV", dump, exportTo, raw, T::Text, ',', true);
            add(p + "export 100000 songs, TXT", dump, exportTo, raw, T::Text, '\t', false);
            add(p + "export 100000 songs, HTML", dump, exportTo, raw, T::Html, ',', true);
            add(p + "export 100000 songs, SYLK", dump, exportTo, raw, T::Sylk, ',', true);
        }
        const std::string update = p + "floor: single UPDATE of 100000 songs";
        add(update, "", singleUpdate, raw);
        add(p + "proper-case run, 100000 songs", update, properCase, raw);
        engines.push_back(std::move(e));
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
