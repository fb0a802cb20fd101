/*
 * Turns the command line into an import job, then sits in the event loop and runs that job
 * whenever the watched file settles with new content. SettledFileWatch calls fileSettled, which
 * loops over importSettledFile; the import is called from there and lets events through, so
 * another settle or a stop signal can arrive in the middle of it. The flags running_, again_,
 * stopping_ and done_ keep those nested calls from starting a second import or ending the program
 * twice. The content hash decides whether a settled file is imported at all.
 */
#include "WatchCommand.h"

#include "CliOutput.h"
#include "ImportCommand.h"
#include "SettledFileWatch.h"
#include "log/EventLog.h"
#include "music/ImportFile.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/UnixSignalWatcher.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

constexpr int kNotRun = 2;
constexpr double kDefaultSettle = 5, kLongestSettle = 24 * 3600;
// An unattended replace refuses by default a file that would halve the library.
constexpr int kDefaultMaxShrink = 50;
const QString kSource = QStringLiteral("qxcli");

const char* const kUsage =
    "usage: qxcli [--server NAME] watch --system selector|musicmaster|powergold|pavtools|text "
    "(--append|--replace) [--max-shrink PERCENT] [--map MAP] [--delimiter , | ; | tab] "
    "[--encoding utf-8|windows-1252] [--heading|--no-heading] FILE [--settle SECONDS] [--once]";

struct WatchArguments {
    MusicImportJob job;
    double settle = kDefaultSettle;
    bool once = false;
};

bool UsageError(const QString& problem) {
    PrintError(QStringLiteral("qxcli watch: ") + problem);
    PrintError(QString::fromLatin1(kUsage));
    return false;
}

bool ParseArguments(const QStringList& args, WatchArguments& out) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // TakeImportOption has three answers: true when it used the argument, false with a problem
        // when the argument was wrong, and false without one when it is left to the tests below.
        QString problem;
        if (TakeImportOption(args, i, out.job, problem))
            continue;
        if (!problem.isEmpty())
            return UsageError(problem);
        if (arg == QLatin1String("--settle")) {
            if (i + 1 >= args.size())
                return UsageError(QStringLiteral("--settle needs a value"));
            bool ok = false;
            out.settle = args[++i].toDouble(&ok);
            if (!ok || !std::isfinite(out.settle) || out.settle <= 0 || out.settle > kLongestSettle)
                return UsageError(QStringLiteral("--settle takes seconds above 0, at most %1")
                                      .arg(kLongestSettle));
        } else if (arg == QLatin1String("--once")) {
            out.once = true;
        } else if (arg.startsWith(QLatin1String("--")) && arg.size() > 2) {
            return UsageError(QStringLiteral("unknown option %1").arg(arg));
        } else if (!out.job.file.isEmpty()) {
            return UsageError(QStringLiteral("one file at a time"));
        } else {
            out.job.file = arg;
        }
    }
    // A negative value means --max-shrink was not given; a given 0 stays 0.
    if (out.job.maxShrink < 0)
        out.job.maxShrink = kDefaultMaxShrink;
    const QString missing = MissingImportOption(out.job);
    return missing.isEmpty() || UsageError(missing);
}

// The content's fingerprint, or nothing when the file cannot be read (the import
// then runs and says why it cannot).
QByteArray ContentHash(const QString& path) {
    ImportFile file(path); // never blocks, not even on a FIFO
    QCryptographicHash hash(QCryptographicHash::Sha256);
    ShownText ignored;
    if (!file.open(ignored) || !hash.addData(&file.device()))
        return QByteArray();
    return hash.result();
}

