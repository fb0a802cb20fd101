/*
 * Runs a music import from the command line: the arguments become a MusicImportJob, the database
 * and its schema are made ready, and TffMusicImportClass reads the file into the music table.
 * RunImportCommand fills the job with TakeImportOption and checks it with MissingImportOption
 * before RunMusicImport gets it. During the run CliFeedback answers the importer's questions from
 * the job and shows its log and progress. Afterwards the log is saved, the counts are reported and
 * the outcome carries the exit code. Log lines go to standard output; the report, the errors and
 * the bar go to standard error.
 */
#include "ImportCommand.h"

#include "CliOutput.h"
#include "data/HistoryPrefs.h"
#include "data/QxSchema.h"
#include "music/TextImportMapStore.h"
#include "music/ffMusicUtil.h"
#include "music/ztMusicDefines.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/db/link/DbClient.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"
#include "platform/db/link/DbSession.h"
#include "platform/db/link/DbTransport.h"
#include "platform/db/schema/DbSchemaInstaller.h"
#include "platform/os/ProgramFolder.h"
#include "settings/EasyIni.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kFinished = 0, kFinishedWithErrors = 1, kNotRun = 2;

const char* const kUsage =
    "usage: qxcli [--server NAME] import --system selector|musicmaster|powergold|pavtools|text "
    "(--append|--replace) [--max-shrink PERCENT] [--dry-run] [--map MAP] "
    "[--delimiter , | ; | tab] [--encoding utf-8|windows-1252] [--heading|--no-heading] FILE";

// Returns false whatever the problem, so a parser can print the reason and fail in one return
// statement.
bool UsageError(const QString& problem) {
    PrintError(QStringLiteral("qxcli import: ") + problem);
    PrintError(QString::fromLatin1(kUsage));
    return false;
}

bool ParseArguments(const QStringList& args, MusicImportJob& out) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        QString problem;
        // A false answer has two meanings: with a problem text the option was wrong, with an empty
        // one the argument is not a shared option and is tried below as --dry-run or the file.
        if (TakeImportOption(args, i, out, problem))
            continue;
        if (!problem.isEmpty())
            return UsageError(problem);
        if (arg == QLatin1String("--dry-run")) {
            out.dryRun = true;
        } else if (arg.startsWith(QLatin1String("--")) && arg.size() > 2) {
            return UsageError(QStringLiteral("unknown option %1").arg(arg));
        } else if (!out.file.isEmpty()) {
            return UsageError(QStringLiteral("one file at a time"));
        } else {
            out.file = arg;
        }
    }
    const QString missing = MissingImportOption(out);
    // UsageError is reached only when something is missing, and its false then becomes the result.
    return missing.isEmpty() || UsageError(missing);
}

// The answers of the command line, the log on standard output and a bar on standard
// error when it is a terminal.
class CliFeedback : public MusicRunFeedback {
public:
    CliFeedback(bool append, int maxShrink, std::function<void()> onMessages)
        : append_(append), maxShrink_(maxShrink), bar_(isatty(STDERR_FILENO) == 1),
          onMessages_(std::move(onMessages)) {}
    // Wipes a bar that is still drawn when the object goes, so that later text does not start on
    // the bar's row.
    ~CliFeedback() override { ProgressClose(); }

