// The whole-library runs on a real music table on both engines: proper and upper case
// with the words kept as written, a failure in the middle that leaves every song as it
// was, emptying, and the progress a run reports.
#include "MusicTableTest.h"
#include "music/ffMusicUtil.h"
#include "platform/db/link/DbConnection.h"

#include <gtest/gtest.h>

using namespace dbtest;

namespace {

using musictest::Song;

// Stands in for the progress display and writes down each call in order, so a test can compare
// whole sequences and notice a call too many as well as one that never came.
class RecordingProgress : public MusicRunFeedback {
public:
    void ProgressShow(const ShownText& label, int maximum) override {
        labels << label.logged;
        maxima << maximum;
    }
    void ProgressPosition(int position) override { positions << position; }
    void ProgressClose() override { ++closed; }

    QStringList labels;
    QList<int> maxima, positions;
    // A count and not a flag, so that a second close fails the test just as a missing one does.
    int closed = 0;
};

class MusicMaintenanceTest : public musictest::MusicTableTest {
protected:
    // Reads the table back through the shared `music` cursor. The refresh comes first so that the
    // rows compared are those in the database. The check uses EXPECT because gtest's ASSERT macros
    // need a void function. The cursor ends past the last song, so check its position before
    // calling this.
    QVector<Song> stored() {
        QVector<Song> songs;
        EXPECT_TRUE(music->refresh());
        for (bool more = music->first() && !music->isEmpty(); more; more = music->next())
            songs.append({music->fieldText("CartNo"), music->fieldText("Title"),
                          music->fieldText("Artist"), music->fieldText("Misc")});
        return songs;
    }

    // Makes the server refuse to store a song whose new title is `title`.
    void refuseTitle(const QString& title) {
        // The title goes into the SQL text between single quotes, so it must hold none itself. An
        // ASSERT that fails here leaves only this helper; the test that called it runs on.
        QString error;
        DbConnection* link = db->link();
        // PostgreSQL needs a separate function for a trigger. "Title" is quoted because unquoted
        // names are folded to lower case, and RETURN NEW is what lets the other songs through: a
        // BEFORE trigger that returns null skips the row.
        if (link->isRemote()) {
            ASSERT_TRUE(
                link->exec(QStringLiteral(
                               "CREATE FUNCTION refuse_title() RETURNS trigger AS $$ BEGIN "
                               "IF NEW.\"Title\" = '%1' THEN RAISE EXCEPTION 'refused'; END IF; "
                               "RETURN NEW; END $$ LANGUAGE plpgsql")
                               .arg(title))
                    .passes(error))
                << error.toStdString();
            ASSERT_TRUE(
                link->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON \"Music\" "
                                          "FOR EACH ROW EXECUTE FUNCTION refuse_title()"))
                    .passes(error))
                << error.toStdString();
        } else {
            // SQLite keeps condition and body in the trigger itself. RAISE(ABORT) undoes the
            // refused statement but leaves the transaction and its earlier updates open, so the
            // rollback has to come from the run being tested.
            ASSERT_TRUE(
                link->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON \"Music\" "
                                          "WHEN NEW.\"Title\" = '%1' BEGIN "
                                          "SELECT RAISE(ABORT, 'refused'); END")
                               .arg(title))
                    .passes(error))
                << error.toStdString();
        }
    }
};

// Cuts the lead-in off each log line: 23 characters that are not checked, then the 15 of "
// [ffMusicUtil] ", so the message starts at 38. A line that is too short fails the comparison and
// does not crash.
QStringList messages(const QStringList& log) {
    QStringList result;
    for (const QString& line : log) {
        EXPECT_EQ(line.mid(23, 15), " [ffMusicUtil] ") << line.toStdString();
        result << line.mid(38);
    }
    return result;
}

