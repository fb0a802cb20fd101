// qxcli import --system text as a process: the round trip of the program's own CSV
// exports on both engines, a map that does not fit, and the choices the program kept
// for files of the same name.
#include "CliRun.h"
#include "music/MusicFiles.h"
#include "platform/db/DbTestServer.h"
#include "support/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace musicfiles;

namespace {

// Values the music table holds and a spreadsheet or export could mangle.
const QString kTricky[] = {
    "=1+1",     "-2+3",      "@SUM(A1)",        "+SUM(1;2)",       "-5",
    "\tlead",   "tab\there", "a,b;c \"q\" 'x'", "Café 日本語 € 🎵", "<b>&amp;</b>",
    " blanks ", ""};

QByteArray Quoted(const QString& value) {
    return '"' + QString(value).replace("\"", "\"\"").toUtf8() + '"';
}

// 150 songs (more than one batch) with the tricky values in every field but the cart.
QByteArray LibraryCsv() {
    QByteArray csv = "CartNo,Title,Artist,Misc\r\n";
    const int n = int(std::size(kTricky));
    for (int i = 0; i < 150; ++i)
        csv +=
            Quoted(QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0'))) + ',' +
            Quoted(kTricky[i % n]) + ',' + Quoted(kTricky[(i + 1) % n]) + ',' +
            Quoted(i == 7 ? QStringLiteral("Added: 01/02/2024 10:00:00") : kTricky[(i + 2) % n]) +
            "\r\n";
    return csv;
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs on the embedded engine, or on a PostgreSQL server of its own where a test is
// run on both: the runs replace the program's one library there.
class QxcliText : public testing::Test {
protected:
    void onPostgreSql() {
        if (dbtest::sharedPgServer().isEmpty())
            GTEST_SKIP() << "QX_TEST_PG is not set";
        pg = std::make_unique<dbtest::OwnPgServer>();
        server = pg->server();
        if (server.isEmpty())
            GTEST_SKIP() << "no PostgreSQL server could be started";
    }
    CliRun cli(const QStringList& args) {
        return RunCli(server.isEmpty() ? args : QStringList{"--server", server} + args);
    }
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = home.file(name);
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }
    // The whole library as the raw export with headings writes it.
    QByteArray library() {
        const QString out = home.file("library.csv");
        const CliRun run = cli({"export", "--format", "csv", "--headings", "--raw", "--fields",
                                "CartNo,Title,Artist,Misc", "--out", out});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return ReadBytes(out);
    }
    void replaceWith(const QString& path) {
        const CliRun run = cli({"import", "--system", "text", "--replace", path});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.join('\n').toStdString();
    }

    // The round trip of the program's own exports.
    void roundTrip();

    TempHome home;
    std::unique_ptr<dbtest::OwnPgServer> pg;
    QString server; // empty: the embedded database
};

void QxcliText::roundTrip() {
    ASSERT_NO_FATAL_FAILURE(replaceWith(file("start.csv", LibraryCsv())));
    const QByteArray before = library();
    ASSERT_TRUE(before.contains("\"T007\"")) << before.left(300).toStdString();
    EXPECT_TRUE(before.contains("\"Added: 01/02/2024 10:00:00\""));

    // The raw export with headings.
    ASSERT_NO_FATAL_FAILURE(replaceWith(file("raw.csv", before)));
    EXPECT_EQ(library(), before);

    // The default export: no headings, values a spreadsheet would take for formulas
    // marked with an apostrophe.
    const QString plain = home.file("plain.csv");
    const CliRun exported =
        cli({"export", "--format", "csv", "--fields", "CartNo,Title,Artist,Misc", "--out", plain});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    ASSERT_TRUE(ReadBytes(plain).contains("\"'=1+1\""));
    ASSERT_NO_FATAL_FAILURE(replaceWith(plain));
    EXPECT_EQ(library(), before);
}

TEST_F(QxcliText, TheProgramsCsvExportsImportBackToTheSameLibrary) {
    roundTrip();
}

TEST_F(QxcliText, TheProgramsCsvExportsImportBackToTheSameLibraryOnPostgreSql) {
    onPostgreSql();
    if (!IsSkipped())
        roundTrip();
}

TEST_F(QxcliText, AMapThatDoesNotFitEndsWith2BeforeAnythingChanges) {
    ASSERT_NO_FATAL_FAILURE(replaceWith(file("start.csv", "A1,One,Band\r\nA2,Two,Band\r\n")));
    const QByteArray before = library();
    const QString path = file("songs.csv", "Cart;Song;Band\r\nB1;T;X\r\n");
    const struct {
        QStringList map;
        const char* error;
    } cases[] = {
        {{"--map", "CartNo=Cart,Title=Song,Artist=Artist"},
         "The column map gives Artist the heading \"Artist\", which the heading line of "},
        {{"--map", "CartNo=1,Title=2,Artist=5"},
         "The column map gives Artist column 5, but the first line of "},
        {{"--heading"}, "No column of "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map.join(' ').toStdString());
        const CliRun run =
            cli(QStringList{"import", "--system", "text", "--replace"} + c.map + QStringList{path});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(c.error)) << run.err.toStdString();
        EXPECT_FALSE(run.out.join('\n').contains("Import Start"))
            << run.out.join('\n').toStdString();
    }
    EXPECT_EQ(library(), before);
}

TEST_F(QxcliText, TheChoicesKeptForAFileNameServeTheNextFileUnlessOthersAreGiven) {
    file("qxClient.ini", "[TextImportMaps]\r\n"
                         "Pattern1=songs_*.txt\r\n"
                         "Map1=CartNo=3,Title=1,Artist=2\r\n"
                         "Separator1=;\r\n"
                         "Encoding1=windows-1252\r\n"
                         "Heading1=no\r\n");
    const QString path = file("songs_0501.txt", "Caf\xC3\xA9,1;Band;k1\r\n");
    const CliRun kept = cli({"import", "--system", "text", "--replace", path});
    ASSERT_EQ(kept.exitCode, 0) << kept.err.toStdString();
    EXPECT_TRUE(library().contains("\"K1\",\"CafÃ©,1\",\"Band\"")) << library().toStdString();

    const CliRun given = cli({"import", "--system", "text", "--replace", "--delimiter", ",",
                              "--encoding", "utf-8", "--map", "CartNo=2,Title=1,Artist=2", path});
    ASSERT_EQ(given.exitCode, 0) << given.err.toStdString();
    EXPECT_TRUE(library().contains("\"1;BA\",\"Café\",\"1;Band;k1\"")) << library().toStdString();
}

} // namespace
