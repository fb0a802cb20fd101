// Music import of 100,000 songs in each format (CCC export, music data file,
// POWERGOLD song file), into an empty table, replacing a full one and appending onto
// it, embedded and on PostgreSQL (QX_TEST_PG) over loopback, beside the engine's own
// floors for the same rows in the same run: a prepared INSERT loop in one transaction
// and, on PostgreSQL, COPY; beside them the same loop committing at the import's
// cadence, and deleting every row first as a replace does. Every run starts from a
// settled library (text index folded, vacuumed). The CCC export runs once more into a
// table without the trigram index, for what the index costs the store path. Run by
// hand (bench/run runs it with the others):
//   QXCLIENT_HOME=$(mktemp -d) build/bin/bench_import [--songs=N] [benchmark flags]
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

QByteArray cart(int n) {
    return QByteArray::number(n, 36).toUpper().rightJustified(4, '0');
}
QByteArray title(int n) {
    return "Title of song " + QByteArray::number(n);
}
QByteArray artist(int n) {
    return "Artist " + QByteArray::number(n % 7000);
}

QStringList song(int n) {
    return {QString::fromLatin1(cart(n)), QString::fromLatin1(title(n)),
            QString::fromLatin1(artist(n)), QStringLiteral("Added: 1/1/26")};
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

using Engine = qxbench::ScratchLibrary;

// Every library of the run, so that one run's peak memory leaves out the others'.
std::vector<std::unique_ptr<Engine>> gEngines;

// Starts the peak memory of a run after its untimed setup, with no library holding a
// page cache: the run's peak is what one program doing only this run would reach.
void startPeak() {
    for (const std::unique_ptr<Engine>& e : gEngines)
        e->releaseMemory();
    qxbench::resetPeak();
}

std::unique_ptr<Engine> prepare(const QString& label, const QString& server) {
    auto e = std::make_unique<Engine>();
    return e->create(label, server) && e->openMusic() ? std::move(e) : nullptr;
}

bool clear(Engine& e) {
    QString error;
    return e.db->link()->exec(QStringLiteral("DELETE FROM \"Music\"")).passes(error) &&
           e.music->refresh();
}

// Brings the text index up to date and compacts the library (the file embedded, the
// table's dead rows on PostgreSQL), so that every run, floor or import, starts from the
// same state whatever ran before it: on SQLite an INSERT loop into pages an earlier
// run freed costs up to four times one into a compact file.
bool settle(Engine& e) {
    QString error;
    const bool ok =
        qxbench::foldTextIndex(*e.db->link()) &&
        e.db->link()
            ->exec(e.embedded() ? QStringLiteral("VACUUM") : QStringLiteral("VACUUM \"Music\""))
            .passes(error);
    if (!ok)
        std::fprintf(stderr, "settle: %s\n", qPrintable(error));
    return ok;
}

// The INSERT loop from an empty table with the text index up to date, as an import
// into an empty table starts; with `replace`, from a full table, deleting its rows in
// the same transaction first, as a replacing import does.
void floorInsert(benchmark::State& state, Engine* e, int commitEvery, bool replace) {
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready =
            clear(*e) && (!replace || qxbench::insertSongs(*e->db, 0, gSongs, song)) && settle(*e);
        startPeak();
        state.ResumeTiming();
        if (!ready || !qxbench::insertSongs(*e->db, 0, gSongs, song, commitEvery, replace))
            state.SkipWithError("the INSERT loop failed");
    }
}

void floorCopy(benchmark::State& state, Engine* e) {
    for (auto _ : state) {
        state.PauseTiming();
        clear(*e);
        startPeak();
        state.ResumeTiming();
        if (!qxbench::copySongs(e->server, e->alias, 0, gSongs, song))
            state.SkipWithError("COPY failed");
    }
}

class Answer : public MusicRunFeedback {
public:
    explicit Answer(bool append) : append_(append) {}
    AppendAnswer AskAppend() override { return append_ ? AppendAnswer::Yes : AppendAnswer::No; }

private:
    bool append_;
};

