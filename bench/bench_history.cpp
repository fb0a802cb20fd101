// The library's history: what keeping a run's "before" costs a replace of 100,000
// songs (the same replace with the history turned off is the floor; goal at most
// 1.25x), and what the history of a 1,000,000-song library holds after 10 replaces
// with its pruning (counters: runs still keeping songs, rows kept, the database's
// size), embedded and on PostgreSQL (QX_TEST_PG) over loopback. Run by hand (bench/run
// runs it with the others):
//   QXCLIENT_HOME=$(mktemp -d) build/bin/bench_history [--songs=N] [--library=N]
//       [--history-runs=N] [benchmark flags]
#include "MusicFill.h"
#include "ScratchLibrary.h"
#include "music/ffMusicUtil.h"
#include "music/ztMusicDefines.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/db/link/DbConnection.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>
#include <memory>

namespace {

int gSongs = 100000;
int gLibrary = 1000000;
int gHistoryRuns = 3;
constexpr int kReplaces = 10;

QByteArray cart(int n) {
    return QByteArray::number(n, 36).toUpper().rightJustified(4, '0');
}

// A music data file of `count` songs; `other` gives the same cart numbers other texts,
// so that a replace by it rewrites every song.
bool writeFile(const QString& path, int count, bool other) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray header(256, '\0');
    qToLittleEndian<qint32>(1, header.data());
    header.replace(4, 25, "Music Data File Version 1");
    file.write(header);
    for (int i = 0; i < count; ++i) {
        const QByteArray title = (other ? "Other song " : "Title of song ") + QByteArray::number(i);
        const QByteArray artist = "Artist " + QByteArray::number(i % 7000);
        QByteArray record(218, '\0');
        record.replace(0, 4, cart(i));
        record.replace(8, title.size(), title);
        record.replace(78, artist.size(), artist);
        file.write(record);
    }
    return true;
}

using Engine = qxbench::ScratchLibrary;

std::unique_ptr<Engine> prepare(const QString& label, const QString& server) {
    auto e = std::make_unique<Engine>();
    return e->create(label, server) && e->openMusic() ? std::move(e) : nullptr;
}

bool exec(Engine& e, const QString& sql) {
    QString error;
    if (e.db->link()->exec(sql).passes(error))
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(error));
    return false;
}

// A replace of the library by `file`, recorded in its history or not.
bool replaceRun(Engine& e, const QString& file, bool keep, const HistoryPrefs& prefs) {
    TffMusicImportClass run;
    run.SetRecordsHistory(keep);
    run.History = prefs;
    const bool ok = run.ImportMusic(file, msPavtools, e.music.get());
    if (!ok || run.ErrorCount > 0)
        std::fprintf(stderr, "replace failed: %s %s\n", qPrintable(run.UncaughtError()),
                     qPrintable(run.Log.value(run.Log.size() - 2)));
    return ok && run.ErrorCount == 0;
}

// The library holds `file`'s songs, no history, compacted: where every run starts.
bool settle(Engine& e, const QString& file) {
    return exec(e, QStringLiteral("DELETE FROM qx_run_rows")) &&
           exec(e, QStringLiteral("DELETE FROM qx_runs")) &&
           (e.music->recordCount() > 0 || replaceRun(e, file, false, HistoryPrefs())) &&
           qxbench::foldTextIndex(*e.db->link()) &&
           exec(e, e.embedded() ? QStringLiteral("VACUUM") : QStringLiteral("VACUUM ANALYZE"));
}

// One replace of `songs` songs by the other file, its "before" kept or not.
void replaceSongs(benchmark::State& state, Engine* e, QString first, QString second, bool keep) {
    bool toSecond = true;
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = settle(*e, first);
        qxbench::resetPeak();
        state.ResumeTiming();
        if (!ready || !replaceRun(*e, toSecond ? second : first, keep, HistoryPrefs()))
            state.SkipWithError("the replace failed");
        toSecond = !toSecond;
    }
}

// Ten replaces of the big library, alternating the two files, with the history pruned
// to the last `gHistoryRuns` runs (no day kept): what stays of the history afterwards.
void historyAfterReplaces(benchmark::State& state, Engine* e, QString first, QString second) {
    HistoryPrefs prefs;
    prefs.runs = gHistoryRuns;
    prefs.days = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = settle(*e, first);
        state.ResumeTiming();
        bool ok = ready;
        for (int i = 0; ok && i < kReplaces; ++i)
            ok = replaceRun(*e, i % 2 == 0 ? second : first, true, prefs);
        state.PauseTiming();
        QVector<QVariantList> rows;
        QString error;
        double total = 0, index = 0;
        if (!ok ||
            !e->db->link()
                 ->exec(QStringLiteral("SELECT (SELECT count(*) FROM qx_runs WHERE "
                                       "pruned = 0), (SELECT count(*) FROM qx_run_rows)"),
                        {}, &rows)
                 .passes(error) ||
            !qxbench::databaseSize(*e->db->link(), total, index)) {
            state.SkipWithError("the replaces failed");
        } else {
            state.counters["runs_keeping"] = rows[0].value(0).toDouble();
            state.counters["rows_kept"] = rows[0].value(1).toDouble();
            state.counters["limit_rows"] = double(gHistoryRuns) * gLibrary;
            state.counters["db_MiB"] = total;
        }
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("--songs="))
            gSongs = arg.mid(8).toInt();
        else if (arg.startsWith("--library="))
            gLibrary = arg.mid(10).toInt();
        else if (arg.startsWith("--history-runs="))
            gHistoryRuns = arg.mid(15).toInt();
    }
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    const QString first = folder.filePath("first.zmt"), second = folder.filePath("second.zmt");
    const QString bigFirst = folder.filePath("big-first.zmt");
    const QString bigSecond = folder.filePath("big-second.zmt");
    if (!writeFile(first, gSongs, false) || !writeFile(second, gSongs, true) ||
        !writeFile(bigFirst, gLibrary, false) || !writeFile(bigSecond, gLibrary, true))
        return 1;
    QList<std::pair<QString, QString>> servers = {{"embedded", "Local"}};
    if (!qEnvironmentVariableIsEmpty("QX_TEST_PG"))
        servers.append({"postgresql", qEnvironmentVariable("QX_TEST_PG")});
    std::vector<std::unique_ptr<Engine>> engines;
    const std::string n = std::to_string(gSongs), big = std::to_string(gLibrary);
    for (const auto& [label, server] : servers) {
        std::unique_ptr<Engine> e = prepare(label, server);
        std::unique_ptr<Engine> large = prepare(label, server);
        if (!e || !large)
            return 1;
        const std::string p = label.toStdString() + "/";
        const std::string floor = p + "replace " + n + " songs, nothing kept";
        qxbench::add(floor, "", replaceSongs, e.get(), first, second, false)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        qxbench::add(p + "replace " + n + " songs, their before kept", floor, replaceSongs, e.get(),
                     first, second, true)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        qxbench::add(p + std::to_string(kReplaces) + " replaces of a " + big +
                         "-song library, history of the last " + std::to_string(gHistoryRuns) +
                         " runs",
                     "", historyAfterReplaces, large.get(), bigFirst, bigSecond)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        engines.push_back(std::move(e));
        engines.push_back(std::move(large));
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engines.clear(); // while the application and its database connections are there
    return 0;
}
