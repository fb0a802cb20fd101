/*
 * Builds the help pages of qxcli from the command table and words the complaint about an argument
 * a command does not take. Both help pages are put together from the same --server and --help
 * texts, so those options read alike everywhere. Where a row is listed and whether it gets the
 * --server lines is decided from its strings alone: the start of its name and the start of its
 * synopsis. Nothing is printed here; the caller gets the finished text.
 */
#include "CliUsage.h"

namespace {

const QString kHelpOption = QStringLiteral("  -h, --help     show this help and exit\n");

bool IsOption(const CliCommand& command) {
    return qstrncmp(command.name, "--", 2) == 0;
}

// "  name      summary" with the names of a list in one column.
QString ListRow(const QString& name, const char* summary, int width) {
    // The negative width pads on the right: with width 6, "case" is followed by two spaces before
    // the gap. A name longer than the width is not cut.
    return QStringLiteral("  %1  %2\n").arg(name, -width).arg(QString::fromUtf8(summary));
}

// The "--server NAME" option of every command that works on a database.
const QString kServerOption =
    QStringLiteral("  --server NAME  the database server: NAME@HOST[:PORT] for PostgreSQL; empty\n"
                   "                 or Local for the embedded database (the default)\n");

// Whether the command works on a database and so takes "--server NAME".
bool OnServer(const CliCommand& command) {
    return QString::fromUtf8(command.synopsis).startsWith(QLatin1String("[--server NAME]"));
}

} // namespace

QString GeneralUsage(std::span<const CliCommand> commands) {
    int width = 0;
    for (const CliCommand& command : commands)
        width = std::max(width, int(qstrlen(command.name)));
    QString text = QStringLiteral("Usage: qxcli [--server NAME] COMMAND [ARGUMENT]...\n"
                                  "       qxcli COMMAND --help\n"
                                  "       qxcli --help | --version\n"
                                  "\nThe batch tool of the Qvordex Database Client.\n"
                                  "\nCommands:\n");
    for (const CliCommand& command : commands)
        if (!IsOption(command))
            text += ListRow(QString::fromLatin1(command.name), command.summary, width);
    text += QStringLiteral("\nOptions:\n") + kServerOption + kHelpOption;
    // 13 is the length of "--server NAME", so these summaries start in the same column as those of
    // the two fixed option texts above.
    for (const CliCommand& command : commands)
        if (IsOption(command))
            text += ListRow(QString::fromLatin1(command.name), command.summary, 13);
    text += QStringLiteral("\n\"qxcli COMMAND --help\" tells more about a command.\n");
    return text;
}

QString CommandUsage(const CliCommand& command) {
    QString summary = QString::fromUtf8(command.summary);
    // An empty summary has no first character to change.
    if (!summary.isEmpty())
        summary[0] = summary[0].toUpper();
    const bool onServer = OnServer(command);
    // One arg call fills all five places in a single pass, so a "%1" inside a synopsis or an
    // option text stays as it is.
    return QStringLiteral("Usage: qxcli %1\n\n%2.\n\nOptions:\n%3%4%5")
        .arg(QString::fromUtf8(command.synopsis), summary, QString::fromUtf8(command.options),
             onServer ? kServerOption : QString(), kHelpOption);
}

bool AsksForHelp(const QStringList& args) {
    return args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"));
}

QString UnexpectedArgument(const CliCommand& command, const QStringList& args) {
    if (command.ownArguments)
        return QString();
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--server") && OnServer(command)) {
            ++i; // its name; a missing one is the connection's to report
            continue;
        }
        // A lone "-" is worded as an argument, not as an option.
        return arg.startsWith(QLatin1Char('-')) && arg.size() > 1
                   ? QStringLiteral("unknown option %1").arg(arg)
                   : QStringLiteral("unexpected argument \"%1\"").arg(arg);
    }
    return QString();
}
