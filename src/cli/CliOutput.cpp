#include "CliOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The first failure of each stream: errno of the write that failed, 0 while none did.
int outputFailure = 0;
int errorFailure = 0;

// The text as a terminal may show it: control characters other than tab and line
// feed (which ends each line of a text of several) as \xNN.
QByteArray printable(const QString& line) {
    QString shown;
    shown.reserve(line.size() + 1);
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n') || (u >= 0x7F && u <= 0x9F))
            shown += QStringLiteral("\\x%1").arg(unsigned(u), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown.toLocal8Bit().append('\n');
}

void put(const QString& line, std::FILE* stream, int& failure) {
    errno = 0;
    if (std::fputs(printable(line).constData(), stream) == EOF && failure == 0)
        failure = errno != 0 ? errno : EIO;
}

void flush(std::FILE* stream, int& failure) {
    errno = 0;
    if ((std::fflush(stream) == EOF || std::ferror(stream)) && failure == 0)
        failure = errno != 0 ? errno : EIO;
}

} // namespace

void PrintLine(const QString& line) {
    put(line, stdout, outputFailure);
}

void PrintError(const QString& line) {
    put(line, stderr, errorFailure);
}

QString FlushOutput() {
    flush(stdout, outputFailure);
    return outputFailure != 0 ? QString::fromLocal8Bit(std::strerror(outputFailure)) : QString();
}

int FinishOutput(int exitCode) {
    const QString failure = FlushOutput();
    if (!failure.isEmpty())
        PrintError(QStringLiteral("qxcli: Cannot write to standard output. %1").arg(failure));
    flush(stderr, errorFailure);
    return outputFailure != 0 || errorFailure != 0 ? 2 : exitCode;
}
