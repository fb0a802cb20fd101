#pragma once
// Facts about the computer as text lines for the about box and the start-up log,
// and small helpers shared by the windows: monitor choice, dialog centring, proper
// case. The line producers clear the list they are given, return false when they
// fail (keeping the lines added until then) and never throw.
#include "platform/os/CenterOverForm.h"
#include "platform/os/ExecutableVersion.h"
#include "platform/os/MonitorList.h"
#include "platform/os/OsFacts.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// A whole number with the locale's thousands separator and no decimals.
QString FormatWholeNumber(double value, const QLocale& locale = QLocale());

// "<colours> Colors - <name of the depth>" for the primary screen; empty when there
// is no screen.
QString GetColorDepthText();
// The same line for a screen of the given bits per pixel.
QString GetColorDepthText(int bitsPerPixel);

// Index of the primary monitor: 0 with exactly one monitor, else the first flagged
// primary, else 0.
int PrimaryMonitorIndex(const MonitorList& monitors = SystemMonitors());
// The monitor count, the primary screen's size and each monitor's number and geometry.
bool GetMonitorInfoLines(QStringList& lines, const MonitorList& monitors = SystemMonitors());
// The monitor index stored in the ini file `fileName` (a whole path) at section and
// key, when such a monitor exists; otherwise the primary monitor's index.
int ReadMonitorNum(const QString& fileName, const QString& section, const QString& key,
                   const MonitorList& monitors = SystemMonitors());

// The operating system's description; false (and empty) when it is unknown.
bool GetOSDescription(QString& description);

// Physical memory, swap (shown as the page file) and the process's address space.
bool GetMemoryInfoLines(QStringList& lines);
bool GetMemoryInfoLines(QStringList& lines, const MemoryStatus& status);

// Architecture, count, type, level and revision, and the measured clock.
bool GetProcessorInfoLines(QStringList& lines);
bool GetProcessorInfoLines(QStringList& lines, const ProcessorFacts& facts, int speedMHz);
// The name shown after "Processor Type: " for a processor type number.
QString ProcessorTypeName(int type);

// The registered owner of the system. Linux keeps no such record: the list stays
// empty and the result is true.
bool GetRegisteredOwnerLines(QStringList& lines);

// Whether a version code is one whose windows use the system's native look.
bool IsThemedOS(int versionCode);

// Lower case, with the first letter and every letter after a blank, double quote,
// parenthesis, comma, hyphen, full stop or slash in upper case, except a letter that
// a slash follows ("X Y/Z" gives "X y/Z").
QString ToProperCase(const QString& text);
