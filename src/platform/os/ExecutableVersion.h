#pragma once
#include <QString>

// Reads the program's four version numbers (each 0 to 65535) from the version note
// that the build writes into every executable: an ELF note named "QXVER" of type
// 0x5158 whose description holds major, minor, release and build as 16-bit numbers
// in the file's byte order.
// An empty file name means the running executable. A file that is missing, is not
// an ELF file, is damaged or carries no such note gives false with all four 0.
bool ReadExecutableVersion(const QString& fileName, int& major, int& minor, int& release,
                           int& build);

// The version as the program shows it: "2.1.0 [Build: 2.1.0.37]".
QString FormatVersionText(int major, int minor, int release, int build);

// The compiler this program was built with and its version, e.g. "GCC 12.2.0".
QString GetBuildToolName();
