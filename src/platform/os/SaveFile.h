#pragma once
#include <QSaveFile>

// Puts what was written to `file` in place of its target. QSaveFile::commit() alone
// misses a failure to write the last buffered bytes (on a full disk, say) and then
// replaces the old file with a short one; here the old file stays as it was and the
// result is false, with the reason in file.errorString().
bool CommitSaveFile(QSaveFile& file);
