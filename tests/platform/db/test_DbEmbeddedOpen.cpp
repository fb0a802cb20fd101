// Two programs opening a database file that does not exist yet, at the same moment:
// both get it, in write-ahead-log mode. SQLite refuses one of the two switches to
// that mode at once now and then, so a few rounds show it.
#include "platform/db/link/DbConnection.h"

#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>

namespace {

struct Opening {
    bool opened = false;
    QString error;
    QString journalMode;
};

void openAndAsk(const QString& path, std::atomic<int>& ready, Opening& result) {
    ready.fetch_add(1);
    while (ready.load() < 2) {
    }
    DbConnection link;
    result.opened = link.openEmbedded(path, true).passes(result.error);
    QVector<QVariantList> rows;
    if (result.opened &&
        link.exec(QStringLiteral("PRAGMA journal_mode"), {}, &rows).passes(result.error))
        result.journalMode = rows.value(0).value(0).toString();
}

TEST(DbEmbeddedOpen, TwoProgramsMakingOneFileBothOpenIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        const QString path = dir.filePath(QStringLiteral("library%1.sqlite").arg(round));
        std::atomic<int> ready{0};
        Opening results[2];
        std::unique_ptr<QThread> threads[2];
        for (int i = 0; i < 2; ++i) {
            threads[i].reset(
                QThread::create(openAndAsk, path, std::ref(ready), std::ref(results[i])));
            threads[i]->start();
        }
        for (auto& thread : threads)
            ASSERT_TRUE(thread->wait(30000));
        for (const Opening& result : results) {
            EXPECT_TRUE(result.opened) << result.error.toStdString();
            EXPECT_EQ(result.journalMode, QStringLiteral("wal"));
        }
    }
}

} // namespace
