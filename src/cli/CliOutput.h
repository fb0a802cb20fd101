#pragma once
#include <QString>

// Console output of the batch tool, in the locale's encoding.
void PrintLine(const QString& line);
void PrintError(const QString& line);