    AppendAnswer AskAppend() override { return append_ ? AppendAnswer::Yes : AppendAnswer::No; }
    // --append means the same whatever the library holds.
    bool AppendsToEmptyLibrary() override { return append_; }
    bool AcceptShrink(qint64 before, qint64 after) override {
        // Multiplying instead of dividing avoids rounding at the limit. With 25 percent and 2000
        // songs before, 1500 after gives 50000 <= 50000 and is accepted; 1499 gives 50100 and is
        // refused. A library that grows gives a negative left side and passes.
        return maxShrink_ < 0 || (before - after) * 100 <= qint64(maxShrink_) * before;
    }
    // A replace whose output is lost is not committed: its log would say what it did
    // to nobody, and the exit status then says it failed.
    QString ReplaceRefusal() override {
        // Flushing now brings out a write error that buffered output could still hide, while the
        // replace can still be refused. An empty text means there is no objection.
        const QString failure = FlushOutput();
        return failure.isEmpty()
                   ? QString()
                   : QStringLiteral("Standard output cannot be written (%1)").arg(failure);
    }
    void LogLineAdded(const QString& line) override {
        // The log and the bar may share one terminal, so the bar is wiped before the line is
        // printed. It stays switched on and comes back with the next label or position.
        clearBar();
        PrintLine(line);
        FlushOutput();
    }
    void ProgressShow(const ShownText& label, int maximum) override {
        label_ = label.logged;
        maximum_ = maximum;
        position_ = 0;
        // Off a terminal this stays false, so draw() returns at once and no control characters
        // reach a redirected standard error.
        shown_ = bar_;
        draw();
    }
    void ProgressLabel(const ShownText& label) override {
        label_ = label.logged;
        draw();
    }
    // Nothing is drawn here; the new maximum shows with the next label or position.
    void ProgressMaximum(int maximum) override { maximum_ = maximum; }
    void ProgressPosition(int position) override {
        position_ = position;
        draw();
    }
    void ProgressClose() override {
        clearBar();
        shown_ = false;
    }
    void ProcessMessages() override {
        if (onMessages_)
            onMessages_();
    }

private:
    void draw() {
        if (!shown_)
            return;
        // The position is held between 0 and the maximum, and a maximum of 0 or less shows 0%. The
        // product is taken in 64 bits because a large position times 100 could overflow an int.
        const int percent =
            maximum_ > 0 ? int(qint64(qBound(0, position_, maximum_)) * 100 / maximum_) : 0;
        // The bar is 30 characters wide and rounds down: position 100 of 250 is 40%, which fills
        // 12 and leaves 18 blank; 45% fills 13.
        const int filled = percent * 30 / 100;
        std::fprintf(stderr, "\r%s [%s%s] %3d%%", qPrintable(label_.left(40)),
                     QByteArray(filled, '#').constData(), QByteArray(30 - filled, ' ').constData(),
                     percent);
        std::fflush(stderr);
        drawn_ = true;
    }
    void clearBar() {
        if (!drawn_)
            return;
        // Goes back to the start of the row and erases to its end, which needs no knowledge of how
        // long the label was.
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        drawn_ = false;
    }

    bool append_;
    int maxShrink_;
    bool bar_;
    std::function<void()> onMessages_;
    bool shown_ = false;
    bool drawn_ = false;
    QString label_;
    int maximum_ = 0;
    int position_ = 0;
};

// The program's database on the server, made with its schema where it is missing.
bool OpenMusicTable(const QString& server, DbTransport& transport, DbSession& session,
                    std::unique_ptr<DbDatabase>& database, std::unique_ptr<DbTable>& music,
                    QString& error) {
    transport.setServerName(server);
    DbClient& client = *session.client();
    if (!session.setActive(true)) {
        error = QStringLiteral("Cannot connect to %1: %2")
                    .arg(transport.serverName(), session.lastError());
        return false;
    }
    // An empty alias can mean that there is none or that the lookup failed. Only when the client
    // holds no error is the alias created; otherwise a lost connection would be taken for a
    // missing database.
    QString alias = client.findAlias(QxSchema::kAlias);
    if (alias.isEmpty()) {
        if (!client.lastError().isEmpty() || !client.createAlias(QxSchema::kAlias)) {
            error = client.lastError();
            return false;
        }
        alias = QxSchema::kAlias;
    }
    {
        // This link serves the schema installation alone and is closed at the end of the block,
        // before the session's own database is opened. The schema has to be complete by then,
        // because the Music table and its index are opened next.
        std::unique_ptr<DbConnection> link = client.connectDatabase(alias);
        QStringList done;
        if (!link) {
            error = client.lastError();
            return false;
        }
        if (!DbSchemaInstaller::install(*link, QxSchema::set(), done, error))
            return false;
    }
    database = std::make_unique<DbDatabase>(&session, alias, QStringLiteral("Master"));
    if (!database->setActive(true)) {
        error = database->lastError();
        return false;
    }
    music = std::make_unique<DbTable>(database.get(), QStringLiteral("Music"));
    music->setObjectName(QStringLiteral("ffEditMusic"));
    // The index is chosen before the table is opened, and a failure of either step is reported
    // from the table's last error.
    if (!music->setIndexName(QStringLiteral("CartIdx")) || !music->open()) {
        error = music->lastError();
        return false;
    }
    return true;
}

