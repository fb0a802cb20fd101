// The importers against a real SQLite file and a real PostgreSQL server: files made
// here, the songs stored, the import log, the counted errors and the batching.
#include "MusicFiles.h"
#include "data/QxSchema.h"
#include "music/ffMusicUtil.h"
#include "music/ztMusicDefines.h"
#include "platform/db/bulk/DbRunLock.h"
#include "platform/db/cursor/DbTable.h"
#include "support/DbTestServer.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

using namespace dbtest;
using namespace musicfiles;

namespace {

// Answers the append question and records what the progress window was told.
class RecordingFeedback : public MusicRunFeedback {
public:
    // With No as the default, an import replaces the library unless the test says otherwise.
    AppendAnswer answer = AppendAnswer::No;
    int asked = 0;
    // Takes the label given when the window opens and the later ones, in the order they came, so a
    // test can also read from the last entry which phase the run is in.
    QStringList labels;
    QList<int> positions;
    // Tests compare the two counts after failed runs as well, to show that a progress window that
    // was opened was also closed.
    int shown = 0, closed = 0;
    // Runs inside the import at its message rounds. Tests use it to act in mid-run: to count from
    // another connection, cut the server connection, change the file or ask for a stop.
    std::function<void()> onMessages;
    std::function<void()> onQuestion; // while a question waits for its answer
    // True by default, so a test that replaces a larger library with a smaller one need not deal
    // with the shrink question.
    bool acceptShrink = true;
    QList<qint64> shrinkAsked; // the counts before and after, each time it was asked

    // The hook runs before the answer is returned, so what it checks is the state of the run while
    // the question is still open.
    AppendAnswer AskAppend() override {
        ++asked;
        if (onQuestion)
            onQuestion();
        return answer;
    }
    void ProgressShow(const ShownText& label, int) override {
        ++shown;
        labels << label.logged;
    }
    void ProgressLabel(const ShownText& label) override { labels << label.logged; }
    void ProgressPosition(int position) override { positions << position; }
    void ProgressClose() override { ++closed; }
    // Stores the two counts as neighbours in one flat list: a single question about 10 stored
    // songs and 2 new ones leaves {10, 2}. It shares its hook with AskAppend, so a replace that
    // shrinks the library fires the hook twice.
    bool AcceptShrink(qint64 before, qint64 after) override {
        shrinkAsked << before << after;
        if (onQuestion)
            onQuestion();
        return acceptShrink;
    }
    void ProcessMessages() override {
        if (onMessages)
            onMessages();
    }
};

// The same songs, carts 0000, 0001, ..., in each importer's format.
struct SongFiles {
    QByteArray ccc, ztm, pg;
};

// Builds the three formats from one loop, so the importers can be compared on equal content. Song
// 7 has cart 0007 in each of them. The leading 0 of a PgSong marks it active; a record with 1
// there is skipped by the importer.
SongFiles songFiles(int count) {
    std::vector<ZtmSong> ztm;
    std::vector<PgSong> pg;
    QByteArray ccc;
    for (int i = 0; i < count; ++i) {
        const QByteArray cart = QByteArray::number(i).rightJustified(4, '0');
        ccc += cccLine(cart, "Artist", "Title") + "\r\n";
        ztm.push_back({cart, "Title", "Artist"});
        pg.push_back({0, "Title", "Artist", cart});
    }
    return {ccc, ztmFile(ztm), pgFile(pg)};
}

// The columns that songs() reads back, kept under their cart number.
struct Stored {
    QString title, artist, misc;
};

// Fixture for the importer tests. A test writes a file with file(), may fill the table with
// addSong(), runs import(), and then compares log(), the run's counters and songs(). The same
// feedback object serves all imports of a test, while the run object is replaced for each import()
// call.
class MusicImportTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Without a working base set-up there is no table to open, so music stays null.
        if (setUpStopped())
            return;
        music = std::make_unique<DbTable>(db.get(), "Music");
        // The importer puts this object name into its log, as in "Table ffEditMusic has no
        // records", so the expected texts depend on it.
        music->setObjectName("ffEditMusic");
        ASSERT_TRUE(music->setIndexName("CartIdx"));
        ASSERT_TRUE(music->open()) << music->lastError().toStdString();
    }

    // Writes the bytes under the test's own home and returns the full path, which the expected log
    // texts repeat. Tests with several cases pass the same name again to put new content at the
    // same path.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = home.file(name);
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }
    // Adds one song through the fixture's own cursor. A failed ASSERT here leaves this helper
    // alone: the test is marked as failed but goes on running.
    void addSong(const QString& cart, const QString& title, const QString& misc = {}) {
        ASSERT_TRUE(music->append());
        music->setFieldText("CartNo", cart);
        music->setFieldText("Title", title);
        music->setFieldText("Misc", misc);
        ASSERT_TRUE(music->post()) << music->lastError().toStdString();
    }
    // Runs one import with a fresh run object.
    bool import(const QString& path, int system,
                MusicRunFeedback::AppendAnswer answer = MusicRunFeedback::AppendAnswer::No,
                const TextImportOptions& text = {}) {
        // The answer goes into the shared feedback, whose labels, positions and counts keep
        // growing from one import to the next. A test that compares them exactly after several
        // imports has to clear them itself.
        feedback.answer = answer;
        // Replaces the previous run, so Log, Stats and ErrorCount belong to the latest import. A
        // hook that uses the run member reaches the new object, because it looks the member up
        // when it is called.
        run = std::make_unique<TffMusicImportClass>(&feedback);
        run->SetTextImportOptions(text);
        return run->ImportMusic(path, system, music.get());
    }
    // The last line of a replace that was refused or rolled back.
    static QString notImported(const QString& path) {
        return path + " was not imported; the library was left unchanged.";
    }
    // The log without its time stamps.
    QStringList log() const {
        // Drops the fixed head of the lines and checks its tag on the way.
        QStringList lines;
        for (const QString& line : run->Log) {
            // A time stamp of 23 characters is followed by the 15 characters of the tag with its
            // two spaces, so the text starts at 23 + 15 = 38.
            EXPECT_EQ(line.mid(23, 15), " [ffMusicUtil] ") << line.toStdString();
            lines << line.mid(38);
        }
        return lines;
    }
    // Every song of the table, read on a cursor of its own.
    std::map<QString, Stored> songs() {
        // The second cursor leaves the position and order of the music cursor alone. It uses the
        // same connection as the import, so it would also see changes that are not committed;
        // tests that need a view from outside open another DbDatabase.
        DbTable other(db.get(), "Music");
        other.setIndexName("CartIdx");
        std::map<QString, Stored> all;
        EXPECT_TRUE(other.open());
        for (other.first(); !other.eof(); other.next())
            all[other.fieldText("CartNo")] = {other.fieldText("Title"), other.fieldText("Artist"),
                                              other.fieldText("Misc")};
        return all;
    }

    // At each round of messages, what another client counts in the table.
    void countFromAnotherClient(QList<qint64>& seen) {
        // The hook keeps a reference to the caller's list, so that list has to outlive the import.
        // A connection or table that does not open adds no entry, which is why tests check the
        // length of the list before its values.
        feedback.onMessages = [this, &seen] {
            DbDatabase other(&server->session, server->alias(), "Master");
            if (!other.setActive(true))
                return;
            DbTable count(&other, "Music");
            if (count.open())
                seen << count.recordCount();
        };
    }

    // A 1,000-song file, cart numbers 0000 to 0999.
    QString thousandSongs(const QString& name) {
        std::vector<ZtmSong> records;
        for (int i = 0; i < 1000; ++i)
            records.push_back({QByteArray::number(i).rightJustified(4, '0'), "T", "A"});
        return file(name, ztmFile(records));
    }
    // Ends the import's connection when the run shows `position` (tens of songs read).
    void loseServerAt(int position) {
        // The position counts tens of songs, so 50 means 500 songs read. The check for an empty
        // list comes first because last() needs an entry, and messages may be let through before
        // the first position is shown.
        feedback.onMessages = [this, position] {
            if (feedback.positions.isEmpty() || feedback.positions.last() != position)
                return;
            DbDatabase admin(&server->session, server->alias(), "Master");
            QString error;
            ASSERT_TRUE(admin.setActive(true));
            // Ends the other connections to this test's database. The condition on datname keeps
            // the rest of the server out of it, and the one on pid spares the admin connection
            // that runs the statement. It needs PostgreSQL, so tests that use it skip the embedded
            // engine.
            ASSERT_TRUE(admin.link()
                            ->exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                                   "datname = ? AND "
                                   "pid <> pg_backend_pid()",
                                   {server->alias()})
                            .passes(error))
                << error.toStdString();
        };
    }
    // How many songs the server holds, counted on a connection of its own.
    int songsOnTheServer() {
        // Builds a transport, client, session and database of its own, because the fixture's
        // connection may be the one that was just cut. What it counts is therefore what the server
        // has committed.
        DbTransport transport;
        transport.setServerName(serverFor(GetParam()));
        DbClient client(&transport, "Check", QxSchema::set());
        DbSession session(&client, "Check");
        DbDatabase fresh(&session, server->alias(), "Master");
        EXPECT_TRUE(fresh.setActive(true)) << fresh.lastError().toStdString();
        DbTable count(&fresh, "Music");
        EXPECT_TRUE(count.open());
        return count.recordCount();
    }

    // The run is given a pointer to this object. Members are destroyed in reverse order, so with
    // feedback declared first, the run and the table are gone before it.
    RecordingFeedback feedback;
    std::unique_ptr<DbTable> music;
    std::unique_ptr<TffMusicImportClass> run;
};

