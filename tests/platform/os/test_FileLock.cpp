/*
 * Checks which shared and exclusive locks on one file may be held together, and that a missing
 * file gives an unlocked object.
 */
#include "platform/os/FileLock.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(FileLock, SharedLocksCoexistAndExcludeWriters) {
    using Mode = FileLock::Mode;
    struct Case {
        Mode held, wanted;
        bool granted;
    };
    const Case cases[] = {{Mode::Shared, Mode::Shared, true},
                          {Mode::Shared, Mode::Exclusive, false},
                          {Mode::Exclusive, Mode::Shared, false},
                          {Mode::Exclusive, Mode::Exclusive, false}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("locked.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const Case& c : cases) {
        FileLock holder(path, c.held);
        ASSERT_TRUE(holder.isLocked());
        // Holder and contender live in one process, so the lock must conflict between separate
        // opens of the file, not just between processes. The temporary drops any lock it got at
        // the end of this statement.
        EXPECT_EQ(FileLock(file.handle(), c.wanted).isLocked(), c.granted);
        holder.release();
        // An exclusive lock succeeds only if neither earlier lock was left behind.
        EXPECT_TRUE(FileLock(path, Mode::Exclusive).isLocked());
    }
}

TEST(FileLock, MissingFileIsNotLocked) {
    QTemporaryDir dir;
    EXPECT_FALSE(
        FileLock(dir.filePath(QStringLiteral("missing")), FileLock::Mode::Shared).isLocked());
}

} // namespace
