/*
 * Prints the kept changes of one song, found by its cart number. The arguments are checked in full
 * before the library is opened, so a wrong command line ends with 2 and no database work;
 * PrintSongHistory then reads over the open table's link.
 */
#include "HistoryCommand.h"

#include "CliMusicTable.h"
#include "CliOutput.h"
#include "music/SongHistory.h"
#include "platform/db/DbConnection.h"

namespace {
int usageError(const QString& why) {
    PrintError(why);
    PrintError(QStringLiteral("usage: qxcli [--server NAME] history --cart CARTNO"));
    return 2;
}
} // namespace

bool PrintSongHistory(DbConnection& link, const QString& cartNo) {
    QVector<DbHistoryEntry> entries;
    QString error;
    // The entries are read in full before the first is printed, so a failed read leaves no partial
    // list on standard output.
    if (!SongHistory::read(link, cartNo, entries, error)) {
        PrintError(QStringLiteral("The history of %1 cannot be read: %2").arg(cartNo, error));
        return false;
    }
    for (const DbHistoryEntry& entry : std::as_const(entries))
        PrintLine(SongHistory::line(entry));
    return true;
}

int RunHistoryCommand(const QStringList& args) {
    QString cartNo;
    // Kept apart from cartNo because an empty number still counts as given: the text alone could
    // not show that --cart was there.
    bool cartGiven = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // The server named before the command comes after its own arguments: an option
        // is no value.
        if ((arg == QLatin1String("--cart") || arg == QLatin1String("--server")) &&
            i + 1 < args.size() && !args[i + 1].startsWith(QLatin1String("--"))) {
            if (arg == QLatin1String("--cart")) {
                if (cartGiven)
                    return usageError(QStringLiteral("--cart is given twice"));
                cartNo = args[i + 1];
                cartGiven = true;
            }
            ++i;
        } else {
            return usageError(QStringLiteral("unknown or incomplete argument: ") + arg);
        }
    }
    if (!cartGiven)
        return usageError(QStringLiteral("say which song with --cart CARTNO"));
    CliMusicTable table;
    if (!table.open(args))
        return 1;
    return PrintSongHistory(*table.database().link(), cartNo) ? 0 : 1;
}
