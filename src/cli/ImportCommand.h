#pragma once
#include "music/TextImportOptions.h"
#include "music/ffMusicUtil.h"

#include <QString>
#include <QStringList>
#include <functional>

// qxcli [--server NAME] import --system selector|musicmaster|powergold|pavtools|text
//       (--append|--replace) [--max-shrink PERCENT] [--dry-run] [TEXT OPTIONS] FILE
// The text options, for --system text: --map CartNo=1,Title=3,Artist=2[,Misc=4] (columns
// by number or heading), --delimiter , | ; | tab, --encoding utf-8|windows-1252,
// --heading or --no-heading. What is not given is taken from the choices the program
// kept for files of FILE's name, else found in the file.
// Imports a music scheduler's file into the music table the way File > Import Music
// does: the flag answers the append question, each import log line is printed as it
// is added, the log is saved as the import log file, and a short report goes to
// standard error. The database and its schema are made on first use.
// Exit code 0: finished without a counted error; 1: finished with counted errors;
// 2: could not run (bad arguments, no database) or the import did not run to its end.
int RunImportCommand(const QStringList& args);

// One import as the command runs it, for the commands that import.
struct MusicImportJob {
    QString server;
    int system = -1;
    int append = -1; // 1 append, 0 replace, -1 not given
    bool dryRun = false;
    int maxShrink = -1; // a replace may shrink the library by at most this percent; -1: any
    QString file;
    // The text options given, each only when its flag is set.
    TextImportOptions text;
    bool mapGiven = false, separatorGiven = false, encodingGiven = false, headingGiven = false;
};

struct MusicImportOutcome {
    int exitCode = 2;         // as the import command's exit code
    MusicImportStats stats;   // what the run did
    QString problem;          // why it did not finish or what it counted, when it says
    bool stopped = false;     // ended early on request, after a committed batch
    bool libraryKept = false; // it did not finish and the library is as it was before
};

// Reads one of the options every importing command takes (--server, --system,
// --append, --replace, --max-shrink and the text options) at args[i], moving i past its value.
// False when args[i] is not one of them or its value is wrong; `problem` then says what was wrong,
// or stays empty for an option that is not one of them.
bool TakeImportOption(const QStringList& args, int& i, MusicImportJob& job, QString& problem);
// What is missing from a job for it to run, or an empty text.
QString MissingImportOption(const MusicImportJob& job);

// Connects, imports and reports as the import command does. `stopAsked`, when given,
// is asked each time the run lets messages through (after they ran); once it answers
// true the run ends after the batch it is in.
MusicImportOutcome RunMusicImport(const MusicImportJob& job,
                                  const std::function<bool()>& stopAsked = {});
