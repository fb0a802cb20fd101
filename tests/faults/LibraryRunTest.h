#pragma once
// A test of qxcli runs on the program's own library, on each engine: on PostgreSQL a
// server of the test's own, so that the runs' database is theirs alone.
#include "ImportRuns.h"
#include "support/DbTestServer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace importruns {

class LibraryRunTest : public dbtest::OnEngine {
protected:
    void SetUp() override {
        OnEngine::SetUp();
        if (setUpStopped())
            return;
        if (GetParam() == dbtest::Engine::Remote) {
            pg = std::make_unique<dbtest::OwnPgServer>();
            ASSERT_FALSE(pg->server().isEmpty()) << "could not start a server of our own";
            server = pg->server();
        }
    }
    static QStringList expectedCarts(int first, int count) {
        QStringList expected;
        for (int i = first; i < first + count; ++i)
            expected << QString::fromLatin1(cart(i));
        expected.sort();
        return expected;
    }
    Finished run(const QStringList& args) const { return finish(*startQxcli(server, args)); }
    static QStringList replace(const char* system, const QString& file) {
        return {QStringLiteral("import"), QStringLiteral("--system"), QString::fromLatin1(system),
                QStringLiteral("--replace"), file};
    }
    // Stores the library the test starts from: the songs first..first+count-1.
    void storeLibrary(int first, int count) {
        const QString path = home.file(QStringLiteral("library.zmt"));
        ASSERT_TRUE(musicfiles::writeFile(path, songFile(first, count)));
        const Finished f = run(replace("pavtools", path));
        ASSERT_EQ(f.exitCode, 0) << f.err.toStdString();
        expectSongs(first, count);
    }
    // The library holds exactly the songs first..first+count-1.
    void expectSongs(int first, int count) {
        QStringList carts;
        QString error;
        ASSERT_TRUE(storedCarts(server, carts, error)) << error.toStdString();
        carts.sort();
        EXPECT_EQ(carts, expectedCarts(first, count));
    }

    std::unique_ptr<dbtest::OwnPgServer> pg;
    QString server = QStringLiteral("Local");
    TempHome home;
};

} // namespace importruns
