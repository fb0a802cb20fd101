/*
 * Lists the runs made on the music library and restores the library to the state before one of
 * them. ShowHistory opens the window and hands it ReadRows and Restore as callbacks, so the window
 * itself knows nothing of the database. ReadRows turns each stored run into cells through Row and
 * the text helpers. Restore makes two passes with separate import objects: a trial whose counts
 * fill the question, then, after Yes, the real one. The outcome leaves through ReportError or the
 * context's tell.
 */
#include "LibraryHistoryCommand.h"

#include "WaitCursor.h"
#include "ztDlg.h"

#include "data/DM_QXClient.h"
#include "data/HistoryPrefs.h"
#include "music/MusicRunHistory.h"
#include "music/MusicRunWindowFeedback.h"
#include "music/ffMusicUtil.h"
#include "platform/widgets/QxApplication.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

// Turns the stored kind into words in the user's language. A kind not listed here is shown as
// stored, so a new one still appears, untranslated, until it gets a line; StatusText does the
// same.
QString KindText(const MusicRunInfo& run) {
    if (run.kind == QLatin1String("import-append"))
        return LibraryHistoryCommand::tr("Import, appended");
    if (run.kind == QLatin1String("import-replace"))
        return LibraryHistoryCommand::tr("Import, replaced");
    if (run.kind == QLatin1String("empty"))
        return LibraryHistoryCommand::tr("Emptying");
    if (run.kind == QLatin1String("case-proper"))
        return LibraryHistoryCommand::tr("Proper-casing");
    if (run.kind == QLatin1String("case-upper"))
        return LibraryHistoryCommand::tr("Upper-casing");
    if (run.kind == QLatin1String("restore"))
        return LibraryHistoryCommand::tr("Restore to before run %1").arg(run.restores);
    return run.kind;
}

QString StatusText(const QString& status) {
    if (status == QLatin1String("committed"))
        return LibraryHistoryCommand::tr("Committed");
    if (status == QLatin1String("rolled-back"))
        return LibraryHistoryCommand::tr("Rolled back");
    if (status == QLatin1String("refused"))
        return LibraryHistoryCommand::tr("Refused");
    if (status == QLatin1String("running"))
        return LibraryHistoryCommand::tr("Running");
    if (status == QLatin1String("interrupted"))
        return LibraryHistoryCommand::tr("Interrupted");
    return status;
}

QDateTime LocalTime(const QString& stored) {
    return QDateTime::fromString(stored, Qt::ISODateWithMs).toLocalTime();
}

