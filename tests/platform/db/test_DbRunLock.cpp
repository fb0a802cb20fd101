// The library's run lock between two clients of one database, on each engine: the
// second waits its time, then is refused with the first one named; once the first
// lets go (or its link closes, as when its process dies) the second gets it.
#include "platform/db/bulk/DbRunLock.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"
#include "support/DbTestServer.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace dbtest;

namespace {

class DbRunLockTest : public EngineTest {};

TEST_P(DbRunLockTest, ASecondRunIsRefusedWithTheHolderNamedUntilTheFirstEnds) {
    DbDatabase other(&server->session, server->alias(), "Master");
    ASSERT_TRUE(other.setActive(true)) << other.lastError().toStdString();
    QString error;
    auto first = std::make_unique<DbRunLock>(*db);
    ASSERT_TRUE(first->acquire("studio 1 import", 0).passes(error)) << error.toStdString();
    EXPECT_TRUE(first->acquire("studio 1 import", 0).passes(error)) << "taking it again is no wait";

    DbRunLock second(other);
    const DbResult busy = second.acquire("studio 2 import", 300);
    EXPECT_EQ(busy.kind(), DbResult::Kind::Busy);
    EXPECT_EQ(busy.message(),
              "The library is busy: studio 1 import is changing it. Nothing was changed; "
              "try again when that run has ended.");
    EXPECT_FALSE(second.isHeld());

    first->release();
    ASSERT_TRUE(second.acquire("studio 2 import", 0).passes(error)) << error.toStdString();
    second.release();

    // A holder whose link goes away (its process ended) no longer holds the library.
    ASSERT_TRUE(first->acquire("studio 1 import", 0).passes(error)) << error.toStdString();
    first.reset();
    db->setActive(false);
    EXPECT_TRUE(second.acquire("studio 2 import", 2000).passes(error)) << error.toStdString();
}

// The embedded lock file deleted under its holder: a second run still finds the library
// held (by the lock on the database file), and the holder's next commit is refused and
// rolled back, naming the cause; once the holder lets go the second run gets it.
TEST_P(DbRunLockTest, ALockFileDeletedUnderItsHolderLetsNoSecondRunIn) {
    if (GetParam() != Engine::Embedded)
        GTEST_SKIP() << "only the embedded engine has a lock file";
    DbDatabase other(&server->session, server->alias(), "Master");
    ASSERT_TRUE(other.setActive(true)) << other.lastError().toStdString();
    QString error;
    DbRunLock first(*db);
    ASSERT_TRUE(first.acquire("studio 1 import", 0).passes(error)) << error.toStdString();
    const QString lockFile = db->link()->filePath() + ".run-lock";
    ASSERT_TRUE(QFile::remove(lockFile));

    DbRunLock second(other);
    EXPECT_FALSE(second.acquire("studio 2 import", 300).passes(error));
    EXPECT_TRUE(error.startsWith("The library is busy: ")) << error.toStdString();

    ASSERT_TRUE(db->startTransaction());
    EXPECT_FALSE(db->commit());
    EXPECT_EQ(db->lastError(), "The lock file " + lockFile +
                                   " of this run was deleted or replaced while the run held it, "
                                   "so the run stopped; what it had not committed was rolled "
                                   "back.");
    EXPECT_FALSE(db->inTransaction());

    first.release();
    EXPECT_TRUE(second.acquire("studio 2 import", 0).passes(error)) << error.toStdString();
}

QX_INSTANTIATE_ON_BOTH_ENGINES(DbRunLockTest);

} // namespace
