// The readers of the scheduling systems' files, alone: bytes in, songs out.
#include "MusicFiles.h"
#include "music/CccExportReader.h"
#include "music/ImportTextEncoding.h"
#include "music/MusicDataFile.h"
#include "music/PGSongImp.h"
#include "music/Windows1252.h"
#include "music/ztMusicDefines.h"
#include "support/TempHome.h"

#include <QBuffer>
#include <QDir>
#include <gtest/gtest.h>

using namespace musicfiles;

namespace {

// Covers both edges of the range where Windows-1252 departs from Latin-1: 0x80 is the euro sign,
// 0x9F is Ÿ and 0xA0 is again its own value. 0x81 has no character assigned and comes out as the
// control character of the same number. A zero byte gives one character and does not end the text.
TEST(Windows1252, DecodesEveryByteToOneCharacter) {
    const struct {
        unsigned char byte;
        char16_t expected;
    } cases[] = {{'A', u'A'},       {0x80, u'\u20AC'}, {0x92, u'\u2019'},
                 {0x9F, u'\u0178'}, {0x81, u'\u0081'}, {0xA0, u'\u00A0'},
                 {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'}, {0x00, u'\0'}};
    for (const auto& c : cases) {
        const char byte = char(c.byte);
        const QString text = DecodeWindows1252(&byte, 1);
        ASSERT_EQ(text.size(), 1);
        // The byte is printed as a number, since gtest would show an unsigned char partly as a
        // character.
        EXPECT_EQ(text[0].unicode(), c.expected) << int(c.byte);
    }
}

// Distances count from the first @, so text before it does not shift the fields and a later @ is
// plain data. Only a line without any @ is no song; one that ends early still is, with the fields
// it does not reach left empty.
TEST(CccExportReader, CutsFieldsAtFixedDistancesFromTheMarker) {
    const QByteArray artist = "The Beatles";
    const QByteArray title = "Let It Be";
    // The title field is 48 bytes wide, so the "cut" that follows the 48 letters must not show up
    // in the result.
    const QByteArray longTitle = QByteArray(48, 'T') + "cut";
    // Blanks are trimmed from the fields but tabs are not: " \tSam\t " gives "\tSam\t". The cart
    // number alone is raised, and only in a to z, so é keeps its case. The literal "\xe9" stands
    // apart from "a1" because a hex escape would otherwise take in the a and the 1 as further
    // digits.
    const struct {
        const char* name;
        QByteArray line;
        bool song;
        QString cart, artist, title;
    } cases[] = {
        {"plain", cccLine("ab1 ", artist, title), true, "AB1", "The Beatles", "Let It Be"},
        {"text before the marker", cccLine("ab1 ", artist, title, "0123456789"), true, "AB1",
         "The Beatles", "Let It Be"},
        {"second marker is data", cccLine("C@1 ", "A@B", title, "x"), true, "C@1", "A@B",
         "Let It Be"},
        {"no marker", "just a line of text", false, "", "", ""},
        {"title cut after 48, tail ignored", cccLine("X1", artist, longTitle, "", "tail"), true,
         "X1", "The Beatles", QString(48, 'T')},
        {"tabs stay, blanks go", cccLine("\tz9 ", " \tSam\t ", "  Song\t"), true, "\tZ9", "\tSam\t",
         "Song\t"},
        {"only a-z are raised",
         cccLine("\xe9"
                 "a1",
                 "x", "y"),
         true, QString::fromUtf8("\u00e9A1"), "x", "y"},
        {"short line", "@abcd  Half an art", true, "ABCD", "Half an art", ""},
        {"line ends inside the cart", "xx@q", true, "Q", "", ""},
        {"marker last", "xx@", true, "", "", ""},
        {"Windows text", cccLine("0001", "Beyonc\xe9", "\x93Quoted\x94"), true, "0001",
         QString::fromUtf8("Beyonc\u00e9"), QString::fromUtf8("\u201cQuoted\u201d")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CccSong song;
        ASSERT_EQ(CccExportReader::parseSongLine(c.line, song), c.song);
        // For a line that is no song only the return value is promised, so the fields are not
        // looked at.
        if (!c.song)
            continue;
        EXPECT_EQ(song.cartNo, c.cart);
        EXPECT_EQ(song.artist, c.artist);
        EXPECT_EQ(song.title, c.title);
    }
}

// Runs the reader to its end and collects the raw lines, before any cutting into fields. The
// reader works on the buffer by reference, so the buffer is declared first and outlives it.
QList<QByteArray> readLines(const QByteArray& bytes) {
    QBuffer buffer;
    // Has to come before open(), because QBuffer ignores setData() on an open buffer.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CccExportReader reader(buffer, QStringLiteral("test.dat"));
    QList<QByteArray> lines;
    QByteArray line;
    CccExportReader::Step step;
    // The step is kept outside the loop so that the check below can tell a proper end from an
    // error; both stop the loop.
    while ((step = reader.next(line)) == CccExportReader::Step::Line)
        lines << line;
    EXPECT_EQ(step, CccExportReader::Step::End);
    return lines;
}

// Control characters count as whitespace at the start of a line, among them 0x1A, so a file of
// nothing else gives no lines. Blanks at the end are kept: "  one  " comes back as "one  ".
// Because empty lines vanish in the same skipping, CRLF, LF and a lone CR can all end a line
// without producing empty ones.
TEST(CccExportReader, SkipsWhitespaceBeforeEachLineAndTakesTheRest) {
    const struct {
        const char* name;
        QByteArray bytes;
        QList<QByteArray> lines;
    } cases[] = {
        {"empty", "", {}},
        {"only whitespace", " \r\n\t\r\n\x1a ", {}},
        {"CRLF lines", "one\r\ntwo\r\n", {"one", "two"}},
        {"blank lines and indents", "\r\n  one  \r\n\r\n\t\ttwo", {"one  ", "two"}},
        {"LF and lone CR end lines", "a\nb\rc", {"a", "b", "c"}},
        {"control characters lead", "\x01\x02x y", {"x y"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readLines(c.bytes), c.lines);
    }
}

TEST(CccExportReader, LinesAcrossBlockBoundariesStayWhole) {
    QByteArray bytes;
    QList<QByteArray> expected;
    for (int i = 0; i < 3000; ++i) {
        // The prefix of 0 to 6 bytes varies the line length, so that block boundaries fall at
        // different places within a line and its line end.
        const QByteArray line = cccLine(QByteArray::number(i), "Artist " + QByteArray::number(i),
                                        "Title", QByteArray(i % 7, 'p'));
        // Every third line is followed by one holding a single blank, which must not appear among
        // the results.
        bytes += line + (i % 3 ? "\r\n" : "\r\n \r\n");
        expected << line;
    }
    // A line of 200000 bytes, still below the 1 MB limit, that also ends the file without a line
    // end.
    const QByteArray longLine(200000, 'L');
    bytes += longLine;
    expected << longLine;
    EXPECT_EQ(readLines(bytes), expected);
}

// What is no text export is refused with the line it was found on, and a line without
// end is refused once it passes 1 MB, without reading the rest of it.
TEST(CccExportReader, RefusesZeroBytesAndLinesOverAMegabyte) {
    const QByteArray song = cccLine("A1", "Artist", "Title") + "\r\n";
    const struct {
        const char* name;
        QByteArray bytes;
        int linesBefore;
        QString error;
        // The most the reader may have taken from the file when it refuses: 64 KB for a zero byte
        // near the start, 2 MB for a line that is too long. The 50 MB case would go far past that
        // if the reader looked for the line end first.
        qint64 mostRead;
    } cases[] = {
        {"zero byte before the marker", song + song + QByteArray("ab\0@cd\r\n", 8), 2,
         "x.dat holds a zero byte on line 3 outside a song's fields; it is not a CCC export "
         "file.",
         1 << 16},
        {"zero byte in a line without a marker", song + QByteArray("a\0b\r\n", 5) + song, 1,
         "x.dat holds a zero byte on line 2 outside a song's fields; it is not a CCC export "
         "file.",
         1 << 16},
        {"zero byte between lines", song + QByteArray("\r\n\0\r\n", 5) + song, 1,
         "x.dat holds a zero byte on line 3 outside a song's fields; it is not a CCC export "
         "file.",
         1 << 16},
        {"zero byte after the title", song + cccLine("A2", "A", "T", {}, QByteArray("\0", 1)), 1,
         "x.dat holds a zero byte on line 2 outside a song's fields; it is not a CCC export "
         "file.",
         1 << 16},
        {"line of 1 MB and a byte", song + QByteArray((1 << 20) + 1, 'x'), 1,
         "Line 2 of x.dat is longer than 1 MB; it is not a CCC export line.", 2 << 20},
        {"line of 50 MB", song + song + QByteArray(50 << 20, 'x') + "\r\n", 2,
         "Line 3 of x.dat is longer than 1 MB; it is not a CCC export line.", 2 << 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        CccExportReader reader(buffer, QStringLiteral("x.dat"));
        QByteArray line;
        int lines = 0;
        CccExportReader::Step step;
        // Lines before the bad one are still handed out, so a caller may already hold songs when
        // the error comes.
        while ((step = reader.next(line)) == CccExportReader::Step::Line)
            ++lines;
        EXPECT_EQ(step, CccExportReader::Step::Error);
        EXPECT_EQ(lines, c.linesBefore);
        EXPECT_EQ(reader.errorString().logged, c.error);
        EXPECT_LE(reader.bytesRead(), c.mostRead) << "read on past the refusal";
        EXPECT_EQ(reader.next(line), CccExportReader::Step::Error); // and stays refused
    }
}

// A zero byte inside a song's fields is no refusal: the line is read (its decoding
// makes the byte a blank).
TEST(CccExportReader, ReadsAZeroByteInsideASongsFields) {
    const QByteArray line = cccLine(QByteArray("C\0", 2), QByteArray("Nul\0", 4), "T");
    // The comparison is with the raw line, so the reader itself must pass both zero bytes on
    // unchanged.
    EXPECT_EQ(readLines(line + "\r\n"), QList<QByteArray>({line}));
}

// A file counts as version 1 only if the number and the text both agree: -5 with the right text
// fails, and so does 1 with the text in capitals. The text ends at its first zero byte, which
// drops "junk", and a text of 200 bytes without any zero is still read whole.
TEST(MusicDataFile, HeaderVersionAndIdentification) {
    const struct {
        const char* name;
        QByteArray bytes;
        qint32 version;
        QString identification;
        bool version1;
    } cases[] = {
        {"version 1", ztmFile({}), 1, "Music Data File Version 1", true},
        {"version 2", ztmFile({}, 2, "Music Data File Version 2"), 2, "Music Data File Version 2",
         false},
        {"wrong case", ztmFile({}, 1, "MUSIC DATA FILE VERSION 1"), 1, "MUSIC DATA FILE VERSION 1",
         false},
        {"text runs to the zero", ztmFile({}, 1, QByteArray("Music Data File Version 1\0junk", 30)),
         1, "Music Data File Version 1", true},
        {"text of 200 bytes without a zero", ztmFile({}, 1, QByteArray(200, 'M')), 1,
         QString(200, 'M'), false},
        {"negative version", ztmFile({}, -5, "Music Data File Version 1"), -5,
         "Music Data File Version 1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MusicDataFile::Header header = MusicDataFile::parseHeader(c.bytes);
        EXPECT_EQ(header.version, c.version);
        EXPECT_EQ(header.identification, c.identification);
        EXPECT_EQ(MusicDataFile::isVersion1(header), c.version1);
    }
}

TEST(MusicDataFile, RecordsAndTheirCount) {
    // The first record fills its cart number and title with 8 and 70 characters, leaving no doubt
    // that a full field is read to its last one. The 100 bytes at the end are less than a record.
    const QByteArray file = ztmFile({{"ABCDEFGH", QByteArray(70, 't'), "Artist"},
                                     {"ab", "Title\xe9", QByteArray("Art\0ist", 7)},
                                     {"", "", ""}},
                                    1, "Music Data File Version 1", 100);
    ASSERT_EQ(file.size(), 256 + 3 * 218 + 100);
    // The header takes 256 bytes and a record 218: (1010 - 256) / 218 is 3 with 100 left over, and
    // the remainder is not counted.
    EXPECT_EQ(MusicDataFile::recordCount(file.size()), 3);
    const MusicDataFile::Record first = MusicDataFile::parseRecord(file.constData() + 256);
    EXPECT_EQ(first.cartNo, "ABCDEFGH");
    EXPECT_EQ(first.title, QString(70, 't'));
    EXPECT_EQ(first.artist, "Artist");
    // The second record starts at 474. Its artist "Art\0ist" ends at the zero, whatever follows.
    const MusicDataFile::Record second = MusicDataFile::parseRecord(file.constData() + 256 + 218);
    EXPECT_EQ(second.cartNo, "ab");
    EXPECT_EQ(second.title, QString::fromUtf8("Title\u00e9"));
    EXPECT_EQ(second.artist, "Art");
    // The edges of the division: one byte short of a record counts as none, and sizes below the
    // header give 0, not a negative count.
    for (const auto& [size, count] : {std::pair<qint64, qint64>{0, 0},
                                      {100, 0},
                                      {256, 0},
                                      {256 + 217, 0},
                                      {256 + 218, 1},
                                      {256 + 2 * 218 - 1, 1}})
        EXPECT_EQ(MusicDataFile::recordCount(size), count) << size;
}

// Unlike the CCC reader, this one leaves blanks and letter case alone. Cart numbers hold at most
// four characters, so ab123 becomes ab12, and shorter ones are not padded.
TEST(PGSongImp, ParsesTheFieldsOfASongRecord) {
    const QByteArray longArtist = QByteArray(130, 'a');
    const struct {
        const char* name;
        PgSong in;
        qint32 status;
        QString title, artist, cart;
    } cases[] = {
        {"plain", {0, "Title", "Artist", "AB12"}, 0, "Title", "Artist", "AB12"},
        {"inactive", {1, "T", "A", "C"}, 1, "T", "A", "C"},
        {"empty title", {0, "", "A", "C"}, 0, "", "A", "C"},
        {"five-character cart", {0, "T", "A", "ab123"}, 0, "T", "A", "ab12"},
        {"two-character cart", {0, "T", "A", "x1"}, 0, "T", "A", "x1"},
        {"not trimmed", {0, " T ", " A ", " c "}, 0, " T ", " A ", " c "},
        {"Windows text",
         {0, "Caf\xe9", "\x80uro", "1"},
         0,
         QString::fromUtf8("Caf\u00e9"),
         QString::fromUtf8("\u20acuro"),
         "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is a temporary that lives only until the end of this statement, so the song
        // must own its texts and not point into the bytes.
        const PGSongImp::PGSong song = PGSongImp::ParseSongRecord(pgRecord(c.in).constData());
        EXPECT_EQ(song.status, c.status);
        EXPECT_EQ(song.title, c.title);
        EXPECT_EQ(song.artist, c.artist);
        EXPECT_EQ(song.cartNo, c.cart);
    }
    // A length byte of 130 runs past offset 168, where the cart number text starts.
    const QByteArray record = pgRecord({0, "T", longArtist, "CART", 130});
    const PGSongImp::PGSong song = PGSongImp::ParseSongRecord(record.constData());
    // The artist text starts at offset 46, so 130 bytes reach to 175 and take in the cart number
    // as well. The length byte is followed as it stands and not cut to the field.
    EXPECT_EQ(song.artist.size(), 130);
    // The cart number's length byte among them is stored as a space.
    EXPECT_EQ(song.artist,
              ImportTextEncoding::withoutControls(DecodeWindows1252(record.mid(46, 130))));
    // The overlap is only read, so the cart number still comes out whole.
    EXPECT_EQ(song.cartNo, "CART");
}

TEST(PGSongImp, ReadsWholeRecordsAndSaysWhyItCannot) {
    // Declared before the song files, so it is destroyed after them and they are gone by the time
    // the folder is cleaned up.
    TempHome home;
    const QString path = home.file("SONG.DAT");
    ASSERT_TRUE(writeFile(path, pgFile({{0, "One", "A", "1"}, {3, "Two", "B", "2"}}, 500)));
    // Starts at a value no count can have, which shows that Open sets it. The same variables serve
    // all three files, so the later checks also prove that a failed Open puts the count back to 0
    // and clears an old error.
    int count = -1;
    QString error;
    // Open has two ways to report failure: `error` for the case it handles itself, a missing file,
    // and `uncaught` for the rest. Each failure below fills one and leaves the other empty.
    ShownText uncaught;
    PGSongImp::TSongFile file(path);
    ASSERT_TRUE(file.Open(count, error, uncaught));
    EXPECT_EQ(count, 2);
    PGSongImp::PGSong song;
    // Records are numbered from 0, so 1 is the second song.
    ASSERT_TRUE(file.Read(1, ImportTextEncoding(), song, error));
    EXPECT_EQ(song.title, "Two");
    EXPECT_EQ(song.status, 3);
    // Nothing has written to the file since Open, so it must be reported as unchanged.
    EXPECT_TRUE(file.Unchanged(error)) << error.toStdString();

    const QString missing = home.file("NONE.DAT");
    PGSongImp::TSongFile none(missing);
    EXPECT_FALSE(none.Open(count, error, uncaught));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(error, missing + " does not exist.");
    EXPECT_TRUE(uncaught.isEmpty());

    // A folder exists but cannot be read as a file: not this step's to handle.
    ASSERT_TRUE(QDir(home.path()).mkdir("folder.dat"));
    PGSongImp::TSongFile folder(home.file("folder.dat"));
    EXPECT_FALSE(folder.Open(count, error, uncaught));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(uncaught.isEmpty());
}

// Each pattern is listed in small and capital letters, because file names are case-sensitive on
// some systems and *.dat alone would hide SONG.DAT there. The pattern for all files has no letters
// and stays single.
TEST(MusicSystems, FileDialogFiltersFindBothLetterCases) {
    EXPECT_EQ(FileDialogFilters(MusicSystem(msSelector).filter),
              QStringList({"Selector Export (*.dat *.DAT)", "All Files (*)"}));
    EXPECT_EQ(FileDialogFilters(MusicSystem(msPavtools).filter),
              QStringList({"Pavtools Generic (*.zmt *.ZMT)", "All Files (*)"}));
}

} // namespace
