// The library's history on each engine, through qxcli as a user runs it: a wrong
// replace, an emptying, a case run and an append are each undone by a restore, value
// by value; a restore can be restored; a run whose songs were pruned is refused with
// nothing changed; a restore killed or cut off from its server leaves the library as it
// was; two restores never interleave; and the history lists every run with who ran it.
#include "LibraryRunTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <signal.h>

using namespace importruns;
using dbtest::Engine;

namespace {

class RestoreRuns : public LibraryRunTest {
protected:
    // Every song as "CartNo|Title|Artist|Misc", sorted: the library value by value.
    QStringList songs() const {
        Library library(server);
        EXPECT_TRUE(library.link()) << library.error().toStdString();
        QStringList all;
        if (!library.link())
            return all;
        QVector<QVariantList> rows;
        QString error;
        EXPECT_TRUE(library.link()
                        ->exec(QStringLiteral("SELECT \"CartNo\", \"Title\", "
                                              "\"Artist\", \"Misc\" FROM \"Music\""),
                               {}, &rows)
                        .passes(error))
            << error.toStdString();
        for (const QVariantList& row : std::as_const(rows))
            all << QStringList{row[0].toString(), row[1].toString(), row[2].toString(),
                               row[3].toString()}
                       .join(QLatin1Char('|'));
        all.sort();
        return all;
    }
    // The runs as `qxcli history --json` lists them.
    QJsonArray history() const {
        const Finished f = run({QStringLiteral("history"), QStringLiteral("--json")});
        EXPECT_EQ(f.exitCode, 0) << f.err.toStdString();
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(f.out.toUtf8(), &error);
        EXPECT_TRUE(doc.isArray()) << error.errorString().toStdString() << f.out.toStdString();
        return doc.array();
    }
    qint64 lastRun() const {
        const QJsonArray runs = history();
        return runs.isEmpty() ? 0 : runs.first().toObject().value(QStringLiteral("id")).toInteger();
    }
    Finished restore(qint64 id) const {
        return run({QStringLiteral("restore"), QString::number(id)});
    }
    void expectRestored(qint64 id, const QStringList& expected) const {
        const Finished f = restore(id);
        ASSERT_EQ(f.exitCode, 0) << f.out.toStdString() << f.err.toStdString();
        EXPECT_EQ(songs(), expected);
    }
    QString writeSongs(const char* name, int first, int count) const {
        const QString path = home.file(QString::fromLatin1(name));
        EXPECT_TRUE(musicfiles::writeFile(path, songFile(first, count)));
        return path;
    }
    // A big library (its songs 0..n-1) and then a wrong one (n songs from 100000 on):
    // what a restore of the second replace has to undo.
    void storeWrongReplace(int n) {
        storeLibrary(0, n);
        const Finished f = run(replace("pavtools", writeSongs("wrong.zmt", 100000, n)));
        ASSERT_EQ(f.exitCode, 0) << f.err.toStdString();
    }
};

TEST_P(RestoreRuns, UndoesAWrongReplaceAnEmptyingAndACaseRun) {
    storeLibrary(0, 2000);
    const QStringList first = songs();
    const QString wrong = writeSongs("wrong.zmt", 5000, 1500);
    const QList<QStringList> runs = {
        replace("pavtools", wrong),
        {QStringLiteral("empty")},
        {QStringLiteral("case"), QStringLiteral("upper")},
    };
    for (const QStringList& args : runs) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Finished f = run(args);
        ASSERT_EQ(f.exitCode, 0) << f.err.toStdString();
        ASSERT_NE(songs(), first);
        expectRestored(lastRun(), first);
    }
}

TEST_P(RestoreRuns, TakesBackWhatAnAppendAddedAndUpdated) {
    storeLibrary(0, 200);
    const QStringList first = songs();
    std::vector<musicfiles::ZtmSong> more;
    for (int i = 100; i < 400; ++i)
        more.push_back({cart(i), "Other " + QByteArray::number(i), "Someone"});
    // Songs the run changes twice, in two of its batches: one it found stored, one it
    // added in an earlier batch.
    more.push_back({cart(150), "Again", "Someone"});
    more.push_back({cart(350), "Again", "Someone"});
    const QString path = home.file(QStringLiteral("more.zmt"));
    ASSERT_TRUE(musicfiles::writeFile(path, musicfiles::ztmFile(more)));
    const Finished f = run({QStringLiteral("import"), QStringLiteral("--system"),
                            QStringLiteral("pavtools"), QStringLiteral("--append"), path});
    ASSERT_EQ(f.exitCode, 0) << f.err.toStdString();
    const qint64 append = lastRun();
    // A later run that adds too: the restore undoes both, newest first.
    const Finished g =
        run({QStringLiteral("import"), QStringLiteral("--system"), QStringLiteral("pavtools"),
             QStringLiteral("--append"), writeSongs("later.zmt", 350, 100)});
    ASSERT_EQ(g.exitCode, 0) << g.err.toStdString();
    expectRestored(append, first);
}

