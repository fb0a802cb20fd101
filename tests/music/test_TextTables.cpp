// Comma- and tab-separated song files, alone: the reader's records, the separator
// found, the column map, the songs as they would be stored, the preview's marks and
// the choices kept per file-name pattern.
#include "music/DelimitedTextReader.h"
#include "music/TextImportMapStore.h"
#include "music/TextImportPreview.h"
#include "music/TextSongTable.h"
#include "settings/EasyIni.h"
#include "support/TempHome.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using Records = QList<QList<QByteArray>>;

// Every record of the bytes, or the reader's error after the records before it.
Records ReadAll(QByteArray bytes, char separator, QString* error = nullptr,
                QList<qint64>* lines = nullptr) {
    // QBuffer keeps a pointer to the array, not a copy, so the by-value parameter has to live as
    // long as the reader does.
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    DelimitedTextReader reader(device, QStringLiteral("songs.csv"), separator);
    Records records;
    QList<QByteArray> values;
    // Declared outside the loop because its last value tells, after the loop, whether reading
    // stopped at the end or at an error.
    DelimitedTextReader::Step step;
    while ((step = reader.next(values)) == DelimitedTextReader::Step::Record) {
        records.append(values);
        // Asked straight after next(), while the reader still stands on this record, so lines and
        // records stay in step: entry i of one belongs to entry i of the other.
        if (lines)
            lines->append(reader.recordLine());
    }
    // Written on success too, as an empty string, so a caller's old text can't be taken for a
    // fresh error. The records read before an error are still returned.
    if (error)
        *error = step == DelimitedTextReader::Step::Error ? reader.errorString().logged : QString();
    return records;
}

