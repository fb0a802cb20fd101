// The library's run lock between two clients of one database, on each engine: the
// second waits its time, then is refused with the first one named; once the first
// lets go (or its link closes, as when its process dies) the second gets it.
#include "DbTestServer.h"
#include "platform/db/DbDatabase.h"
#include "platform/db/DbRunLock.h"

#include <gtest/gtest.h>

using namespace dbtest;

namespace {

class DbRunLockTest : public EngineTest {};

TEST_P(DbRunLockTest, ASecondRunIsRefusedWithTheHolderNamedUntilTheFirstEnds) {
    DbDatabase other(&server->session, server->alias(), "Master");
    ASSERT_TRUE(other.setActive(true)) << other.lastError().toStdString();
    QString error;
    auto first = std::make_unique<DbRunLock>(*db);
    ASSERT_TRUE(first->acquire("studio 1 import", 0, error)) << error.toStdString();
    EXPECT_TRUE(first->acquire("studio 1 import", 0, error)) << "taking it again is no wait";

    DbRunLock second(other);
    EXPECT_FALSE(second.acquire("studio 2 import", 300, error));
    EXPECT_EQ(error, "The library is busy: studio 1 import is changing it. Nothing was changed; "
                     "try again when that run has ended.");
    EXPECT_FALSE(second.isHeld());

    first->release();
    ASSERT_TRUE(second.acquire("studio 2 import", 0, error)) << error.toStdString();
    second.release();

    // A holder whose link goes away (its process ended) no longer holds the library.
    ASSERT_TRUE(first->acquire("studio 1 import", 0, error)) << error.toStdString();
    first.reset();
    db->setActive(false);
    EXPECT_TRUE(second.acquire("studio 2 import", 2000, error)) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, DbRunLockTest, testing::Values(Engine::Embedded, Engine::Remote),
                         engineName);

} // namespace
