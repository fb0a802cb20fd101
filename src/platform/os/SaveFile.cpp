#include "SaveFile.h"

bool CommitSaveFile(QSaveFile& file) {
    if (!file.flush())
        file.cancelWriting(); // commit() then drops the new file and keeps the old one
    return file.commit();
}
