// qxcli import --system text as a process: the round trip of the program's own CSV
// and TXT exports on both engines, heading lines, a map that does not fit, the choices
// the program kept for files of the same name, and cuts to a field's width.
#include "CliRun.h"
#include "CliSongs.h"
#include "music/MusicFiles.h"
#include "support/CsvReader.h"
#include "support/DbTestServer.h"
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
        QX_SKIP_WITHOUT_POSTGRESQL();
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
    // The whole library, a row a song: cart number, title, artist, note.
    QVector<QStringList> rows() {
        const QString out = home.file("rows.csv");
        const CliRun run = cli({"export", "--format", "csv", "--raw", "--fields",
                                "CartNo,Title,Artist,Misc", "--out", out});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        QString text = QString::fromUtf8(ReadBytes(out));
        if (text.startsWith(QChar::ByteOrderMark))
            text.remove(0, 1);
        return ReadDelimited(text, ',');
    }
    void replaceWith(const QString& path) {
        const CliRun run = cli({"import", "--system", "text", "--replace", path});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.join('\n').toStdString();
    }

    // The round trip of the program's own exports.
    void roundTrip();
    void roundTripOfEveryForm();
    void cutsKeepWholeCharacters();
    void cutsThatMakeCartNumbersEqualAreSaid();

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

// Values an export and its import could change between them: quotes a reader could
// take for quoting, apostrophes it could take for the export's formula mark, formulas,
// blanks at either end, separators. (No tab or line break: a TXT export cannot hold
// them.)
const QString kRoundTrip[] = {"\"Heroes (single)",
                              "\"Heroes\"",
                              "'=x",
                              "'-",
                              "'@home",
                              "=1+1",
                              "-5",
                              "+x",
                              "  lead",
                              "trail  ",
                              "a,b",
                              "a;b",
                              "''=y",
                              "'plain",
                              "x\"y",
                              "\"",
                              "@",
                              "Café 日本語 🎵",
                              ""};

// Every CSV and TXT export, with and without headings and the formula mark, imports
// back to the library it was written from, value for value.
void QxcliText::roundTripOfEveryForm() {
    ASSERT_EQ(cli({"init"}).exitCode, 0);
    const int n = int(std::size(kRoundTrip));
    QVector<QStringList> songs;
    for (int i = 0; i < n; ++i)
        songs.append({QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')), kRoundTrip[i],
                      kRoundTrip[(i + 1) % n], kRoundTrip[(i + 2) % n]});
    ASSERT_NO_FATAL_FAILURE(AddSongs(server, songs));
    ASSERT_EQ(rows(), songs);
    const QStringList forms[] = {
        {"csv"}, {"csv", "--raw"}, {"csv", "--headings"}, {"csv", "--headings", "--raw"},
        {"txt"}, {"txt", "--raw"}, {"txt", "--headings"}, {"txt", "--headings", "--raw"},
    };
    for (const QStringList& form : forms) {
        SCOPED_TRACE(form.join(' ').toStdString());
        const QString path = home.file("export." + form[0]);
        CliRun run = cli(QStringList{"export", "--format"} + form +
                         QStringList{"--fields", "CartNo,Title,Artist,Misc", "--out", path});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        run = cli({"import", "--system", "text", "--replace", path});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.join('\n').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Songs stored: %1 added, 0 updated").arg(n)))
            << run.err.toStdString();
        EXPECT_EQ(rows(), songs);
    }
}

TEST_F(QxcliText, EveryCsvAndTxtExportImportsBackValueForValue) {
    roundTripOfEveryForm();
}

TEST_F(QxcliText, EveryCsvAndTxtExportImportsBackValueForValueOnPostgreSql) {
    onPostgreSql();
    if (!IsSkipped())
        roundTripOfEveryForm();
}