// Checks both sides of the limits: up to 100 units the interval is 10, up to 500 it is 25, up to
// 1,000 it is 50, and above that 100. Other tests lean on the 1,000 case, where messages come at
// every 50th song.
TEST(MusicImportProgress, IntervalByExpectedUnits) {
    for (const auto& [n, k] : {std::pair<qint64, int>{0, 10},
                               {100, 10},
                               {101, 25},
                               {250, 25},
                               {500, 25},
                               {501, 50},
                               {1000, 50},
                               {1001, 100},
                               {200000, 100}})
        EXPECT_EQ(TffMusicImportClass::ProgressInterval(n), k) << n;
}

// The record count in the summary comes from the lines, not from the songs. Here one header line,
// seven songs and the tab line make 9 non-blank lines, and 9 / 6 gives 1 record, although 8 songs
// are stored.
TEST_P(MusicImportTest, CccLinesBecomeSongsAndTheSummaryCountsNonBlankLinesBySix) {
    QByteArray bytes = "Header line without a marker\r\n\r\n";
    // The odd songs have text in front of their marker, and a line with a single space follows
    // each song. Neither may change what is stored, and the space line must not enter the line
    // count.
    for (int i = 0; i < 7; ++i)
        bytes += cccLine("c" + QByteArray::number(i), "Artist " + QByteArray::number(i),
                         "Title " + QByteArray::number(i), i % 2 ? "  prefix " : "") +
                 "\r\n \r\n";
    // A tab is a legal character of a cart number and has to survive: it is not trimmed away as
    // white space, so the song is found again under the tab and 9.
    bytes += cccLine("\t9", "Tab", "Kept");
    const QString path = file("export.dat", bytes);
    ASSERT_TRUE(import(path, msSelector));
    EXPECT_EQ(feedback.asked, 0); // the table was empty
    EXPECT_EQ(log(), QStringList({"Import Start: Do not append records.",
                                  "Table ffEditMusic has no records, empty table process skipped.",
                                  "Music imported from " + path +
                                      ". 1 records processed. [pImportGenericCCC]"}));
    EXPECT_EQ(run->ErrorCount, 0);
    const auto all = songs();
    ASSERT_EQ(all.size(), 8u);
    // The file says c3 and the table C3: this importer stores cart numbers in upper case, unlike
    // the music data file importer, which keeps their case.
    EXPECT_EQ(all.at("C3").title, "Title 3");
    EXPECT_EQ(all.at("C3").artist, "Artist 3");
    EXPECT_TRUE(all.at("C3").misc.startsWith("Added: ")) << all.at("C3").misc.toStdString();
    EXPECT_EQ(all.at("\t9").artist, "Tab");
    EXPECT_EQ(feedback.labels, QStringList({"Counting music records to import.",
                                            "Importing music: 1 records to import."}));
    EXPECT_EQ(feedback.positions.last(), 9); // the bar ends at the line count
    EXPECT_EQ(feedback.shown, feedback.closed);
    // Only the header line counts here; the blank lines have no marker either but are left out.
    EXPECT_EQ(run->Stats().linesWithoutMarker, 1);
}

// Two files with 100 songs each give different summaries: 600 lines / 6 = 100 records, and 100
// lines / 6 = 16 with the rest dropped.
TEST_P(MusicImportTest, CccRecordCountIsLinesBySixWhateverTheSongs) {
    const struct {
        int songLines, otherLines;
        const char* summary;
    } cases[] = {{100, 500, "100 records processed."}, {100, 0, "16 records processed."}};
    for (const auto& c : cases) {
        QByteArray bytes;
        for (int i = 0; i < c.songLines + c.otherLines; ++i)
            bytes += (i % 6 == 0 || c.otherLines == 0)
                         ? cccLine(QByteArray::number(i % 6 == 0 && c.otherLines ? i / 6 : i), "A",
                                   "T") +
                               "\r\n"
                         : QByteArray("no marker here\r\n");
        ASSERT_TRUE(import(file("many.dat", bytes), msMusicMaster));
        EXPECT_TRUE(log().last().contains(c.summary)) << log().last().toStdString();
        // Both files hold 100 songs, and the second import replaces those of the first, so the
        // count is 100 after either.
        EXPECT_EQ(songs().size(), size_t(c.songLines));
    }
}

// Three carts cover the three outcomes of an append: a stored song with a note keeps the note, one
// without gets an "Updated: " stamp, and an unknown cart is added with an "Added: " stamp. Title
// and artist come from the file in all three.
TEST_P(MusicImportTest, AppendKeepsNotesStampsEmptyOnesAndAddsTheRest) {
    addSong("AB12", "Old title", "Keep this note");
    addSong("CD34", "Old title");
    const QString path = file("a.zmt", ztmFile({{"AB12", "New 1", "Artist 1"},
                                                {"CD34", "New 2", "Artist 2"},
                                                {"EF56", "New 3", "Artist 3"}}));
    ASSERT_TRUE(import(path, msPavtools, MusicRunFeedback::AppendAnswer::Yes));
    EXPECT_EQ(feedback.asked, 1);
    EXPECT_TRUE(run->AppendMode);
    const auto all = songs();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.at("AB12").title, "New 1");
    EXPECT_EQ(all.at("AB12").misc, "Keep this note");
    EXPECT_EQ(all.at("CD34").artist, "Artist 2");
    EXPECT_TRUE(all.at("CD34").misc.startsWith("Updated: ")) << all.at("CD34").misc.toStdString();
    EXPECT_TRUE(all.at("EF56").misc.startsWith("Added: "));
    EXPECT_EQ(log().first(), "Import Start: Append new records.");
    EXPECT_EQ(run->Stats().updated, 2);
    EXPECT_EQ(run->Stats().added, 1);
}