TEST(DelimitedTextReader, QuotingEdgeCases) {
    // Quotes open a quoted value only at its very start: in 12" Mix the quote is plain text, while
    // "Hey" Jude loses its quotes and keeps the rest. Inside quotes all three kinds of line break
    // come back as \n, so one\r\ntwo\nthree\rfour holds three \n.
    const std::tuple<QByteArray, char, Records> cases[] = {
        // plain values
        {"a,b,c\r\n1,2,3\r\n", ',', {{"a", "b", "c"}, {"1", "2", "3"}}},
        // the separator, doubled quotes and line breaks inside quotes
        {"\"a,b\",c\n", ',', {{"a,b", "c"}}},
        {"\"say \"\"hi\"\"\",x\n", ',', {{"say \"hi\"", "x"}}},
        {"\"one\r\ntwo\nthree\rfour\",x\r\nnext,y\r\n",
         ',',
         {{"one\ntwo\nthree\nfour", "x"}, {"next", "y"}}},
        // a quote in an unquoted value; text after the closing quote
        {"12\" Mix,Band \"X\"\n", ',', {{"12\" Mix", "Band \"X\""}}},
        {"\"Hey\" Jude,x\n", ',', {{"Hey Jude", "x"}}},
        // empty values, an empty quoted one; blank lines passed over
        {",\"\",\n", ',', {{"", "", ""}}},
        {"\r\n\r\na\r\n\n\nb\n", ',', {{"a"}, {"b"}}},
        // the last line without a break; old Mac line ends
        {"a,b\nc,d", ',', {{"a", "b"}, {"c", "d"}}},
        {"a;b\rc;d\r", ';', {{"a", "b"}, {"c", "d"}}},
        // semicolons and tabs keep commas; tabs quote too
        {"1,5;x\n", ';', {{"1,5", "x"}}},
        {"a,b\t\"q\"\"\"\t\n", '\t', {{"a,b", "q\"", ""}}},
        // a blank value is a record (the song table passes it over)
        {" \n", ',', {{" "}}},
    };
    for (const auto& [bytes, separator, expected] : cases) {
        QString error;
        EXPECT_EQ(ReadAll(bytes, separator, &error), expected) << bytes.toStdString();
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
}

TEST(DelimitedTextReader, CountsLinesAcrossBreaksInsideValues) {
    QList<qint64> lines;
    ReadAll("a\r\n\"b\r\nc\"\r\n\r\nd\n", ',', nullptr, &lines);
    EXPECT_EQ(lines, QList<qint64>({1, 2, 5}));
}

TEST(DelimitedTextReader, RefusesWhatIsNoTextTable) {
    // The number is how many records come out before the refusal: in each case the good first line
    // is still delivered. The first case gives its length, 9, because the array would otherwise
    // end at the zero byte. The last is one byte over the limit, with no line break to end it.
    const std::tuple<QByteArray, qsizetype, const char*> cases[] = {
        {QByteArray("a,b\nc,\0d\n", 9), 1, "songs.csv holds a zero byte on line 2"},
        {"a\n\"b,c\nd\n", 1,
         "The quoted value that starts on line 2 of songs.csv is never closed."},
        {"a\n" + QByteArray(DelimitedTextReader::MaxRecordBytes + 1, 'x'), 1,
         "The record on line 2 of songs.csv is longer than 1 MB"},
    };
    for (const auto& [bytes, recordsBefore, refusal] : cases) {
        QString error;
        EXPECT_EQ(ReadAll(bytes, ',', &error).size(), recordsBefore) << refusal;
        // Only the start is compared, so a message may go on after the part given here.
        EXPECT_TRUE(error.startsWith(QLatin1String(refusal))) << error.toStdString();
    }
}

TEST(DelimitedTextReader, FindsTheSeparatorInTheFirstLines) {
    // The flag says whether the sample is the whole file. In the last case it isn't, so the final
    // line may be cut short, and its three commas don't outweigh the semicolons of the two lines
    // before. Commas inside quotes don't count either, and a file of single values falls back to
    // the comma.
    const std::tuple<QByteArray, bool, char> cases[] = {
        {"CartNo,Title,Artist\nA1,Song,Band\n", true, ','},
        {"A1;2,5;Band\nA2;3,5;Other\n", true, ';'},
        {"A1\tHello, World\tBand\nA2\tSong\tBand\n", true, '\t'},
        {"\"a,b,c\";x\n\"d,e\";y\n", true, ';'},
        {"A1\nA2\n", true, ','},
        {"a;b\nc;d\ne,f,g,h", false, ';'},
    };
    for (const auto& [sample, complete, expected] : cases)
        EXPECT_EQ(DelimitedTextReader::detectSeparator(sample, complete), expected)
            << sample.toStdString();
}

// A column is given by its number, counted from 1, or by its heading. Field names are matched
// whatever their case and with blanks around them, and text() writes the fields in a fixed order,
// so a map has one text form however it was typed. CartNo, Title and Artist are required; Misc may
// be left out.
TEST(TextColumnMap, ReadsItsTextFormAndSaysWhatIsWrong) {
    // The text, then its text form read back or the start of the error.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"CartNo=1,Title=3,Artist=2", "CartNo=1,Title=3,Artist=2", true},
        {" artist = Band , cartno=Cart,TITLE=Song,Misc=4 ",
         "CartNo=Cart,Title=Song,Artist=Band,Misc=4", true},
        {"CartNo=1,Title=2", "the column map gives no column for Artist", false},
        {"CartNo=1,Title=2,Artist=3,Year=4", "the column map names \"Year\", which is no field",
         false},
        {"CartNo=1,CartNo=2,Title=3,Artist=4", "the column map gives CartNo twice", false},
        {"CartNo=0,Title=2,Artist=3", "the column map gives CartNo column 0", false},
        {"CartNo=,Title=2,Artist=3", "the column map gives no column for CartNo", false},
    };
    for (const auto& [text, back, ok] : cases) {
        // A new map for each case, so that nothing parsed earlier can hide a field that is missing
        // now.
        TextColumnMap map;
        QString error;
        EXPECT_EQ(map.parse(text, error), ok) << text;
        if (ok)
            EXPECT_EQ(map.text(), back);
        else
            EXPECT_TRUE(error.startsWith(QLatin1String(back))) << error.toStdString();
    }
}