bool importRun(Engine& e, const QString& file, int system, bool append) {
    Answer answer(append);
    TffMusicImportClass run(&answer);
    const bool ok = run.ImportMusic(file, system, e.music.get());
    if (!ok || run.ErrorCount > 0)
        std::fprintf(stderr, "import failed: %s %s\n", qPrintable(run.UncaughtError()),
                     qPrintable(run.Log.value(run.Log.size() - 2)));
    // An append of the songs already stored finds them unchanged.
    const qint64 stored = run.Stats().added + run.Stats().updated + run.Stats().unchanged;
    if (stored != gSongs)
        std::fprintf(stderr, "stored %lld of %d\n", (long long)stored, gSongs);
    return ok && run.ErrorCount == 0 && stored == gSongs;
}

enum class Mode { IntoEmpty, Replace, Append };

// One import of a whole file; the table is first made empty (into empty) or full (the
// others) and settled, untimed.
void import(benchmark::State& state, Engine* e, QString file, int system, Mode mode) {
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready =
            (mode == Mode::IntoEmpty ? clear(*e)
                                     : e->music->recordCount() == gSongs ||
                                           (clear(*e) && importRun(*e, file, system, false))) &&
            settle(*e);
        startPeak();
        state.ResumeTiming();
        if (!ready || !importRun(*e, file, system, mode == Mode::Append))
            state.SkipWithError("the import failed");
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--songs="))
            gSongs = QByteArray(argv[i]).mid(8).toInt();
    benchmark::Initialize(&argc, argv);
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
        servers.append({"postgresql", qEnvironmentVariable("QX_TEST_PG")});
    const auto add = [](const std::string& name, const std::string& floor, auto&&... args) {
        qxbench::add(name, floor, args...)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    const std::string n = std::to_string(gSongs);
    for (const auto& [label, server] : servers) {
        std::unique_ptr<Engine> e = prepare(label, server);
        if (!e)
            return 1;
        const std::string p = label.toStdString() + "/";
        const std::string insertFloor = p + "floor: prepared INSERT loop, " + n + " rows";
        add(insertFloor, "", floorInsert, e.get(), 0, false);
        // What the engine takes for the import's own commits and for a replace's
        // deletes, beside the floor the goals are set against.
        add(p + "floor: prepared INSERT loop, " + n + " rows, committing every " +
                std::to_string(TffMusicImportClass::BatchSongs),
            insertFloor, floorInsert, e.get(), TffMusicImportClass::BatchSongs, false);
        add(p + "floor: DELETE of " + n + " rows and prepared INSERT loop, one transaction",
            insertFloor, floorInsert, e.get(), 0, true);
        if (server != "Local")
            add(p + "floor: COPY, " + n + " rows", "", floorCopy, e.get());
        for (const auto& f : formats) {
            const std::string op = p + "import " + n + " " + f.name;
            add(op + ", into empty table", insertFloor, import, e.get(), f.file, f.system,
                Mode::IntoEmpty);
            add(op + ", replacing them", insertFloor, import, e.get(), f.file, f.system,
                Mode::Replace);
            add(op + ", appending onto them", insertFloor, import, e.get(), f.file, f.system,
                Mode::Append);
        }
        gEngines.push_back(std::move(e));
        std::unique_ptr<Engine> bare = prepare(label, server);
        if (!bare || !qxbench::dropTextIndex(*bare->db->link()))
            return 1;
        const std::string op = p + "import " + n + " " + formats[0].name;
        const std::string without = ", without the trigram index";
        add(op + ", into empty table" + without, op + ", into empty table", import, bare.get(),
            formats[0].file, formats[0].system, Mode::IntoEmpty);
        add(op + ", replacing them" + without, op + ", replacing them", import, bare.get(),
            formats[0].file, formats[0].system, Mode::Replace);
        add(op + ", appending onto them" + without, op + ", appending onto them", import,
            bare.get(), formats[0].file, formats[0].system, Mode::Append);
        gEngines.push_back(std::move(bare));
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gEngines.clear(); // while the application and its database connections are there
    return 0;
}