// A replace removes the 30 old songs and then treats a cart number that comes twice in the file as
// an error of that one song. Of 250 records 249 are stored, and the import still succeeds.
TEST_P(MusicImportTest, ReplaceEmptiesFirstAndADuplicateIsCountedWhileTheRestIsStored) {
    // Padding with x gives carts such as xxx1, which cannot meet the file's 0001, so a leftover
    // old song would be noticed.
    for (int i = 0; i < 30; ++i)
        addSong(QString::number(i).rightJustified(4, 'x'), "Old");
    std::vector<PgSong> records;
    // Record 120 takes the cart number of record 7. The earlier one wins: 0007 stays "Song 7" and
    // record 120 is refused.
    for (int i = 0; i < 250; ++i)
        records.push_back(
            {0, "Song " + QByteArray::number(i), "Band",
             i == 120 ? QByteArray("0007") : QByteArray::number(i).rightJustified(4, '0')});
    const QString path = file("SONG.DAT", pgFile(records));
    EXPECT_TRUE(import(path, msPowerGold, MusicRunFeedback::AppendAnswer::No));
    EXPECT_FALSE(run->AppendMode);
    const QStringList lines = log();
    ASSERT_EQ(lines.size(), 4) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], "Import Start: Do not append records.");
    EXPECT_EQ(lines[1], "Deleting music. 30 records to process.");
    EXPECT_EQ(lines[2], "Record insert failed.  CartNo: 0007 Reason: Duplicate key: another "
                        "record of table Music already has this CartNo (index CartIdx). "
                        "[pImportPOWERGOLD]");
    // The summary counts records read, so it says 250 although one of them was refused.
    EXPECT_EQ(lines[3], "Music records imported from " + path +
                            ". 250 records processed. [pImportPOWERGOLD]");
    EXPECT_EQ(run->ErrorCount, 1);
    EXPECT_EQ(run->Stats().refused, QStringList({"0007"}));
    const auto all = songs();
    EXPECT_EQ(all.size(), 249u);
    EXPECT_EQ(all.count("xxx1"), 0u);
    EXPECT_EQ(all.at("0007").title, "Song 7");
    EXPECT_EQ(all.at("0249").title, "Song 249");
}

// Cancel ends the run at the append question, before the first log line is written. The library is
// untouched and the import returns false.
TEST_P(MusicImportTest, CancelChangesNothingAndLogsNothing) {
    addSong("KEEP", "Kept");
    EXPECT_FALSE(import(file("x.dat", cccLine("NEW1", "A", "T")), msSelector,
                        MusicRunFeedback::AppendAnswer::Cancel));
    EXPECT_TRUE(run->Log.isEmpty());
    EXPECT_EQ(songs().size(), 1u);
}

// A refused header fails the import and is logged, yet ErrorCount stays 0 and no error is left to
// the caller. The table is empty here, so the refusal itself is the last line; with songs in the
// table a line saying that the library was left unchanged follows it.
TEST_P(MusicImportTest, MusicDataFilesRefusedByTheirHeaderLogWithoutCounting) {
    const QString name = "h.zmt";
    const QString path = home.file(name);
    const struct {
        const char* name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"version 2", ztmFile({{"A1", "T", "A"}}, 2, "Music Data File Version 2"),
         "Unknown version of music data file (" + path + ") 2:Music Data File Version 2"},
        {"wrong case", ztmFile({{"A1", "T", "A"}}, 1, "music data file version 1"),
         "Invalid music data file (" + path + ") 1:music data file version 1"},
        {"empty file", "", "File length of " + path + " is zero."},
        {"shorter than a header", ztmFile({}).left(200),
         "Failed to read music data file header. [ " + path + " ]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, because the expected messages contain its path.
        file(name, c.bytes);
        EXPECT_FALSE(import(path, msPavtools));
        EXPECT_EQ(log().last(), c.message);
        EXPECT_EQ(run->ErrorCount, 0);
        EXPECT_TRUE(run->UncaughtError().isEmpty());
    }
    // A file that does not exist gets its own message in the log; it is not left to the caller as
    // it is with the CCC importer.
    EXPECT_FALSE(import(home.file("none.zmt"), msPavtools));
    EXPECT_EQ(log().last(), "Unable to open the music data file: " + home.file("none.zmt"));
    EXPECT_TRUE(songs().empty());
}

// Cart numbers are cut to four characters but keep their case, a title of 70 characters fits
// whole, and the 100 bytes after the last record are not taken for further songs.
TEST_P(MusicImportTest, MusicDataFileRecordsTrailingBytesAndLongCartNumbers) {
    const QString path = file("m.zmt", ztmFile({{"ABCDEFGH", "First", "One"},
                                                {"wxyz", "Second", "Two"},
                                                {"1234", QByteArray(70, 'L'), "Three"}},
                                               1, "Music Data File Version 1", 100));
    ASSERT_TRUE(import(path, msPavtools));
    EXPECT_EQ(log().last(),
              "Music imported from " + path + ". 3 records processed. [pImportZTMVer01]");
    auto all = songs();
    ASSERT_EQ(all.size(), 3u);
    // ABCDEFGH was cut to ABCD. The append below relies on that: it has to update this song and
    // not add a fourth.
    EXPECT_EQ(all.at("ABCD").title, "First");
    EXPECT_EQ(all.at("wxyz").artist, "Two"); // case as written
    EXPECT_EQ(all.at("1234").title, QString(70, 'L'));

    // An appending import finds ABCD by its first four characters.
    ASSERT_TRUE(import(file("m2.zmt", ztmFile({{"ABCD", "Changed", "One"}})), msPavtools,
                       MusicRunFeedback::AppendAnswer::Yes));
    all = songs();
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(all.at("ABCD").title, "Changed");

    const QString header = file("header.zmt", ztmFile({}));
    // An append from a file that holds just the header succeeds with 0 records, as nothing is
    // deleted. The same file is refused when it would replace a stored library.
    ASSERT_TRUE(import(header, msPavtools, MusicRunFeedback::AppendAnswer::Yes));
    EXPECT_EQ(log().last(),
              "Music imported from " + header + ". 0 records processed. [pImportZTMVer01]");
}

// The second record is inactive and is not stored, but the summary still counts it: 3 processed, 2
// songs. In the third the cart 33333 is cut to 3333 and the artist from 130 characters to 70,
// while an empty title is accepted.
TEST_P(MusicImportTest, PowerGoldSkipsInactiveRecordsAndIgnoresTrailingBytes) {
    const QString path = file(
        "SONG.DAT",
        pgFile({{0, "One", "A", "1"}, {1, "Two", "B", "2"}, {0, "", QByteArray(130, 'x'), "33333"}},
               500));
    ASSERT_TRUE(import(path, msPowerGold));
    EXPECT_EQ(log().last(),
              "Music records imported from " + path + ". 3 records processed. [pImportPOWERGOLD]");
    const auto all = songs();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all.at("1").title, "One");
    EXPECT_EQ(all.at("3333").title, "");
    EXPECT_EQ(all.at("3333").artist.size(), 70);
    EXPECT_EQ(run->Stats().inactive, 1);

    const QString missing = home.file("NONE.DAT");
    // A missing song file is logged and raises ErrorCount to 1, whereas a missing music data file
    // is logged without being counted as an error.
    EXPECT_FALSE(import(missing, msPowerGold, MusicRunFeedback::AppendAnswer::Yes));
    EXPECT_EQ(log().last(), "Unable to load the song data from: " + missing +
                                ". Error: " + missing + " does not exist.");
    EXPECT_EQ(run->ErrorCount, 1);
}