TEST(TextColumnMap, ChosenColumnsGoByHeadingWhereItReadsBack) {
    const QStringList headings{"Cart", "Song", "Song", "A,B", "1999", "Note"};
    // The chosen columns count from 0, the text from 1. Column 1 is written as 2 because two
    // headings are named Song, and column 3 as 4 because the comma in "A,B" would split the map's
    // text. The other two headings read back without doubt and are used.
    EXPECT_EQ(TextColumnMap::ofColumns({0, 1, 3, 5}, headings).text(),
              "CartNo=Cart,Title=2,Artist=4,Misc=Note");
    // The heading 1999 would read back as a column number, so column 4 is written as 5. The -1
    // means no column, and Misc is left out of the text.
    EXPECT_EQ(TextColumnMap::ofColumns({4, 0, 5, -1}, headings).text(),
              "CartNo=5,Title=Cart,Artist=Note");
    // Without headings there are only numbers to go by.
    EXPECT_EQ(TextColumnMap::ofColumns({0, 1, 2, -1}, {}).text(), "CartNo=1,Title=2,Artist=3");
}

// A file given as bytes, read as a song table with the options.
class TextSongTableTest : public testing::Test {
protected:
    // Leaves a new table over the bytes, ready for songs(). It may be called several times in one
    // test; each call replaces the table and clears the error of the one before.
    bool survey(const QByteArray& bytes, const TextImportOptions& options = {}) {
        // Kept in the fixture because the device reads from this array long after survey() has
        // returned.
        data = bytes;
        // QBuffer ignores setBuffer() while it is open, so a second survey would go on without the
        // new buffer if this were left out.
        device.close();
        device.setBuffer(&data);
        device.open(QIODevice::ReadOnly);
        table = std::make_unique<TextSongTable>(device, "songs.csv", options);
        error.clear();
        return table->survey(error);
    }
    // Reads the songs from the start, after a survey() that succeeded, since the survey settles
    // the encoding, separator and map that the reading uses.
    QList<TextSong> songs() {
        QList<TextSong> all;
        EXPECT_TRUE(table->start(error));
        TextSong song;
        while (table->next(song) == DelimitedTextReader::Step::Record)
            all.append(song);
        // The loop ends alike at the end of the file and at an error; this check tells them apart,
        // so a short list can't pass for a whole one.
        EXPECT_TRUE(table->errorString().isEmpty()) << table->errorString().logged.toStdString();
        return all;
    }
    // Sets only the map. The other choices keep their defaults, so the heading line is still
    // looked for.
    static TextImportOptions mapped(const QString& text) {
        TextImportOptions options;
        QString ignored;
        EXPECT_TRUE(options.map.parse(text, ignored)) << ignored.toStdString();
        return options;
    }

    // Members are destroyed in reverse order: the table goes before the device it reads, and the
    // device before its bytes.
    QByteArray data;
    QBuffer device;
    std::unique_ptr<TextSongTable> table;
    ShownText error;
};

TEST_F(TextSongTableTest, EncodingsFoundOrChosen) {
    using Encoding = TextImportOptions::Encoding;
    // The same é is two bytes in UTF-8 and the single byte E9 in Windows-1252. E9 followed by a
    // comma is not valid UTF-8, which is how detection can tell the two files apart.
    const QByteArray utf8 = "A1,Caf\xC3\xA9,Band\n";
    const QByteArray ansi = "A1,Caf\xE9,Band\n";
    const QByteArray mark = "\xEF\xBB\xBF";
    // The bytes, the encoding chosen, then the encoding read and the title it gives.
    const std::tuple<QByteArray, Encoding, QStringList> cases[] = {
        {utf8, Encoding::Detect, {"UTF-8", "Café"}},
        {mark + utf8, Encoding::Detect, {"UTF-8", "Café"}},
        {ansi, Encoding::Detect, {"Windows-1252", "Café"}},
        {utf8, Encoding::Windows1252, {"Windows-1252", "CafÃ©"}},
        {mark + utf8, Encoding::Windows1252, {"Windows-1252", "CafÃ©"}},
        {"A1,Cafe,Band\n", Encoding::Utf8, {"UTF-8", "Cafe"}},
    };
    for (const auto& [bytes, chosen, expected] : cases) {
        SCOPED_TRACE(bytes.toStdString());
        TextImportOptions options;
        options.encoding = chosen;
        ASSERT_TRUE(survey(bytes, options)) << error.logged.toStdString();
        const QList<TextSong> read = songs();
        ASSERT_EQ(read.size(), 1);
        // Also shows that the byte order mark is dropped, even when Windows-1252 was chosen
        // against it: otherwise it would stand in front of A1.
        EXPECT_EQ(read[0].cartNo, "A1");
        EXPECT_EQ(QStringList({table->encoding().name(), read[0].title}), expected);
    }
    // The literal is split because the A would otherwise be read as another hex digit of \xFE. The
    // length is given because of the zero bytes: two for the mark and two for each of the two
    // characters make 6.
    ASSERT_TRUE(survey(QByteArray("\xFF\xFE"
                                  "A\0,\0",
                                  6)));
    EXPECT_EQ(table->encoding().kind(), ImportTextEncoding::Kind::Utf16);
}

