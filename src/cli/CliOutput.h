#pragma once
#include <QString>

// Console output of the batch tool, in the locale's encoding. A control character in
// a line other than tab and line feed (one that came from a file or the database, say)
// is shown as \xNN, so that nothing printed can drive the terminal.
void PrintLine(const QString& line);
void PrintError(const QString& line);

// Hands what is buffered to standard output: an empty text while it takes output, else
// why it no longer does (a closed pipe, say).
QString FlushOutput();

// Hands what is buffered to standard output and standard error. Gives `exitCode`
// when everything printed got through, else 2 after saying which stream failed and
// why (on standard error, when it still takes it).
int FinishOutput(int exitCode);
