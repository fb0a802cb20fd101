#pragma once
// A database of the program's schema for widget tests: the embedded engine in the
// test's own program folder, or the shared PostgreSQL server when QX_TEST_PG is set.
#include "platform/db/cursor/DbDataSource.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/widgets/DataControlLink.h"
#include "support/DbTestServer.h"
#include "support/ReportedErrors.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace widgettest {

class DataControlTest : public dbtest::EngineTest {
protected:
    // `count` songs with cart numbers 0000, 0001, ... in one transaction.
    void addSongs(DbTable& music, int count) {
        ASSERT_TRUE(db->startTransaction());
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(music.append());
            music.setFieldText("CartNo", QString::number(i).rightJustified(4, '0'));
            music.setFieldText("Title", QStringLiteral("Song %1").arg(i));
            ASSERT_TRUE(music.post()) << music.lastError().toStdString();
        }
        ASSERT_TRUE(db->commit());
        ASSERT_TRUE(music.first());
    }

    ReportedErrors errors; // what the controls report through the error channel
};

} // namespace widgettest
