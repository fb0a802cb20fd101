/*
 * Turns readings of the screen, monitors, memory and processor into labelled text lines, and adds
 * helpers for number format, monitor choice and proper case. The memory and processor producers
 * come in pairs: one overload queries the system and passes the values to the other, which only
 * formats what it is given. Formatting runs inside ProduceLines, which owns the clearing of the
 * list and turns a standard exception into false. ToProperCase chooses between a plain ASCII path
 * and a locale-aware one that share the same set of opening characters.
 */
#include "ztUtils.h"

#include "settings/EasyIni.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Runs a line producer on a cleared list; a failure keeps the lines added so far.
template <typename Fill> bool ProduceLines(QStringList& lines, Fill fill) {
    // Clearing stands outside the try block and comes first, so lines from an earlier call never
    // mix with the new ones.
    lines.clear();
    try {
        return fill();
    } catch (const std::exception&) {
        return false;
    }
}

// 100 minus the whole percentage that is still available; 0 when there is no total.
int PercentUsed(quint64 available, quint64 total) {
    if (total == 0)
        return 0;
    // The division is done in double because an integer quotient would be 0 for nearly every
    // reading. The available share is cut to a whole number, so the used share rounds up: 6 of 16
    // available is 37.5, cut to 37, and gives 63.
    return 100 - int(double(available) / double(total) * 100.0);
}

// The count is printed in bytes, unscaled; passing it as a double keeps it exact up to 2^53.
QString MemoryLine(const char* label, quint64 bytes) {
    return QLatin1String(label) + FormatWholeNumber(double(bytes));
}

} // namespace

QString FormatWholeNumber(double value, const QLocale& locale) {
    return locale.toString(value, 'f', 0);
}

QString GetColorDepthText(int bitsPerPixel) {
    QString name;
    switch (bitsPerPixel) {
    case 1:
        name = QStringLiteral("MonoChrome");
        break;
    case 4:
        name = QStringLiteral("16 Color");
        break;
    case 8:
        name = QStringLiteral("256 Color (8 Bit)");
        break;
    case 16:
        name = QStringLiteral("HiColor (16 Bit)");
        break;
    case 24:
        name = QStringLiteral("TrueColor (24 Bit)");
        break;
    case 32:
        name = QStringLiteral("TrueColor (32 Bit)");
        break;
    case 64:
        name = QStringLiteral("UltraColor (64 Bit)");
        break;
    // Other depths keep an empty name, so 30 bits gives a line that ends right after "Colors - ".
    default:
        break;
    }
    // The power is computed as a double since 2^32 and 2^64 do not fit an int; 24 bits gives
    // 16,777,216 in an English locale.
    return FormatWholeNumber(std::ldexp(1.0, bitsPerPixel)) + QStringLiteral(" Colors - ") + name;
}

QString GetColorDepthText() {
    // The screen is asked for only when a GUI application object exists; with none, or with a
    // console application, the cast yields null and the text is empty.
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    return screen ? GetColorDepthText(screen->depth()) : QString();
}

int PrimaryMonitorIndex(const MonitorList& monitors) {
    return MonitorList::primaryIndex(monitors.monitors());
}

bool GetMonitorInfoLines(QStringList& lines, const MonitorList& monitors) {
    return ProduceLines(lines, [&] {
        const QVector<MonitorInfo> list = monitors.monitors();
        const QSize screen = monitors.primaryScreenSize();
        lines << QStringLiteral("Monitor Count: %1").arg(list.size())
              << QStringLiteral("Screen Width: %1").arg(screen.width())
              << QStringLiteral("Screen Height: %1").arg(screen.height());
        for (int i = 0; i < list.size(); ++i) {
            const MonitorInfo& m = list[i];
            // The heading uses the monitor's own number, shown from 1 and then as stored, while
            // the geometry lines below use its position in the list; the two need not agree.
            lines << QStringLiteral("--- Monitor Number %1 ( ID: %2 ) ---")
                         .arg(m.number + 1)
                         .arg(m.number)
                  << QStringLiteral("Monitor[%1] Left: %2").arg(i).arg(m.geometry.left())
                  << QStringLiteral("Monitor[%1] Top: %2").arg(i).arg(m.geometry.top())
                  << QStringLiteral("Monitor[%1] Width: %2").arg(i).arg(m.geometry.width())
                  << QStringLiteral("Monitor[%1] Height: %2").arg(i).arg(m.geometry.height());
        }
        return true;
    });
}

int ReadMonitorNum(const QString& fileName, const QString& section, const QString& key,
                   const MonitorList& monitors) {
    int stored = 0;
    {
        TIniEditor ini;
        ini.SetFileLocation(TIniEditor::PathInFileName);
        ini.SetFileName(fileName);
        stored = ini.ReadInt(section, key, 0);
    }
    // A stored index can outlive its monitor: with two monitors only 0 and 1 pass, so a stored 2,
    // like a negative value, falls back to the primary one.
    if (stored >= 0 && stored < monitors.monitors().size())
        return stored;
    return PrimaryMonitorIndex(monitors);
}

bool GetOSDescription(QString& description) {
    description = OSDescriptionText();
    return !description.isEmpty();
}

