// qxcli import as a process: a fresh program folder, files made here, the printed
// log, the saved import log, the report and the exit statuses.
#include "CliRun.h"
#include "music/MusicFiles.h"
#include "platform/os/ProgramFolder.h"
#include "support/DbTestServer.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace musicfiles;

namespace {

// Cuts the first 38 characters off every line so that the text after them can be compared exactly.
// A line shorter than that becomes an empty string rather than an error, and the order and number
// of lines stay the same.
QStringList Unstamped(const QStringList& lines) {
    QStringList out;
    for (const QString& line : lines)
        out << line.mid(38);
    return out;
}

// GoogleTest builds a new fixture object for each test, so each test has a home folder of its own.
// Runs within one test share that folder, so a later run sees the library and the log that an
// earlier one left.
class QxcliImport : public testing::Test {
protected:
    // The write is checked with EXPECT_TRUE because an ASSERT macro returns without a value and
    // does not compile in a function that returns one. After a failed write the path is still
    // returned.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = home.file(name);
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }
    // The file is opened without text mode, so its line ends arrive as written and are split at CR
    // LF. Skipping empty parts drops the piece after the last line end. A log that cannot be
    // opened gives a marker line, so a comparison with printed output fails with a readable
    // message.
    QStringList savedLog() const {
        QFile log(home.file("Music_EventLog.txt"));
        if (!log.open(QIODevice::ReadOnly))
            return {"<no log>"};
        return QString::fromUtf8(log.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }
    // Puts the file after the flags. Options that stand before the command, such as --server, are
    // prepended by the caller.
    QStringList import(const QStringList& flags, const QString& path) {
        return QStringList{"import"} + flags + QStringList{path};
    }
    TempHome home;
};

// Three runs build on one library: a replace that stores two songs, an append of the same file,
// and an append in which one title differs. Each expected count depends on what the run before it
// left.
TEST_F(QxcliImport, ImportsIntoAFreshFolderPrintsTheLogAndSavesIt) {
    const QString path = file("songs.dat", cccLine("ab1", "Artist", "Title") + "\r\n" +
                                               cccLine("CD2", "Other", "Song") + "\r\n");
    const CliRun first = RunCli(import({"--system", "selector", "--replace"}, path));
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    // The log line is expected to give 0 records processed even though the file holds two songs.
    // The counts of songs read and stored are checked below, in the report on standard error.
    EXPECT_EQ(Unstamped(first.out),
              QStringList(
                  {"Import Start: Do not append records.",
                   "Table ffEditMusic has no records, empty table process skipped.",
                   "Music imported from " + path + ". 0 records processed. [pImportGenericCCC]"}));
    // Compared with the first 38 characters left on, so the saved log must be the very lines that
    // were printed, not the output of a second formatting.
    EXPECT_EQ(savedLog(), first.out);
    EXPECT_TRUE(QFileInfo::exists(home.file("db/Qvorda.sqlite")));
    EXPECT_TRUE(first.err.contains("Records read: 2")) << first.err.toStdString();
    EXPECT_TRUE(first.err.contains("Songs stored: 2 added, 0 updated"));
    EXPECT_TRUE(first.err.contains("Cart numbers refused: none"));

    // Another system name and another order of flags, yet the same file: both songs must be read
    // as equal to the stored ones, or they would count as updated.
    const CliRun again = RunCli(import({"--append", "--system", "musicmaster"}, path));
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(Unstamped(again.out).first(), "Import Start: Append new records.");
    // The songs are stored as the file gives them: nothing is rewritten or counted as
    // updated.
    EXPECT_TRUE(again.err.contains("Songs stored: 0 added, 0 updated")) << again.err.toStdString();
    EXPECT_TRUE(again.err.contains("Songs unchanged: 2, stored as the file gives them"))
        << again.err.toStdString();

    // Only the title of ab1 differs from the stored songs, so one song is updated and CD2 is
    // unchanged.
    const QString changed = file("changed.dat", cccLine("ab1", "Artist", "New title") + "\r\n" +
                                                    cccLine("CD2", "Other", "Song") + "\r\n");
    const CliRun third = RunCli(import({"--append", "--system", "selector"}, changed));
    ASSERT_EQ(third.exitCode, 0) << third.err.toStdString();
    EXPECT_TRUE(third.err.contains("Songs stored: 0 added, 1 updated")) << third.err.toStdString();
    // The comma after the number is part of the match; without it a count such as 10 would pass as
    // 1.
    EXPECT_TRUE(third.err.contains("Songs unchanged: 1,")) << third.err.toStdString();
}

// Status 0 is a finished run, 1 a run that finished but refused a cart number, and 2 a run that
// could not be done.
TEST_F(QxcliImport, ExitStatusSaysHowTheRunEnded) {
    const QString good = file("good.zmt", ztmFile({{"A1", "T", "A"}}));
    // Under --replace the second D1 is refused and counted, which gives status 1. Under --append
    // the same repetition is no error, as a later test shows.
    const QString duplicate = file("dup.zmt", ztmFile({{"D1", "T", "A"}, {"D1", "T", "A"}}));
    const QString refused =
        file("v2.zmt", ztmFile({{"A1", "T", "A"}}, 2, "Music Data File Version 2"));
    // For each case: the expected status, whether a log file must exist afterwards, and a piece of
    // the text on standard error. Only the case without a database saves no log.
    const struct {
        const char* name;
        QStringList args;
        int exitCode;
        bool logSaved;
        const char* err;
    } cases[] = {
        {"finished", import({"--system", "pavtools", "--replace"}, good), 0, true,
         "Records read: 1"},
        {"counted error", import({"--system", "pavtools", "--replace"}, duplicate), 1, true,
         "Cart numbers refused: D1"},
        {"refused by its header", import({"--system", "pavtools", "--append"}, refused), 2, true,
         "Records read: 0"},
        {"file that cannot be opened",
         import({"--system", "selector", "--append"}, home.file("no.dat")), 2, true,
         "Cannot open file"},
        {"missing file of a song file",
         import({"--system", "powergold", "--append"}, home.file("no.dat")), 2, true,
         "Records read: 0"},
        {"no database",
         QStringList{"--server", "nobody@127.0.0.1:1"} +
             import({"--system", "pavtools", "--append"}, good),
         2, false, "Cannot connect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so a log left by an earlier case would make the one that
        // expects no log fail. On the first pass there is nothing to remove, and the result is
        // ignored.
        QFile::remove(home.file("Music_EventLog.txt"));
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_EQ(QFileInfo::exists(home.file("Music_EventLog.txt")), c.logSaved);
        EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
        // A run that did not finish says where its log is.
        EXPECT_EQ(run.err.contains("The import log is in " + home.file("Music_EventLog.txt")),
                  c.exitCode != 0 && c.logSaved)
            << run.err.toStdString();
    }
}

// A replace that would shrink the library more than --max-shrink allows, or of a file
// its importer refuses, is refused before anything is deleted: the log never says
// "Deleting music." and ends with the library left unchanged.
TEST_F(QxcliImport, ARefusedReplaceDeletesNothing) {
    std::vector<ZtmSong> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back({"C" + QByteArray::number(i), "T", "A"});
    // Fills the library with C0 to C9 first. Both refusals below are measured against these ten
    // songs, so the test stops here if they were not stored.
    ASSERT_EQ(RunCli(import({"--system", "pavtools", "--replace"}, file("ten.zmt", ztmFile(ten))))
                  .exitCode,
              0);
    const QString two = file("two.zmt", ztmFile({{"A1", "T", "A"}, {"B2", "T", "A"}}));
    const QString header = file("h.zmt", ztmFile({{"A1", "T", "A"}}, 1, "music data file"));
    // The file of two songs would cost the library eight of its ten, 80 percent against a limit of
    // 50. That refusal puts the same sentence in the log and on standard error; the header refusal
    // puts only the outcome in the log's last line and the reason on standard error.
    const struct {
        const char* name;
        QStringList args;
        QString last, why; // the log's last line; the reason on standard error
    } cases[] = {
        {"shrinks too far",
         import({"--system", "pavtools", "--replace", "--max-shrink", "50"}, two),
         two + " holds 2 songs and the library 10; the library was left unchanged.",
         two + " holds 2 songs and the library 10; the library was left unchanged."},
        {"refused by its header", import({"--system", "pavtools", "--replace"}, header),
         header + " was not imported; the library was left unchanged.",
         "Invalid music data file (" + header + ") 1:music data file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
        // An assertion, because last() below must not be called on an empty list.
        ASSERT_FALSE(run.out.isEmpty());
        EXPECT_FALSE(run.out.join('\n').contains("Deleting music."))
            << run.out.join('\n').toStdString();
        EXPECT_EQ(Unstamped(run.out).last(), c.last);
        EXPECT_TRUE(run.err.contains(c.why)) << run.err.toStdString();
    }
    // Shows that the ten songs survived both refusals: any song that had been deleted would be
    // counted here as one to add. As a dry run, the check itself stores nothing.
    const CliRun dry = RunCli(
        import({"--system", "pavtools", "--append", "--dry-run"}, file("ten.zmt", ztmFile(ten))));
    EXPECT_TRUE(dry.err.contains("Songs that would be stored: 0 added, 0 updated"))
        << dry.err.toStdString();
    EXPECT_TRUE(dry.err.contains("Songs unchanged: 10")) << dry.err.toStdString();
}

// --append means the same whether or not the library holds songs: a cart number the
// file repeats updates its first song.
TEST_F(QxcliImport, AppendTreatsARepeatedCartNumberAlikeInAnEmptyAndAFullLibrary) {
    // Traced through an append: the first D1 is added, the second changes its title and counts as
    // updated, and the third equals what is now stored and counts as unchanged. That gives 1
    // added, 1 updated and 1 unchanged.
    const QString path = file(
        "r.zmt", ztmFile({{"D1", "First", "A"}, {"D1", "Second", "A"}, {"D1", "Second", "A"}}));
    const QString other = file("o.zmt", ztmFile({{"X1", "Other", "B"}}));
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "empty");
        // Needed before the second pass, because the D1 stored by the first would otherwise still
        // be there and could not count as added.
        ASSERT_EQ(RunCli({"empty"}).exitCode, 0);
        if (full) {
            ASSERT_EQ(RunCli(import({"--system", "pavtools", "--append"}, other)).exitCode, 0);
        }
        const CliRun run = RunCli(import({"--system", "pavtools", "--append"}, path));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(Unstamped(run.out).first(), "Import Start: Append new records.");
        EXPECT_TRUE(run.err.contains("Songs stored: 1 added, 1 updated")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("Songs unchanged: 1,")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("Cart numbers refused: none")) << run.err.toStdString();
        const CliRun stored = RunCli({"export", "--format", "txt", "--out", "-"});
        // Exactly one line may carry D1, and with the title of the later records; a second row for
        // the same cart number would fail here.
        EXPECT_EQ(stored.out.filter(QRegularExpression("^D1\tSecond\tA\t")).size(), 1)
            << stored.out.join('\n').toStdString();
        // The full library also holds X1, hence two lines instead of one.
        EXPECT_EQ(stored.out.size(), full ? 2 : 1);
    }
}

TEST_F(QxcliImport, UsageErrorsChangeNothing) {
    const QString path = file("u.zmt", ztmFile({{"A1", "T", "A"}}));
    // In order: no system, no mode, an unknown system, both modes, no file, two files, an unknown
    // flag, a flag without its value, and --map with the selector system. The remaining cases each
    // give the text system an option it refuses.
    const QStringList cases[] = {
        {"import", "--replace", path},
        {"import", "--system", "selector", path},
        {"import", "--system", "winamp", "--replace", path},
        {"import", "--system", "selector", "--append", "--replace", path},
        {"import", "--system", "selector", "--replace"},
        {"import", "--system", "selector", "--replace", path, path},
        {"import", "--system", "selector", "--replace", "--fast", path},
        {"import", "--system"},
        {"import", "--system", "selector", "--replace", "--map", "CartNo=1,Title=2,Artist=3", path},
        {"import", "--system", "text", "--replace", "--map", "CartNo=1", path},
        {"import", "--system", "text", "--replace", "--delimiter", "|", path},
        {"import", "--system", "text", "--replace", "--encoding", "latin9", path},
        {"import", "--system", "text", "--replace", "--heading", "--no-heading", path},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains("usage: qxcli")) << run.err.toStdString();
    }
    // Checked once after all the cases, which is enough because nothing else in this test creates
    // the folder or the log. Either one existing would mean that a refused command line got as far
    // as opening the library.
    EXPECT_FALSE(QFileInfo::exists(home.file("db")));
    EXPECT_FALSE(QFileInfo::exists(home.file("Music_EventLog.txt")));
}