// A stored UTC time in the user's local time, to the second; the date is left out
// when it is that of `since`.
QString TimeText(const QString& stored, const QString& since = QString()) {
    const QDateTime time = LocalTime(stored);
    if (!time.isValid())
        return stored;
    // Both times are compared as local dates, because one UTC day can span two local ones. A run
    // from 23:50 to 00:10 local time thus shows its end with the date, and one from 10:00 to 10:05
    // shows only "10:05:00".
    const bool sameDay = !since.isEmpty() && LocalTime(since).date() == time.date();
    return time.toString(sameDay ? QStringLiteral("HH:mm:ss")
                                 : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// "run 7", "runs 7 and 8", "runs 7, 8 and 9" ("none" when the runs changed nothing), in
// the window's language: the word for the runs takes the form its count asks for there.
QString RunsText(const QVector<qint64>& runs) {
    if (runs.isEmpty())
        return LibraryHistoryCommand::tr("none", "no runs undone");
    // Builds the list from the left: for 7, 8 and 9 it goes from "7" to "7, 8" and then "7, 8 and
    // 9", the last step using the "and" pattern. The number of runs goes to tr separately, to
    // choose the plural form.
    QString list = QString::number(runs.first());
    for (qsizetype i = 1; i < runs.size(); ++i)
        list = (i + 1 < runs.size()
                    ? LibraryHistoryCommand::tr("%1, %2", "a run added to a list of runs")
                    : LibraryHistoryCommand::tr("%1 and %2", "the last run of a list of runs"))
                   .arg(list, QString::number(runs[i]));
    return LibraryHistoryCommand::tr("runs %1", "%n: how many runs the list names",
                                     int(runs.size()))
        .arg(list);
}

// What a run said last in its log, without the stamp: why it did not run.
QString LastLogMessage(const TffMusicImportClass& run) {
    static const QString tag = QStringLiteral("[ffMusicUtil] ");
    if (run.Log.isEmpty())
        return {};
    const QString& line = run.Log.last();
    // Drops the tag and everything before it; a line without the tag is returned whole.
    const qsizetype at = line.indexOf(tag);
    return at < 0 ? line : line.mid(at + tag.size());
}

// Why a restore that returned false did not restore: the refusal it logged, which
// says so, or the error that ended it.
ShownText RestoreError(const TffMusicImportClass& run) {
    // With no uncaught error the run refused by itself, and its last log line holds the reason.
    // InDoubt is tested before the plain failure, since "was not restored" would claim more than
    // is known then.
    if (run.UncaughtError().isEmpty())
        return LastLogMessage(run);
    if (run.InDoubt())
        return ShownText::worded(
            "LibraryHistoryCommand",
            QT_TRANSLATE_NOOP("LibraryHistoryCommand",
                              "Whether the library was restored is in doubt: %1"),
            run.UncaughtReport());
    return ShownText::worded(
        "LibraryHistoryCommand",
        QT_TRANSLATE_NOOP("LibraryHistoryCommand", "The library was not restored: %1"),
        run.UncaughtReport());
}

} // namespace

QStringList LibraryHistoryCommand::Columns() {
    return {tr("Run"),     tr("Kind"),    tr("File"),   tr("Who"),       tr("Started"),
            tr("Ended"),   tr("Status"),  tr("Read"),   tr("Added"),     tr("Updated"),
            tr("Deleted"), tr("Refused"), tr("Errors"), tr("Restorable")};
}

LibraryHistoryRow LibraryHistoryCommand::Row(const MusicRunInfo& run) {
    LibraryHistoryRow row;
    row.run = run.id;
    // The cells must stay in the order of Columns(), 14 in both, because the window matches them
    // by position alone. The file is shown without its folder, and a pruned run is listed as not
    // restorable.
    row.cells = {QString::number(run.id),
                 KindText(run),
                 run.fileName.isEmpty() ? QString() : QFileInfo(run.fileName).fileName(),
                 run.who,
                 TimeText(run.started),
                 TimeText(run.ended, run.started),
                 StatusText(run.status),
                 QString::number(run.read),
                 QString::number(run.added),
                 QString::number(run.updated),
                 QString::number(run.deleted),
                 QString::number(run.refused),
                 QString::number(run.errors),
                 run.pruned ? tr("No, pruned") : tr("Yes")};
    return row;
}

QString LibraryHistoryCommand::RestoreQuestion(qint64 run, const QVector<qint64>& undone,
                                               qint64 songsNow, qint64 songsAfter,
                                               qint64 editsUndoneAfter) {
    // The first arg fills %1; the second call then fills %2 to %4 together, so a percent sign in
    // one of the texts cannot be taken for a place marker.
    QString text = tr("Restore the library as it was before run %1?\r\n"
                      "The library holds %2 now and will hold %3 after the "
                      "restore.\r\nUndone: %4.")
                       .arg(run)
                       .arg(MusicRunFeedback::SongsText(songsNow).shown,
                            MusicRunFeedback::SongsText(songsAfter).shown, RunsText(undone));
    if (editsUndoneAfter > 0)
        text +=
            tr("\r\nEdits made in the window after run %1 are undone too.").arg(editsUndoneAfter);
    return text;
}

void LibraryHistoryCommand::ShowHistory() {
    // The constructor already calls ReadRows, so a read error is reported before the window shows.
    // The callbacks hold `this`, which is valid for as long as exec runs.
    TfrmLibraryHistory window(Columns(),
                              {[this](QVector<LibraryHistoryRow>& rows) { return ReadRows(rows); },
                               [this](qint64 run) { return Restore(run); }},
                              c_.owner);
    window.exec();
}

bool LibraryHistoryCommand::ReadRows(QVector<LibraryHistoryRow>& rows) {
    QVector<MusicRunInfo> runs;
    QString error;
    if (!MusicRunHistory(*c_.dataModule->ffDb1).list(runs, error, ListedRuns)) {
        ReportError(error);
        return false;
    }
    // Cleared only after a successful read, so a failure leaves the caller's rows untouched.
    rows.clear();
    for (const MusicRunInfo& run : std::as_const(runs))
        rows.append(Row(run));
    return true;
}

bool LibraryHistoryCommand::Restore(qint64 run) {
    DbTable& music = *c_.dataModule->ffEditMusic;
    const HistoryPrefs history = HistoryPrefs::read(*c_.dataModule->IniDM);
    // Worked out first and rolled back, so that the question can give both counts;
    // nothing is held while it waits.
    MusicRestoreRun::Outcome planned;
    {
        // busy must be set in the context, as calling an empty std::function throws; tell may be
        // left empty. Each busy(true) is matched by busy(false) before anything is reported or
        // asked.
        c_.busy(true);
        const WaitCursor wait;
        MusicRunWindowFeedback feedback(c_.owner);
        TffMusicImportClass dry(&feedback);
        dry.History = history;
        const bool worked = dry.RestoreMusic(run, &music, true, false);
        c_.busy(false);
        if (!worked) {
            ReportError(RestoreError(dry));
            return false;
        }
        // Copied out because the trial object ends with this block, together with the wait cursor
        // and the feedback, before the question appears.
        planned = dry.RestoreOutcome();
    }
    if (ShowMessageDialog(RestoreQuestion(run, planned.undone, planned.songsNow, planned.songsAfter,
                                          planned.wholeFrom),
                          MessageDialogType::Confirmation,
                          MessageDialogButton::Yes | MessageDialogButton::No) !=
        MessageDialogResult::Yes)
        return false;
    bool restored;
    ShownText error, told;
    {
        c_.busy(true);
        MusicRunWindowFeedback feedback(c_.owner);
        TffMusicImportClass restore(&feedback);
        restore.History = history;
        // The last two arguments are the reverse of the trial's: this pass keeps its changes. The
        // message below uses this pass's own counts, not the planned ones.
        restored = restore.RestoreMusic(run, &music, false, true);
        if (restored) {
            const MusicRestoreRun::Outcome& done = restore.RestoreOutcome();
            told = ShownText::worded(
                "LibraryHistoryCommand",
                QT_TRANSLATE_NOOP("LibraryHistoryCommand",
                                  "Restored the library as it was before run %1: %2 added, %3 "
                                  "updated, %4 deleted; it holds %5"),
                QString::number(run), QString::number(done.added), QString::number(done.updated),
                QString::number(done.deleted), MusicRunFeedback::SongsText(done.songsAfter));
        } else {
            error = RestoreError(restore);
        }
        ShownText saveError;
        // The log is saved whether or not the restore worked. A failure to save is reported only
        // when there is no restore error, which matters more to the user; after a good restore
        // both the save error and the success message are given.
        if (!restore.SaveLog(saveError) && error.isEmpty())
            error = saveError;
        c_.busy(false);
    }
    if (!error.isEmpty())
        ReportError(error);
    if (restored && c_.tell)
        c_.tell(told);
    // True even if the second pass failed, so that the window reads the list again.
    return true;
}