// A list as a report line gives it: the first ten, then how many more.
QString Listed(const QStringList& items) {
    constexpr qsizetype kShown = 10;
    // Ten items or fewer are given in full; 13 items give the first ten, then " and 3 more".
    if (items.size() <= kShown)
        return items.join(QStringLiteral(", "));
    return items.first(kShown).join(QStringLiteral(", ")) +
           QStringLiteral(" and %1 more").arg(items.size() - kShown);
}

void Report(const TffMusicImportClass& run, bool dryRun) {
    const MusicImportStats& s = run.Stats();
    PrintError(QStringLiteral("Records read: %1").arg(s.recordsRead));
    PrintError(QStringLiteral("Songs %1: %2 added, %3 updated")
                   .arg(dryRun ? QStringLiteral("that would be stored") : QStringLiteral("stored"))
                   .arg(s.added)
                   .arg(s.updated));
    // Unchanged, cut-equal, unstored and doubtful songs get a line only when there are some, while
    // the lines for read, stored, skipped and refused records are printed even at zero.
    if (s.unchanged > 0)
        PrintError(
            QStringLiteral("Songs unchanged: %1, stored as the file gives them").arg(s.unchanged));
    PrintError(QStringLiteral("Songs skipped: %1 inactive records, %2 lines without a marker")
                   .arg(s.inactive)
                   .arg(s.linesWithoutMarker));
    PrintError(QStringLiteral("Cart numbers refused: %1")
                   .arg(s.refused.isEmpty() ? QStringLiteral("none") : Listed(s.refused)));
    if (s.madeEqualByCut > 0)
        PrintError(QStringLiteral("Cart numbers made equal by the cut: %1").arg(s.madeEqualByCut));
    if (s.notStored > 0)
        PrintError(QStringLiteral("Songs not stored: %1, read into a batch that was lost "
                                  "before it was committed")
                       .arg(s.notStored));
    if (s.inDoubt > 0)
        PrintError(QStringLiteral("Songs in doubt: %1, of a commit whose answer was lost with "
                                  "the connection; whether the server stored them could not be "
                                  "found out")
                       .arg(s.inDoubt));
}

// The text options of a job: those given, the rest as kept for files of its name. The
// kept pattern stays only while a kept choice is left that is not left to the file.
TextImportOptions TextOptions(const MusicImportJob& job) {
    TIniEditor ini;
    ini.SetFileLocation(TIniEditor::ApplicationPath);
    ini.SetFileName(ProgramFolder() + QStringLiteral("qxClient.ini"));
    TextImportOptions kept;
    TextImportMapStore(ini).find(job.file, kept);
    // Each choice given on the command line is first taken out of the kept ones, by setting it
    // back to the value that leaves it to the file. What remains in `kept` is then just what the
    // command line did not override.
    if (job.mapGiven)
        kept.map = TextColumnMap();
    if (job.separatorGiven)
        kept.separator = 0;
    if (job.encodingGiven)
        kept.encoding = TextImportOptions::Encoding::Detect;
    if (job.headingGiven)
        kept.heading = TextImportOptions::Heading::Detect;
    TextImportOptions options = kept;
    // This test must come before the given options are filled in, as they would make the choices
    // look kept. If only a map was kept and --map is given, nothing kept is left and the pattern
    // is dropped; if a kept encoding remains as well, the pattern stays.
    if (kept.choicesText().isEmpty())
        options.keptPattern.clear();
    if (job.mapGiven)
        options.map = job.text.map;
    if (job.separatorGiven)
        options.separator = job.text.separator;
    if (job.encodingGiven)
        options.encoding = job.text.encoding;
    if (job.headingGiven)
        options.heading = job.text.heading;
    return options;
}

// What the log says last, without its stamp: the reason a run ended early (the line
// before the one that says a refused replace left the library unchanged).
QString LastLogMessage(const TffMusicImportClass& run, const QString& fileName) {
    QString message;
    // Goes backwards until a message is left, so empty lines are passed over and an empty log
    // gives an empty text.
    for (qsizetype i = run.Log.size() - 1; i >= 0 && message.isEmpty(); --i) {
        const QString& line = run.Log[i];
        const qsizetype at = line.indexOf(QLatin1String("] "));
        message = at < 0 ? line : line.mid(at + 2);
        // Clearing the message makes the loop go on to the line before, which holds the actual
        // reason. As the very first line there is nothing before it, so it is kept.
        if (i > 0 && message == TffMusicImportClass::LeftUnchangedText(fileName))
            message.clear();
    }
    return message;
}

} // namespace

