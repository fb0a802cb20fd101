#pragma once
#include <QString>

// The text of a file that cannot be opened, as the program reports it.
inline QString FileOpenErrorText(const QString& fileName, const QString& reason) {
    return QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, reason);
}
