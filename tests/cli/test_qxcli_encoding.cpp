// qxcli import of files in each text encoding, as processes on both engines: UTF-8
// (with and without a byte-order mark) is read as UTF-8 and the log says so,
// Windows-1252 stays the default, UTF-16 is refused before anything is deleted, and
// control characters are stored as spaces and never printed.
#include "CliRun.h"
#include "music/MusicFiles.h"
#include "support/CsvReader.h"
#include "support/DbTestServer.h"
#include "support/TempHome.h"

#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <algorithm>

using musicfiles::cccLine;

namespace {

// A CCC song line padded by characters, as a UTF-8 writer may lay it out: its columns
// are read by bytes, so only the padding moves.
QString textLine(const QString& cart, const QString& artist, const QString& title) {
    return "@" + cart.leftJustified(4) + "  " + artist.leftJustified(37) + title.leftJustified(48) +
           "\r\n";
}

QByteArray utf16(const QString& text, QStringConverter::Encoding encoding, bool mark) {
    QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom
                                          : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

// A character a terminal would act on: a control character other than tab and LF.
bool holdsControl(const QString& text) {
    for (const QChar c : text)
        if ((c < u' ' && c != u'\t' && c != u'\n') || (c >= u'\x7f' && c <= u'\x9f'))
            return true;
    return false;
}

const QString kUtf16Text =
    textLine("X001", "Björk", "Jóga") + textLine("X002", "Sigur Rós", "Hoppípolla");

struct EncodingCase {
    const char* name;
    QByteArray bytes;
    const char* append; // --append, or --replace to show that nothing is deleted
    int exitCode;
    QVector<QStringList> stored; // {cart, title, artist} after the base song
    const char* says;            // in the printed log, or on standard error
    const char* system = "musicmaster";
};

const EncodingCase kCases[] = {
    {"Windows-1252",
     cccLine("W001", "Bj\xF6rk", "Caf\xE9 \x80") + "\r\n",
     "--append",
     0,
     {{"W001", "Café €", "Björk"}},
     nullptr},
    {"UTF-8, padded by characters",
     (textLine("U001", "Björk", "日本語 Café") + textLine("U002", "Sigur Rós", "Ágætis byrjun"))
         .toUtf8(),
     "--append",
     0,
     {{"U001", "日本語 Café", "Björk"}, {"U002", "Ágætis byrjun", "Sigur Rós"}},
     "are read as UTF-8."},
    {"Windows-1252 bytes that read as UTF-8 stay in their columns",
     cccLine("M001", "Caf\xC3\xA9", "Title") + "\r\n",
     "--append",
     0,
     {{"M001", "Title", "Café"}},
     "are read as UTF-8."},
    {"a character the columns split is no UTF-8 one",
     cccLine("M002", QByteArray(36, 'x') + "\xC3", "\xA9Title") + "\r\n",
     "--append",
     0,
     {{"M002", "©Title", QString(36, 'x') + "Ã"}},
     nullptr},
    {"UTF-8 with a byte-order mark, ASCII only",
     "\xEF\xBB\xBF" + cccLine("B001", "Plain", "Ascii"),
     "--append",
     0,
     {{"B001", "Ascii", "Plain"}},
     "are read as UTF-8."},
    {"UTF-8 with one invalid byte is Windows-1252",
     cccLine("I001", "Caf\xC3\xA9", "ok") + "\r\n" + cccLine("I002", "Caf\xE9", "ok"),
     "--append",
     0,
     {{"I001", "ok", "CafÃ©"}, {"I002", "ok", "Café"}},
     nullptr},
    {"UTF-16 LE with a byte-order mark",
     utf16(kUtf16Text, QStringConverter::Utf16LE, true),
     "--replace",
     2,
     {},
     "holds UTF-16 text, which cannot be imported"},
    {"UTF-16 BE with a byte-order mark",
     utf16(kUtf16Text, QStringConverter::Utf16BE, true),
     "--replace",
     2,
     {},
     "holds UTF-16 text, which cannot be imported"},
    {"UTF-16 LE without one",
     utf16(kUtf16Text, QStringConverter::Utf16LE, false),
     "--replace",
     2,
     {},
     "holds UTF-16 text, which cannot be imported"},
    {"UTF-8 in a music data file",
     musicfiles::ztmFile({{"Z001", "Ágætis byrjun", "Sigur Rós"}, {"Z002", "Plain", "Ascii"}}),
     "--append",
     0,
     {{"Z001", "Ágætis byrjun", "Sigur Rós"}, {"Z002", "Plain", "Ascii"}},
     "are read as UTF-8.",
     "pavtools"},
    {"UTF-8 in a POWERGOLD song file",
     musicfiles::pgFile({{0, "日本語", "Björk", "P001"}, {0, "Two", "Ascii", "P002"}}),
     "--append",
     0,
     {{"P001", "日本語", "Björk"}, {"P002", "Two", "Ascii"}},
     "are read as UTF-8.",
     "powergold"},
    {"Windows-1252 in a POWERGOLD song file",
     musicfiles::pgFile({{0, "Caf\xE9", "x\x1by", "P003"}}),
     "--append",
     0,
     {{"P003", "Café", "x y"}},
     nullptr,
     "powergold"},
    {"control characters",
     cccLine(QByteArray("C\0"
                        "1",
                        3),
             QByteArray("Nul\0Esc\x1b[31m", 13), "Bel\x07\x7f\tx"),
     "--append",
     0,
     {{"C 1", "Bel  \tx", "Nul Esc [31m"}},
     nullptr},
};

void RunEncodingCases(const QString& server) {
    TempHome home;
    const QStringList on = server.isEmpty() ? QStringList() : QStringList{"--server", server};
    const QString base = home.file("base.dat");
    ASSERT_TRUE(musicfiles::writeFile(base, cccLine("K001", "Kept", "Base") + "\r\n"));
    const QString exported = home.file("music.csv");
    for (const EncodingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CliRun run = RunCli(on + QStringList{"import", "--system", "selector", "--replace", base});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString path = home.file("songs.dat");
        ASSERT_TRUE(musicfiles::writeFile(path, c.bytes));
        run = RunCli(on + QStringList{"import", "--system", c.system, c.append, path});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        const QString said = run.out.join('\n') + '\n' + run.err;
        if (c.says)
            EXPECT_TRUE(said.contains(QString::fromUtf8(c.says))) << said.toStdString();
        else
            EXPECT_FALSE(said.contains("UTF")) << said.toStdString();
        EXPECT_FALSE(holdsControl(said)) << said.toStdString();

        ASSERT_EQ(RunCli(on + QStringList{"export", "--format", "csv", "--raw", "--fields",
                                          "CartNo,Title,Artist", "--out", exported})
                      .exitCode,
                  0);
        QFile file(exported);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The export goes by cart number.
        QVector<QStringList> expected = QVector<QStringList>{{"K001", "Base", "Kept"}} + c.stored;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ReadDelimited(QString::fromUtf8(file.readAll()), ','), expected);
    }
}

TEST(QxcliImportEncoding, EachEncodingOnTheEmbeddedEngine) {
    RunEncodingCases(QString());
}

TEST(QxcliImportEncoding, EachEncodingOnPostgreSql) {
    QX_SKIP_WITHOUT_POSTGRESQL();
    // A server of this test's own: the runs replace the program's one library.
    dbtest::OwnPgServer server;
    if (server.server().isEmpty())
        GTEST_SKIP() << "no PostgreSQL server could be started";
    RunEncodingCases(server.server());
}

// A file name holding an escape sequence is printed with it shown, not acted on.
TEST(QxcliImportEncoding, AControlCharacterInAFileNameIsPrintedAsItsCode) {
    TempHome home;
    const QString path = home.file("songs\x1b[31m.dat");
    ASSERT_TRUE(musicfiles::writeFile(path, cccLine("N001", "Artist", "Title") + "\r\n"));
    const CliRun run = RunCli({"import", "--system", "selector", "--replace", path});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.join('\n').contains("songs\\x1b[31m.dat"))
        << run.out.join('\n').toStdString();
    EXPECT_FALSE(holdsControl(run.out.join('\n') + run.err));
}

} // namespace
