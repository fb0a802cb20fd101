// The grid's export over a real music table on both engines: each format read back
// equals the table (HTML by an HTML parser, the text types by a delimited-text reader,
// SYLK and CSV by LibreOffice when it is installed), the cursor stays where it was,
// the clipboard gets its formats, and a file that cannot be written leaves nothing.
#include "MusicTableTest.h"
#include "music/ExportWriter.h"
#include "music/GridExporter.h"
#include "support/CsvReader.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace dbtest;

namespace {

using musictest::Song;

// Titles that break careless writers: quotes, delimiters, markup, SYLK's own
// delimiter and non-ASCII text. `withTabs` adds a tab, which only TXT cannot carry.
QVector<Song> hostileSongs(bool withTabs) {
    // The carts ascend from AA01 to BB05, and the tests expect rows in this same order. `withTabs`
    // changes only the Misc of the third song, so the two variants differ in one value at index 2.
    // AA04 has nothing but its cart, which checks that empty values still keep their places.
    return {
        {"AA01", "He said \"Hi\", then left", "AC/DC", ""},
        {"AA02", "<script>alert('x')</script> & more", "Björk; Sigur Rós", "a,b;c"},
        {"AA03", "Ünïcødé € — 日本語", "\"Quoted\"", withTabs ? "tab\there" : "no tab"},
        {"AA04", "", "", ""},
        {"BB05", "plain", "x>y", "'single'"},
    };
}

// The order must match the fixture's `columns`, since expected rows are compared value by value.
QStringList values(const Song& s) {
    return {s.cart, s.title, s.artist, s.misc};
}

// The rows an export with title, headings and record numbers must give back.
QVector<QStringList> expectedRows(const QVector<Song>& songs, bool recordNumbers) {
    QVector<QStringList> rows;
    // The title is a row with a single value. It repeats the TitleName set in `optionsFor`, so the
    // two texts must change together.
    rows.append({QStringLiteral("My \"List\"; <b>1</b>, é")});
    // "Artist" is expected although its column is given an empty title: the heading then falls
    // back on the field name.
    QStringList headings{"Cart", "Song Title", "Artist", "Misc"};
    if (recordNumbers)
        headings.prepend(kRecordNumberHeading);
    rows.append(headings);
    // Record numbers count from 1, so the first song with numbers on gives "1", "AA01" and then
    // its other values.
    for (int i = 0; i < songs.size(); ++i)
        rows.append(recordNumbers ? QStringList{QString::number(i + 1)} + values(songs[i])
                                  : values(songs[i]));
    return rows;
}

// Rows with their trailing empty values dropped (spreadsheets fill short rows).
QVector<QStringList> trimmed(QVector<QStringList> rows) {
    // Only empties at the right end go: "4", "AA04", "", "", "" becomes "4", "AA04", while an
    // empty value between two filled ones stays. A row of nothing but empties stays as an empty
    // list, so the number of rows still counts in a comparison.
    for (QStringList& row : rows)
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
    return rows;
}

QString readAll(const QString& path) {
    QFile file(path);
    // The file is opened without text translation, so CR LF reaches the tests as it was written. A
    // file that cannot be opened gives the same result as an empty one.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The cells of the document's first table, row by row; the text before it.
QVector<QStringList> htmlTable(const QString& html, QString& before) {
    QTextDocument document;
    document.setHtml(html);
    QVector<QStringList> rows;
    // In a QTextDocument a table is a kind of frame, so the cast picks the tables out of the
    // root's children. Without a table the result is empty and `before` is left untouched.
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextCursor head(&document);
        // The cursor starts at position 0 and keeps its anchor there, so the selection runs from
        // the start of the document to just before the table. That is where the export's title
        // stands.
        head.setPosition(table->firstPosition() - 1, QTextCursor::KeepAnchor);
        before = head.selectedText().trimmed();
        for (int r = 0; r < table->rows(); ++r) {
            QStringList row;
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                QTextCursor text = cell.firstCursorPosition();
                // The text is taken through a selection because a cell has no text of its own to
                // ask for, only the cursor positions at its two ends.
                text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                row.append(text.selectedText());
            }
            rows.append(row);
        }
        break;
    }
    return rows;
}

// LibreOffice converts each file to UTF-8 CSV in `outDir`; empty when it is missing.
QString spreadsheetSkipReason() {
    return QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()
               ? QStringLiteral("LibreOffice (soffice) is not installed")
               : QString();
}

