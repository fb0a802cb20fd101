// Event log: cost of handing a line to the queue, write passes to disk, and one
// maintenance pass that trims a 2,000,000-byte log file.
#include "BenchSupport.h"
#include "log/zt_Log_Thread.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString SampleText =
    QStringLiteral("[qxClient  ] Imported 120 songs from SONG.DAT in 3.2 s.");

// The queue is built on the first call and then shared by every benchmark thread, so the
// two-thread run measures both threads contending for one queue.
TLogQueue& SharedQueue() {
    static TLogQueue queue;
    return queue;
}

// Takes items until GetItem reports that none is left; the item texts are dropped.
void Drain(TLogQueue& queue) {
    QString item;
    while (queue.GetItem(item)) {
    }
}

// Nothing reads the queue during the loop, so the lines pile up. Only thread 0 empties what the
// previous run left, and it does so before the loop, where the library holds all threads until
// each has arrived, so no timed line is lost to the draining.
void BM_AddItem(benchmark::State& state) {
    TLogQueue& queue = SharedQueue();
    if (state.thread_index() == 0)
        Drain(queue);
    for (auto _ : state)
        queue.AddItem(SampleText);
    // Each thread reports its own iterations and the library adds them up.
    state.SetItemsProcessed(state.iterations());
}

// Write passes of 10 lines each (open, lock, append, close) over a queued backlog.
void BM_WriteQueue(benchmark::State& state) {
    QTemporaryDir dir;
    TztLogThread writer;
    writer.LogFileName = dir.filePath(QStringLiteral("bench_EventLog.txt"));
    const int lines = 10000;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration appends to a new file, so the cost doesn't grow with what earlier
        // iterations wrote.
        QFile::remove(writer.LogFileName);
        for (int i = 0; i < lines; ++i)
            writer.Queue()->AddItem(SampleText);
        state.ResumeTiming();
        while (writer.Queue()->ItemCount() > 0)
            writer.WriteQueue();
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

// Trim a 2,000,000-byte file to the newest half of a 1,000,000-byte limit.
void BM_MaintenancePass(benchmark::State& state) {
    QTemporaryDir dir;
    TztLogThread writer;
    writer.LogFileName = dir.filePath(QStringLiteral("bench_EventLog.txt"));
    writer.MaxLogSizeK = 1000;
    writer.MaintPauseMs = 0;
    QByteArray content;
    const QByteArray line =
        TLogQueue::Stamp(QDateTime::currentDateTime()).toUtf8() + SampleText.toUtf8() + "\r\n";
    while (content.size() + line.size() <= 2000000 - 2)
        content += line;
    // Fills up to exactly 2,000,000 bytes: if the whole lines end at 1,999,950, 48 filler bytes
    // and the line end follow. The loop above keeps two bytes free, so the filler length is never
    // negative.
    content += QByteArray(2000000 - content.size() - 2, 'x') + "\r\n";
    for (auto _ : state) {
        state.PauseTiming();
        QFile file(writer.LogFileName);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(content);
        file.close();
        state.ResumeTiming();
        writer.pDoLogMaint();
        state.PauseTiming();
        // Lines the pass may have queued are removed outside the timing, so they don't build up
        // over the iterations.
        Drain(*writer.Queue());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * content.size());
}
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The fixed count bounds the backlog: 200,000 lines with one thread, 400,000 with two.
    qxbench::add("log/hand a line to the queue", "", BM_AddItem)
        ->Threads(1)
        ->Threads(2)
        ->Iterations(200000)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->UseRealTime();
    qxbench::add("log/write 10000 queued lines, 10 a pass", "", BM_WriteQueue)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    qxbench::add("log/trim a 2,000,000-byte log", "", BM_MaintenancePass)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
