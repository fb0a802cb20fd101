// Rewriting many rows by row id, as a case run does, on both engines: every row is
// written and its version counted up, but only while it still has the version that
// was read; a row changed or deleted since fails the rewrite instead of being overwritten.
#include "platform/db/bulk/DbBatchWriter.h"
#include "platform/db/link/DbConnection.h"
#include "support/DbTestServer.h"

#include <gtest/gtest.h>

using namespace dbtest;

namespace {

class DbBatchWriterTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (setUpStopped())
            return;
        for (const char* cart : {"C001", "C002", "C003"})
            run(QStringLiteral(
                    "INSERT INTO \"Music\" (\"CartNo\", \"Title\", \"Artist\", \"Misc\") "
                    "VALUES ('%1', 'TITLE %1', 'ARTIST', '')")
                    .arg(QLatin1String(cart)));
    }

    void run(const QString& sql) {
        QString error;
        ASSERT_TRUE(db->link()->exec(sql).passes(error)) << error.toStdString();
    }

    // Every song by cart number: row id, version, title and artist.
    QVector<QVariantList> songs() {
        QVector<QVariantList> rows;
        QString error;
        EXPECT_TRUE(db->link()
                        ->exec(QStringLiteral("SELECT \"qx_rowid\", \"qx_version\", "
                                              "\"Title\", \"Artist\" FROM \"Music\" ORDER "
                                              "BY \"CartNo\""),
                               {}, &rows)
                        .passes(error))
            << error.toStdString();
        return rows;
    }

    // The songs as read, each to be rewritten in lower case.
    static QVector<DbBatchWriter::StampedRow> lowered(const QVector<QVariantList>& read) {
        QVector<DbBatchWriter::StampedRow> rows;
        for (const QVariantList& row : read)
            rows.append({row[0].toLongLong(),
                         row[1].toLongLong(),
                         {row[2].toString().toLower(), row[3].toString().toLower()}});
        return rows;
    }

    const QStringList fields{QStringLiteral("Title"), QStringLiteral("Artist")};
};

TEST_P(DbBatchWriterTest, EveryRowIsRewrittenAndItsVersionCountedUp) {
    const QVector<QVariantList> before = songs();
    ASSERT_EQ(before.size(), 3);
    ASSERT_TRUE(db->startTransaction());
    DbBatchWriter writer(*db, QStringLiteral("Music"));
    QString error;
    ASSERT_TRUE(writer.rewriteMany(fields, lowered(before)).passes(error)) << error.toStdString();
    ASSERT_TRUE(db->commit());
    const QVector<QVariantList> after = songs();
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i][0], before[i][0]);
        EXPECT_EQ(after[i][1].toLongLong(), before[i][1].toLongLong() + 1);
        EXPECT_EQ(after[i][2].toString(), before[i][2].toString().toLower());
        EXPECT_EQ(after[i][3].toString(), "artist");
    }
}

TEST_P(DbBatchWriterTest, ARowChangedOrDeletedSinceItWasReadFailsTheRewrite) {
    const struct {
        const char* name;
        QString change; // what another user does to C002 after it was read
        QStringList titlesLeft;
    } cases[] = {
        {"changed",
         QStringLiteral("UPDATE \"Music\" SET \"Title\" = 'theirs' WHERE \"CartNo\" = 'C002'"),
         {"TITLE C001", "theirs", "TITLE C003"}},
        {"deleted",
         QStringLiteral("DELETE FROM \"Music\" WHERE \"CartNo\" = 'C002'"),
         {"TITLE C001", "TITLE C003"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QVector<QVariantList> read = songs();
        run(c.change);
        ASSERT_TRUE(db->startTransaction());
        DbBatchWriter writer(*db, QStringLiteral("Music"));
        QString error;
        EXPECT_FALSE(writer.rewriteMany(fields, lowered(read)).passes(error));
        EXPECT_EQ(error, "A record was changed or deleted by another user while the table was "
                         "being rewritten.");
        ASSERT_TRUE(db->rollback());
        QStringList titles;
        for (const QVariantList& row : songs())
            titles << row[2].toString();
        EXPECT_EQ(titles, c.titlesLeft);
    }
}

QX_INSTANTIATE_ON_BOTH_ENGINES(DbBatchWriterTest);

} // namespace