// A replace that fails, or whose file gives no song, leaves the stored library whole,
// song by song, whatever the file and however the run ends: logged and counted, or
// left to the caller.
TEST_P(MusicImportTest, TextFilesStoreTheirMappedNotesInPlaceOfTheStamps) {
    // Cart 0001 has a note of its own and 0002 has none, so the mapped Note column can be seen to
    // fill an empty note and to leave a stored one alone.
    addSong("0001", "Old", "kept note");
    addSong("0002", "Old");
    const QString path = file("Songs 2024.csv", "\xEF\xBB\xBF"
                                                "Artist;CartNo;Title;Note\r\n"
                                                "Band;0001;One;file note\r\n"
                                                "Band;0002;Two;\r\n"
                                                "B\xC3\xA4nd;n3;\"Three; \"\"3\"\"\";new note\r\n"
                                                ";;;\r\n"
                                                "Band;;None;x\r\n");
    TextImportOptions options;
    QString ignored;
    // The map may name a column by its number or by its heading: CartNo=2 takes the second column,
    // and Misc=Note the one headed Note.
    ASSERT_TRUE(options.map.parse("CartNo=2,Title=Title,Artist=Artist,Misc=Note", ignored));
    ASSERT_TRUE(import(path, msText, MusicRunFeedback::AppendAnswer::Yes, options));
    EXPECT_EQ(log(), QStringList(
                         {"Import Start: Append new records.",
                          "The texts of " + path + " are read as UTF-8.",
                          "Record refused.  Line 6 has no cart number. [pImportText]",
                          "Music imported from " + path + ". 4 records processed. [pImportText]"}));
    EXPECT_EQ(run->ErrorCount, 1);
    // The refused record has no cart number to be listed by, so its line number stands in.
    EXPECT_EQ(run->Stats().refused, QStringList({"(line 6)"}));
    const auto all = songs();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.at("0001").misc, "kept note"); // a stored note is kept
    EXPECT_EQ(all.at("0002").misc, "");          // the file's empty note, not "Updated: "
    EXPECT_EQ(all.at("0002").title, "Two");
    // The quoted field keeps the separator inside it, and its doubled quotes become single ones.
    // The cart n3 is stored as N3.
    EXPECT_EQ(all.at("N3").title, "Three; \"3\"");
    EXPECT_EQ(all.at("N3").artist, "Bänd");
    EXPECT_EQ(all.at("N3").misc, "new note");

    // Without a Misc column the stamps are as for every other system.
    ASSERT_TRUE(import(file("plain.txt", "0004\tFour\tBand\n"), msText,
                       MusicRunFeedback::AppendAnswer::Yes));
    EXPECT_TRUE(songs().at("0004").misc.startsWith("Added: "));
}

// The column map is checked against the heading line before the append question is put, so a bad
// map costs neither an answer nor a stored song.
TEST_P(MusicImportTest, ATextFileThatCannotBeMappedIsRefusedBeforeAnythingChanges) {
    addSong("KEEP", "Kept");
    const QString path = file("songs.csv", "Cart,Song,Band\nA1,T,B\n");
    TextImportOptions options;
    QString ignored;
    // Artist is mapped to a heading "Artist", but the file calls that column Band. The map parses
    // without complaint, as the mismatch cannot show until the file is read.
    ASSERT_TRUE(options.map.parse("CartNo=Cart,Title=Song,Artist=Artist", ignored));
    EXPECT_FALSE(import(path, msText, MusicRunFeedback::AppendAnswer::No, options));
    EXPECT_EQ(feedback.asked, 0);
    EXPECT_EQ(log(), QStringList({"The column map gives Artist the heading \"Artist\", which the "
                                  "heading line of " +
                                  path + " does not have."}));
    EXPECT_EQ(run->ErrorCount, 1);
    EXPECT_EQ(songs().size(), 1u);

    // An empty file maps nothing and is refused as any replace that finds no song is.
    const QString empty = file("empty.csv", "");
    EXPECT_FALSE(import(empty, msText, MusicRunFeedback::AppendAnswer::No));
    EXPECT_EQ(log().last(), "No songs found in " + empty + "; the library was left unchanged.");
    EXPECT_EQ(songs().size(), 1u);
}

