/*
 * Gathers facts about the machine and process from proc files, system calls and the time-stamp
 * counter. Parsing and arithmetic are kept apart from the reading: the Query functions and
 * OSDescriptionText fetch the raw data and pass it to functions that work on given text or
 * numbers. The proc parsers share FieldValue and KilobyteValue, which pick one key out of a line
 * and convert its amount.
 */
#include "OsFacts.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>

#include <cerrno>
#include <pwd.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace {

QByteArray ReadProcFile(const char* path) {
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll(); // proc files report size 0, so read to the end
}

// "Key:   value" lines as in /proc/meminfo, /proc/cpuinfo and /proc/self/status.
QByteArray FieldValue(const QByteArray& line, const QByteArray& key) {
    const int colon = line.indexOf(':');
    // The whole key must match, so "model name" is not mistaken for "model". A line without the
    // key gives a null array, which callers can test for.
    if (colon < 0 || line.left(colon).trimmed() != key)
        return {};
    return line.mid(colon + 1).trimmed();
}

// A meminfo-style "123456 kB" value in bytes.
bool KilobyteValue(const QByteArray& value, quint64& bytes) {
    bool ok = false;
    // Takes the part before the first blank, so "2048 kB" becomes 2097152 bytes. Text that is not
    // a number leaves bytes untouched.
    const quint64 kb = value.split(' ').value(0).toULongLong(&ok);
    if (ok)
        bytes = kb * 1024;
    return ok;
}

quint64 ProcessVirtualSize() {
    const QList<QByteArray> lines = ReadProcFile("/proc/self/status").split('\n');
    for (const QByteArray& line : lines) {
        quint64 bytes = 0;
        if (KilobyteValue(FieldValue(line, "VmSize"), bytes))
            return bytes;
    }
    return 0;
}

} // namespace

QString GetCurrentUserName() {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    // A return of 0 with found still null means that the user has no entry, so both are checked.
    // The name lies in the local buffer and has to be copied before returning.
    if (getpwuid_r(geteuid(), &entry, buffer, sizeof buffer, &found) != 0 || !found)
        return {};
    return QString::fromLocal8Bit(found->pw_name);
}

QString GetMachineName() {
    char name[256] = {};
    // The last byte is held back and stays zero, because a truncated host name need not be
    // terminated.
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return QString::fromLocal8Bit(name);
}

bool ParseMemInfo(const QByteArray& text, MemoryStatus& status) {
    bool haveTotal = false;
    for (const QByteArray& line : text.split('\n')) {
        // Each line is tried against all four keys. A key that does not match yields empty text,
        // which fails to convert and leaves its figure as it was.
        if (KilobyteValue(FieldValue(line, "MemTotal"), status.totalPhysical))
            haveTotal = true;
        KilobyteValue(FieldValue(line, "MemAvailable"), status.availablePhysical);
        KilobyteValue(FieldValue(line, "SwapTotal"), status.totalPageFile);
        KilobyteValue(FieldValue(line, "SwapFree"), status.availablePageFile);
    }
    return haveTotal;
}

quint64 UserAddressSpaceSize() {
    // 64-bit kernels give user space the lower half of a 48-bit address space less
    // one page; 32-bit ones the lower 3 GiB.
    quint64 size = sizeof(void*) == 8 ? (quint64(1) << 47) - 4096 : quint64(3) << 30;
    rlimit limit{};
    // Only the soft limit counts, and only when it is finite and below the architecture's size.
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        limit.rlim_cur < size)
        size = limit.rlim_cur;
    return size;
}

bool QueryMemoryStatus(MemoryStatus& status) {
    status = MemoryStatus();
    if (!ParseMemInfo(ReadProcFile("/proc/meminfo"), status))
        return false;
    status.totalVirtual = UserAddressSpaceSize();
    const quint64 used = ProcessVirtualSize();
    // The figures are unsigned, so a plain subtraction would wrap to a huge value if used exceeded
    // the total.
    status.availableVirtual = used < status.totalVirtual ? status.totalVirtual - used : 0;
    return true;
}

