#include "MaintenanceCommands.h"

#include "CliMusicTable.h"
#include "CliOutput.h"
#include "music/MusicMaintenance.h"
#include "platform/os/ProgramFolder.h"
#include "settings/EasyIni.h"

namespace {

int usageError(const QString& why) {
    PrintError(why);
    PrintError(QStringLiteral("usage: qxcli [--server NAME] case proper|upper [--keep FILE]"));
    return 2;
}

void printLog(const MusicMaintenance& run) {
    for (const QString& line : run.Log)
        PrintLine(line);
}

} // namespace

int RunEmptyCommand(const QStringList& args) {
    CliMusicTable table;
    if (!table.open(args))
        return 1;
    MusicMaintenance run;
    run.EmptyMusicTable(table.music(), true, nullptr);
    printLog(run);
    return table.music().recordCount() == 0 ? 0 : 1;
}

int RunCaseCommand(const QStringList& args) {
    int mode = -1;
    QString keepFile;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("proper") || arg == QLatin1String("upper")) {
            mode = arg == QLatin1String("proper") ? MusicMaintenance::ProperCase
                                                  : MusicMaintenance::UpperCase;
        } else if ((arg == QLatin1String("--keep") || arg == QLatin1String("--server")) &&
                   i + 1 < args.size()) {
            if (arg == QLatin1String("--keep"))
                keepFile = args[i + 1];
            ++i;
        } else {
            return usageError(QStringLiteral("unknown or incomplete argument: ") + arg);
        }
    }
    if (mode < 0)
        return usageError(QStringLiteral("say proper or upper"));

    MusicMaintenance run;
    TIniEditor ini;
    ini.SetFileLocation(TIniEditor::ApplicationPath);
    ini.SetFileName(ProgramFolder() + QStringLiteral("qxClient.ini"));
    run.Keep = ProperCaseExceptions::read(ini);
    if (!keepFile.isEmpty()) {
        QStringList words;
        QString error;
        if (!ProperCaseExceptions::readFile(keepFile, words, error))
            return usageError(error);
        run.Keep.add(words);
    }
    CliMusicTable table;
    if (!table.open(args))
        return 1;
    run.pCapitalizeMusic(mode, table.music(), nullptr);
    QString error;
    if (!run.SaveLog(ProgramFolder() + kMusicLogFile, error))
        PrintError(error);
    printLog(run);
    return run.ErrorCount > 0 ? 1 : 0;
}