TEST_P(RestoreRuns, ARestoreCanBeRestored) {
    storeWrongReplace(1000);
    const QStringList wrong = songs();
    ASSERT_EQ(restore(lastRun()).exitCode, 0);
    ASSERT_NE(songs(), wrong);
    expectRestored(lastRun(), wrong);
}

TEST_P(RestoreRuns, APrunedRunIsRefusedAndNothingChanges) {
    // Only the last run keeps its songs, whatever its age.
    QFile ini(home.file(QStringLiteral("qxClient.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Defaults]\nHistoryRuns=1\nHistoryDays=0\n");
    ini.close();
    storeWrongReplace(500);
    const QStringList wrong = songs();
    const QJsonArray runs = history();
    ASSERT_EQ(runs.size(), 2);
    EXPECT_FALSE(runs[0].toObject().value(QStringLiteral("pruned")).toBool());
    EXPECT_TRUE(runs[1].toObject().value(QStringLiteral("pruned")).toBool());

    const qint64 pruned = runs[1].toObject().value(QStringLiteral("id")).toInteger();
    const Finished f = restore(pruned);
    EXPECT_EQ(f.exitCode, 2);
    EXPECT_TRUE(f.err.contains(QStringLiteral("are no longer kept"))) << f.err.toStdString();
    EXPECT_EQ(songs(), wrong);
    const QJsonArray after = history();
    ASSERT_EQ(after.size(), 3) << "the refused restore is recorded";
    EXPECT_EQ(after[0].toObject().value(QStringLiteral("status")).toString(),
              QStringLiteral("refused"));
    // The refused restore is the last run now: the replace before it was pruned too,
    // but nothing was changed, so the library still is what it was.
    EXPECT_EQ(restore(4711).exitCode, 2);
}

TEST_P(RestoreRuns, ADryRunChangesNothing) {
    storeWrongReplace(300);
    const QStringList wrong = songs();
    const Finished f =
        run({QStringLiteral("restore"), QString::number(lastRun()), QStringLiteral("--dry-run")});
    ASSERT_EQ(f.exitCode, 0) << f.err.toStdString();
    EXPECT_TRUE(f.out.contains(QStringLiteral("nothing was changed"))) << f.out.toStdString();
    EXPECT_TRUE(f.err.contains(QStringLiteral("300 before, 300 after"))) << f.err.toStdString();
    EXPECT_EQ(songs(), wrong);
    EXPECT_EQ(history().size(), 2) << "a dry run is no run of the history";
}

TEST_P(RestoreRuns, HistoryListsEachRunWithWhoAndItsCounts) {
    storeLibrary(0, 120);
    ASSERT_EQ(run({QStringLiteral("case"), QStringLiteral("upper")}).exitCode, 0);
    ASSERT_EQ(run({QStringLiteral("empty")}).exitCode, 0);
    const QJsonArray runs = history();
    ASSERT_EQ(runs.size(), 3);
    struct Expected {
        const char* kind;
        qint64 added, updated, deleted;
    };
    const Expected expected[] = {
        {"empty", 0, 0, 120}, {"case-upper", 0, 120, 0}, {"import-replace", 120, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject o = runs[i].toObject();
        SCOPED_TRACE(expected[i].kind);
        EXPECT_EQ(o.value(QStringLiteral("kind")).toString(),
                  QString::fromLatin1(expected[i].kind));
        EXPECT_EQ(o.value(QStringLiteral("status")).toString(), QStringLiteral("committed"));
        EXPECT_TRUE(o.value(QStringLiteral("who")).toString().contains(QLatin1Char('@')));
        EXPECT_FALSE(o.value(QStringLiteral("started")).toString().isEmpty());
        EXPECT_FALSE(o.value(QStringLiteral("ended")).toString().isEmpty());
        EXPECT_EQ(o.value(QStringLiteral("songs_added")).toInteger(), expected[i].added);
        EXPECT_EQ(o.value(QStringLiteral("songs_updated")).toInteger(), expected[i].updated);
        EXPECT_EQ(o.value(QStringLiteral("songs_deleted")).toInteger(), expected[i].deleted);
    }
    EXPECT_TRUE(runs[2]
                    .toObject()
                    .value(QStringLiteral("file"))
                    .toString()
                    .endsWith(QStringLiteral("library.zmt")));
    const Finished text = run({QStringLiteral("history")});
    ASSERT_EQ(text.exitCode, 0);
    EXPECT_EQ(text.out.count(QStringLiteral(", by ")), 3) << text.out.toStdString();
}

// Killed outright (embedded) or its server stopped (PostgreSQL) in the middle of its
// transaction: the library is as before the restore, which the history then shows as
// interrupted; a new restore does the work.
TEST_P(RestoreRuns, AKilledOrCutOffRestoreLeavesTheLibrary) {
    constexpr int kSongs = 150000;
    storeWrongReplace(kSongs);
    const QStringList wrong = songs();
    const qint64 target = lastRun();
    std::unique_ptr<QProcess> restoring =
        startQxcli(server, {QStringLiteral("restore"), QString::number(target)});
    if (GetParam() == Engine::Remote) {
        ASSERT_TRUE(waitForWriting(server, *restoring, 120000))
            << restoring->readAllStandardError().toStdString();
        pg->stop();
        ASSERT_TRUE(restoring->waitForFinished(120000));
        EXPECT_EQ(restoring->exitCode(), 2);
        ASSERT_TRUE(pg->restart());
    } else {
        const QVariant started = waitForRow(
            server,
            QStringLiteral("SELECT id FROM qx_runs WHERE kind = 'restore' AND status = 'running'"),
            *restoring);
        ASSERT_TRUE(started.isValid()) << restoring->readAllStandardError().toStdString();
        QThread::msleep(300);
        ::kill(pid_t(restoring->processId()), SIGKILL);
        ASSERT_TRUE(restoring->waitForFinished(30000));
        ASSERT_EQ(restoring->exitStatus(), QProcess::CrashExit) << "the restore ended first";
    }
    EXPECT_EQ(songs(), wrong);
    const QJsonObject interrupted = history().first().toObject();
    EXPECT_EQ(interrupted.value(QStringLiteral("kind")).toString(), QStringLiteral("restore"));
    EXPECT_EQ(interrupted.value(QStringLiteral("status")).toString(),
              QStringLiteral("interrupted"));

    const Finished f = restore(target);
    ASSERT_EQ(f.exitCode, 0) << f.err.toStdString();
    QStringList first;
    for (int i = 0; i < kSongs; ++i)
        first << QStringLiteral("%1|Title %2|Artist|").arg(QString::fromLatin1(cart(i))).arg(i);
    first.sort();
    QStringList now = songs();
    for (QString& song : now)
        song = song.section(QLatin1Char('|'), 0, 2) + QLatin1Char('|');
    EXPECT_EQ(now, first);
}

// Two restores at once: they never interleave. The one that finds the library taken
// waits for it for a few seconds and then gives up, saying so, with nothing changed;
// when the first one ends in time, the second restores the same library again.
TEST_P(RestoreRuns, TwoRestoresAtOnceNeverInterleave) {
    storeWrongReplace(100000);
    const qint64 target = lastRun();
    std::unique_ptr<QProcess> restores[] = {
        startQxcli(server, {QStringLiteral("restore"), QString::number(target)}),
        startQxcli(server, {QStringLiteral("restore"), QString::number(target)})};
    int refused = 0;
    for (auto& restoring : restores) {
        const Finished f = finish(*restoring);
        if (f.exitCode == 2) {
            ++refused;
            EXPECT_TRUE(f.err.contains(QStringLiteral("restore"))) << f.err.toStdString();
        } else {
            EXPECT_EQ(f.exitCode, 0) << f.err.toStdString();
        }
    }
    EXPECT_LE(refused, 1);
    expectSongs(0, 100000);
    const QJsonArray runs = history();
    ASSERT_EQ(runs.size(), 2 + 2 - refused) << "a refused restore never started";
    // A restore run that ran second began after the first had ended.
    if (refused == 0) {
        EXPECT_GE(runs[0].toObject().value(QStringLiteral("started")).toString(),
                  runs[1].toObject().value(QStringLiteral("ended")).toString());
    }
}

QX_INSTANTIATE_ON_BOTH_ENGINES(RestoreRuns);

} // namespace