TEST_F(TextSongTableTest, HeadingLineFoundByItsFieldNamesOrTheMap) {
    // An empty map text leaves the map to be found from the file; mapped() would fail on it, since
    // the required fields are missing.
    const auto heading = [](TextImportOptions::Heading line, const QString& map = {}) {
        TextImportOptions options = map.isEmpty() ? TextImportOptions() : mapped(map);
        options.heading = line;
        return options;
    };
    // The file, the options, the first song's cart number: A1 on line 2 when the first
    // line is taken for a heading line.
    const std::tuple<QByteArray, TextImportOptions, const char*> cases[] = {
        {"Cart No,Title,Artist\nA1,T,B\n", {}, "A1"},
        {"Title,A1,B\nA2,T,B\n", {}, "TITL"}, // one field name is not enough
        {"Cart,Song,Band\nA1,T,B\n", mapped("CartNo=Cart,Title=Song,Artist=Band"), "A1"},
        {"CartNo,Title,Artist\nA1,T,B\n", heading(TextImportOptions::Heading::No), "CART"},
        {"C,S,B\nA1,T,B\n", heading(TextImportOptions::Heading::Yes, "CartNo=1,Title=2,Artist=3"),
         "A1"},
    };
    for (const auto& [bytes, options, firstCart] : cases) {
        SCOPED_TRACE(bytes.toStdString());
        ASSERT_TRUE(survey(bytes, options)) << error.logged.toStdString();
        const QList<TextSong> read = songs();
        ASSERT_FALSE(read.isEmpty());
        // A heading line taken for a song shows up here as a cart number, in capitals and cut to
        // four characters: Title gives TITL and CartNo gives CART.
        EXPECT_EQ(read[0].cartNo, firstCart);
        EXPECT_EQ(table->hasHeading(), read[0].line == 2);
        EXPECT_EQ(table->songCount(), read.size());
    }
}

TEST_F(TextSongTableTest, SongsAsTheyWouldBeStored) {
    const QByteArray bytes = "Misc;Artist;CartNo;Title;Year\n"
                             "note;Band; ab1 ;Song;1999\n" // cart rules
                             ";'=Guy;0002;'-2+3\n"         // short row, export marks
                             "x;" +
                             QByteArray(75, 'a') +
                             ";ABCDEF;T;1;2;3\n" // cuts, long row
                             ";;;;\n"            // blank: passed over
                             "m;B;;T;\n";        // no cart number
    ASSERT_TRUE(survey(bytes)) << error.logged.toStdString();
    EXPECT_EQ(table->separator(), ';');
    EXPECT_EQ(table->map().text(), "CartNo=CartNo,Title=Title,Artist=Artist,Misc=Misc");
    // Five lines follow the heading. The blank one is not counted, but the one without a cart
    // number is, so that it can be reported instead of vanishing.
    EXPECT_EQ(table->songCount(), 4);
    const QList<TextSong> read = songs();
    ASSERT_EQ(read.size(), 4);
    EXPECT_EQ(read[0].cartNo, "AB1");
    EXPECT_EQ(read[0].title, "Song");
    EXPECT_EQ(read[0].artist, "Band");
    EXPECT_TRUE(read[0].hasMisc);
    EXPECT_EQ(read[0].misc, "note");
    // The apostrophe in front of = or - is an export mark and is taken off again; the same goes
    // for the title below.
    EXPECT_EQ(read[1].artist, "=Guy");
    EXPECT_EQ(read[1].title, "-2+3");
    // Misc is this file's first column and is empty here. The value the short row lacks is Year,
    // which no field uses.
    EXPECT_EQ(read[1].misc, "");
    // The text as the file gives it is kept beside the cut number, so that two numbers made equal
    // by the cut can still be told apart.
    EXPECT_EQ(read[2].cartText, "ABCDEF");
    EXPECT_EQ(read[2].cartNo, "ABCD");
    EXPECT_EQ(read[2].artist, QString(70, 'a'));
    EXPECT_TRUE(read[2].cut[TextColumnMap::CartNo]);
    EXPECT_TRUE(read[2].cut[TextColumnMap::Artist]);
    EXPECT_FALSE(read[2].cut[TextColumnMap::Title]);
    // Artist and title are filled in on this row, so empty() goes by the cart number alone.
    EXPECT_TRUE(read[3].empty());
    EXPECT_EQ(read[3].line, 6);
}

