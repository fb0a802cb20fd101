#include "ImportCommand.h"

#include "CliOutput.h"
#include "music/ffMusicUtil.h"
#include "music/ztMusicDefines.h"
#include "platform/db/DbClient.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbDatabase.h"
#include "platform/db/DbSchemaInstaller.h"
#include "platform/db/DbSession.h"
#include "platform/db/DbTable.h"
#include "platform/db/DbTransport.h"
#include "platform/db/QxSchema.h"

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kFinished = 0, kFinishedWithErrors = 1, kNotRun = 2;

const char* const kUsage =
    "usage: qxcli [--server NAME] import --system selector|musicmaster|powergold|pavtools "
    "(--append|--replace) [--dry-run] FILE";

struct ImportArguments {
    QString server;
    int system = -1;
    int append = -1; // 1 append, 0 replace
    bool dryRun = false;
    QString file;
};

bool UsageError(const QString& problem) {
    PrintError(QStringLiteral("qxcli import: ") + problem);
    PrintError(QString::fromLatin1(kUsage));
    return false;
}

bool ParseArguments(const QStringList& args, ImportArguments& out) {
    static const QStringList systems = {"selector", "musicmaster", "powergold", "pavtools"};
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        auto value = [&](QString& into) {
            if (i + 1 >= args.size())
                return UsageError(arg + QStringLiteral(" needs a value"));
            into = args[++i];
            return true;
        };
        QString text;
        if (arg == QLatin1String("--server")) {
            if (!value(out.server))
                return false;
        } else if (arg == QLatin1String("--system")) {
            if (!value(text))
                return false;
            out.system = int(systems.indexOf(text.toLower()));
            if (out.system < 0)
                return UsageError(QStringLiteral("unknown music system \"%1\"").arg(text));
        } else if (arg == QLatin1String("--append") || arg == QLatin1String("--replace")) {
            const int append = arg == QLatin1String("--append") ? 1 : 0;
            if (out.append >= 0 && out.append != append)
                return UsageError(QStringLiteral("give --append or --replace, not both"));
            out.append = append;
        } else if (arg == QLatin1String("--dry-run")) {
            out.dryRun = true;
        } else if (arg.startsWith(QLatin1String("--")) && arg.size() > 2) {
            return UsageError(QStringLiteral("unknown option %1").arg(arg));
        } else if (!out.file.isEmpty()) {
            return UsageError(QStringLiteral("one file at a time"));
        } else {
            out.file = arg;
        }
    }
    if (out.system < 0)
        return UsageError(QStringLiteral("--system is missing"));
    if (out.append < 0)
        return UsageError(QStringLiteral("--append or --replace is missing"));
    if (out.file.isEmpty())
        return UsageError(QStringLiteral("the file to import is missing"));
    return true;
}

// The answers of the command line, the log on standard output and a bar on standard
// error when it is a terminal.
class CliFeedback : public MusicRunFeedback {
public:
    explicit CliFeedback(bool append) : append_(append), bar_(isatty(STDERR_FILENO) == 1) {}
    ~CliFeedback() override { ProgressClose(); }

    AppendAnswer AskAppend() override { return append_ ? AppendAnswer::Yes : AppendAnswer::No; }
    void LogLineAdded(const QString& line) override {
        clearBar();
        PrintLine(line);
        std::fflush(stdout);
    }
    void ProgressShow(const QString& label, int maximum) override {
        label_ = label;
        maximum_ = maximum;
        position_ = 0;
        shown_ = bar_;
        draw();
    }
    void ProgressLabel(const QString& label) override {
        label_ = label;
        draw();
    }
    void ProgressMaximum(int maximum) override { maximum_ = maximum; }
    void ProgressPosition(int position) override {
        position_ = position;
        draw();
    }
    void ProgressClose() override {
        clearBar();
        shown_ = false;
    }

private:
    void draw() {
        if (!shown_)
            return;
        const int percent =
            maximum_ > 0 ? int(qint64(qBound(0, position_, maximum_)) * 100 / maximum_) : 0;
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
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        drawn_ = false;
    }