int ProcessorArchitecture() {
#if defined(__x86_64__)
    return 9;
#elif defined(__i386__)
    return 0;
#elif defined(__aarch64__)
    return 12;
#elif defined(__arm__)
    return 5;
#else
    return 0xFFFF;
#endif
}

void ParseCpuInfo(const QByteArray& text, ProcessorFacts& facts) {
    facts.count = 0;
    facts.type = facts.level = facts.revision = 0;
    // Model and stepping are held back until the loop ends, since they go into revision only if a
    // "cpu family" line marked the processor as x86.
    int model = 0;
    int stepping = 0;
    bool isX86 = false;
    for (const QByteArray& line : text.split('\n')) {
        // A "processor" line opens an entry, so counting these lines counts processors. Counting
        // goes on after the first entry, although the other fields are then skipped.
        if (!FieldValue(line, "processor").isNull()) {
            ++facts.count;
            continue;
        }
        if (facts.count > 1) // the facts come from the first processor's entry
            continue;
        const QByteArray family = FieldValue(line, "cpu family");
        if (!family.isNull()) {
            facts.level = family.toInt();
            isX86 = true;
        }
        const QByteArray modelValue = FieldValue(line, "model");
        if (!modelValue.isNull())
            model = modelValue.toInt();
        const QByteArray steppingValue = FieldValue(line, "stepping");
        if (!steppingValue.isNull())
            stepping = steppingValue.toInt();
    }
    if (isX86) {
        facts.type = facts.level <= 3 ? 386 : facts.level == 4 ? 486 : 586;
        // Model 158 (0x9E) with stepping 10 (0x0A) gives 0x9E0A. The masks keep either number from
        // spilling out of its byte.
        facts.revision = ((model & 0xFF) << 8) | (stepping & 0xFF);
    }
}

