// The PostgreSQL server stopped while `qxcli case` rewrites the library: the run is
// one transaction, so once the server is back every song is exactly as it was
// (titles, artists, notes, row versions); the run ends with status 1 and says the
// connection was lost.
#include "ImportRuns.h"
#include "support/DbTestServer.h"

#include <gtest/gtest.h>

using namespace importruns;

namespace {

constexpr int kSongs = 300000;

// Songs in mixed case, so that both runs change every one, with four-character cart
// numbers, made by the server itself.
bool fillLibrary(DbConnection& link, QString& error) {
    const QString sql = QStringLiteral(
        "INSERT INTO \"Music\" (\"CartNo\", \"Title\", \"Artist\", \"Misc\") "
        "SELECT substr(d, i / 46656 % 36 + 1, 1) || substr(d, i / 1296 % 36 + 1, 1) || "
        "substr(d, i / 36 % 36 + 1, 1) || substr(d, i % 36 + 1, 1), "
        "'the Song NUMBER ' || i, 'band ' || (i % 97), "
        "CASE WHEN i % 3 = 0 THEN 'note ' || i ELSE '' END "
        "FROM generate_series(0, ?) AS i, (SELECT '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ' AS d) "
        "AS digits");
    return link.exec(sql, {kSongs - 1}).passes(error);
}

// Every row as it stands, in row order.
bool allRows(const QString& server, QVector<QVariantList>& rows, QString& error) {
    Library library(server);
    if (!library.link()) {
        error = library.error();
        return false;
    }
    return library.link()
        ->exec(QStringLiteral(
                   "SELECT qx_rowid, qx_version, \"CartNo\", \"Title\", \"Artist\", \"Misc\" "
                   "FROM \"Music\" ORDER BY qx_rowid"),
               {}, &rows)
        .passes(error);
}

TEST(CaseServerStopped, ChangesNothingAndEndsWithStatusOne) {
    QX_SKIP_WITHOUT_POSTGRESQL();
    dbtest::OwnPgServer pg;
    ASSERT_FALSE(pg.server().isEmpty()) << "could not start a server of our own";
    TempHome home;
    QProcess init;
    init.start(qxcliPath(), {QStringLiteral("--server"), pg.server(), QStringLiteral("init")});
    ASSERT_TRUE(init.waitForFinished(120000));
    ASSERT_EQ(init.exitCode(), 0) << init.readAllStandardError().toStdString();
    {
        Library library(pg.server());
        ASSERT_TRUE(library.link()) << library.error().toStdString();
        QString error;
        ASSERT_TRUE(fillLibrary(*library.link(), error)) << error.toStdString();
    }
    QVector<QVariantList> before;
    QString error;
    ASSERT_TRUE(allRows(pg.server(), before, error)) << error.toStdString();
    ASSERT_EQ(before.size(), kSongs);

    for (const char* mode : {"proper", "upper"}) {
        SCOPED_TRACE(mode);
        QProcess run;
        run.start(qxcliPath(), {QStringLiteral("--server"), pg.server(), QStringLiteral("case"),
                                QString::fromLatin1(mode)});
        ASSERT_TRUE(run.waitForStarted(30000));
        ASSERT_TRUE(waitForWriting(pg.server(), run, 120000))
            << "the run ended before it wrote: " << run.readAllStandardError().toStdString();
        pg.stop();
        ASSERT_TRUE(run.waitForFinished(120000)) << "the run hangs on the lost server";
        const QString out = QString::fromLocal8Bit(run.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(run.readAllStandardError());
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 1) << out.toStdString() << err.toStdString();
        EXPECT_TRUE((out + err).contains(DbConnection::lostText()))
            << out.toStdString() << err.toStdString();

        ASSERT_TRUE(pg.restart());
        QVector<QVariantList> after;
        ASSERT_TRUE(allRows(pg.server(), after, error)) << error.toStdString();
        ASSERT_EQ(after.size(), before.size());
        for (qsizetype i = 0; i < before.size(); ++i)
            ASSERT_EQ(after[i], before[i]) << "row " << i << " changed";
    }
}

} // namespace
