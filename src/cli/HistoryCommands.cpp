/*
 * Carries out the history and restore commands. Both check their arguments first, open the music
 * table through CliMusicTable and turn the result into an exit code. History reads the list of
 * runs, or one song's changes through PrintSongHistory, and prints it as text or JSON. Restore
 * opens the table for a run, lets TffMusicImportClass do the work, then saves the log and prints
 * it, with the summary on standard error.
 */
#include "HistoryCommands.h"

#include "CliMusicTable.h"
#include "CliOutput.h"
#include "SongHistoryOutput.h"
#include "data/HistoryPrefs.h"
#include "music/MusicRunHistory.h"
#include "music/ffMusicUtil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int kDone = 0, kDoneWithErrors = 1, kNotRun = 2;

int usageError(const char* usage, const QString& why) {
    PrintError(why);
    PrintError(QStringLiteral("usage: qxcli [--server NAME] ") + QLatin1String(usage));
    return kNotRun;
}

const char* const kHistoryUsage = "history [--json | --cart CARTNO]";
const char* const kRestoreUsage = "restore RUN [--dry-run]";

QJsonValue textOrNull(const QString& text) {
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

// Each object carries the same keys whatever the run was: a missing file name, file time, end or
// restored run becomes null instead of being left out.
QJsonObject runObject(const MusicRunInfo& run) {
    QJsonObject o;
    o[QStringLiteral("id")] = run.id;
    o[QStringLiteral("kind")] = run.kind;
    o[QStringLiteral("file")] = textOrNull(run.fileName);
    // A negative size stands for no size and becomes null; an empty file keeps its 0.
    o[QStringLiteral("file_size")] = run.fileSize < 0 ? QJsonValue() : QJsonValue(run.fileSize);
    o[QStringLiteral("file_time")] = textOrNull(run.fileTime);
    o[QStringLiteral("who")] = run.who;
    o[QStringLiteral("started")] = run.started;
    o[QStringLiteral("ended")] = textOrNull(run.ended);
    o[QStringLiteral("status")] = run.status;
    o[QStringLiteral("songs_read")] = run.read;
    o[QStringLiteral("songs_added")] = run.added;
    o[QStringLiteral("songs_updated")] = run.updated;
    o[QStringLiteral("songs_deleted")] = run.deleted;
    o[QStringLiteral("songs_refused")] = run.refused;
    o[QStringLiteral("errors")] = run.errors;
    o[QStringLiteral("restores")] = run.restores > 0 ? QJsonValue(run.restores) : QJsonValue();
    o[QStringLiteral("pruned")] = run.pruned;
    return o;
}

QString runLine(const MusicRunInfo& run) {
    // The line starts with what a run has in any case; the end, the file, the restored run and the
    // note on pruned songs are added only where the run has them.
    QString line =
        QStringLiteral("%1 %2 %3, started %4").arg(run.id).arg(run.kind, run.status, run.started);
    if (!run.ended.isEmpty())
        line += QStringLiteral(", ended %1").arg(run.ended);
    line += QStringLiteral(", by %1: %2 read, %3 added, %4 updated, %5 deleted, %6 refused, "
                           "%7 errors")
                .arg(run.who)
                .arg(run.read)
                .arg(run.added)
                .arg(run.updated)
                .arg(run.deleted)
                .arg(run.refused)
                .arg(run.errors);
    if (!run.fileName.isEmpty())
        line += QStringLiteral("; file %1 (%2 bytes, %3)")
                    .arg(run.fileName)
                    .arg(run.fileSize)
                    .arg(run.fileTime);
    if (run.restores > 0)
        line += QStringLiteral("; back to before run %1").arg(run.restores);
    if (run.pruned)
        line += QStringLiteral("; its songs are no longer kept");
    return line;
}

} // namespace