// How a file is read: a heading line named by the window's labels or the common words
// for the fields, in any order; tab-separated text quoted throughout, or taken as
// written.
TEST_F(QxcliText, HeadingWordsNameTheColumnsAndTabSeparatedTextIsTakenAsWritten) {
    const struct {
        const char* name;
        QByteArray bytes;
        QVector<QStringList> stored;
    } cases[] = {
        {"the window's labels",
         "Cart Number,Song Title,Artist,Miscellaneous\r\nA1,One,Band,Note\r\n",
         {{"A1", "One", "Band", "Note"}}},
        {"common words, another order, letter case and blanks aside",
         "song title;PERFORMER; Cart ;Comment\r\nOne;Band;a2;Note\r\n",
         {{"A2", "One", "Band", "Note"}}},
        {"field names and notes",
         "CartNo\tTitle\tArtist\tNotes\r\nA3\tOne\tBand\tNote\r\n",
         {{"A3", "One", "Band", "Note"}}},
        {"Cart No and Misc",
         "Misc,Title,Artist,Cart No\r\nNote,One,Band,A4\r\n",
         {{"A4", "One", "Band", "Note"}}},
        {"tab-separated, quotes as written",
         "A5\t\"Heroes (single)\tBowie\tn\r\nA6\t\"Heroes\"\tBowie\tn\r\n"
         "A7\tLast\t\"Q\tn\r\n",
         {{"A5", "\"Heroes (single)", "Bowie", "n"},
          {"A6", "\"Heroes\"", "Bowie", "n"},
          {"A7", "Last", "\"Q", "n"}}},
        {"tab-separated, quoted throughout",
         "\"A8\"\t\"One, \"\"two\"\"\"\t\"Band\"\t\"n\"\r\n\"A9\"\t\"Two\tlines\"\t\"B\"\t\"\"\r\n",
         {{"A8", "One, \"two\"", "Band", "n"}, {"A9", "Two\tlines", "B", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run =
            cli({"import", "--system", "text", "--replace", file("songs.txt", c.bytes)});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.join('\n').toStdString();
        EXPECT_EQ(rows(), c.stored);
    }
}

// Kept choices serve a file whose name has the pattern's digits where the pattern
// has them, never one whose letters a "*" would have stood for; the run says when they
// are used, and so does its saved log.
TEST_F(QxcliText, KeptChoicesServeOnlyNamesOfTheirPatternAndTheRunSaysSo) {
    file("qxClient.ini", "[TextImportMaps]\r\n"
                         "Pattern1=*.csv\r\n" // as kept before "#"
                         "Map1=CartNo=2,Title=1,Artist=3\r\n"
                         "Pattern2=########.csv\r\n"
                         "Map2=CartNo=1,Title=3,Artist=2\r\n"
                         "Pattern3=*.txt\r\n"
                         "Map3=CartNo=1,Title=3,Artist=2\r\n"
                         "Separator3=tab\r\n");
    const QString said = " is read with the choices kept for files named ";
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList options;
        const char* kept; // what the run says of them, or nothing when they are not used
    } cases[] = {
        {"20240501.csv",
         "K1,Band,Song\r\n",
         {},
         "########.csv: column map CartNo=1,Title=3,Artist=2."},
        {"library.csv", "CartNo,Title,Artist\r\nK1,Song,Band\r\n", {}, nullptr},
        {"2024050.csv", "Song,K1,Band\r\n", {}, "*.csv: column map CartNo=2,Title=1,Artist=3."},
        {"20240501.csv", "K1,Song,Band\r\n", {"--map", "CartNo=1,Title=2,Artist=3"}, nullptr},
        {"20240601.txt",
         "K1\tBand\tSong\r\n",
         {},
         "*.txt: column map CartNo=1,Title=3,Artist=2; separator tab."},
        {"20240601.txt",
         "K1\tSong\tBand\r\n",
         {"--map", "CartNo=1,Title=2,Artist=3"},
         "*.txt: column map CartNo=1,Title=2,Artist=3; separator tab."},
        {"notes.txt", "K1,Song,Band\r\n", {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.name + (" " + c.options.join(' '))).toStdString());
        const QString path = file(c.name, c.bytes);
        const CliRun run = cli(QStringList{"import", "--system", "text", "--replace"} + c.options +
                               QStringList{path});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.join('\n').toStdString();
        const QVector<QStringList> stored = rows();
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored[0].mid(0, 3), (QStringList{"K1", "Song", "Band"}));
        const QString out = run.out.join('\n');
        QFile log(home.file("Music_EventLog.txt"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString saved = QString::fromUtf8(log.readAll());
        if (c.kept) {
            EXPECT_TRUE(out.contains(path + said + c.kept)) << out.toStdString();
            EXPECT_TRUE(saved.contains(path + said + c.kept)) << saved.toStdString();
        } else {
            EXPECT_FALSE(out.contains(said)) << out.toStdString();
        }
    }
}

// Cuts to a field's width count characters and never split one: not an emoji's
// surrogate pair, not a letter from its accent; whatever writes the field.
void QxcliText::cutsKeepWholeCharacters() {
    ASSERT_EQ(cli({"init"}).exitCode, 0);
    const QString a69(69, 'a'), emoji = "🎵", accent = "e\u0301";
    const struct {
        const char* name;
        QStringList import; // the system and the file's name
        QByteArray bytes;
        const char* caseRun; // run after the import, or nothing
        QStringList stored;  // cart number, title, artist
    } cases[] = {
        {"an emoji as a title's 70th character",
         {"text", "emoji.csv"},
         ("C001," + a69 + emoji + "b,Band,n\r\n").toUtf8(),
         nullptr,
         {"C001", a69 + emoji, "Band"}},
        {"an accent after a title's 70th character",
         {"text", "accent.csv"},
         ("C002," + a69 + accent + ",Band,n\r\n").toUtf8(),
         nullptr,
         {"C002", a69, "Band"}},
        {"emoji cart numbers",
         {"text", "carts.csv"},
         (emoji.repeated(5) + ",T,Band,n\r\n").toUtf8(),
         nullptr,
         {emoji.repeated(4), "T", "Band"}},
        {"a POWERGOLD artist",
         {"powergold", "SONG.DAT"},
         musicfiles::pgFile({{0, "T", (a69 + emoji + "b").toUtf8(), "P001"}}),
         nullptr,
         {"P001", "T", a69 + emoji}},
        {"a title the proper case makes longer",
         {"text", "proper.csv"},
         ("U001,x" + QString(" ß").repeated(22) + " a" + emoji + ",band,n\r\n").toUtf8(),
         "proper",
         {"U001", "X" + QString(" SS").repeated(22) + " A" + emoji, "Band"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CliRun run =
            cli({"import", "--system", c.import[0], "--replace", file(c.import[1], c.bytes)});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.join('\n').toStdString();
        if (c.caseRun) {
            run = cli({"case", c.caseRun});
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        }
        const QVector<QStringList> stored = rows();
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored[0].mid(0, 3), c.stored) << stored[0].join(" / ").toStdString();
    }
}

TEST_F(QxcliText, CutsKeepWholeCharacters) {
    cutsKeepWholeCharacters();
}

TEST_F(QxcliText, CutsKeepWholeCharactersOnPostgreSql) {
    onPostgreSql();
    if (!IsSkipped())
        cutsKeepWholeCharacters();
}

// A cut that makes cart numbers equal is said as the preview says it, in the log and
// on the terminal, counted, and the run ends with counted errors; a long list of
// refused cart numbers is cut short.
void QxcliText::cutsThatMakeCartNumbersEqualAreSaid() {
    QByteArray many = "D001,T,B\r\n";
    for (int i = 0; i < 30; ++i)
        many += "D001,T" + QByteArray::number(i) + ",B\r\n";
    const struct {
        const char* name;
        const char* mode;
        QByteArray bytes;
        QStringList said;   // log lines, without their stamps
        QStringList report; // lines of the report on standard error
        QVector<QStringList> stored;
    } cases[] = {
        {"appending",
         "--append",
         "ABCD1,One,B\r\nABCD2,Two,B\r\n",
         {"Line 2: ABCD2 is cut to ABCD, the cart number of line 1. [pImportText]"},
         {"Songs stored: 1 added, 1 updated", "Cart numbers refused: none",
          "Cart numbers made equal by the cut: 1"},
         {{"ABCD", "Two", "B"}, {"S1", "s", "s"}}},
        {"replacing",
         "--replace",
         "X,x,x\r\nABCD1,One,B\r\nABCD2,Two,B\r\nABCD,Three,B\r\nABCD1,Four,B\r\n",
         {"Line 3: ABCD2 is cut to ABCD, the cart number of line 2. [pImportText]",
          "Line 4: ABCD is the cart number of line 2, cut from ABCD1. [pImportText]"},
         {"Songs stored: 2 added, 0 updated", "Cart numbers refused: ABCD2, ABCD, ABCD1",
          "Cart numbers made equal by the cut: 2"},
         {{"ABCD", "One", "B"}, {"X", "x", "x"}}},
        {"thirty refused",
         "--replace",
         many,
         {},
         {"Cart numbers refused: D001, D001, D001, D001, D001, D001, D001, D001, D001, D001 and "
          "20 more"},
         {{"D001", "T", "B"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(replaceWith(file("start.csv", "S1,s,s\r\n")));
        const CliRun run = cli({"import", "--system", "text", c.mode, file("songs.csv", c.bytes)});
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        QStringList said;
        for (const QString& line : run.out)
            if (line.contains(" is cut to ") || line.contains(", cut from "))
                said << line.mid(line.indexOf("] ") + 2);
        EXPECT_EQ(said, c.said) << run.out.join('\n').toStdString();
        const QStringList report = run.err.split('\n');
        for (const QString& line : c.report)
            EXPECT_TRUE(report.contains(line)) << run.err.toStdString();
        if (c.said.isEmpty()) {
            EXPECT_FALSE(run.err.contains("made equal by the cut")) << run.err.toStdString();
        }
        QVector<QStringList> stored;
        for (const QStringList& row : rows())
            stored << row.mid(0, 3);
        EXPECT_EQ(stored, c.stored);
    }
}

TEST_F(QxcliText, CutsThatMakeCartNumbersEqualAreSaidAndCounted) {
    cutsThatMakeCartNumbersEqualAreSaid();
}

TEST_F(QxcliText, CutsThatMakeCartNumbersEqualAreSaidAndCountedOnPostgreSql) {
    onPostgreSql();
    if (!IsSkipped())
        cutsThatMakeCartNumbersEqualAreSaid();
}

} // namespace
