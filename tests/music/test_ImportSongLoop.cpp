// The one loop of the importers, driven by a reader that finds its problem where a
// case puts it: what the run makes of each kind of problem in each pass, and what it
// leaves behind.
#include "music/ImportSongReader.h"
#include "music/ImportTextEncoding.h"
#include "music/ffMusicUtil.h"
#include "platform/db/cursor/DbTable.h"
#include "support/DbTestServer.h"

#include <gtest/gtest.h>

using namespace dbtest;

namespace {

// Each value but None names the reader call that reports the problem; with None the run goes
// through to its end.
enum class Pass { None, Open, Scan, Start, Next, Finish };
const QString kProblem = QStringLiteral("The file went wrong.");

// Three songs, A001 to A003; the problem comes in `at`, in the middle of the file for
// Pass::Next (after two songs).
class ScriptedReader : public ImportSongReader {
public:
    // Both texts come back in the closing log line of a finished run, which the test compares in
    // full.
    ScriptedReader(Pass at, ImportProblem::Kind kind)
        : ImportSongReader(QStringLiteral("songs.txt"), QStringLiteral(" [test]")), at_(at),
          kind_(kind) {}

    qint64 songs() const override { return 3; }
    ImportProblem open() override { return problemIn(Pass::Open); }
    ImportProblem scan(ImportTextEncoding&) override { return problemIn(Pass::Scan); }
    ImportProblem start(const ImportTextEncoding&) override { return problemIn(Pass::Start); }
    Step next(ImportSong& song, ImportProblem& problem) override {
        // Two songs have been handed out by now, A001 and A002, and the third is never read. That
        // is why the Next cases expect two stored songs.
        if (at_ == Pass::Next && read_ == 2) {
            problem = problemIn(Pass::Next);
            return Step::Failed;
        }
        if (read_ == 3)
            return Step::End;
        ++read_;
        // `read_` is raised before it is used, so the carts start at A001.
        return ImportSongReader::song(song, QStringLiteral("A00%1").arg(read_),
                                      QStringLiteral("Title"), QStringLiteral("Artist"));
    }
    ImportProblem finish() override { return problemIn(Pass::Finish); }

private:
    // A default ImportProblem means that nothing went wrong, so a reader reports its problem in
    // the one pass it was made for.
    ImportProblem problemIn(Pass pass) const {
        return pass == at_ ? ImportProblem{kind_, kProblem} : ImportProblem();
    }
    Pass at_;
    ImportProblem::Kind kind_;
    int read_ = 0;
};

class CountingFeedback : public MusicRunFeedback {
public:
    // The two counts are only compared with each other: each window shown must be closed again,
    // however the run ends.
    void ProgressShow(const ShownText&, int) override { ++shown; }
    void ProgressClose() override { ++closed; }
    int shown = 0, closed = 0;
};

struct LoopCase {
    const char* name;
    Pass at;
    ImportProblem::Kind kind;
    int stored;    // the songs the library holds afterwards
    bool logged;   // the problem is the log's last line
    int errors;    // ErrorCount
    bool uncaught; // the problem is left in UncaughtError()
};

class ImportSongLoop : public testing::TestWithParam<LoopCase> {};

TEST_P(ImportSongLoop, EachProblemIsLoggedCountedOrLeftAndTheSongsBeforeItStay) {
    const LoopCase& c = GetParam();
    TempHome home;
    ServerSession server(serverFor(Engine::Embedded));
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    DbDatabase db(&server.session, server.alias(), "Master");
    ASSERT_TRUE(db.setActive(true)) << db.lastError().toStdString();
    DbTable music(&db, "Music");
    ASSERT_TRUE(music.open()) << music.lastError().toStdString();

    CountingFeedback feedback;
    TffMusicImportClass run(&feedback);
    const bool finished = run.ImportSongs(ScriptedReader(c.at, c.kind), true, music);

    EXPECT_EQ(finished, c.at == Pass::None);
    EXPECT_EQ(run.ErrorCount, c.errors);
    EXPECT_EQ(run.UncaughtError(), c.uncaught ? kProblem : QString());
    // A case that expects a logged problem stops here if the log is empty, so an empty log cannot
    // be mistaken for a different last line.
    ASSERT_FALSE(run.Log.isEmpty() && c.logged);
    // The first 38 characters of a log line are cut off and only the text after them is compared.
    // If that leading part changes its length, this number must follow.
    const QString last = run.Log.isEmpty() ? QString() : run.Log.last().mid(38);
    if (c.at == Pass::None)
        EXPECT_EQ(last, "Music imported from songs.txt. 3 records processed. [test]");
    else
        EXPECT_EQ(last == kProblem, c.logged) << last.toStdString();
    // Nothing is left open: no transaction, the controls on, no progress window.
    EXPECT_FALSE(db.inTransaction());
    EXPECT_FALSE(music.controlsDisabled());
    EXPECT_EQ(feedback.closed, feedback.shown);
    // A second table object counts the songs, so the result does not rest on the state in which
    // the run left `music`.
    DbTable other(&db, "Music");
    ASSERT_TRUE(other.open());
    EXPECT_EQ(other.recordCount(), c.stored);
}

using Kind = ImportProblem::Kind;
// The kind decides the outcome in whichever pass it comes: Uncaught is left for the caller with
// neither a log line nor a count, Refused is logged and counted as one error, and Logged is logged
// without counting. The pass decides the songs: none before Next, two in the middle of the file,
// and all three at Finish, where a problem still makes the run return false.
INSTANTIATE_TEST_SUITE_P(
    Passes, ImportSongLoop,
    testing::Values(LoopCase{"Finished", Pass::None, Kind::None, 3, false, 0, false},
                    LoopCase{"OpenUncaught", Pass::Open, Kind::Uncaught, 0, false, 0, true},
                    LoopCase{"OpenRefused", Pass::Open, Kind::Refused, 0, true, 1, false},
                    LoopCase{"OpenLogged", Pass::Open, Kind::Logged, 0, true, 0, false},
                    LoopCase{"ScanRefused", Pass::Scan, Kind::Refused, 0, true, 1, false},
                    LoopCase{"StartUncaught", Pass::Start, Kind::Uncaught, 0, false, 0, true},
                    LoopCase{"NextUncaught", Pass::Next, Kind::Uncaught, 2, false, 0, true},
                    LoopCase{"NextRefused", Pass::Next, Kind::Refused, 2, true, 1, false},
                    LoopCase{"NextLogged", Pass::Next, Kind::Logged, 2, true, 0, false},
                    LoopCase{"FinishRefused", Pass::Finish, Kind::Refused, 3, true, 1, false},
                    LoopCase{"FinishLogged", Pass::Finish, Kind::Logged, 3, true, 0, false}),
    [](const testing::TestParamInfo<LoopCase>& tested) { return std::string(tested.param.name); });

} // namespace