// The event log's line for one run: when it started, the file, what it stored and the
// exit code it would have had. One line, also for a server's message of several.
QString RunLine(const QDateTime& started, const QString& file, const MusicImportOutcome& o) {
    const QString counts = QStringLiteral("%1 added, %2 updated, %3 refused")
                               .arg(o.stats.added)
                               .arg(o.stats.updated)
                               .arg(o.stats.refused.size());
    // Both values go into one arg call: with chained calls, a %2 within the file name would be
    // replaced by the time.
    QString line = QStringLiteral("Import of %1 started %2")
                       .arg(QDir::toNativeSeparators(file),
                            started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (o.stopped && o.libraryKept)
        line += QStringLiteral(" stopped on request, the library left unchanged: ") + counts;
    else if (o.stopped)
        line += QStringLiteral(" stopped on request, the songs stored before kept: ") + counts;
    else if (o.exitCode == kNotRun)
        line += QStringLiteral(" failed: %1; %2").arg(o.problem.simplified(), counts);
    else
        line += QStringLiteral(": ") + counts;
    return line + QStringLiteral("; exit status %1.").arg(o.exitCode);
}

// One watch over one file, run by the event loop.
class ImportWatch : public QObject {
public:
    // Fractions of a second survive as milliseconds: 2.5 becomes 2500.
    explicit ImportWatch(const WatchArguments& arguments)
        : a_(arguments),
          files_(arguments.job.file, std::chrono::milliseconds(qint64(arguments.settle * 1000))) {
        connect(&files_, &SettledFileWatch::settled, this, &ImportWatch::fileSettled);
        connect(&signals_, &UnixSignalWatcher::terminationRequested, this,
                &ImportWatch::stopRequested);
    }
    // Runs while log_ still exists, since members are destroyed after this body.
    ~ImportWatch() override { log_.StopLogThread(kSource); }

    int exec() {
        QString error;
        // start only arms timers, so no settle can arrive before exec is running the loop. When it
        // fails, the log thread has not been started and the reason goes to standard error alone.
        if (!files_.start(error)) {
            PrintError(QStringLiteral("qxcli watch: ") + error);
            return kNotRun;
        }
        log_.StartLogThread(ProgramFolder() + QStringLiteral("qxClient_EventLog.txt"), false);
        say(QStringLiteral("Watching %1 (settle time %2 s%3).")
                .arg(QDir::toNativeSeparators(filePath()))
                .arg(a_.settle)
                .arg(a_.once ? QStringLiteral(", one import") : QString()));
        return QCoreApplication::exec();
    }

private:
    QString filePath() const { return QFileInfo(a_.job.file).absoluteFilePath(); }

    // A line on standard error and in the event log.
    void say(const QString& line) {
        PrintError(QStringLiteral("qxcli watch: ") + line);
        log_.LogEvent(kSource, line);
    }

    void finish(int exitCode) {
        // The first exit code stands.
        if (done_)
            return;
        done_ = true;
        QCoreApplication::exit(exitCode);
    }

    // A settle reported while a run lets messages through waits for the run to end.
    void fileSettled() {
        if (done_)
            return;
        if (running_) {
            // However many settles arrive during a run, they make one further pass.
            again_ = true;
            return;
        }
        running_ = true;
        int exitCode = 0;
        do {
            // Cleared before the run, so a settle that arrives during it is not lost.
            again_ = false;
            exitCode = importSettledFile();
        } while (again_ && !stopping_ && !a_.once);
        running_ = false;
        // A stop during the run is answered here, with 0 even under --once.
        if (stopping_) {
            say(QStringLiteral("Watch stopped by signal %1 after the run.").arg(signal_));
            finish(0);
        } else if (a_.once && exitCode >= 0) {
            finish(exitCode);
        }
    }

    // The import's exit code, or -1 when the content was imported before.
    int importSettledFile() {
        // Taken before the import: if the file changes in between, its new content differs from
        // this hash and the next settle imports it.
        const QByteArray hash = ContentHash(a_.job.file);
        // lastHash_ starts empty too, so without the first test an unreadable file would count as
        // imported already.
        if (!hash.isEmpty() && hash == lastHash_) {
            say(QStringLiteral("%1 has the content imported last; not imported again.")
                    .arg(QDir::toNativeSeparators(filePath())));
            return -1;
        }
        const QDateTime started = QDateTime::currentDateTime();
        const MusicImportOutcome outcome = RunMusicImport(a_.job, [this] { return stopping_; });
        say(RunLine(started, filePath(), outcome));
        // After a run that failed with 2 the old hash stays, so the same content is tried again
        // once the file has a new stamp.
        if (outcome.exitCode != kNotRun)
            lastHash_ = hash;
        return outcome.exitCode;
    }

    void stopRequested(int signalNumber) {
        // The import polls this flag through the lambda it was given.
        stopping_ = true;
        signal_ = signalNumber;
        if (running_ || done_)
            return; // the run ends after its batch and says so
        say(QStringLiteral("Watch stopped by signal %1.").arg(signalNumber));
        finish(0);
    }

    WatchArguments a_;
    EventLog log_;
    SettledFileWatch files_;
    UnixSignalWatcher signals_;
    QByteArray lastHash_;
    bool running_ = false;
    // Set only while running_ is true.
    bool again_ = false;
    bool stopping_ = false;
    bool done_ = false;
    int signal_ = 0;
};

} // namespace

int RunWatchCommand(const QStringList& args) {
    WatchArguments arguments;
    if (!ParseArguments(args, arguments))
        return kNotRun;
    // Needs the application object that main has made, for its timers and for exec.
    ImportWatch watch(arguments);
    return watch.exec();
}
