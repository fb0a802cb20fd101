// The database layer on a 1,000,000-row music table, embedded and on PostgreSQL
// (QX_TEST_PG) over loopback: opening and counting, moving to the last row, moving
// by 10, a key look-up, the current record's place after a look-up (what a screen
// reader asks of the grid), and update-or-insert of 10,000 songs committed every 100,
// beside the engine's own floor for the same rows (a prepared INSERT loop in one
// transaction, and COPY on PostgreSQL), and each move beside the plain query that
// answers it; and an edit posted from the window's table, with and without the row it
// leaves in the library's history. Run by hand (bench/run runs it with the others):
//   QXCLIENT_HOME=$(mktemp -d) build/bin/bench_db
#include "MusicFill.h"
#include "ScratchLibrary.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/db/link/DbConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <random>

namespace {

// Must stay below 36^4 = 1,679,616, the number of carts that fit in four base-36 digits, with room
// left for the new songs the write benchmarks add on top.
constexpr int kRows = 1000000;
constexpr int kSongs = 10000;

// Base 36 padded to a fixed four characters, so that text order in the cart index matches the
// order of n: cart(35) is "000Z", cart(36) is "0010" and cart(1000000) is "LFLS". Without the
// zeros "Z" would sort after "10".
QString cart(int n) {
    return QString::number(n, 36).toUpper().rightJustified(4, QLatin1Char('0'));
}

// One engine with its filled database.
struct Setup : qxbench::ScratchLibrary {
    // The fill uses 0 to kRows - 1. The writing benchmarks share this counter and each moves it
    // past what it took, so one never meets another's songs where it expects a free cart number.
    int nextNew = kRows; // cart numbers not yet used
};

// Only the cart number is unique: a title comes back every 50,000 songs and an artist every 7,000,
// so song(50001) is "Title 1" by "Artist 1001". Misc stays empty, which updateOrInsert tests for.
QStringList song(int n) {
    return {cart(n), QStringLiteral("Title %1").arg(n % 50000),
            QStringLiteral("Artist %1").arg(n % 7000), QStringLiteral("")};
}

std::unique_ptr<Setup> prepare(const QString& label, const QString& server) {
    auto s = std::make_unique<Setup>();
    if (!s->create(label, server))
        return nullptr;
    QElapsedTimer timer;
    timer.start();
    const bool embedded = s->embedded();
    if (!qxbench::fillSongs(*s->db, server, 0, kRows, song))
        return nullptr;
    const double seconds = timer.elapsed() / 1000.0;
    std::fprintf(stderr, "%s: filled %d rows in %.1f s (%s, %.0f rows/s)\n", qPrintable(label),
                 kRows, seconds, embedded ? "prepared INSERT loop, one transaction" : "COPY",
                 kRows / seconds);
    QString error;
    if (!embedded)
        s->db->link()->exec(QStringLiteral("ANALYZE \"Music\"")).passes(error);
    return s->openMusic() ? std::move(s) : nullptr;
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
        // Takes the cursor away from the end, so that last() has to travel in every round. Both
        // moves are timed.
        s->music->first();
        s->music->last();
    }
}

void moveBy10(benchmark::State& state, Setup* s) {
    // The fixed seed makes each call visit the same carts, so results can be compared from run to
    // run.
    std::mt19937 random(7);
    for (auto _ : state) {
        // Finding the random starting row is left out of the time; only the move itself counts.
        state.PauseTiming();
        s->music->findNearest({cart(int(random() % kRows))});
        state.ResumeTiming();
        s->music->moveBy(10);
    }
}

// Draws only carts below kRows, all stored by the fill, so this times hits and never a miss.
void keyLookUp(benchmark::State& state, Setup* s) {
    std::mt19937 random(11);
    for (auto _ : state)
        benchmark::DoNotOptimize(s->music->findKey({cart(int(random() % kRows))}));
}

// The place of the record a look-up found, as a screen reader asks it of the grid:
// counted once (the moves after it follow it without a read).
void recordNumberAfterLookUp(benchmark::State& state, Setup* s) {
    std::mt19937 random(19);
    for (auto _ : state) {
        state.PauseTiming();
        s->music->findKey({cart(int(random() % kRows))});
        state.ResumeTiming();
        benchmark::DoNotOptimize(s->music->recordNumber());
    }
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
            // Odd i picks a filled cart at random, possibly one picked before; even i takes an
            // unused one. That makes 5,000 of each.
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
                // Gives up the refused edit or insert, so that the next song doesn't start with it
                // pending.
                t.cancel();
            }
            if (i % 100 == 99) {
                s->db->commit();
                s->db->startTransaction();
            }
        }
        // Closes the transaction opened after the last batch: i = 9999 commits and starts another,
        // which is still empty here.
        s->db->commit();
        state.counters["errors"] = errors;
    }
    // A rate counter divides by time but does not multiply by iterations, so the figure holds
    // because main sets Iterations(1).
    state.counters["songs/s"] = benchmark::Counter(kSongs, benchmark::Counter::kIsRate);
}