TEST_F(TextSongTableTest, WithoutHeadingOrMapTheColumnsGoInTheExportsOrder) {
    ASSERT_TRUE(survey("A1,Song,Band\n")) << error.logged.toStdString();
    EXPECT_EQ(table->map().text(), "CartNo=1,Title=2,Artist=3");
    // The fourth column becomes Misc and the fifth is left unread. With three columns, as above,
    // there is no Misc at all.
    ASSERT_TRUE(survey("A1,Song,Band,Note,More\n")) << error.logged.toStdString();
    EXPECT_EQ(table->map().text(), "CartNo=1,Title=2,Artist=3,Misc=4");
    EXPECT_TRUE(songs()[0].hasMisc);
}

TEST_F(TextSongTableTest, AMapThatDoesNotFitTheFileIsRefused) {
    const std::tuple<QByteArray, TextImportOptions, const char*> cases[] = {
        {"A1,T,B\n", mapped("CartNo=1,Title=2,Artist=4"),
         "The column map gives Artist column 4, but the first line of songs.csv has 3 columns."},
        {"Cart,Song,Band\nA1,T,B\n", mapped("CartNo=Cart,Title=Song,Artist=Act"),
         "The column map gives Artist the heading \"Act\", which the heading line of songs.csv "
         "does not have."},
        {"A1,T,B\n",
         [] {
             // The map names a heading while the options say there is no heading line, so the name
             // can't be looked up and the survey has to refuse.
             TextImportOptions o = mapped("CartNo=Cart,Title=2,Artist=3");
             o.heading = TextImportOptions::Heading::No;
             return o;
         }(),
         "The column map gives CartNo the heading \"Cart\", but songs.csv has no heading line."},
        {"Number,Title,Artist\nA1,T,B\n",
         {},
         "No column of songs.csv is named CartNo; give the column map."},
        {"A1,T\n",
         {},
         "The column map gives Artist column 3, but the first line of songs.csv has 2 columns."},
    };
    for (const auto& [bytes, options, refusal] : cases) {
        EXPECT_FALSE(survey(bytes, options)) << refusal;
        EXPECT_EQ(error.logged, refusal);
    }
    // No line means no column that could be missing, so the survey succeeds with no songs.
    EXPECT_TRUE(survey("")) << "an empty file has nothing to map";
    EXPECT_EQ(table->songCount(), 0);
}