bool GetMemoryInfoLines(QStringList& lines, const MemoryStatus& status) {
    return ProduceLines(lines, [&] {
        lines << QStringLiteral("--- Physical Memory ---")
              << MemoryLine("Total Memory: ", status.totalPhysical)
              << MemoryLine("Available Memory: ", status.availablePhysical)
              << QStringLiteral("Memory Used: %1%")
                     .arg(PercentUsed(status.availablePhysical, status.totalPhysical))
              << QStringLiteral("--- Page Memory ---")
              << MemoryLine("Total Page File Size: ", status.totalPageFile)
              << MemoryLine("Available Page Size: ", status.availablePageFile)
              << QStringLiteral("Page File Used: %1%")
                     .arg(PercentUsed(status.availablePageFile, status.totalPageFile))
              << QStringLiteral("--- Virtual Memory ---")
              << MemoryLine("Total Virtual Memory: ", status.totalVirtual)
              << MemoryLine("Available Virtual Memory: ", status.availableVirtual);
        return true;
    });
}

bool GetMemoryInfoLines(QStringList& lines) {
    MemoryStatus status;
    if (!QueryMemoryStatus(status)) {
        // The formatting overload, which normally clears the list, is not reached here, so old
        // lines have to be removed by hand.
        lines.clear();
        return false;
    }
    return GetMemoryInfoLines(lines, status);
}

// The known names carry a leading blank and "Unknown" does not, so after the label a known type
// shows two blanks and an unknown one shows a single blank.
QString ProcessorTypeName(int type) {
    switch (type) {
    case 386:
        return QStringLiteral(" 386");
    case 486:
        return QStringLiteral(" 486");
    case 586:
        return QStringLiteral(" Pentium");
    case 4000:
        return QStringLiteral(" MIPS Risc 4000");
    case 21064:
        return QStringLiteral(" ALPHA");
    default:
        return QStringLiteral("Unknown");
    }
}

bool GetProcessorInfoLines(QStringList& lines, const ProcessorFacts& facts, int speedMHz) {
    return ProduceLines(lines, [&] {
        lines << QStringLiteral("Processor ID: %1").arg(facts.architecture)
              << QStringLiteral("Numbers of Processors: %1").arg(facts.count)
              << QStringLiteral("Processor Type: ") + ProcessorTypeName(facts.type)
              << QStringLiteral("Level %1  Rev. %2.%3")
                     .arg(facts.level)
                     .arg((facts.revision >> 8) & 0xFF)
                     .arg(facts.revision & 0xFF)
              << QStringLiteral("Processor Speed: ") + QStringLiteral("%1 mHz").arg(speedMHz);
        return true;
    });
}

bool GetProcessorInfoLines(QStringList& lines) {
    return GetProcessorInfoLines(lines, QueryProcessorFacts(), MeasureProcessorSpeed());
}

bool GetRegisteredOwnerLines(QStringList& lines) {
    lines.clear();
    return true;
}

bool IsThemedOS(int versionCode) {
    // The accepted codes have gaps: 9, 11 and anything above 19 give false.
    return versionCode == 8 || versionCode == 10 || (versionCode >= 12 && versionCode <= 19);
}

namespace {

// Both proper-case paths read this set, which keeps their results alike. An apostrophe is not in
// it, so "o'neil" becomes "O'neil".
const QString kProperCaseOpeners = QStringLiteral(" \"(),-./");

// Whether the locale maps the letter case of some ASCII letters its own way (the
// dotted and dotless i of Turkish and Azerbaijani, the dot kept above i in Lithuanian).
bool HasOwnAsciiCase(const QLocale& locale) {
    const QLocale::Language language = locale.language();
    return language == QLocale::Turkish || language == QLocale::Azerbaijani ||
           language == QLocale::Lithuanian;
}

bool IsAscii(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// ToProperCase of ASCII text in a locale without letter cases of its own, where the
// locale's case mapping is the plain ASCII one: the same result without the locale's
// case mapping of every word start.
QString AsciiProperCase(const QString& text) {
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result[i].toLower();
        const bool raise = i == 0 ? c >= QLatin1Char('a') && c <= QLatin1Char('z')
                                  : kProperCaseOpeners.contains(result[i - 1]) &&
                                        !(i + 1 < result.size() && result[i + 1] == u'/');
        result[i] = raise ? c.toUpper() : c;
    }
    return result;
}

} // namespace

QString ToProperCase(const QString& text) {
    const QLocale locale;
    // Both conditions are needed: the short path maps single characters without the locale, while
    // Turkish, for one, lowers "I" to a dotless i even in pure ASCII text.
    if (IsAscii(text) && !HasOwnAsciiCase(locale))
        return AsciiProperCase(text);
    const QString lower = locale.toLower(text);
    // Empty text counts as ASCII, so it gets here only in a locale with its own letter cases;
    // front() below needs at least one character.
    if (lower.isEmpty())
        return lower;
    const QString& openers = kProperCaseOpeners;
    QString result;
    result.reserve(lower.size());
    const QChar first = lower.front();
    result += first >= QLatin1Char('a') && first <= QLatin1Char('z') ? first.toUpper() : first;
    // The loop runs over the lowered text, not the original, because locale case mapping may
    // change the length.
    for (int i = 1; i < lower.size(); ++i) {
        const bool afterOpener = openers.contains(lower[i - 1]);
        const bool slashFollows = i + 1 < lower.size() && lower[i + 1] == QLatin1Char('/');
        if (afterOpener && !slashFollows)
            result += locale.toUpper(QString(lower[i]));
        else
            result += lower[i];
    }
    return result;
}