void insertFloor(benchmark::State& state, Setup* s) {
    for (auto _ : state) {
        if (!qxbench::insertSongs(*s->db, s->nextNew, kSongs, song))
            state.SkipWithError("the INSERT loop failed");
        s->nextNew += kSongs;
    }
    state.counters["rows/s"] = benchmark::Counter(kSongs, benchmark::Counter::kIsRate);
}

void copyFloor(benchmark::State& state, Setup* s) {
    for (auto _ : state) {
        if (!qxbench::copySongs(s->server, s->alias, s->nextNew, kSongs, song))
            state.SkipWithError("COPY failed");
        // SkipWithError doesn't leave the loop body, so the numbers are used up after a failure
        // too.
        s->nextNew += kSongs;
    }
    state.counters["rows/s"] = benchmark::Counter(kSongs, benchmark::Counter::kIsRate);
}

// A song's title changed and posted as the music page's table does it, its history row
// written with it when `history` is set (the post without it is its floor).
void editAndPost(benchmark::State& state, Setup* s, bool history) {
    s->music->setHistoryKey(history ? QStringList{QStringLiteral("CartNo")} : QStringList());
    std::mt19937 random(history ? 11 : 13);
    int edits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s->music->findKey({cart(int(random() % kRows))});
        state.ResumeTiming();
        s->music->edit();
        s->music->setFieldText(QStringLiteral("Title"), QStringLiteral("Edited %1").arg(++edits));
        if (!s->music->post()) {
            state.SkipWithError(qPrintable(s->music->lastError()));
            break;
        }
    }
    s->music->setHistoryKey({});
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
        if (auto s = prepare("postgresql", qEnvironmentVariable("QX_TEST_PG")))
            setups.push_back(std::move(s));
    const QString select = QStringLiteral("SELECT \"CartNo\", \"Title\", \"Artist\", \"Misc\" FROM "
                                          "\"Music\" ");
    for (auto& s : setups) {
        const std::string p = s->label.toStdString() + "/";
        Setup* raw = s.get();
        DbConnection* link = s->db->link();
        const auto floor = [&](const std::string& name, const QString& sql,
                               std::function<QVariantList()> args, benchmark::TimeUnit unit) {
            const std::string full = p + "floor: " + name;
            qxbench::add(full, "", qxbench::plainQuery, link, sql, args)->Unit(unit);
            return full;
        };
        const auto none = [] { return QVariantList(); };
        const auto randomCart = [random = std::make_shared<std::mt19937>(17)] {
            return QVariantList{cart(int((*random)() % kRows))};
        };
        const std::string count =
            floor("SELECT count(*)", QStringLiteral("SELECT count(*) FROM \"Music\""), none,
                  benchmark::kMillisecond);
        qxbench::add(p + "open+count", count, openAndCount, raw)->Unit(benchmark::kMillisecond);
        const std::string lastRows =
            floor("SELECT the last 50 rows by key",
                  select + QStringLiteral("ORDER BY \"CartNo\" DESC, \"qx_rowid\" DESC LIMIT 50"),
                  none, benchmark::kMillisecond);
        qxbench::add(p + "last", lastRows, moveToLast, raw)->Unit(benchmark::kMillisecond);
        const std::string next10 =
            floor("SELECT the next 10 rows by key",
                  select + QStringLiteral("WHERE \"CartNo\" > ? ORDER BY \"CartNo\" LIMIT 10"),
                  randomCart, benchmark::kMicrosecond);
        qxbench::add(p + "moveBy10", next10, moveBy10, raw)->Unit(benchmark::kMicrosecond);
        const std::string byKey =
            floor("SELECT one row by key", select + QStringLiteral("WHERE \"CartNo\" = ?"),
                  randomCart, benchmark::kMicrosecond);
        qxbench::add(p + "findKey CartIdx", byKey, keyLookUp, raw)->Unit(benchmark::kMicrosecond);
        const std::string before =
            floor("SELECT count(*) of the rows before a key",
                  QStringLiteral("SELECT count(*) FROM \"Music\" WHERE \"CartNo\" < ?"), randomCart,
                  benchmark::kMillisecond);
        qxbench::add(p + "recordNumber after findKey", before, recordNumberAfterLookUp, raw)
            ->Unit(benchmark::kMillisecond);
        const std::string post = p + "floor: edit+post without history";
        qxbench::add(post, "", editAndPost, raw, false)->Unit(benchmark::kMicrosecond);
        qxbench::add(p + "edit+post with its history row", post, editAndPost, raw, true)
            ->Unit(benchmark::kMicrosecond);
        const std::string insert = p + "floor: prepared INSERT 10000, one transaction";
        qxbench::add(insert, "", insertFloor, raw)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        qxbench::add(p + "update-or-insert 10000 (commit/100)", insert, updateOrInsert, raw)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        if (!s->embedded())
            qxbench::add(p + "floor: COPY 10000", "", copyFloor, raw)
                ->Iterations(1)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