// A1 and the first B2 would be added and the second B2 refused, so even the dry run ends with
// status 1.
TEST_F(QxcliImport, DryRunCountsAndKeepsTheTable) {
    const QString path =
        file("d.zmt", ztmFile({{"A1", "T", "A"}, {"B2", "T", "A"}, {"B2", "T", "A"}}));
    const CliRun dry = RunCli(import({"--system", "pavtools", "--replace", "--dry-run"}, path));
    EXPECT_EQ(dry.exitCode, 1) << dry.err.toStdString();
    // The list's contains() compares whole elements, so this line must be printed exactly so,
    // without the 38 leading characters that the log lines carry.
    EXPECT_TRUE(dry.out.contains(
        "Dry run: 2 songs would be added, 0 updated and 1 refused; nothing was changed."))
        << dry.out.join('\n').toStdString();
    // The real run proves that the dry one stored nothing: had it kept A1 and B2, none would be
    // added now. The second B2, refused under --replace, counts as unchanged under --append.
    const CliRun real = RunCli(import({"--system", "pavtools", "--append"}, path));
    EXPECT_TRUE(real.err.contains("Songs stored: 2 added, 0 updated")) << real.err.toStdString();
    EXPECT_TRUE(real.err.contains("Songs unchanged: 1,")) << real.err.toStdString();
    EXPECT_EQ(Unstamped(real.out).first(), "Import Start: Append new records.");
}

TEST_F(QxcliImport, WorksOnPostgreSql) {
    QX_SKIP_WITHOUT_POSTGRESQL();
    const QString server = dbtest::sharedPgServer();
    std::vector<PgSong> songs;
    // Song 3 alone gets a 1 in its first field and is the one skipped as inactive, leaving 149 of
    // 150 to add. Padding the number gives the distinct cart numbers P000 to P149.
    for (int i = 0; i < 150; ++i)
        songs.push_back(
            {i == 3 ? 1 : 0, "T", "A", "P" + QByteArray::number(i).rightJustified(3, '0')});
    const QString path = file("SONG.DAT", pgFile(songs));
    const CliRun run = RunCli(QStringList{"--server", server} +
                              import({"--system", "powergold", "--replace"}, path));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("Songs stored: 149 added, 0 updated")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("Songs skipped: 1 inactive records, 0 lines without a marker"));
    // The log counts records read, the inactive one included, so it says 150 where the report says
    // 149 added.
    EXPECT_EQ(Unstamped(run.out).last(), "Music records imported from " + path +
                                             ". 150 records processed. [pImportPOWERGOLD]");
}

} // namespace