bool TakeImportOption(const QStringList& args, int& i, MusicImportJob& job, QString& problem) {
    static const QStringList systems = {"selector", "musicmaster", "powergold", "pavtools", "text"};
    const QString& arg = args[i];
    // Steps i onto the value, so the caller's loop goes on after it. At the end of the list i
    // stays where it is and the problem names the option.
    auto value = [&](QString& into) {
        if (i + 1 >= args.size()) {
            problem = arg + QStringLiteral(" needs a value");
            return false;
        }
        into = args[++i];
        return true;
    };
    if (arg == QLatin1String("--server"))
        return value(job.server);
    if (arg == QLatin1String("--system")) {
        QString text;
        if (!value(text))
            return false;
        // The position in the list is the system number that ImportMusic receives and that is
        // compared with msText, so the order of the names must follow those constants. An unknown
        // name gives -1, the same as no system given.
        job.system = int(systems.indexOf(text.toLower()));
        if (job.system < 0)
            problem = QStringLiteral("unknown music system \"%1\"").arg(text);
        return job.system >= 0;
    }
    if (arg == QLatin1String("--max-shrink")) {
        QString text;
        if (!value(text))
            return false;
        bool ok = false;
        job.maxShrink = text.toInt(&ok);
        if (!ok || job.maxShrink < 0 || job.maxShrink > 100) {
            problem = QStringLiteral("--max-shrink takes a percent from 0 to 100");
            return false;
        }
        return true;
    }
    if (arg == QLatin1String("--map")) {
        QString text;
        if (!value(text))
            return false;
        job.mapGiven = job.text.map.parse(text, problem);
        return job.mapGiven;
    }
    if (arg == QLatin1String("--delimiter")) {
        QString text;
        if (!value(text))
            return false;
        // A separator of 0 means that it is left to the file, so it does not count as a given one
        // even if the parser accepts the text.
        job.separatorGiven =
            TextImportOptions::parseSeparator(text, job.text.separator) && job.text.separator;
        if (!job.separatorGiven)
            problem = QStringLiteral("--delimiter takes \",\", \";\" or tab");
        return job.separatorGiven;
    }
    if (arg == QLatin1String("--encoding")) {
        QString text;
        if (!value(text))
            return false;
        // Detect is refused for the same reason: an explicit option has to name an actual
        // encoding.
        job.encodingGiven = TextImportOptions::parseEncoding(text, job.text.encoding) &&
                            job.text.encoding != TextImportOptions::Encoding::Detect;
        if (!job.encodingGiven)
            problem = QStringLiteral("--encoding takes utf-8 or windows-1252");
        return job.encodingGiven;
    }
    if (arg == QLatin1String("--heading") || arg == QLatin1String("--no-heading")) {
        const auto heading = arg == QLatin1String("--heading") ? TextImportOptions::Heading::Yes
                                                               : TextImportOptions::Heading::No;
        // Repeating the same flag is harmless; only the opposite one is a contradiction.
        if (job.headingGiven && job.text.heading != heading) {
            problem = QStringLiteral("give --heading or --no-heading, not both");
            return false;
        }
        job.text.heading = heading;
        job.headingGiven = true;
        return true;
    }
    if (arg == QLatin1String("--append") || arg == QLatin1String("--replace")) {
        const int append = arg == QLatin1String("--append") ? 1 : 0;
        // append starts at -1, so the first flag is accepted either way and a later one must agree
        // with it.
        if (job.append >= 0 && job.append != append) {
            problem = QStringLiteral("give --append or --replace, not both");
            return false;
        }
        job.append = append;
        return true;
    }
    return false;
}

QString MissingImportOption(const MusicImportJob& job) {
    if (job.system < 0)
        return QStringLiteral("--system is missing");
    if (job.append < 0)
        return QStringLiteral("--append or --replace is missing");
    if (job.file.isEmpty())
        return QStringLiteral("the file to import is missing");
    // Checked here and not while parsing, since the text options may come before --system on the
    // command line.
    if (job.system != msText &&
        (job.mapGiven || job.separatorGiven || job.encodingGiven || job.headingGiven))
        return QStringLiteral("--map, --delimiter, --encoding and --heading are for --system text");
    return QString();
}