TEST_P(MusicMaintenanceTest, ProperCaseRewritesTitleAndArtistAndKeepsTheListedWords) {
    // An apostrophe starts no new word (Don't), while a quote, bracket or hyphen does. The single
    // letter before a slash is lowered and the one after it raised: Y/Z becomes y/Z. A leading É
    // is lowered, but one after a space stays.
    store({
        {"A001", "DON'T STOP", "ROCK AND ROLL W/ FRIENDS", "Misc STAYS"},
        {"A002", "ÉCOLE DE MUSIQUE", "LA ÉCOLE", ""},
        {"A003", "X Y/Z", "(LIVE) AT \"THE\" CLUB-HOUSE", ""},
        {"A004", "BACK IN BLACK", "AC/DC", ""},
        {"A005", "STROBE", "DEADMAU5 & PAUL MCCARTNEY", ""},
        {"A006", "MCCARTNEYS AND ABBAS", "abba", ""},
        {"A007", "", "already Fine", ""},
    });
    TffMusicImportClass run;
    // Must be set before the run. Listed words match in any case but only whole: abba becomes
    // ABBA, while ABBAS becomes Abbas. AC/DC is kept as one word despite its slash.
    run.Keep = ProperCaseExceptions({"AC/DC", "ABBA", "deadmau5", "McCartney"});
    run.pCapitalizeMusic(TffMusicImportClass::ProperCase, music.get(), false);
    EXPECT_EQ(run.ErrorCount, 0);
    const QVector<Song> after = stored();
    const QVector<Song> expected = {
        {"A001", "Don't Stop", "Rock And Roll w/ Friends", "Misc STAYS"},
        {"A002", "école De Musique", "La École", ""},
        {"A003", "X y/Z", "(Live) At \"The\" Club-House", ""},
        {"A004", "Back In Black", "AC/DC", ""},
        {"A005", "Strobe", "deadmau5 & Paul McCartney", ""},
        {"A006", "Mccartneys And Abbas", "ABBA", ""},
        {"A007", "", "Already Fine", ""},
    };
    // Stops the test here on a difference, since the loop indexes both lists by the same position.
    ASSERT_EQ(after.size(), expected.size());
    for (int i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(after[i].cart.toStdString());
        EXPECT_EQ(after[i].cart, expected[i].cart);
        EXPECT_EQ(after[i].title, expected[i].title);
        EXPECT_EQ(after[i].artist, expected[i].artist);
        EXPECT_EQ(after[i].misc, expected[i].misc);
    }
    EXPECT_EQ(messages(run.Log),
              QStringList({"Proper-casing music. 7 records to process.",
                           "Music Proper-Cased. 7 records processed. [pCapitalizeMusic]"}));
}

// Accented letters keep the case they had: é stays small and Ü stays large. Misc is not touched.
TEST_P(MusicMaintenanceTest, UpperCaseRaisesOnlyAsciiLetters) {
    store({{"B001", "café du monde", "Ünïque älbum", "note"}});
    TffMusicImportClass run;
    run.pCapitalizeMusic(TffMusicImportClass::UpperCase, music.get(), false);
    const QVector<Song> after = stored();
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after[0].title, "CAFé DU MONDE");
    EXPECT_EQ(after[0].artist, "ÜNïQUE äLBUM");
    EXPECT_EQ(after[0].misc, "note");
    EXPECT_EQ(messages(run.Log),
              QStringList({"Upper-casing music. 1 records to process.",
                           "Music UPPER-CASED. 1 records processed. [pCapitalizeMusic]"}));
}

