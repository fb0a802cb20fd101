// The event log viewer on a 2,000,000-byte log: opening it at its last line (read,
// lock, lay out and first paint) and searches that walk the whole file.
#include "BenchSupport.h"
#include "log/LogView.h"
#include "platform/widgets/FileViewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

constexpr qint64 LogBytes = 2'000'000;

QString LogPath() {
    return QDir::temp().filePath(QStringLiteral("qx_bench_logview.txt"));
}

// Lines as the writer stamps them, until the file holds LogBytes.
void WriteLog() {
    QFile file(LogPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    qint64 size = 0;
    // The counter doubles as a clock in milliseconds: n = 61234 gives 10:01:01.234, song 61234 and
    // cart 1234.
    for (int n = 0; size < LogBytes; ++n) {
        const QByteArray line =
            QStringLiteral("2026-01-05 10:%1:%2.%3 [qxClient  ] Song %4 stored: cart %5, "
                           "title and artist as they came\r\n")
                .arg(n / 60000 % 60, 2, 10, QLatin1Char('0'))
                .arg(n / 1000 % 60, 2, 10, QLatin1Char('0'))
                .arg(n % 1000, 3, 10, QLatin1Char('0'))
                .arg(n)
                .arg(n % 10000, 4, 10, QLatin1Char('0'))
                .toUtf8()
                .left(int(LogBytes - size));
        // The last line is cut to the bytes still missing, so the file ends at exactly LogBytes,
        // possibly in the middle of a line.
        file.write(line);
        size += line.size();
    }
}

void OpenAtLastLine(benchmark::State& state) {
    for (auto _ : state) {
        // The view is made and destroyed inside the timed loop, so both count towards the cost of
        // opening.
        TfrmLogView view;
        if (!view.LoadFile(LogPath(), true)) {
            state.SkipWithError("the log file cannot be loaded");
            return;
        }
        view.show();
        // show() only schedules the painting; the first paint happens while these events are
        // handled.
        QApplication::processEvents();
        state.counters["lines"] = view.OvcTextFV->lineCount();
    }
}

// A search that finds nothing reads the whole file.
void SearchWholeFile(benchmark::State& state, FileViewer::SearchOptions options) {
    TfrmLogView view;
    // The second argument is true for a forward search, as when opening at the last line, and
    // false for a backward one. The searches registered in main all carry Global as well.
    if (!view.LoadFile(LogPath(), !(options & FileViewer::Backward))) {
        state.SkipWithError("the log file cannot be loaded");
        return;
    }
    view.show();
    QApplication::processEvents();
    // One loaded view serves all iterations, so loading and the first paint stay out of the
    // figure. The result is handed to DoNotOptimize so that the call can't be dropped as unused.
    for (auto _ : state)
        benchmark::DoNotOptimize(view.OvcTextFV->search(QStringLiteral("no such text"), options));
}

} // namespace

int main(int argc, char** argv) {
    // Qt reads this variable when the application object is constructed, so it has to be set
    // before that. A platform chosen by the caller is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The file has to exist before RunSpecifiedBenchmarks, since the add calls below only register
    // the work. All the benchmarks read this one file, and it is removed after the last of them.
    WriteLog();
    qxbench::add("log viewer/open 2,000,000 bytes at the last line", "", OpenAtLastLine)
        ->Unit(benchmark::kMillisecond);
    const std::pair<const char*, FileViewer::SearchOptions> searches[] = {
        {"search, not found: global", FileViewer::Find | FileViewer::Global},
        {"search, not found: backward",
         FileViewer::Find | FileViewer::Backward | FileViewer::Global},
        {"search, not found: match case",
         FileViewer::Find | FileViewer::MatchCase | FileViewer::Global},
        {"search, not found: backward, match case",
         FileViewer::Find | FileViewer::Backward | FileViewer::MatchCase | FileViewer::Global},
    };
    // The search options travel as an extra argument to the same function, so one body serves all
    // four cases.
    for (const auto& [name, options] : searches)
        qxbench::add(std::string("log viewer/") + name, "", SearchWholeFile, options)
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QFile::remove(LogPath());
    return 0;
}
