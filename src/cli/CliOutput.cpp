#include "CliOutput.h"

#include <cstdio>

void PrintLine(const QString& line) {
    std::fputs(line.toLocal8Bit().append('\n').constData(), stdout);
}

void PrintError(const QString& line) {
    std::fputs(line.toLocal8Bit().append('\n').constData(), stderr);
}