    bool append_;
    bool bar_;
    bool shown_ = false;
    bool drawn_ = false;
    QString label_;
    int maximum_ = 0;
    int position_ = 0;
};

// The program's database on the server, made with its schema where it is missing.
bool OpenMusicTable(const QString& server, DbTransport& transport, DbSession& session,
                    std::unique_ptr<DbDatabase>& database, std::unique_ptr<DbTable>& music) {
    transport.setServerName(server);
    DbClient& client = *session.client();
    if (!session.setActive(true)) {
        PrintError(QStringLiteral("Cannot connect to %1: %2")
                       .arg(transport.serverName(), session.lastError()));
        return false;
    }
    QString alias = client.findAlias(QxSchema::kAlias);
    if (alias.isEmpty()) {
        if (!client.lastError().isEmpty() || !client.createAlias(QxSchema::kAlias)) {
            PrintError(client.lastError());
            return false;
        }
        alias = QxSchema::kAlias;
    }
    {
        std::unique_ptr<DbConnection> link = client.connectDatabase(alias);
        QStringList done;
        QString error;
        if (!link || !DbSchemaInstaller::install(*link, done, error)) {
            PrintError(link ? error : client.lastError());
            return false;
        }
    }
    database = std::make_unique<DbDatabase>(&session, alias, QStringLiteral("Master"));
    if (!database->setActive(true)) {
        PrintError(database->lastError());
        return false;
    }
    music = std::make_unique<DbTable>(database.get(), QStringLiteral("Music"));
    music->setObjectName(QStringLiteral("ffEditMusic"));
    if (!music->setIndexName(QStringLiteral("CartIdx")) || !music->open()) {
        PrintError(music->lastError());
        return false;
    }
    return true;
}

void Report(const TffMusicImportClass& run, bool dryRun) {
    const MusicImportStats& s = run.Stats();
    PrintError(QStringLiteral("Records read: %1").arg(s.recordsRead));
    PrintError(QStringLiteral("Songs %1: %2 added, %3 updated")
                   .arg(dryRun ? QStringLiteral("that would be stored") : QStringLiteral("stored"))
                   .arg(s.added)
                   .arg(s.updated));
    PrintError(QStringLiteral("Songs skipped: %1 inactive records, %2 lines without a marker")
                   .arg(s.inactive)
                   .arg(s.linesWithoutMarker));
    PrintError(QStringLiteral("Cart numbers refused: %1")
                   .arg(s.refused.isEmpty() ? QStringLiteral("none")
                                            : s.refused.join(QStringLiteral(", "))));
}

} // namespace

int RunImportCommand(const QStringList& args) {
    ImportArguments a;
    if (!ParseArguments(args, a))
        return kNotRun;
    DbTransport transport;
    DbClient client(&transport, QStringLiteral("qxcli"));
    DbSession session(&client, QStringLiteral("qxcli"));
    std::unique_ptr<DbDatabase> database;
    std::unique_ptr<DbTable> music;
    if (!OpenMusicTable(a.server, transport, session, database, music))
        return kNotRun;

    CliFeedback feedback(a.append == 1);
    TffMusicImportClass run(&feedback);
    run.SetDryRun(a.dryRun);
    const bool finished = run.ImportMusic(a.file, a.system, music.get());
    feedback.ProgressClose();
    if (!run.UncaughtError().isEmpty()) {
        PrintError(run.UncaughtError());
        Report(run, a.dryRun);
        return kNotRun;
    }
    QString error;
    if (!run.SaveLog(TffMusicImportClass::ImportLogFileName(), error))
        PrintError(QStringLiteral("Cannot save the import log %1: %2")
                       .arg(TffMusicImportClass::ImportLogFileName(), error));
    if (a.dryRun)
        PrintLine(QStringLiteral("Dry run: %1 songs would be added, %2 updated and %3 refused; "
                                 "nothing was changed.")
                      .arg(run.Stats().added)
                      .arg(run.Stats().updated)
                      .arg(run.Stats().refused.size()));
    Report(run, a.dryRun);
    if (!finished)
        return kNotRun;
    return run.ErrorCount > 0 ? kFinishedWithErrors : kFinished;
}