ProcessorFacts QueryProcessorFacts() {
    ProcessorFacts facts;
    facts.architecture = ProcessorArchitecture();
    ParseCpuInfo(ReadProcFile("/proc/cpuinfo"), facts);
    // Covers a cpuinfo text that is unreadable or lists no processor. sysconf returns -1 on
    // failure, which qMax lifts to 1.
    if (facts.count == 0)
        facts.count = int(qMax(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    return facts;
}

int SpeedInMHz(qint64 cycles, qint64 counterTicks, qint64 frequency) {
    if (counterTicks == 0)
        return 1;
    // Multiplying before dividing keeps the precision, but cycles * frequency must fit in 64 bits:
    // at 1000000000 ticks a second that allows about 9.2 billion cycles. 3000000 cycles in 1000000
    // ticks give 3000000000, hence 3000 MHz.
    const qint64 cyclesPerSecond = cycles * frequency / counterTicks;
    // Adding half a megahertz turns truncation into rounding: 2999600000 becomes 3000, not 2999.
    return int((cyclesPerSecond + 500000) / 1000000);
}

namespace {

// Raises the calling thread to the highest scheduling priority it is allowed to take
// for its lifetime and restores the previous one afterwards.
class PriorityBoost {
public:
    PriorityBoost() {
        policy_ = sched_getscheduler(0);
        if (policy_ >= 0 && sched_getparam(0, &param_) == 0) {
            sched_param fifo{};
            fifo.sched_priority = sched_get_priority_max(SCHED_FIFO);
            // Real-time scheduling usually needs a privilege. If it is refused, the nice value is
            // tried instead, and the flags record which change the destructor has to undo.
            realTime_ = sched_setscheduler(0, SCHED_FIFO, &fifo) == 0;
        }
        if (!realTime_) {
            // -1 is a valid nice value as well as the error return of getpriority, so only errno,
            // cleared beforehand, tells them apart.
            errno = 0;
            nice_ = getpriority(PRIO_PROCESS, 0);
            niceRaised_ = errno == 0 && setpriority(PRIO_PROCESS, 0, -20) == 0;
        }
    }
    ~PriorityBoost() {
        if (realTime_)
            sched_setscheduler(0, policy_, &param_);
        if (niceRaised_)
            setpriority(PRIO_PROCESS, 0, nice_);
    }
    PriorityBoost(const PriorityBoost&) = delete;
    PriorityBoost& operator=(const PriorityBoost&) = delete;

private:
    int policy_ = -1;
    sched_param param_{};
    bool realTime_ = false;
    int nice_ = 0;
    bool niceRaised_ = false;
};

qint64 MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds are widened first, because the product would overflow a 32-bit time_t.
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

int MeasureProcessorSpeed() {
#if defined(__x86_64__) || defined(__i386__)
    timespec resolution{};
    // Only checks that the clock exists; the resolution itself is not used.
    if (clock_getres(CLOCK_MONOTONIC, &resolution) != 0)
        return 1;
    const qint64 frequency = 1000000000; // the counter counts nanoseconds
    qint64 t0, t1, c0, c1;
    {
        PriorityBoost boost;
        // The counter is read before the clock here and in the loop alike, so the delay between
        // the two reads largely cancels out in the differences.
        t0 = qint64(__rdtsc());
        c0 = MonotonicNanoseconds();
        do {
            // Runs until more than 1000000 cycles have passed, about a third of a millisecond at 3
            // GHz. The boost ends with this block, before the result is worked out.
            t1 = qint64(__rdtsc());
            c1 = MonotonicNanoseconds();
        } while (t1 - t0 <= 1000000);
    }
    return SpeedInMHz(t1 - t0, c1 - c0, frequency);
#else
    return 1; // no time-stamp counter to measure with
#endif
}

QString ParseOSReleaseName(const QByteArray& text) {
    for (const QByteArray& rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (!line.startsWith("PRETTY_NAME="))
            continue;
        QByteArray value = line.mid(int(qstrlen("PRETTY_NAME=")));
        // Quotes are removed only as a matching pair. The size test stops a lone quote character
        // from counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        QByteArray unescaped;
        for (int i = 0; i < value.size(); ++i) {
            // A backslash is dropped and the character after it kept, so \" becomes a plain quote.
            // A backslash at the very end has nothing to escape and stays.
            if (value[i] == '\\' && i + 1 < value.size())
                ++i;
            unescaped += value[i];
        }
        // The first PRETTY_NAME line decides, even when its value is empty.
        return QString::fromUtf8(unescaped).simplified();
    }
    return {};
}

QString ComposeOSDescription(const QString& prettyName, const QString& kernelRelease) {
    QStringList parts;
    if (!prettyName.trimmed().isEmpty())
        parts << prettyName.simplified();
    if (!kernelRelease.trimmed().isEmpty()) {
        parts << kernelRelease.simplified();
        // The kernel's patch level (the third number of "6.1.76-...") is the build.
        static const QRegularExpression version(QStringLiteral("^\\d+\\.\\d+\\.(\\d+)"));
        // "6.1.76-1" yields build 76, while a release with only two numbers, such as "6.1", yields
        // build 0.
        const QRegularExpressionMatch match = version.match(kernelRelease.trimmed());
        parts << QStringLiteral("(Build %1)").arg(match.hasMatch() ? match.captured(1).toInt() : 0);
    }
    return parts.join(QLatin1Char(' '));
}

QString OSDescriptionText() {
    QByteArray osRelease = ReadProcFile("/etc/os-release");
    // An empty result means the file is missing, unreadable or blank, and the second location is
    // tried in each case.
    if (osRelease.isEmpty())
        osRelease = ReadProcFile("/usr/lib/os-release");
    QString name = ParseOSReleaseName(osRelease);
    utsname system{};
    QString release;
    if (uname(&system) == 0) {
        release = QString::fromLocal8Bit(system.release);
        // The kernel's system name stands in when no distribution name was found.
        if (name.isEmpty())
            name = QString::fromLocal8Bit(system.sysname);
    }
    return ComposeOSDescription(name, release);
}

namespace {
int ComputeOSVersionCode() {
    utsname system{};
    if (uname(&system) == 0 && qstrcmp(system.sysname, "Linux") == 0)
        return 19;
    return 20;
}
const int osVersionCode = ComputeOSVersionCode(); // worked out once, at program start
} // namespace

int GetOSVersionCode() {
    return osVersionCode;
}