TEST_F(TextSongTableTest, PreviewMarksRefusalsDuplicatesAndCutsThatMakeCartNumbersEqual) {
    QByteArray bytes = "CartNo,Title,Artist\n"
                       "A1,One,B\n"    // line 2
                       ",No cart,B\n"  // line 3: refused
                       "a1,Again,B\n"  // line 4: duplicate of line 2
                       "XYZW1,Cut,B\n" // line 5
                       "XYZW2,Cut,B\n" // line 6: equal to line 5 only by the cut
                       "A2," +
                       QByteArray(71, 't') + ",B\n";
    // These 60 songs bring the file to 66, enough to fill the preview up to its limit.
    for (int i = 0; i < 60; ++i)
        bytes += "M" + QByteArray::number(i) + ",T,B\n";
    ASSERT_TRUE(survey(bytes)) << error.logged.toStdString();
    TextImportPreview preview;
    ASSERT_TRUE(preview.load(*table, error)) << error.logged.toStdString();
    ASSERT_EQ(preview.rows().size(), TextImportPreview::MaxRows);
    const auto& rows = preview.rows();
    EXPECT_EQ(rows[0].note().logged, "");
    EXPECT_EQ(rows[1].note().logged, "Refused: no cart number");
    EXPECT_EQ(rows[2].note().logged, "Duplicate of line 2");
    EXPECT_EQ(rows[3].note().logged, "Cut: CartNo");
    EXPECT_EQ(rows[4].note().logged,
              "Warning: XYZW2 is cut to XYZW, the cart number of line 5; Cut: CartNo");
    EXPECT_EQ(rows[5].note().logged, "Cut: Title");
    EXPECT_EQ(rows[5].song.title, QString(70, 't'));
}

TEST(TextImportMapStore, KeepsChoicesPerFileNamePattern) {
    // The folder is dropped and each digit becomes one #, so next month's file with a date of the
    // same length gives the same pattern. Letters keep their case.
    for (const auto& [name, pattern] :
         {std::pair<const char*, const char*>{"/x/songs_20240501.csv", "songs_########.csv"},
          {"Export 12-03 v2.TXT", "Export ##-## v#.TXT"},
          {"library.csv", "library.csv"}})
        EXPECT_EQ(TextImportMapStore::patternFor(name), pattern) << name;

    TempHome home;
    TIniEditor ini;
    ini.SetFileName(home.file("qxClient.ini"));
    TextImportMapStore store(ini);
    TextImportOptions options;
    // With nothing stored yet, find() has to say so by its result.
    EXPECT_FALSE(store.find("/in/songs_1.csv", options));
    QString ignored;
    ASSERT_TRUE(options.map.parse("CartNo=Cart,Title=3,Artist=Act", ignored));
    options.separator = '\t';
    options.encoding = TextImportOptions::Encoding::Windows1252;
    options.heading = TextImportOptions::Heading::Yes;
    store.save("songs_*.csv", options);
    TextImportOptions other;
    ASSERT_TRUE(other.map.parse("CartNo=1,Title=2,Artist=3", ignored));
    store.save("other.csv", other);

    TextImportOptions found;
    QString pattern;
    // The folder and the case of the letters don't matter, and * stands for any run of characters,
    // here 20991231.
    ASSERT_TRUE(store.find("/elsewhere/SONGS_20991231.CSV", found, &pattern));
    EXPECT_EQ(pattern, "songs_*.csv");
    EXPECT_EQ(found.map.text(), "CartNo=Cart,Title=3,Artist=Act");
    EXPECT_EQ(found.separator, '\t');
    EXPECT_EQ(found.encoding, TextImportOptions::Encoding::Windows1252);
    EXPECT_EQ(found.heading, TextImportOptions::Heading::Yes);

    // Saving a pattern again replaces its choices; the others stay.
    store.save("SONGS_*.csv", other);
    ASSERT_TRUE(store.find("songs_7.csv", found));
    EXPECT_EQ(found.map.text(), "CartNo=1,Title=2,Artist=3");
    // The options saved here never set a separator or a heading, so their defaults come back. The
    // tab and the Yes that found still held from the earlier find() are overwritten.
    EXPECT_EQ(found.separator, 0);
    EXPECT_EQ(found.heading, TextImportOptions::Heading::Detect);
    ASSERT_TRUE(store.find("other.csv", found));
    // The pattern has to match the whole name: other.csv is not found in others.csv.
    EXPECT_FALSE(store.find("others.csv", found));

    // A map edited by hand into something unreadable is left to the file.
    ini.WriteStr("TextImportMaps", "Map2", "CartNo=1");
    // Map2 belongs to other.csv, saved second; replacing the songs pattern did not move it.
    // CartNo=1 lacks Title and Artist and doesn't parse, yet the pattern is still found. Its map
    // comes back empty, not as the one found held before, so the columns are worked out from the
    // file.
    ASSERT_TRUE(store.find("other.csv", found));
    EXPECT_TRUE(found.map.isEmpty());
}

} // namespace
