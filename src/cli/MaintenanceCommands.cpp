/*
 * Runs the two commands that rewrite the whole music table, emptying it or changing the case of
 * its text, and turns each result into printed lines and an exit code. Both open the table through
 * a CliMusicTable, give a TffMusicImportClass run the history settings and the table, then ask the
 * run how it ended. NotRun and InDoubt mean 2, which wins over the 1 of a plain failure. The case
 * command reads its arguments, settings and word file before it opens the table.
 */
#include "MaintenanceCommands.h"

#include "CliMusicTable.h"
#include "CliOutput.h"
#include "data/HistoryPrefs.h"
#include "music/ffMusicUtil.h"
#include "platform/os/ProgramFolder.h"
#include "settings/EasyIni.h"

namespace {

int usageError(const QString& why) {
    PrintError(why);
    PrintError(QStringLiteral("usage: qxcli [--server NAME] case proper|upper [--keep FILE]"));
    return 2;
}

void printLog(const TffMusicImportClass& run) {
    for (const QString& line : run.Log)
        PrintLine(line);
}

// "WHAT: REASON", or WHAT alone when there is no reason to give.
QString failure(const QString& what, const QString& reason) {
    return reason.isEmpty() ? what + QLatin1Char('.') : what + QStringLiteral(": ") + reason;
}

} // namespace

int RunEmptyCommand(const QStringList& args) {
    CliMusicTable table;
    // Zero means the table is open; another value is already the exit code to return.
    if (const int refused = table.openForRun(args))
        return refused;
    TffMusicImportClass run;
    run.History = HistoryPrefs::stored();
    const bool emptied = run.EmptyMusicTable(&table.music(), true, false);
    printLog(run);
    if (!emptied) {
        // UncaughtError is preferred; EmptyError gives the reason only when that one is empty.
        const QString reason =
            run.UncaughtError().isEmpty() ? run.EmptyError() : run.UncaughtError();
        PrintError(failure(run.InDoubt()
                               ? QStringLiteral("Whether the music table was emptied is in doubt")
                               : QStringLiteral("The music table was not emptied"),
                           reason));
        // 2: another run holds the library, or what became of it is not known
        return run.NotRun() || run.InDoubt() ? 2 : 1;
    }
    // A count that cannot be made (the server lost after the commit) finds no song.
    if (table.music().recordCount() > 0) {
        PrintError(QStringLiteral("The music table holds songs stored while it was emptied."));
        return 1;
    }
    return 0;
}

int RunCaseCommand(const QStringList& args) {
    // Stays -1 until proper or upper is seen; when both are given the last one wins.
    int mode = -1;
    QString keepFile;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("proper") || arg == QLatin1String("upper")) {
            mode = arg == QLatin1String("proper") ? TffMusicImportClass::ProperCase
                                                  : TffMusicImportClass::UpperCase;
        } else if ((arg == QLatin1String("--keep") || arg == QLatin1String("--server")) &&
                   i + 1 < args.size()) {
            // The value of --server is stepped over here, because openForRun gets the full args
            // below. A last --keep with no value fails the size test and is refused as incomplete.
            if (arg == QLatin1String("--keep"))
                keepFile = args[i + 1];
            ++i;
        } else {
            return usageError(QStringLiteral("unknown or incomplete argument: ") + arg);
        }
    }
    if (mode < 0)
        return usageError(QStringLiteral("say proper or upper"));

    TffMusicImportClass run;
    TIniEditor ini;
    ini.SetFileLocation(TIniEditor::ApplicationPath);
    ini.SetFileName(ProgramFolder() + QStringLiteral("qxClient.ini"));
    run.Keep = ProperCaseExceptions::read(ini);
    run.History = HistoryPrefs::read(ini);
    if (!keepFile.isEmpty()) {
        QStringList words;
        QString error;
        if (!ProperCaseExceptions::readFile(keepFile, words, error))
            return usageError(error);
        run.Keep.add(words);
    }
    CliMusicTable table;
    if (const int refused = table.openForRun(args))
        return refused;
    run.pCapitalizeMusic(mode, &table.music(), false);
    // Must come before SaveLog, so that a run that never started leaves the earlier log file as it
    // is.
    if (run.NotRun()) {
        PrintError(run.UncaughtError());
        return 2; // another run holds the library; nothing was changed or logged
    }
    const bool failed = run.ErrorCount > 0;
    ShownText error;
    const bool saved = run.SaveLog(error);
    printLog(run);
    if (failed)
        PrintError(failure(run.InDoubt()
                               ? QStringLiteral("Whether the run's changes were stored is in doubt")
                               : QStringLiteral("The run failed and was rolled back"),
                           run.CaseRunError()));
    if (!saved)
        PrintError(error.logged);
    // Doubt outranks the rest. Otherwise an unsaved log alone gives 1, though the table's changes
    // are stored.
    if (run.InDoubt())
        return 2;
    return failed || !saved ? 1 : 0;
}
