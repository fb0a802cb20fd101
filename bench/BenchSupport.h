#pragma once
// What every benchmark of the project reports beside its time, so that bench/run can
// put them in one table: the peak resident memory of the operation and, for our own
// operations, the name of the engine's floor it is compared with.
#include <benchmark/benchmark.h>
#include <fstream>
#include <malloc.h>
#include <string>
#include <sys/resource.h>
#include <utility>

namespace qxbench {

// Starts a new peak: the heap first hands what earlier operations freed back to the
// system, then the kernel's high-water mark of resident memory drops to what the
// process holds now. The peak is then what the process holds plus what the operation
// adds, not what earlier ones left behind.
inline void resetPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The peak resident memory since the last resetPeak(), in MiB.
inline double peakMiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = 0;
    while (status >> key)
        if (key == "VmHWM:") {
            status >> kb;
            break;
        }
    return kb / 1024.0;
}

// The largest peak of any child process waited for so far, in MiB (for floors that
// run an engine's own tool).
inline double childPeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The processor time of every child process waited for so far, in seconds.
inline double childCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Registers `fn(state, args...)` under `name`, recording its peak memory in the
// counter "peak_MiB" (unless it set one itself). A non-empty `floor` names the
// benchmark of the same run it is compared with; it goes in the label.
template <class Fn, class... Args>
benchmark::internal::Benchmark* add(const std::string& name, const std::string& floor, Fn fn,
                                    Args... args) {
    return benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        resetPeak();
        fn(state, args...);
        if (!floor.empty())
            state.SetLabel("floor=" + floor);
        if (state.thread_index() == 0 && !state.counters.count("peak_MiB"))
            state.counters["peak_MiB"] = peakMiB();
    });
}

} // namespace qxbench
