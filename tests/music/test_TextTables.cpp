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

namespace {

using Records = QList<QList<QByteArray>>;

// Every record of the bytes, or the reader's error after the records before it.
Records ReadAll(QByteArray bytes, char separator, QString* error = nullptr,
                QList<qint64>* lines = nullptr) {
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    DelimitedTextReader reader(device, QStringLiteral("songs.csv"), separator);
    Records records;
    QList<QByteArray> values;
    DelimitedTextReader::Step step;
    while ((step = reader.next(values)) == DelimitedTextReader::Step::Record) {
        records.append(values);
        if (lines)
            lines->append(reader.recordLine());
    }
    if (error)
        *error = step == DelimitedTextReader::Step::Error ? reader.errorString() : QString();
    return records;
}

TEST(DelimitedTextReader, QuotingEdgeCases) {
    const struct {
        const char* name;
        QByteArray bytes;
        char separator;
        Records expected;
    } cases[] = {
        {"plain values", "a,b,c\r\n1,2,3\r\n", ',', {{"a", "b", "c"}, {"1", "2", "3"}}},
        {"separator inside quotes", "\"a,b\",c\n", ',', {{"a,b", "c"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\",x\n", ',', {{"say \"hi\"", "x"}}},
        {"line breaks inside quotes",
         "\"one\r\ntwo\nthree\rfour\",x\r\nnext,y\r\n",
         ',',
         {{"one\ntwo\nthree\nfour", "x"}, {"next", "y"}}},
        {"quote in an unquoted value", "12\" Mix,Band \"X\"\n", ',', {{"12\" Mix", "Band \"X\""}}},
        {"text after the closing quote", "\"Hey\" Jude,x\n", ',', {{"Hey Jude", "x"}}},
        {"empty values and an empty quoted one", ",\"\",\n", ',', {{"", "", ""}}},
        {"blank lines passed over", "\r\n\r\na\r\n\n\nb\n", ',', {{"a"}, {"b"}}},
        {"last line without a break", "a,b\nc,d", ',', {{"a", "b"}, {"c", "d"}}},
        {"old Mac line ends", "a;b\rc;d\r", ';', {{"a", "b"}, {"c", "d"}}},
        {"semicolons keep commas", "1,5;x\n", ';', {{"1,5", "x"}}},
        {"tabs keep commas and quotes", "a,b\t\"q\"\"\"\t\n", '\t', {{"a,b", "q\"", ""}}},
        {"a blank value is a record", " \n", ',', {{" "}}},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(ReadAll(c.bytes, c.separator, &error), c.expected) << c.name;
        EXPECT_TRUE(error.isEmpty()) << c.name << ": " << error.toStdString();
    }
}

TEST(DelimitedTextReader, CountsLinesAcrossBreaksInsideValues) {
    QList<qint64> lines;
    ReadAll("a\r\n\"b\r\nc\"\r\n\r\nd\n", ',', nullptr, &lines);
    EXPECT_EQ(lines, QList<qint64>({1, 2, 5}));
}

TEST(DelimitedTextReader, RefusesWhatIsNoTextTable) {
    const struct {
        const char* name;
        QByteArray bytes;
        qsizetype recordsBefore;
        const char* error;
    } cases[] = {
        {"zero byte", QByteArray("a,b\nc,\0d\n", 9), 1, "songs.csv holds a zero byte on line 2"},
        {"quote never closed", "a\n\"b,c\nd\n", 1,
         "The quoted value that starts on line 2 of songs.csv is never closed."},
        {"record over a megabyte", "a\n" + QByteArray(DelimitedTextReader::MaxRecordBytes + 1, 'x'),
         1, "The record on line 2 of songs.csv is longer than 1 MB"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(ReadAll(c.bytes, ',', &error).size(), c.recordsBefore) << c.name;
        EXPECT_TRUE(error.startsWith(QLatin1String(c.error)))
            << c.name << ": " << error.toStdString();
    }
}

TEST(DelimitedTextReader, FindsTheSeparatorInTheFirstLines) {
    const struct {
        const char* name;
        QByteArray sample;
        bool complete;
        char expected;
    } cases[] = {
        {"comma", "CartNo,Title,Artist\nA1,Song,Band\n", true, ','},
        {"semicolon with decimal commas", "A1;2,5;Band\nA2;3,5;Other\n", true, ';'},
        {"tab", "A1\tHello, World\tBand\nA2\tSong\tBand\n", true, '\t'},
        {"commas inside quotes do not count", "\"a,b,c\";x\n\"d,e\";y\n", true, ';'},
        {"one column", "A1\nA2\n", true, ','},
        {"a cut last line does not count", "a;b\nc;d\ne,f,g,h", false, ';'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DelimitedTextReader::detectSeparator(c.sample, c.complete), c.expected) << c.name;
}

TEST(TextColumnMap, ReadsItsTextFormAndSaysWhatIsWrong) {
    const struct {
        const char* text;
        const char* back; // the text form read back, or the start of the error
        bool ok;
    } cases[] = {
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
    for (const auto& c : cases) {
        TextColumnMap map;
        QString error;
        EXPECT_EQ(map.parse(c.text, error), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(map.text(), c.back);
        else
            EXPECT_TRUE(error.startsWith(QLatin1String(c.back))) << error.toStdString();
    }
}

TEST(TextColumnMap, ChosenColumnsGoByHeadingWhereItReadsBack) {
    const QStringList headings{"Cart", "Song", "Song", "A,B", "1999", "Note"};
    EXPECT_EQ(TextColumnMap::ofColumns({0, 1, 3, 5}, headings).text(),
              "CartNo=Cart,Title=2,Artist=4,Misc=Note");
    EXPECT_EQ(TextColumnMap::ofColumns({4, 0, 5, -1}, headings).text(),
              "CartNo=5,Title=Cart,Artist=Note");
    EXPECT_EQ(TextColumnMap::ofColumns({0, 1, 2, -1}, {}).text(), "CartNo=1,Title=2,Artist=3");
}

// A file given as bytes, read as a song table with the options.
class TextSongTableTest : public testing::Test {
protected:
    bool survey(const QByteArray& bytes, const TextImportOptions& options = {}) {
        data = bytes;
        device.close();
        device.setBuffer(&data);
        device.open(QIODevice::ReadOnly);
        table = std::make_unique<TextSongTable>(device, "songs.csv", options);
        error.clear();
        return table->survey(error);
    }
    QList<TextSong> songs() {
        QList<TextSong> all;
        EXPECT_TRUE(table->start(error));
        TextSong song;
        while (table->next(song) == DelimitedTextReader::Step::Record)
            all.append(song);
        EXPECT_TRUE(table->errorString().isEmpty()) << table->errorString().toStdString();
        return all;
    }
    static TextImportOptions mapped(const QString& text) {
        TextImportOptions options;
        QString ignored;
        EXPECT_TRUE(options.map.parse(text, ignored)) << ignored.toStdString();
        return options;
    }

    QByteArray data;
    QBuffer device;
    std::unique_ptr<TextSongTable> table;
    QString error;
};

TEST_F(TextSongTableTest, EncodingsFoundOrChosen) {
    const QByteArray utf8 = "A1,Caf\xC3\xA9,Band\n";
    const QByteArray ansi = "A1,Caf\xE9,Band\n";
    const struct {
        const char* name;
        QByteArray bytes;
        TextImportOptions::Encoding chosen;
        const char* encoding;
        QString title;
    } cases[] = {
        {"UTF-8", utf8, TextImportOptions::Encoding::Detect, "UTF-8", "Café"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8, TextImportOptions::Encoding::Detect,
         "UTF-8", "Café"},
        {"Windows-1252", ansi, TextImportOptions::Encoding::Detect, "Windows-1252", "Café"},
        {"Windows-1252 chosen for UTF-8 bytes", utf8, TextImportOptions::Encoding::Windows1252,
         "Windows-1252", "CafÃ©"},
        {"a byte-order mark read as Windows-1252", "\xEF\xBB\xBF" + utf8,
         TextImportOptions::Encoding::Windows1252, "Windows-1252", "CafÃ©"},
        {"UTF-8 chosen for plain text", "A1,Cafe,Band\n", TextImportOptions::Encoding::Utf8,
         "UTF-8", "Cafe"},
    };
    for (const auto& c : cases) {
        TextImportOptions options;
        options.encoding = c.chosen;
        ASSERT_TRUE(survey(c.bytes, options)) << c.name << ": " << error.toStdString();
        EXPECT_EQ(table->encoding().name(), c.encoding) << c.name;
        const QList<TextSong> read = songs();
        ASSERT_EQ(read.size(), 1) << c.name;
        EXPECT_EQ(read[0].cartNo, "A1") << c.name;
        EXPECT_EQ(read[0].title, c.title) << c.name;
    }
    ASSERT_TRUE(survey(QByteArray("\xFF\xFE"
                                  "A\0,\0",
                                  6)));
    EXPECT_EQ(table->encoding().kind(), ImportTextEncoding::Kind::Utf16);
}

TEST_F(TextSongTableTest, HeadingLineFoundByItsFieldNamesOrTheMap) {
    const struct {
        const char* name;
        QByteArray bytes;
        TextImportOptions options;
        bool heading;
        const char* firstCart;
    } cases[] = {
        {"field names", "Cart No,Title,Artist\nA1,T,B\n", {}, true, "A1"},
        {"one field name is a song", "Title,A1,B\nA2,T,B\n", {}, false, "TITL"},
        {"a heading the map names", "Cart,Song,Band\nA1,T,B\n",
         mapped("CartNo=Cart,Title=Song,Artist=Band"), true, "A1"},
        {"--no-heading", "CartNo,Title,Artist\nA1,T,B\n",
         [] {
             TextImportOptions o;
             o.heading = TextImportOptions::Heading::No;
             return o;
         }(),
         false, "CART"},
        {"--heading", "C,S,B\nA1,T,B\n",
         [] {
             TextImportOptions o = mapped("CartNo=1,Title=2,Artist=3");
             o.heading = TextImportOptions::Heading::Yes;
             return o;
         }(),
         true, "A1"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(survey(c.bytes, c.options)) << c.name << ": " << error.toStdString();
        EXPECT_EQ(table->hasHeading(), c.heading) << c.name;
        const QList<TextSong> read = songs();
        ASSERT_FALSE(read.isEmpty()) << c.name;
        EXPECT_EQ(read[0].cartNo, c.firstCart) << c.name;
        EXPECT_EQ(table->songCount(), read.size()) << c.name;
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
    ASSERT_TRUE(survey(bytes)) << error.toStdString();
    EXPECT_EQ(table->separator(), ';');
    EXPECT_EQ(table->map().text(), "CartNo=CartNo,Title=Title,Artist=Artist,Misc=Misc");
    EXPECT_EQ(table->songCount(), 4);
    const QList<TextSong> read = songs();
    ASSERT_EQ(read.size(), 4);
    EXPECT_EQ(read[0].cartNo, "AB1");
    EXPECT_EQ(read[0].title, "Song");
    EXPECT_EQ(read[0].artist, "Band");
    EXPECT_TRUE(read[0].hasMisc);
    EXPECT_EQ(read[0].misc, "note");
    EXPECT_EQ(read[1].artist, "=Guy");
    EXPECT_EQ(read[1].title, "-2+3");
    EXPECT_EQ(read[1].misc, "");
    EXPECT_EQ(read[2].cartText, "ABCDEF");
    EXPECT_EQ(read[2].cartNo, "ABCD");
    EXPECT_EQ(read[2].artist, QString(70, 'a'));
    EXPECT_TRUE(read[2].cut[TextColumnMap::CartNo]);
    EXPECT_TRUE(read[2].cut[TextColumnMap::Artist]);
    EXPECT_FALSE(read[2].cut[TextColumnMap::Title]);
    EXPECT_TRUE(read[3].empty());
    EXPECT_EQ(read[3].line, 6);
}

TEST_F(TextSongTableTest, WithoutHeadingOrMapTheColumnsGoInTheExportsOrder) {
    ASSERT_TRUE(survey("A1,Song,Band\n")) << error.toStdString();
    EXPECT_EQ(table->map().text(), "CartNo=1,Title=2,Artist=3");
    ASSERT_TRUE(survey("A1,Song,Band,Note,More\n")) << error.toStdString();
    EXPECT_EQ(table->map().text(), "CartNo=1,Title=2,Artist=3,Misc=4");
    EXPECT_TRUE(songs()[0].hasMisc);
}

TEST_F(TextSongTableTest, AMapThatDoesNotFitTheFileIsRefused) {
    const struct {
        const char* name;
        QByteArray bytes;
        TextImportOptions options;
        const char* error;
    } cases[] = {
        {"missing column", "A1,T,B\n", mapped("CartNo=1,Title=2,Artist=4"),
         "The column map gives Artist column 4, but the first line of songs.csv has 3 columns."},
        {"missing heading", "Cart,Song,Band\nA1,T,B\n", mapped("CartNo=Cart,Title=Song,Artist=Act"),
         "The column map gives Artist the heading \"Act\", which the heading line of songs.csv "
         "does not have."},
        {"headings without a heading line", "A1,T,B\n",
         [] {
             TextImportOptions o = mapped("CartNo=Cart,Title=2,Artist=3");
             o.heading = TextImportOptions::Heading::No;
             return o;
         }(),
         "The column map gives CartNo the heading \"Cart\", but songs.csv has no heading line."},
        {"headings that name no field",
         "Cart,Title,Artist\nA1,T,B\n",
         {},
         "No column of songs.csv is named CartNo; give the column map."},
        {"too few columns for the export's order",
         "A1,T\n",
         {},
         "The column map gives Artist column 3, but the first line of songs.csv has 2 columns."},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(survey(c.bytes, c.options)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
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
    for (int i = 0; i < 60; ++i)
        bytes += "M" + QByteArray::number(i) + ",T,B\n";
    ASSERT_TRUE(survey(bytes)) << error.toStdString();
    TextImportPreview preview;
    ASSERT_TRUE(preview.load(*table, error)) << error.toStdString();
    ASSERT_EQ(preview.rows().size(), TextImportPreview::MaxRows);
    const auto& rows = preview.rows();
    EXPECT_EQ(rows[0].note(), "");
    EXPECT_EQ(rows[1].note(), "Refused: no cart number");
    EXPECT_EQ(rows[2].note(), "Duplicate of line 2");
    EXPECT_EQ(rows[3].note(), "Cut: CartNo");
    EXPECT_EQ(rows[4].note(),
              "Warning: XYZW2 is cut to XYZW, the cart number of line 5; Cut: CartNo");
    EXPECT_EQ(rows[5].note(), "Cut: Title");
    EXPECT_EQ(rows[5].song.title, QString(70, 't'));
}

TEST(TextImportMapStore, KeepsChoicesPerFileNamePattern) {
    for (const auto& [name, pattern] :
         {std::pair<const char*, const char*>{"/x/songs_20240501.csv", "songs_*.csv"},
          {"Export 12-03 v2.TXT", "Export *-* v*.TXT"},
          {"library.csv", "library.csv"}})
        EXPECT_EQ(TextImportMapStore::patternFor(name), pattern) << name;

    TempHome home;
    TIniEditor ini;
    ini.SetFileName(home.file("qxClient.ini"));
    TextImportMapStore store(ini);
    TextImportOptions options;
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
    EXPECT_EQ(found.separator, 0);
    EXPECT_EQ(found.heading, TextImportOptions::Heading::Detect);
    ASSERT_TRUE(store.find("other.csv", found));
    EXPECT_FALSE(store.find("others.csv", found));

    // A map edited by hand into something unreadable is left to the file.
    ini.WriteStr("TextImportMaps", "Map2", "CartNo=1");
    ASSERT_TRUE(store.find("other.csv", found));
    EXPECT_TRUE(found.map.isEmpty());
}

} // namespace