MusicImportOutcome RunMusicImport(const MusicImportJob& job,
                                  const std::function<bool()>& stopAsked) {
    MusicImportOutcome outcome;
    // The order of these declarations matters: each object is built on a pointer to an earlier
    // one, and destruction in reverse order closes the table first and the transport last.
    DbTransport transport;
    DbClient client(&transport, QStringLiteral("qxcli"), QxSchema::set());
    DbSession session(&client, QStringLiteral("qxcli"));
    std::unique_ptr<DbDatabase> database;
    std::unique_ptr<DbTable> music;
    // The outcome starts with exit code 2, so each early return from here on reports a run that
    // did not finish without setting it.
    if (!OpenMusicTable(job.server, transport, session, database, music, outcome.problem)) {
        PrintError(outcome.problem);
        return outcome;
    }
    // A login that may not run on the library is refused before the file is read.
    outcome.problem = database->runRefusal();
    if (!outcome.problem.isEmpty()) {
        PrintError(outcome.problem);
        return outcome;
    }

    // The feedback lets the run see a stop request; the run needs the feedback first.
    TffMusicImportClass* running = nullptr;
    std::function<void()> onMessages;
    if (stopAsked)
        onMessages = [&] {
            // Waiting events are handled first, so a stop request among them is seen in this same
            // call. `running` is null until the importer exists.
            QCoreApplication::processEvents();
            if (running && stopAsked())
                running->RequestStop();
        };
    // An append value of -1 would be answered like a replace, so a job must have passed
    // MissingImportOption before it comes here.
    CliFeedback feedback(job.append == 1, job.maxShrink, onMessages);
    TffMusicImportClass run(&feedback);
    run.History = HistoryPrefs::stored();
    running = &run;
    run.SetDryRun(job.dryRun);
    if (job.system == msText)
        run.SetTextImportOptions(TextOptions(job));
    const bool finished = run.ImportMusic(job.file, job.system, music.get());
    // Takes the bar away before anything else is written to standard error.
    feedback.ProgressClose();
    outcome.stats = run.Stats();
    // Only a whole replace that did not finish leaves the old library in place. An append may
    // already have committed batches, and a commit in doubt may have gone through.
    outcome.libraryKept = !finished && run.WholeReplace() && !run.InDoubt();
    outcome.stopped = run.Stopped();
    // Added before the log is saved, so the file holds it too, and as the last line it is also
    // what LastLogMessage returns for a stopped run.
    if (outcome.stopped)
        run.AddLogLine(outcome.libraryKept ? QStringLiteral("Import stopped on request; the "
                                                            "library was left unchanged.")
                                           : QStringLiteral("Import stopped on request; the songs "
                                                            "stored before the stop are kept."));
    // Whatever ended the run, its log replaces the last one; a run that never started
    // (another run held the library) leaves that one alone.
    QString error;
    const bool logSaved = run.NotRun() || run.SaveLog(error);
    if (!logSaved)
        PrintError(error);
    const auto sayLogKept = [&] {
        // For a run that never started logSaved is true though nothing was written, so NotRun is
        // asked again before the file is named.
        if (logSaved && !run.NotRun())
            PrintError(QStringLiteral("The import log is in %1.")
                           .arg(TffMusicImportClass::ImportLogFileName()));
    };
    if (!run.UncaughtError().isEmpty()) {
        outcome.problem = run.UncaughtError();
        PrintError(outcome.problem);
        Report(run, job.dryRun);
        sayLogKept();
        return outcome;
    }
    if (job.dryRun)
        PrintLine(QStringLiteral("Dry run: %1 songs would be added, %2 updated and %3 refused; "
                                 "nothing was changed.")
                      .arg(run.Stats().added)
                      .arg(run.Stats().updated)
                      .arg(run.Stats().refused.size()));
    Report(run, job.dryRun);
    if (!finished) {
        // No error was caught, so the reason is taken from the end of the log; the exit code stays
        // 2.
        outcome.problem = LastLogMessage(run, job.file);
        if (!outcome.problem.isEmpty())
            PrintError(outcome.problem);
        sayLogKept();
        return outcome;
    }
    // A log that could not be saved is an error of the run too: what it says is lost.
    outcome.exitCode = run.ErrorCount > 0 || !logSaved ? kFinishedWithErrors : kFinished;
    if (outcome.exitCode != kFinished)
        sayLogKept();
    return outcome;
}

int RunImportCommand(const QStringList& args) {
    MusicImportJob job;
    if (!ParseArguments(args, job))
        return kNotRun;
    return RunMusicImport(job).exitCode;
}
