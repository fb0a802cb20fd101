#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Facts about the computer and the running process, as the operating system reports
// them. Failures give empty texts, zeros or false; nothing here throws.

// The log-on name of the effective user; empty when it cannot be found.
QString GetCurrentUserName();
// The computer's host name; empty when it cannot be found.
QString GetMachineName();

// Memory figures in bytes. The swap space stands in for the page file; the virtual
// figures are the process's user address space.
struct MemoryStatus {
    quint64 totalPhysical = 0;
    quint64 availablePhysical = 0;
    quint64 totalPageFile = 0;
    quint64 availablePageFile = 0;
    quint64 totalVirtual = 0;
    quint64 availableVirtual = 0;
};

// Reads the memory status of the machine and of this process; false when the
// system's memory figures cannot be read.
bool QueryMemoryStatus(MemoryStatus& status);
// Fills the physical and swap figures from the text of a meminfo file; false when
// it lacks the total memory.
bool ParseMemInfo(const QByteArray& text, MemoryStatus& status);
// The user address space of this process: the architecture's size, or the address
// space limit when that is smaller.
quint64 UserAddressSpaceSize();

// Processor facts. `architecture` uses the conventional architecture numbers
// (0 x86, 5 ARM, 9 x86-64, 12 ARM64, 0xFFFF unknown); `type` is 386, 486 or 586 for
// x86 processors by family, else 0; `level` is the family and `revision` holds the
// model in its high byte and the stepping in its low byte.
struct ProcessorFacts {
    int architecture = 0xFFFF;
    int count = 0;
    int type = 0;
    int level = 0;
    int revision = 0;
};

ProcessorFacts QueryProcessorFacts();
// Fills count, type, level and revision from the text of a cpuinfo file (the first
// processor's entry; count = the number of entries).
void ParseCpuInfo(const QByteArray& text, ProcessorFacts& facts);
// The architecture number of the processor this program was built for.
int ProcessorArchitecture();

// The processor clock in MHz, measured against the monotonic clock; 1 when it
// cannot be measured (no time-stamp counter on this architecture, a clock that
// does not move).
int MeasureProcessorSpeed();
// The clock in MHz, rounded to the nearest, from a number of processor cycles that
// passed while `counterTicks` ticks of a counter running at `frequency` passed; 1
// when the counter did not move.
int SpeedInMHz(qint64 cycles, qint64 counterTicks, qint64 frequency);

// "Name Kernel (Build n)": the distribution's name, the kernel release and the
// kernel's patch level as build number, separated by single blanks; empty when
// nothing is known.
QString OSDescriptionText();
// The same from given facts: the distribution's pretty name (may be empty) and the
// kernel release.
QString ComposeOSDescription(const QString& prettyName, const QString& kernelRelease);
// The value of PRETTY_NAME in the text of an os-release file (quotes removed).
QString ParseOSReleaseName(const QByteArray& text);

// The program's code for the running operating system: Linux is 19 (a version later
// than all the listed ones), anything else 20 (unknown). Worked out once.
int GetOSVersionCode();