// Runs one replace after another against the same 150 songs, with files that are missing, empty,
// damaged, of the wrong kind or without an active song. After each of them the library must match
// the copy taken at the start.
TEST_P(MusicImportTest, AReplaceThatFailsOrFindsNoSongKeepsTheLibrary) {
    for (int i = 0; i < 150; ++i)
        addSong(QString::number(i).rightJustified(4, '0'), "Kept " + QString::number(i), "note");
    const auto before = songs();
    ASSERT_EQ(before.size(), 150u);
    ASSERT_TRUE(QDir(home.path()).mkdir("folder.dat"));
    const QString fifo = home.file("fifo.dat");
    // A FIFO without a writer would block a plain open for reading, so this case would hang the
    // test if the importer opened it before checking what kind of file it is.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray random(5 * 1024, '\0');
    // A fixed seed makes the bytes the same in every run, so a failure can be repeated. The
    // unsigned arithmetic wraps around by definition, and each byte is taken from bits 16 to 23 of
    // the state.
    quint32 seed = 12345;
    for (char& c : random) {
        seed = seed * 1103515245u + 12345u;
        c = char(seed >> 16);
    }
    std::vector<PgSong> inactive(3, PgSong{1, "T", "A", "X1"});
    const QString badZtm = file("bad.zmt", ztmFile({{"A1", "T", "A"}}, 7, "Other"));
    const QString missing = home.file("missing.dat");
    // The first line is a good song and the second is 2 << 20 = 2,097,152 bytes long, twice the
    // limit. The song read before the failure must not reach the library.
    const QString longLine =
        file("long.dat", cccLine("A1", "A", "T") + "\r\n" + QByteArray(2 << 20, 'x') + "\r\n");
    const struct {
        const char* name;
        QString path;
        int system;
        QString message; // the log's last line, or the error left to the caller
    } cases[] = {
        {"music data file of another version", badZtm, msPavtools,
         "Unknown version of music data file (" + badZtm + ") 7:Other"},
        {"music data file of its header only", file("header.zmt", ztmFile({})), msPavtools,
         "No songs found in " + home.file("header.zmt") + "; the library was left unchanged."},
        {"missing song file", missing, msPowerGold,
         "Unable to load the song data from: " + missing + ". Error: " + missing +
             " does not exist."},
        {"empty song file", file("empty.pg", ""), msPowerGold,
         "No songs found in " + home.file("empty.pg") + "; the library was left unchanged."},
        {"song file shorter than a record", file("short.pg", "abc"), msPowerGold,
         "No songs found in " + home.file("short.pg") + "; the library was left unchanged."},
        {"song file of inactive songs", file("inactive.pg", pgFile(inactive)), msPowerGold,
         "No songs found in " + home.file("inactive.pg") + "; the library was left unchanged."},
        {"random bytes as a song file", file("random.pg", random), msPowerGold,
         "No songs found in " + home.file("random.pg") + "; the library was left unchanged."},
        {"folder", home.file("folder.dat"), msPowerGold,
         home.file("folder.dat") + " is not a regular file"},
        {"FIFO", fifo, msSelector, fifo + " is not a regular file"},
        {"missing export file", missing, msSelector, "Cannot open file \"" + missing + "\". "},
        {"empty export file", file("empty.dat", ""), msSelector,
         "No songs found in " + home.file("empty.dat") + "; the library was left unchanged."},
        {"random bytes as an export file", file("random.dat", random), msMusicMaster,
         home.file("random.dat") + " holds a zero byte on line "},
        {"export file with a line of 2 MB", longLine, msSelector,
         "Line 2 of " + longLine + " is longer than 1 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(import(c.path, c.system, MusicRunFeedback::AppendAnswer::No));
        // A replace that got as far as its start says last that nothing changed.
        const QStringList lines = log();
        // A single line means the run was refused before its start was logged, and an uncaught
        // error is reported outside the log, so the closing line is expected in neither case.
        if (run->UncaughtError().isEmpty() && lines.size() > 1) {
            EXPECT_TRUE(lines.last().endsWith("; the library was left unchanged."))
                << lines.last().toStdString();
        }
        // The reason can stand in three places: in the error left to the caller, in the line
        // before the general "was not imported" line, or in the last line itself. The uncaught
        // error is tested first because the log may then be empty, and last() needs an entry.
        const QString said = !run->UncaughtError().isEmpty()       ? run->UncaughtError()
                             : lines.last() == notImported(c.path) ? lines[lines.size() - 2]
                                                                   : lines.last();
        // Compares the beginning only, since some messages go on with a line number or the
        // system's own reason.
        EXPECT_TRUE(said.startsWith(c.message)) << said.toStdString();
        // songs() reads on the connection of the import, so an open transaction could make changes
        // look stored, or undone, that other clients see differently.
        EXPECT_FALSE(db->inTransaction());
        const auto after = songs();
        ASSERT_EQ(after.size(), before.size());
        for (const auto& [cart, song] : before) {
            ASSERT_EQ(after.count(cart), 1u) << cart.toStdString();
            EXPECT_EQ(after.at(cart).title, song.title);
            EXPECT_EQ(after.at(cart).misc, song.misc);
        }
        EXPECT_EQ(feedback.shown, feedback.closed);
    }
    // Into an empty library nothing is at stake: a file without songs ends as usual.
    TffMusicImportClass emptying(&feedback);
    // Clears the 150 songs, so that the next import meets an empty table.
    ASSERT_TRUE(emptying.EmptyMusicTable(music.get(), true, false));
    EXPECT_TRUE(import(home.file("empty.dat"), msSelector));
    EXPECT_EQ(run->ErrorCount, 0);
    EXPECT_TRUE(log().last().startsWith("Music imported from ")) << log().last().toStdString();
}

// A replace swaps the library in one step: while it runs, another client sees the old
// library whole; afterwards only the new songs are there.
TEST_P(MusicImportTest, AReplaceShowsOthersTheOldLibraryUntilItIsDone) {
    // Old and new carts start with different letters and so cannot collide. The totals differ too:
    // another client that sees anything but 300 has caught the replace half done.
    for (int i = 0; i < 300; ++i)
        addSong("O" + QString::number(i).rightJustified(3, '0'), "Old");
    std::vector<ZtmSong> records;
    for (int i = 0; i < 1000; ++i)
        records.push_back({"N" + QByteArray::number(i).rightJustified(3, '0'), "New", "A"});
    QList<qint64> seen;
    countFromAnotherClient(seen);
    ASSERT_TRUE(import(file("new.zmt", ztmFile(records)), msPavtools));
    // Without this check the next comparison would pass on two empty lists if the other client had
    // never managed to count.
    ASSERT_GE(seen.size(), 10);
    EXPECT_EQ(seen, QList<qint64>(seen.size(), 300));
    EXPECT_EQ(run->Stats().added, 1000);
    const auto all = songs();
    EXPECT_EQ(all.size(), 1000u);
    EXPECT_EQ(all.count("O000"), 0u);
    EXPECT_EQ(all.count("N999"), 1u);
}

// A replace that would leave less of the library than its feedback accepts is asked
// about with both counts, after the file was read and before anything is deleted,
// while the run holds nothing: no transaction, no run lock. Declined, the library
// stays and that is no error; accepted, it is replaced.
TEST_P(MusicImportTest, AReplaceThatShrinksTheLibraryNeedsConsentAskedWhileNothingIsHeld) {
    // Ten stored songs against two in each file make every case below a replace that shrinks the
    // library.
    for (int i = 0; i < 10; ++i)
        addSong(QString::number(i).rightJustified(4, '0'), "Old");
    int questions = 0;
    // Runs at both questions. It takes the run lock from a second connection with a wait of 0,
    // which succeeds only if the import does not hold the lock at that moment. A failed ASSERT
    // leaves the lambda, not the test.
    feedback.onQuestion = [&] {
        ++questions;
        EXPECT_FALSE(db->inTransaction());
        DbDatabase other(&server->session, server->alias(), "Master");
        ASSERT_TRUE(other.setActive(true));
        DbRunLock lock(other);
        QString error;
        EXPECT_TRUE(lock.acquire(DbRunLock::holderText("test"), 0).passes(error))
            << error.toStdString();
    };
    // One file of two songs for each of the four importers, because they all have to put the
    // question at the same stage of the run.
    const struct {
        const char* name;
        QString path;
        int system;
    } cases[] = {
        {"music data file", file("two.zmt", ztmFile({{"A1", "T", "A"}, {"B2", "T", "A"}})),
         msPavtools},
        {"CCC", file("two.dat", cccLine("A1", "A", "T") + "\r\n" + cccLine("B2", "A", "T")),
         msSelector},
        {"POWERGOLD", file("SONG.DAT", pgFile({{0, "T", "A", "A1"}, {0, "T", "A", "B2"}})),
         msPowerGold},
        {"text", file("two.txt", "Cart\tTitle\tArtist\r\nA1\tT\tA\r\nB2\tT\tA\r\n"), msText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        feedback.acceptShrink = false;
        // The feedback outlives the single import, so the counts of the case before have to go
        // before an exact comparison.
        feedback.shrinkAsked.clear();
        questions = 0;
        EXPECT_FALSE(import(c.path, c.system));
        EXPECT_EQ(questions, 2); // the append question and the shrink question
        EXPECT_EQ(feedback.shrinkAsked, QList<qint64>({10, 2}));
        EXPECT_EQ(log(), QStringList({"Import Start: Do not append records.",
                                      c.path + " holds 2 songs and the library 10; the "
                                               "library was left unchanged."}));
        // Declining is a choice, not a failure: the import returns false with no error counted,
        // and Declined() tells this ending from the others.
        EXPECT_EQ(run->ErrorCount, 0);
        EXPECT_TRUE(run->Declined());
        EXPECT_EQ(songs().size(), 10u);
    }
    // The last import checks the accepted answer alone, so the hook with its second connection and
    // lock is taken off.
    feedback.onQuestion = nullptr;
    feedback.acceptShrink = true;
    EXPECT_TRUE(import(cases[0].path, msPavtools));
    EXPECT_FALSE(run->Declined());
    EXPECT_EQ(songs().size(), 2u);
}

// A replace of a file its importer refuses, or that gives no song, is refused before
// the deletion: the log names the reason, never deletes, and says last that the
// library was left unchanged.
TEST_P(MusicImportTest, ARefusedReplaceNeverDeletesAndSaysTheLibraryIsUnchanged) {
    // Three songs make this a replace with something to lose; with an empty table the same files
    // would end differently.
    for (int i = 0; i < 3; ++i)
        addSong(QString::number(i).rightJustified(4, '0'), "Old");
    const QString header =
        file("h.zmt", ztmFile({{"A1", "T", "A"}}, 1, "music data file version 1"));
    const QString none = file("none.dat", "no song here\r\n");
    const struct {
        const char* name;
        QString path;
        int system;
        QStringList lines; // after "Import Start: Do not append records."
    } cases[] = {
        {"header in the wrong case",
         header,
         msPavtools,
         {"Invalid music data file (" + header + ") 1:music data file version 1",
          header + " was not imported; the library was left unchanged."}},
        {"no song",
         none,
         msSelector,
         {"No songs found in " + none + "; the library was left unchanged."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(import(c.path, c.system));
        // Comparing the whole log shows that no "Deleting music" line was written between the
        // start and the refusal.
        EXPECT_EQ(log(), QStringList("Import Start: Do not append records.") + c.lines);
        // The refusal comes before the two counts are compared, so the shrink question is not put
        // either.
        EXPECT_EQ(feedback.shrinkAsked, QList<qint64>());
        EXPECT_EQ(songs().size(), 3u);
    }
}

// A file that shrinks or grows while it is read fails the run with a message; under a
// replace the old library stays whole.
TEST_P(MusicImportTest, AFileThatChangesWhileItIsReadFailsTheRun) {
    // With 600 songs the importers let messages through several times while songs are still
    // unread, which gives the hook time to change the file.
    const SongFiles files = songFiles(600);
    addSong("KEEP", "Kept");
    const struct {
        const char* name;
        int system;
        QByteArray bytes;
        bool shrink;
    } cases[] = {
        {"CCC export truncated", msSelector, files.ccc, true},
        {"CCC export appended to", msSelector, files.ccc, false},
        {"music data file truncated", msPavtools, files.ztm, true},
        {"music data file appended to", msPavtools, files.ztm, false},
        {"song file truncated", msPowerGold, files.pg, true},
        {"song file appended to", msPowerGold, files.pg, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file("changing.dat", c.bytes);
        bool changed = false;
        // Once the file is open and its songs are being read.
        feedback.onMessages = [&] {
            // Waits for the "Importing music" label, as the file is also gone through once before
            // that to count its records. The flag limits the change to one per case, although the
            // hook is called at each message round.
            if (changed || feedback.labels.isEmpty() ||
                !feedback.labels.last().startsWith("Importing music"))
                return;
            changed = true;
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // Cutting to a third takes away songs not yet read. Growing writes the file's first
            // 4,096 bytes again at its old end, so the added part looks like the format and cannot
            // be told from it by content alone.
            if (c.shrink)
                ASSERT_TRUE(f.resize(c.bytes.size() / 3));
            else
                ASSERT_TRUE(f.seek(c.bytes.size()) && f.write(c.bytes.left(4096)) == 4096);
        };
        EXPECT_FALSE(import(path, c.system));
        const QStringList lines = log();
        ASSERT_GE(lines.size(), 2);
        // The specific reason is the last line but one; the general line that the library was left
        // unchanged closes the log.
        EXPECT_TRUE(lines[lines.size() - 2].startsWith(path + " changed while it was read"))
            << lines.join('\n').toStdString();
        EXPECT_EQ(lines.last(), notImported(path));
        EXPECT_GE(run->ErrorCount, 1);
        const auto all = songs();
        EXPECT_EQ(all.size(), 1u);
        EXPECT_EQ(all.count("KEEP"), 1u);
    }
}

// A library the database will not let be written ends the run at the first write,
// with that reason, rather than refusing song after song.
TEST_P(MusicImportTest, ALibraryThatCannotBeWrittenEndsTheRunAtOnce) {
    addSong("KEEP", "Kept");
    QString error;
    // Makes this connection read-only, each engine in its own way. Reading still works, so the run
    // gets through the file and fails when it comes to write.
    ASSERT_TRUE(db->link()
                    ->exec(GetParam() == Engine::Remote ? "SET default_transaction_read_only = on"
                                                        : "PRAGMA query_only = 1")
                    .passes(error))
        << error.toStdString();
    const SongFiles files = songFiles(250);
    const QString path = file("songs.zmt", files.ztm);
    // An append and a replace reach their first write at different points, storing a song or
    // deleting the old ones, and both have to stop there.
    for (const auto answer :
         {MusicRunFeedback::AppendAnswer::Yes, MusicRunFeedback::AppendAnswer::No}) {
        SCOPED_TRACE(answer == MusicRunFeedback::AppendAnswer::Yes ? "append" : "replace");
        EXPECT_FALSE(import(path, msPavtools, answer));
        // The reason may be in the log or be left to the caller, and the test accepts either
        // place.
        const QString said = run->UncaughtError().isEmpty() ? log().last() : run->UncaughtError();
        EXPECT_TRUE(said.startsWith("The library cannot be written: ")) << said.toStdString();
        EXPECT_FALSE(log().join('\n').contains("Record insert failed"))
            << log().join('\n').toStdString();
        // With 250 songs in the file, a run that treated the failure as a matter of single songs
        // would have filled this list.
        EXPECT_TRUE(run->Stats().refused.isEmpty());
    }
    // Makes the connection writable again before the final check, so it is not left read-only for
    // what follows.
    ASSERT_TRUE(db->link()
                    ->exec(GetParam() == Engine::Remote ? "SET default_transaction_read_only = off"
                                                        : "PRAGMA query_only = 0")
                    .passes(error));
    const auto all = songs();
    EXPECT_EQ(all.size(), 1u);
    EXPECT_EQ(all.count("KEEP"), 1u);
}

// The CCC importer hands an open failure to its caller through UncaughtError(). Even so, the
// progress window is closed if it was opened.
TEST_P(MusicImportTest, FilesThatCannotBeOpenedAreLeftToTheCaller) {
    EXPECT_FALSE(import(home.file("none.dat"), msSelector));
    EXPECT_TRUE(run->UncaughtError().startsWith("Cannot open file"))
        << run->UncaughtError().toStdString();
    EXPECT_EQ(feedback.shown, feedback.closed);
}

// Every 100 songs are committed: another connection sees them while the import goes on.
TEST_P(MusicImportTest, CommitsEveryHundredSongs) {
    std::vector<ZtmSong> records;
    for (int i = 0; i < 1000; ++i)
        records.push_back({QByteArray::number(i).rightJustified(4, '0'), "T", "A"});
    const QString path = file("k.zmt", ztmFile(records));
    QList<qint64> seen;
    countFromAnotherClient(seen);
    ASSERT_TRUE(import(path, msPavtools));
    // For 1,000 songs the interval is 50 and positions count tens of songs, so the steps are 5,
    // 10, 15, 20 and the last is 100.
    EXPECT_EQ(feedback.positions.mid(0, 4), QList<int>({5, 10, 15, 20}));
    EXPECT_EQ(feedback.positions.last(), 100);
    // Messages run at every 50th record; by then the last full hundred is committed.
    ASSERT_GE(seen.size(), 20);
    // The first count is skipped, as it was taken before the songs were read. The next five belong
    // to records 50, 100, 150, 200 and 250, where 0, 100, 100, 200 and 200 songs are committed.
    // The table was empty at the start, so this import commits in batches rather than in one step.
    EXPECT_EQ(seen.mid(1, 5), QList<qint64>({0, 100, 100, 200, 200}));
    EXPECT_EQ(seen.last(), 1000);
}

// A song the server refuses for another reason than its key costs that song only: the
// songs before it in the same batch stay, on PostgreSQL too, where any error aborts
// the transaction.
TEST_P(MusicImportTest, ASongRefusedMidBatchCostsOnlyThatSong) {
    const bool remote = GetParam() == Engine::Remote;
    QString error;
    // A rule in the database refuses the title "Bad" and gives its own reason. The PostgreSQL
    // trigger covers inserts and updates, the SQLite one inserts, which is enough for an import
    // into an empty table.
    const QStringList refuse =
        remote
            ? QStringList{"CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF NEW.\"Title\" = "
                          "'Bad' THEN RAISE EXCEPTION 'refused by rule'; END IF; RETURN NEW; END "
                          "$$ LANGUAGE plpgsql",
                          "CREATE TRIGGER refuse BEFORE INSERT OR UPDATE ON \"Music\" FOR EACH "
                          "ROW EXECUTE FUNCTION refuse()"}
            : QStringList{"CREATE TRIGGER refuse BEFORE INSERT ON \"Music\" WHEN "
                          "NEW.\"Title\" = 'Bad' BEGIN SELECT RAISE(ABORT, 'refused by rule'); "
                          "END"};
    for (const QString& sql : refuse)
        ASSERT_TRUE(db->link()->exec(sql).passes(error)) << error.toStdString();
    std::vector<ZtmSong> records;
    for (int i = 0; i < 150; ++i)
        records.push_back({QByteArray::number(i).rightJustified(4, '0'),
                           i == 130 || i == 131 ? "Bad" : "Good", "A"});
    ASSERT_TRUE(import(file("r.zmt", ztmFile(records)), msPavtools));
    EXPECT_EQ(run->ErrorCount, 2);
    const QStringList lines = log();
    // Five lines: the start, the note that the table is empty, one line for each of the two
    // refused songs, and the summary.
    ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[2].startsWith("Record insert failed.  CartNo: 0130 Reason: "));
    EXPECT_TRUE(lines[2].contains("refused by rule"));
    EXPECT_TRUE(lines[2].endsWith(" [pImportZTMVer01]"));
    const auto all = songs();
    EXPECT_EQ(all.size(), 148u);
    // The songs just before and just after the refused pair have to be there, as 0129 shares their
    // batch and 0132 comes after the recovery.
    EXPECT_EQ(all.count("0129"), 1u);
    EXPECT_EQ(all.count("0130"), 0u);
    EXPECT_EQ(all.count("0132"), 1u);
}

// A server that goes away mid-import keeps every song committed before it.
TEST_P(MusicImportTest, ALostServerKeepsTheSongsCommittedBeforeIt) {
    // The embedded engine works in the test's own process, so there is no connection that could be
    // ended from outside.
    if (GetParam() != Engine::Remote)
        GTEST_SKIP() << "the embedded engine has no server to lose";
    const QString path = thousandSongs("lost.zmt");
    loseServerAt(50); // at record 500, just after its commit
    EXPECT_FALSE(import(path, msPavtools));
    EXPECT_TRUE(log().last().startsWith("The library cannot be written: "))
        << log().last().toStdString();
    EXPECT_EQ(feedback.shown, feedback.closed);
    // Counted over a new connection, because the one used by the import is gone. The five full
    // batches before the cut are exactly what remains.
    EXPECT_EQ(songsOnTheServer(), 500);
}

// A batch is stored as its songs one by one would be: a cart number twice in it updates
// the first when appending and is refused as a duplicate when replacing.
TEST_P(MusicImportTest, ACartNumberTwiceInOneBatchIsStoredAsSongBySong) {
    // These five and the 95 filler songs make 100, one full batch, so both repeated carts meet
    // their first copy before anything is committed.
    std::vector<ZtmSong> records{{"S001", "Again", "A"},
                                 {"N001", "First", "A"},
                                 {"N001", "Second", "B"},
                                 {"S001", "Last", "B"},
                                 {"S002", "Two", "A"}};
    for (int i = 0; i < 95; ++i)
        records.push_back({"F" + QByteArray::number(i).rightJustified(3, '0'), "Fill", "A"});
    const QString path = file("twice.zmt", ztmFile(records));
    const QString duplicate = "Duplicate key: another record of table Music already has this "
                              "CartNo (index CartIdx). [pImportZTMVer01]";
    const struct {
        const char* name;
        MusicRunFeedback::AppendAnswer answer;
        qint64 added, updated;
        QStringList refused, failedLines;
        QString n001, s001; // the titles stored
    } cases[] = {
        {"append", MusicRunFeedback::AppendAnswer::Yes, 96, 4, {}, {}, "Second", "Last"},
        {"replace",
         MusicRunFeedback::AppendAnswer::No,
         98,
         0,
         {"N001", "S001"},
         {"Record insert failed.  CartNo: N001 Reason: " + duplicate,
          "Record insert failed.  CartNo: S001 Reason: " + duplicate},
         "First",
         "Again"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TffMusicImportClass emptying;
        // Removes what the case before stored, so both cases start from the same two songs.
        ASSERT_TRUE(emptying.EmptyMusicTable(music.get(), true, false));
        addSong("S001", "Stored", "note");
        addSong("S002", "Stored");
        ASSERT_TRUE(import(path, msPavtools, c.answer));
        EXPECT_EQ(run->Stats().added, c.added);
        EXPECT_EQ(run->Stats().updated, c.updated);
        EXPECT_EQ(run->Stats().refused, c.refused);
        EXPECT_EQ(run->ErrorCount, c.refused.size());
        EXPECT_EQ(log().filter("Record insert failed"), c.failedLines);
        const auto all = songs();
        ASSERT_EQ(all.size(), 98u);
        EXPECT_EQ(all.at("N001").title, c.n001);
        // Holds for the append too: the second N001 changes title and artist, but the stamp from
        // the first is a note by then and is kept.
        EXPECT_TRUE(all.at("N001").misc.startsWith("Added: ")) << all.at("N001").misc.toStdString();
        EXPECT_EQ(all.at("S001").title, c.s001);
        if (c.answer == MusicRunFeedback::AppendAnswer::Yes) {
            EXPECT_EQ(all.at("N001").artist, "B");
            EXPECT_EQ(all.at("S001").misc, "note");
            EXPECT_TRUE(all.at("S002").misc.startsWith("Updated: "))
                << all.at("S002").misc.toStdString();
        }
    }
}

// A song the file gives as the table holds it is left alone and counts as unchanged;
// one whose note is empty is stamped all the same, and so updated.
TEST_P(MusicImportTest, AnAppendOfSongsAsStoredStampsTheirEmptyNotes) {
    // S001 equals its record in the file and has a note, so nothing is written. S002 is equal as
    // well but gets a stamp for its empty note, and S003 has a new title. That makes 1 unchanged
    // and 2 updated.
    addSong("S001", "Same", "note");
    addSong("S002", "Same");
    addSong("S003", "Old", "note");
    const QString path = file(
        "same.zmt", ztmFile({{"S001", "Same", ""}, {"S002", "Same", ""}, {"S003", "New", ""}}));
    ASSERT_TRUE(import(path, msPavtools, MusicRunFeedback::AppendAnswer::Yes));
    EXPECT_EQ(run->Stats().updated, 2);
    EXPECT_EQ(run->Stats().unchanged, 1);
    const auto all = songs();
    EXPECT_EQ(all.at("S001").misc, "note");
    EXPECT_TRUE(all.at("S002").misc.startsWith("Updated: ")) << all.at("S002").misc.toStdString();
    EXPECT_EQ(all.at("S003").title, "New");
    EXPECT_EQ(all.at("S003").misc, "note");
}

// One song of a batch that the database refuses costs that song only: the other 99 of
// its batch are stored and the one is logged and counted.
TEST_P(MusicImportTest, OneRefusedSongOfABatchCostsOnlyItself) {
    const bool remote = GetParam() == Engine::Remote;
    QString error;
    // A title longer than the database takes, beyond the field's own width.
    ASSERT_TRUE(
        db->link()
            ->exec(
                remote
                    ? "ALTER TABLE \"Music\" ADD CONSTRAINT short_title CHECK (length(\"Title\") "
                      "<= 20)"
                    : "CREATE TRIGGER short_title BEFORE INSERT ON \"Music\" WHEN "
                      "length(NEW.\"Title\") > 20 BEGIN SELECT RAISE(ABORT, 'title too long'); END")
            .passes(error))
        << error.toStdString();
    // Song 57 fails in one of two ways: it repeats cart 0007, which an earlier song of the batch
    // has taken, or its title has 30 characters. The regular titles, such as "Title 99", stay well
    // under the limit.
    const struct {
        const char* name;
        ZtmSong refused; // song 57 of the 100
        QString reason;
    } cases[] = {
        {"duplicate cart number", {"0007", "Again", "A"}, "Duplicate key: "},
        {"title too long", {"0057", QByteArray(30, 'T'), "A"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ZtmSong> records;
        for (int i = 0; i < 100; ++i)
            records.push_back(i == 57 ? c.refused
                                      : ZtmSong{QByteArray::number(i).rightJustified(4, '0'),
                                                "Title " + QByteArray::number(i), "A"});
        TffMusicImportClass emptying;
        ASSERT_TRUE(emptying.EmptyMusicTable(music.get(), true, false));
        ASSERT_TRUE(import(file("one.zmt", ztmFile(records)), msPavtools));
        EXPECT_EQ(run->ErrorCount, 1);
        EXPECT_EQ(run->Stats().added, 99);
        EXPECT_EQ(run->Stats().refused, QStringList({QString::fromLatin1(c.refused.cart)}));
        const QStringList failed = log().filter("Record insert failed");
        ASSERT_EQ(failed.size(), 1) << log().join('\n').toStdString();
        EXPECT_TRUE(failed[0].startsWith(
            "Record insert failed.  CartNo: " + QString::fromLatin1(c.refused.cart) +
            " Reason: " + c.reason))
            << failed[0].toStdString();
        const auto all = songs();
        EXPECT_EQ(all.size(), 99u);
        EXPECT_EQ(all.at("0007").title, "Title 7");
        // Missing in both cases: in the first, song 57 came with cart 0007 and nobody used 0057;
        // in the second, 0057 itself was refused.
        EXPECT_EQ(all.count("0057"), 0u);
        EXPECT_EQ(all.at("0099").title, "Title 99");
    }
}

// PostgreSQL gets a batch's new songs as COPY data, where a backslash starts an
// escape and \N stands for a null: every text arrives as the file gives it.
TEST_P(MusicImportTest, TextsWithBackslashesAreStoredAsTheFileGivesThem) {
    // In the file the doubled backslashes are single ones. The texts include a bare \N, a lone
    // backslash, sequences such as \n and \t that would turn into control characters, and a title
    // ending in a backslash, which could swallow the separator after it.
    const std::vector<ZtmSong> records{
        {"E001", "AC\\DC", "\\N"},
        {"E002", "\\", "C:\\new\\tab\\t"},
        {"E003", "ends in \\", "\\\\two"},
        {"E004", "plain", "x"},
    };
    ASSERT_TRUE(import(file("escapes.zmt", ztmFile(records)), msPavtools));
    EXPECT_EQ(run->Stats().added, 4);
    const auto all = songs();
    for (const ZtmSong& song : records) {
        SCOPED_TRACE(song.cart.toStdString());
        EXPECT_EQ(all.at(QString::fromLatin1(song.cart)).title, QString::fromLatin1(song.title));
        EXPECT_EQ(all.at(QString::fromLatin1(song.cart)).artist, QString::fromLatin1(song.artist));
    }
}

// A server lost while a batch is being read: the run counts as stored what was
// committed, and every song read since as not stored.
TEST_P(MusicImportTest, AServerLostMidBatchCountsWhatWasCommitted) {
    if (GetParam() != Engine::Remote)
        GTEST_SKIP() << "the embedded engine has no server to lose";
    const QString path = thousandSongs("midbatch.zmt");
    loseServerAt(55); // at record 550, halfway through the sixth batch
    EXPECT_FALSE(import(path, msPavtools));
    EXPECT_TRUE(log().last().startsWith("The library cannot be written: "))
        << log().last().toStdString();
    const MusicImportStats& stats = run->Stats();
    // The cut at record 550 falls 50 songs after the fifth commit. Those songs were read but not
    // committed, so they must not show up as added.
    EXPECT_EQ(stats.added, 500);
    EXPECT_EQ(stats.updated, 0);
    EXPECT_TRUE(stats.refused.isEmpty());
    EXPECT_GT(stats.notStored, 0);
    // No song may drop out of the account: whatever was read is either committed or reported as
    // not stored. With no updates and no refusals, these two numbers have to make up the whole.
    EXPECT_EQ(stats.recordsRead, stats.added + stats.notStored);
    EXPECT_EQ(songsOnTheServer(), 500);
}

// The counts are those of a real replace: AB12 and the first CD34 count as added, the second CD34
// as refused. AB12 is not an update, because a replace would have deleted the stored one first.
TEST_P(MusicImportTest, DryRunStoresNothingButCountsWhatItWouldDo) {
    addSong("AB12", "Old", "note");
    const QString path =
        file("d.zmt", ztmFile({{"AB12", "New", "A"}, {"CD34", "T", "A"}, {"CD34", "T", "A"}}));
    feedback.answer = MusicRunFeedback::AppendAnswer::No;
    run = std::make_unique<TffMusicImportClass>(&feedback);
    // The dry run has to be set between making the run and starting it, so this test does by hand
    // what import() would do in one go.
    run->SetDryRun(true);
    ASSERT_TRUE(run->ImportMusic(path, msPavtools, music.get()));
    EXPECT_EQ(run->Stats().added, 2);
    EXPECT_EQ(run->Stats().refused, QStringList({"CD34"}));
    EXPECT_FALSE(db->inTransaction());
    const auto all = songs();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.at("AB12").title, "Old");
    // Asks the cursor the import worked with, which must still see the one old song, just like the
    // fresh cursor in songs().
    EXPECT_EQ(music->recordCount(), 1);
}

// More than 100 songs are deleted with a single log line and a single label, so the deletion is
// not reported in batches. The fixture's own cursor must know afterwards that the table is empty.
TEST_P(MusicImportTest, EmptyingDeletesEverySongInOneRun) {
    for (int i = 0; i < 130; ++i)
        addSong(QString::number(i).rightJustified(4, '0'), "T");
    TffMusicImportClass emptying(&feedback);
    ASSERT_TRUE(emptying.EmptyMusicTable(music.get(), true, true));
    EXPECT_EQ(emptying.Log.size(), 1);
    EXPECT_TRUE(emptying.Log.first().endsWith("Deleting music. 130 records to process."));
    EXPECT_EQ(feedback.labels, QStringList({"Deleting music. 130 records to process."}));
    EXPECT_TRUE(songs().empty());
    EXPECT_EQ(music->recordCount(), 0);
    EXPECT_TRUE(music->isEmpty());
}

// A stop asked for while the run lets messages through ends it after the batch it is
// in: that batch stays committed, nothing after it is stored, and no summary is logged.
TEST_P(MusicImportTest, AStopRequestEndsTheRunAfterItsBatch) {
    const SongFiles files = songFiles(250);
    const struct {
        const char* name;
        int system;
        QByteArray bytes;
        // The size of the first batch differs: the CCC and music data importers have 100 songs
        // committed when the stop takes effect, the POWERGOLD importer 1.
        size_t kept; // the importer's first batch
    } cases[] = {
        {"CCC export", msSelector, files.ccc, 100},
        {"music data file", msPavtools, files.ztm, 100},
        {"POWERGOLD song file", msPowerGold, files.pg, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TffMusicImportClass emptying;
        // Each case needs an empty table: there the import commits batch by batch, so a stopped
        // run leaves its first batch behind.
        ASSERT_TRUE(emptying.EmptyMusicTable(music.get(), true, false));
        const QString path = file("stop.dat", c.bytes);
        // Asks for the stop at each message round, beginning with the first. The lambda looks up
        // run when it is called, so it reaches the object that import() is about to create.
        feedback.onMessages = [this] { run->RequestStop(); };
        EXPECT_FALSE(import(path, c.system));
        EXPECT_TRUE(run->Stopped());
        EXPECT_TRUE(run->UncaughtError().isEmpty()) << run->UncaughtError().toStdString();
        // A stop is not an error: the import returns false, but nothing is counted and nothing is
        // left to the caller.
        EXPECT_EQ(run->ErrorCount, 0);
        EXPECT_EQ(songs().size(), c.kept);
        EXPECT_FALSE(log().join('\n').contains("imported from")) << log().join('\n').toStdString();
    }
    // A replace of the stored library stopped midway keeps the library as it was.
    const auto before = songs();
    feedback.onMessages = [this] { run->RequestStop(); };
    // The table still holds the one song of the POWERGOLD case, so this import is a replace. It is
    // undone as a whole when stopped, and no first batch stays behind as it did above.
    EXPECT_FALSE(import(file("stop.dat", files.ccc), msSelector));
    EXPECT_TRUE(run->Stopped());
    EXPECT_EQ(songs().size(), before.size());
}

// Runs the TEST_P tests above once for each engine, which is where GetParam() gets its value. The
// ProgressInterval test needs no database and stands outside as a plain TEST.
QX_INSTANTIATE_ON_BOTH_ENGINES(MusicImportTest);

} // namespace