bool convertWithSpreadsheet(const QString& file, const QString& outDir, const QString& profile,
                            const QString& inFilter, QString& error) {
    QProcess soffice;
    // A profile of its own keeps the run apart from the user's LibreOffice: with a shared profile,
    // a running instance could take over the request and its settings could change the result.
    QStringList args{QStringLiteral("-env:UserInstallation=file://") + profile,
                     QStringLiteral("--headless"), QStringLiteral("--norestore")};
    // With no filter named, LibreOffice works out the format of the file by itself.
    if (!inFilter.isEmpty())
        args << QStringLiteral("--infilter=") + inFilter;
    args << QStringLiteral("--convert-to")
         << QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1")
         << QStringLiteral("--outdir") << outDir << file;
    soffice.start(QStringLiteral("soffice"), args);
    // The limit is in milliseconds, so a conversion gets four minutes. This also returns false
    // when the program could not be started. After the kill, the second wait lets the process end
    // before its QProcess is destroyed.
    if (!soffice.waitForFinished(240000)) {
        soffice.kill();
        soffice.waitForFinished();
        error = QStringLiteral("soffice did not finish");
        return false;
    }
    // The error text is filled on success too, since the program may print warnings; only the
    // returned value tells whether the conversion worked.
    error = QString::fromLocal8Bit(soffice.readAllStandardError());
    return soffice.exitCode() == 0;
}

class GridExporterTest : public musictest::MusicTableTest {
protected:
    GridExportOptions optionsFor(GridExportOptions::Type type, QChar delimiter, bool quoted,
                                 const QString& file) {
        GridExportOptions o;
        o.ExportType = type;
        o.Delimiter = delimiter;
        o.DblQuoteFields = quoted;
        // Title, headings and record numbers are all on by default; tests that want bare rows turn
        // the three off again.
        o.ShowTitle = o.ShowHeader = o.ShowRecordNo = true;
        o.TitleName = QStringLiteral("My \"List\"; <b>1</b>, é");
        o.FileName = file;
        return o;
    }

    // The empty title of Artist is there on purpose: `expectedRows` relies on the fallback to the
    // field name.
    const QVector<ExportColumn> columns{
        {"CartNo", "Cart"}, {"Title", "Song Title"}, {"Artist", ""}, {"Misc", "Misc"}};
};