TEST_P(MusicMaintenanceTest, ASongRefusedInTheMiddleLeavesEverySongAsItWas) {
    QVector<Song> songs;
    // Base 36 keeps the cart numbers at one letter and three digits beyond 999: song 1199 is C0xb.
    for (int i = 0; i < 1200; ++i) // more than one batch, the refused song in the second
        songs.append({QStringLiteral("C%1").arg(i, 3, 36, QLatin1Char('0')),
                      QStringLiteral("SONG %1").arg(i), QStringLiteral("ARTIST"), ""});
    store(songs);
    // The trigger compares the new title, so this is the proper-cased form of the stored "SONG
    // 900".
    refuseTitle(QStringLiteral("Song 900"));
    TffMusicImportClass run;
    run.pCapitalizeMusic(TffMusicImportClass::ProperCase, music.get(), false);
    EXPECT_EQ(run.ErrorCount, 1);
    // The table is usable afterwards: the cursor is on its first song.
    EXPECT_EQ(music->fieldText("CartNo"), songs.first().cart);
    // Comes after the cursor check above, because reading the songs back moves the cursor.
    const QVector<Song> after = stored();
    ASSERT_EQ(after.size(), songs.size());
    int changed = 0;
    // Adds at most one per song. Every title was stored in capitals, so "Song 5" differs from its
    // upper-case form and counts as changed.
    for (const Song& s : after)
        changed += s.title != s.title.toUpper() || s.artist != "ARTIST";
    EXPECT_EQ(changed, 0);
    // The log ends with the failure, never with a summary that reads as done.
    const QStringList logged = messages(run.Log);
    ASSERT_EQ(logged.size(), 2) << logged.join('\n').toStdString();
    EXPECT_EQ(logged[0], "Proper-casing music. 1200 records to process.");
    // Only the start and end are compared; the text between them is left open.
    EXPECT_TRUE(logged[1].startsWith("Proper-casing music failed: ")) << logged[1].toStdString();
    EXPECT_TRUE(logged[1].endsWith(". It was rolled back; no song was changed. [pCapitalizeMusic]"))
        << logged[1].toStdString();
    EXPECT_FALSE(db->inTransaction());
}

// One run object does both jobs, so its log holds their lines in order. Emptying an empty table
// counts as success.
TEST_P(MusicMaintenanceTest, AnEmptyTableLogsZeroAndEmptyingSkips) {
    TffMusicImportClass run;
    run.pCapitalizeMusic(TffMusicImportClass::ProperCase, music.get(), false);
    EXPECT_TRUE(run.EmptyMusicTable(music.get(), false, false));
    EXPECT_EQ(run.ErrorCount, 0);
    EXPECT_EQ(messages(run.Log),
              QStringList({"Proper-casing music. 0 records to process.",
                           "Music Proper-Cased. 0 records processed. [pCapitalizeMusic]",
                           "Table Music has no records, empty table process skipped."}));
}

TEST_P(MusicMaintenanceTest, EmptyingDeletesEverySongWithProgress) {
    QVector<Song> songs;
    for (int i = 0; i < 2500; ++i)
        songs.append({QStringLiteral("D%1").arg(i, 3, 36, QLatin1Char('0')), "t", "a", ""});
    store(songs);
    RecordingProgress progress;
    TffMusicImportClass run(&progress);
    EXPECT_TRUE(run.EmptyMusicTable(music.get(), true, true));
    EXPECT_EQ(music->recordCount(), 0);
    EXPECT_TRUE(music->isEmpty());
    EXPECT_EQ(progress.labels, QStringList("Deleting music. 2500 records to process."));
    EXPECT_EQ(progress.closed, 1);
    ASSERT_FALSE(progress.positions.isEmpty());
    // The last position may pass 2500; the test asks only that the bar gets to the end.
    EXPECT_GE(progress.positions.last(), 2500);
    // Emptying that succeeds adds no closing line to the log.
    EXPECT_EQ(messages(run.Log), QStringList("Deleting music. 2500 records to process."));
}

TEST_P(MusicMaintenanceTest, TheBarMovesAtTheProgressInterval) {
    QVector<Song> songs;
    for (int i = 0; i < 250; ++i)
        songs.append({QStringLiteral("E%1").arg(i, 3, 10, QLatin1Char('0')), "x", "y", ""});
    store(songs);
    RecordingProgress progress;
    TffMusicImportClass run(&progress);
    run.pCapitalizeMusic(TffMusicImportClass::UpperCase, music.get(), true);
    EXPECT_EQ(progress.maxima, QList<int>({250}));
    QList<int> expected;
    // Ten positions, 25 to 250. The exact list also rules out a call at 0 and a second one at 250.
    for (int at = 25; at <= 250; at += 25)
        expected << at;
    EXPECT_EQ(progress.positions, expected);
    EXPECT_EQ(progress.closed, 1);
}

// Without this line the TEST_P cases above would have no parameters to run with.
QX_INSTANTIATE_ON_BOTH_ENGINES(MusicMaintenanceTest);

} // namespace