int RunHistoryCommand(const QStringList& args) {
    bool json = false;
    QString cartNo;
    bool cartGiven = false;
    for (int i = 0; i < args.size(); ++i) {
        // The server named before the command comes after its own arguments: an option
        // is no value.
        const bool valued = i + 1 < args.size() && !args[i + 1].startsWith(QLatin1String("--"));
        if (args[i] == QLatin1String("--json")) {
            json = true;
        } else if (args[i] == QLatin1String("--cart") && valued) {
            if (cartGiven)
                return usageError(kHistoryUsage, QStringLiteral("--cart is given twice"));
            // The index moves onto the value here and past it in the loop's own step, so the value
            // is not read as an argument.
            cartNo = args[++i];
            cartGiven = true;
        } else if (args[i] == QLatin1String("--server") && valued) {
            ++i;
        } else {
            return usageError(kHistoryUsage,
                              QStringLiteral("unknown or incomplete argument: ") + args[i]);
        }
    }
    if (json && cartGiven)
        return usageError(kHistoryUsage, QStringLiteral("--json and --cart do not go together"));
    CliMusicTable table;
    if (!table.open(args))
        return kDoneWithErrors;
    // With --cart the list of runs is not read at all; the song's changes come over the link of
    // the table just opened.
    if (cartGiven)
        return PrintSongHistory(*table.database().link(), cartNo) ? kDone : kDoneWithErrors;
    QVector<MusicRunInfo> runs;
    QString error;
    if (!MusicRunHistory(table.database()).list(runs, error)) {
        PrintError(QStringLiteral("The library's history cannot be read: ") + error);
        return kDoneWithErrors;
    }
    // The JSON branch comes before the test for an empty list, so a history without runs prints an
    // empty array and the output stays valid JSON.
    if (json) {
        QJsonArray array;
        for (const MusicRunInfo& run : std::as_const(runs))
            array.append(runObject(run));
        // Indented JSON text ends in a newline, which trimmed() takes off.
        PrintLine(
            QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented)).trimmed());
        return kDone;
    }
    if (runs.isEmpty())
        PrintLine(QStringLiteral("The library's history holds no runs."));
    for (const MusicRunInfo& run : std::as_const(runs))
        PrintLine(runLine(run));
    return kDone;
}

int RunRestoreCommand(const QStringList& args) {
    qint64 run = 0;
    bool dryRun = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        bool number = false;
        // toLongLong sets the flag only when the whole text is a number. Since run stays 0 until
        // one is taken, "restore 12 13" takes 12 and refuses 13, and "restore 0" is refused as
        // well.
        const qint64 value = arg.toLongLong(&number);
        if (arg == QLatin1String("--dry-run"))
            dryRun = true;
        else if (arg == QLatin1String("--server") && i + 1 < args.size())
            ++i;
        else if (number && value > 0 && run == 0)
            run = value;
        else
            return usageError(kRestoreUsage,
                              QStringLiteral("unknown or incomplete argument: ") + arg);
    }
    if (run == 0)
        return usageError(kRestoreUsage, QStringLiteral("the run to restore is missing"));
    CliMusicTable table;
    if (table.openForRun(args) != 0)
        return kNotRun;
    TffMusicImportClass restore;
    // The stored history settings must be in place before RestoreMusic, as the restore is itself a
    // run.
    restore.History = HistoryPrefs::stored();
    const bool restored = restore.RestoreMusic(run, &table.music(), dryRun, false);
    // Tested before the log is saved, so that a run that never started does not replace the log of
    // the last one.
    if (restore.NotRun()) {
        PrintError(restore.UncaughtError());
        return kNotRun; // another run holds the library; nothing was changed or logged
    }
    ShownText error;
    const bool saved = restore.SaveLog(error);
    // No feedback object is given to this run, so its log lines are printed here together, after
    // it has ended, also when the restore failed.
    for (const QString& line : std::as_const(restore.Log))
        PrintLine(line);
    const MusicRestoreRun::Outcome& done = restore.RestoreOutcome();
    if (restored) {
        PrintError(
            QStringLiteral("Songs %1: %2 added, %3 updated, %4 deleted")
                .arg(dryRun ? QStringLiteral("that would be restored") : QStringLiteral("restored"))
                .arg(done.added)
                .arg(done.updated)
                .arg(done.deleted));
        PrintError(QStringLiteral("Songs in the library: %1 before, %2 after")
                       .arg(done.songsNow)
                       .arg(done.songsAfter));
    } else {
        const QString last = restore.Log.isEmpty() ? QString() : restore.Log.last();
        PrintError(last.mid(last.indexOf(QLatin1String("] ")) + 2));
    }
    if (!saved)
        PrintError(error.logged);
    // A failed restore gives 2 even when its log could not be saved either; 1 is left for a
    // restore that worked but lost its log.
    if (!restored)
        return kNotRun;
    return saved ? kDone : kDoneWithErrors;
}