TEST_P(GridExporterTest, EveryFormatReadBackEqualsTheTableAndTheCursorStays) {
    const QVector<Song> songs = hostileSongs(true);
    store(songs);
    // The cursor goes to the third of five records, away from both ends, so an export that left it
    // on the first or the last one would be noticed.
    ASSERT_TRUE(music->moveBy(2));
    const DbBookmark before = music->bookmark();
    const QVector<Song> noTabs = hostileSongs(false);

    struct Case {
        const char* name;
        GridExportOptions::Type type;
        char delimiter;
        bool quoted;
    };
    // The txt case has to stay last: it edits the table, and the other cases compare with the
    // songs that still hold the tab.
    const Case cases[] = {
        {"html", GridExportOptions::Type::Html, ',', true},
        {"csv", GridExportOptions::Type::Text, ',', true},
        {"txt", GridExportOptions::Type::Text, '\t', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool txt = c.delimiter == '\t';
        if (txt) { // TXT leaves values unquoted: tabs inside them cannot survive
            // Two steps from the first record is index 2, the song whose Misc holds the tab. It is
            // also the record bookmarked above, so the check of the cursor after the export still
            // holds.
            ASSERT_TRUE(music->first());
            ASSERT_TRUE(music->moveBy(2));
            ASSERT_TRUE(music->edit());
            music->setFieldText("Misc", noTabs[2].misc);
            ASSERT_TRUE(music->post());
        }
        const QString file = home.file(QString::fromLatin1(c.name) + ".out");
        ShownText error;
        ASSERT_TRUE(GridExporter::run(
            *music, columns, optionsFor(c.type, QLatin1Char(c.delimiter), c.quoted, file), error))
            << error.logged.toStdString();
        const QString text = readAll(file);
        // The pattern finds a line feed that follows anything but a carriage return.
        EXPECT_FALSE(text.contains(QRegularExpression("[^\r]\n"))) << "lines end in CR LF";
        const QVector<QStringList> expected = expectedRows(txt ? noTabs : songs, true);
        if (c.type == GridExportOptions::Type::Html) {
            EXPECT_TRUE(text.contains("<meta charset=\"utf-8\">"));
            // The title of AA02 contains this very tag, so finding it raw would mean that the
            // value went into the page unescaped.
            EXPECT_FALSE(text.contains("<script>"));
            QString title;
            const QVector<QStringList> rows = htmlTable(text, title);
            EXPECT_EQ(title, expected.first().first());
            // In HTML the title stands before the table, not in it. It is compared on its own, and
            // `mid(1)` leaves the headings and the songs.
            EXPECT_EQ(rows, expected.mid(1));
        } else {
            EXPECT_EQ(ReadDelimited(text, QLatin1Char(c.delimiter), c.quoted), expected);
        }
        EXPECT_EQ(music->bookmark(), before);
    }
}

TEST_P(GridExporterTest, FollowsTheCursorsOrderAndTheChosenParts) {
    // Title order is Alpha, Beta, Gamma, which gives CC03, CC02, CC01. This differs from the order
    // of storing and from the order of the carts, so neither of those can pass for the cursor's
    // order.
    store({{"CC03", "Alpha", "Zed", ""}, {"CC01", "Gamma", "Yak", ""}, {"CC02", "Beta", "Xu", ""}});
    ASSERT_TRUE(music->setIndexFieldNames(QStringLiteral("Title")));
    const QString file = home.file("order.csv");
    GridExportOptions o = optionsFor(GridExportOptions::Type::Text, ',', true, file);
    o.ShowTitle = o.ShowHeader = o.ShowRecordNo = false;
    ShownText error;
    // The columns are only two of the four and in reverse of the table's order: the list passed in
    // decides what is written and where.
    ASSERT_TRUE(GridExporter::run(*music, {{"Artist", "A"}, {"CartNo", "C"}}, o, error));
    EXPECT_EQ(readAll(file), "\"Zed\",\"CC03\"\r\n\"Xu\",\"CC02\"\r\n\"Yak\",\"CC01\"\r\n");
}

// A table longer than the pages the exporter reads and the blocks a SYLK sheet is
// built in: every row once, in order, each format byte for byte as written by hand.
TEST_P(GridExporterTest, ALongTableComesOutWholeAndInOrder) {
    const QVector<Song> hostile = hostileSongs(false);
    QVector<Song> songs;
    // The number is written in base 36 and padded to three places, so carts are unique, four
    // characters long and sort like `i`: 0 gives L000, 35 gives L00z and 2599 gives L207. Adding
    // `i` to the title makes each row recognisable, even those built from the song with an empty
    // title.
    for (int i = 0; i < 2600; ++i) {
        const Song& h = hostile[i % hostile.size()];
        songs.append({QStringLiteral("L") + QString::number(i, 36).rightJustified(3, '0'),
                      h.title + QString::number(i), h.artist, h.misc});
    }
    store(songs);
    const auto quoted = [](QString v) {
        return '"' + v.replace('"', QStringLiteral("\"\"")) + '"';
    };
    // SYLK doubles its semicolon but leaves quotes inside a value as they are, the reverse of the
    // quoted text format above.
    const auto sylk = [](QString v) { return v.replace(';', QStringLiteral(";;")); };
    QString csv, txt, cells;
    for (int i = 0; i < songs.size(); ++i) {
        const QStringList row = values(songs[i]);
        QStringList q, t;
        for (int c = 0; c < row.size(); ++c) {
            q << quoted(row[c]);
            // An empty value gets no cell record in a sheet, whereas the text formats still write
            // its place. Rows and columns are numbered from 1.
            if (!row[c].isEmpty())
                cells +=
                    QStringLiteral("C;Y%1;X%2;K\"%3\"\r\n").arg(i + 1).arg(c + 1).arg(sylk(row[c]));
        }
        csv += q.join(',') + "\r\n";
        txt += row.join('\t') + "\r\n";
    }
    // With title, headings and numbers off, the bounds are just the songs and the four columns:
    // Y2600 and X4.
    const QString sheet =
        QStringLiteral("ID;PQXCLIENT;N;E\r\nB;Y%1;X4\r\n").arg(songs.size()) + cells + "E\r\n";
    struct Case {
        const char* name;
        GridExportOptions::Type type;
        char delimiter;
        bool quoted;
        QString expected;
    };
    const Case cases[] = {
        {"csv", GridExportOptions::Type::Text, ',', true, csv},
        {"txt", GridExportOptions::Type::Text, '\t', false, txt},
        {"slk", GridExportOptions::Type::Sylk, ',', true, sheet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = home.file(QStringLiteral("long.") + c.name);
        GridExportOptions o = optionsFor(c.type, QLatin1Char(c.delimiter), c.quoted, file);
        o.ShowTitle = o.ShowHeader = o.ShowRecordNo = false;
        ShownText error;
        ASSERT_TRUE(GridExporter::run(*music, columns, o, error)) << error.logged.toStdString();
        EXPECT_EQ(readAll(file), c.expected);
    }
    // HTML: every row, in order, read back by a parser.
    const QString file = home.file("long.html");
    ShownText error;
    ASSERT_TRUE(GridExporter::run(
        *music, columns, optionsFor(GridExportOptions::Type::Html, ',', true, file), error));
    QString title;
    // This export keeps the headings and record numbers, so only the title row is cut from the
    // expected rows.
    EXPECT_EQ(htmlTable(readAll(file), title), expectedRows(songs, true).mid(1));
}

// A sheet states its bounds before its cells: every row it writes (the title, the
// headings, each song) and its widest row (the record numbers are a column too).
TEST_P(GridExporterTest, ASylkSheetsBoundsCountEveryRowAndColumnItWrites) {
    struct Case {
        const char* name;
        int songs;
        bool title, header, numbers;
        const char* bounds;
    };
    // The widest row sets X: a title alone gives 1, four columns give 4, and record numbers make
    // it 5. Y adds up the rows: three songs, a title and the headings give 5.
    const Case cases[] = {
        {"no songs, only the title", 0, true, false, false, "B;Y1;X1\r\n"},
        {"no songs, title and headings", 0, true, true, true, "B;Y2;X5\r\n"},
        {"no songs, nothing else", 0, false, false, false, "B;Y0;X0\r\n"},
        {"songs alone", 3, false, false, false, "B;Y3;X4\r\n"},
        {"songs with everything", 3, true, true, true, "B;Y5;X5\r\n"},
    };
    int stored = 0; // the cases come in order of their songs
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVector<Song> songs;
        // `stored` lives across the cases, because the table keeps its songs. The fourth case adds
        // FF00 to FF02, and the fifth finds them there and adds none. A case with fewer songs
        // placed after these would not get an emptier table.
        for (; stored < c.songs; ++stored)
            songs.append({QStringLiteral("FF0%1").arg(stored), QStringLiteral("T"), "", ""});
        if (!songs.isEmpty())
            store(songs);
        const QString file = home.file("bounds.slk");
        GridExportOptions o = optionsFor(GridExportOptions::Type::Sylk, ',', true, file);
        o.ShowTitle = c.title;
        o.ShowHeader = c.header;
        o.ShowRecordNo = c.numbers;
        ShownText error;
        ASSERT_TRUE(GridExporter::run(*music, columns, o, error)) << error.logged.toStdString();
        const QString sheet = readAll(file);
        // The bounds must come directly after the ID record, so both are compared as one start of
        // the file.
        EXPECT_TRUE(sheet.startsWith(QStringLiteral("ID;PQXCLIENT;N;E\r\n") + c.bounds))
            << sheet.toStdString();
        EXPECT_TRUE(sheet.endsWith("E\r\n"));
    }
}

TEST_P(GridExporterTest, AFileThatCannotBeWrittenLeavesNothingAndSaysWhy) {
    store(hostileSongs(false));
    // A folder in place of the file, and a file in a folder that does not exist.
    ASSERT_TRUE(QDir(home.path()).mkdir("taken"));
    const QString cases[] = {home.file("taken"), home.file("missing/out.csv")};
    for (const QString& file : cases) {
        SCOPED_TRACE(file.toStdString());
        ShownText error;
        // Starting from None makes sure that the Write checked below was set by the run.
        GridExporter::Failure failure = GridExporter::Failure::None;
        EXPECT_FALSE(GridExporter::run(*music, columns,
                                       optionsFor(GridExportOptions::Type::Text, ',', true, file),
                                       error, &failure));
        EXPECT_EQ(failure, GridExporter::Failure::Write);
        EXPECT_TRUE(error.logged.contains(file)) << error.logged.toStdString();
    }
    EXPECT_FALSE(QDir(home.file("missing")).exists());
    // Only files are listed, so the folder "taken" itself does not count. What would show up is a
    // partly written file left beside either target.
    EXPECT_EQ(QDir(home.path()).entryList({"taken*", "out*"}, QDir::Files), QStringList());
}

TEST_P(GridExporterTest, AnExistingFileIsReplacedWhole) {
    store({{"DD01", "One", "", ""}});
    const QString file = home.file("old.txt");
    {
        // The inner block closes the old file, and so flushes it, before the export replaces it.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The old content is far longer than the ten bytes of the new one, so writing over it
        // without cutting it off would leave a tail of x.
        old.write(QByteArray(10000, 'x'));
    }
    GridExportOptions o = optionsFor(GridExportOptions::Type::Text, '\t', false, file);
    o.ShowTitle = o.ShowHeader = o.ShowRecordNo = false;
    ShownText error;
    ASSERT_TRUE(GridExporter::run(*music, {{"CartNo", ""}, {"Title", ""}}, o, error));
    EXPECT_EQ(readAll(file), "DD01\tOne\r\n");
}

TEST_P(GridExporterTest, TheClipboardGetsTheFormatsOfTheType) {
    // One title exercises three escapes: the text format doubles the quotes, SYLK doubles the
    // semicolon and HTML turns the quotes into entities.
    store({{"EE01", "Süß; \"x\"", "=A1", ""}});
    struct Case {
        GridExportOptions::Type type;
        QStringList formats;
        QString mustHold;
    };
    const Case cases[] = {
        // A value a spreadsheet would evaluate is guarded on the clipboard too.
        {GridExportOptions::Type::Text, {"text/plain"}, "\"EE01\",\"Süß; \"\"x\"\"\",\"'=A1\""},
        {GridExportOptions::Type::Sylk, {"text/plain", "text/x-sylk"}, "K\"Süß;; \"x\"\""},
        {GridExportOptions::Type::Html, {"text/html"}, "Süß; &quot;x&quot;"},
    };
    for (const Case& c : cases) {
        GridExportOptions o = optionsFor(c.type, ',', true, QString());
        o.Clipboard = true;
        ShownText error;
        ASSERT_TRUE(GridExporter::run(*music, columns, o, error)) << error.logged.toStdString();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_TRUE(data);
        // Each format of a type must hold the same piece, so for SYLK the plain text has to carry
        // the sheet itself.
        for (const QString& format : c.formats) {
            EXPECT_TRUE(data->hasFormat(format)) << format.toStdString();
            EXPECT_TRUE(QString::fromUtf8(data->data(format)).contains(c.mustHold))
                << format.toStdString() << ": " << data->data(format).toStdString();
        }
    }
    // With the clipboard as target and no file name, the export must not leave a file in the home
    // folder either.
    EXPECT_EQ(QDir(home.path()).entryList({"*.csv", "*.slk", "*.html"}, QDir::Files),
              QStringList());
}

TEST_P(GridExporterTest, ASpreadsheetOpensSylkAndCsvWithEveryCell) {
    if (GetParam() == Engine::Remote)
        GTEST_SKIP() << "the files do not depend on the engine; the embedded run checks them";
    const QString skip = spreadsheetSkipReason();
    if (!skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    const QVector<Song> songs = hostileSongs(true);
    store(songs);
    // Both folders are removed when the test ends. The two conversions share the profile, and
    // `out` keeps the converted table.csv from landing on the exported file of the same name.
    QTemporaryDir profile, out;
    // The title row has one value, but the spreadsheet writes it as wide as the sheet, so both
    // sides are trimmed before comparing.
    const QVector<QStringList> expected = trimmed(expectedRows(songs, true));
    struct Case {
        const char* file;
        GridExportOptions::Type type;
        QString inFilter; // how the spreadsheet reads it
    };
    const Case cases[] = {
        {"sheet.slk", GridExportOptions::Type::Sylk, QString()},
        // Quoted values are text (so "0001" stays as it is), UTF-8, comma-separated.
        {"table.csv", GridExportOptions::Type::Text,
         QStringLiteral("Text - txt - csv (StarCalc):44,34,76,1,,0,true")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = home.file(QString::fromLatin1(c.file));
        ShownText exported;
        ASSERT_TRUE(
            GridExporter::run(*music, columns, optionsFor(c.type, ',', true, file), exported));
        QString error;
        ASSERT_TRUE(convertWithSpreadsheet(file, out.path(), profile.path(), c.inFilter, error))
            << error.toStdString();
        // The converter keeps the base name and changes the extension: sheet.slk comes back as
        // sheet.csv.
        const QString back = readAll(out.filePath(QFileInfo(file).completeBaseName() + ".csv"));
        EXPECT_EQ(trimmed(ReadDelimited(back, QLatin1Char(','))), expected) << back.toStdString();
    }
}

QX_INSTANTIATE_ON_BOTH_ENGINES(GridExporterTest);

} // namespace
