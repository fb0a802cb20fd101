#pragma once
#include "LibraryHistoryDlg.h"
#include "platform/os/ShownText.h"
#include <QCoreApplication>

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

struct MusicRunInfo;
class QWidget;
class TDMQXClient;

// Maintenance > "Library History...": the window with the runs on the library, and the
// restore of the library to before one of them. A restore is worked out first without
// changing anything (the counts of its question), asked with nothing held, then run
// under the run lock as the other whole-library runs are, with its progress window; a
// refusal or failure reaches the user through the error channel and changes nothing.
class LibraryHistoryCommand {
    Q_DECLARE_TR_FUNCTIONS(LibraryHistoryCommand)

public:
    struct Context {
        QWidget* owner = nullptr;          // the main window
        TDMQXClient* dataModule = nullptr; // the music table and the settings
        std::function<void(bool)> busy;    // a music command starts or ends
        // What a finished command did, for the status line and the event log.
        std::function<void(const ShownText&)> tell;
    };

    explicit LibraryHistoryCommand(Context context) : c_(std::move(context)) {}

    // Shows the window until the user closes it.
    void ShowHistory();

    // The newest runs as the window lists them; false (reported) when they cannot be
    // read.
    bool ReadRows(QVector<LibraryHistoryRow>& rows);
    // Asks, then restores the library to before `run`. True when the restore ran (it is
    // in the history then, restored or rolled back); false when it was refused before
    // it changed anything, or not wanted.
    bool Restore(qint64 run);

    static QStringList Columns();
    static LibraryHistoryRow Row(const MusicRunInfo& run);
    // The question before a restore to before `run`, which undoes the runs `undone`.
    static QString RestoreQuestion(qint64 run, const QVector<qint64>& undone, qint64 songsNow,
                                   qint64 songsAfter, qint64 editsUndoneAfter);

    // The runs the window lists at most.
    static constexpr int ListedRuns = 500;

private:
    Context c_;
};
