#pragma once
#include "MusicRestoreRun.h"
#include "MusicRunFeedback.h"
#include "MusicRunRecord.h"
#include "MusicSongStore.h"
#include "ProperCaseExceptions.h"
#include "TextImportOptions.h"

#include "platform/db/link/DbTransactionGuard.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class DbDatabase;
class DbRunLock;
class DbTable;
class ImportSongReader;
class ImportTextEncoding;
struct ImportProblem;

// What a run did, for the batch tool's report.
struct MusicImportStats {
    qint64 recordsRead = 0;        // records (or non-blank lines) read from the file
    qint64 added = 0;              // songs inserted
    qint64 updated = 0;            // songs that updated a record with their cart number
    qint64 unchanged = 0;          // songs found stored as the file gives them
    qint64 inactive = 0;           // records skipped because they are not active
    qint64 linesWithoutMarker = 0; // lines skipped because they carry no song
    QStringList refused;           // cart numbers whose song could not be stored
    // Songs whose cart number only the cut to its field made an earlier song's.
    qint64 madeEqualByCut = 0;
    // Songs read into a batch that the database did not commit (the connection was
    // lost, say): neither added, updated nor refused, as nothing of them is stored.
    qint64 notStored = 0;
    // Songs of a batch whose commit was under way when the connection was lost, when
    // whether the server made it could not be found out: stored or not, none can say.
    qint64 inDoubt = 0;
};

// One import or maintenance run on the music table: its log, its error count and its
// append choice, the importers of the music systems, emptying the table and the
// step that stores one song. Created by the command for one run.
//
// Operations return false when they did not run to their end. A few errors are left
// to the caller, as a dialog of the program would show them (a file that cannot be
// opened, a failed commit, ...): they end the run with UncaughtError() set, and the
// caller then neither saves the log nor offers it.
class TffMusicImportClass {
public:
    explicit TffMusicImportClass(MusicRunFeedback* feedback = nullptr);
    ~TffMusicImportClass();
    TffMusicImportClass(const TffMusicImportClass&) = delete;
    TffMusicImportClass& operator=(const TffMusicImportClass&) = delete;

    enum CaseMode { ProperCase = 0, UpperCase = 1 };

    QStringList Log;
    qint32 ErrorCount = 0;
    bool AppendMode = false;
    // Words a proper-case run keeps exactly as written.
    ProperCaseExceptions Keep;
    // How much of the library's history the runs keep (pruned after each run).
    HistoryPrefs History;

    // Appends one stamped line: "yyyy-MM-dd hh:mm:ss.zzz [ffMusicUtil] " + message.
    void AddLogLine(const QString& message);

    // Asks whether to append (when the table holds songs), empties the table when not,
    // and runs the importer of the system. True when the importer ran to its end.
    bool ImportMusic(const QString& fileName, int systemIndex, DbTable* dataSet);
    // Deletes every song in one transaction. True when the table ends up empty.
    bool EmptyMusicTable(DbTable* dataSet, bool resetErrorCount, bool showProgress);
    // Rewrites Title and Artist of every song (mode 0 proper case, 1 upper case) in one
    // transaction; CartNo and Misc stay. A failure is rolled back, so no song keeps its
    // change, counted and logged in place of the summary line.
    void pCapitalizeMusic(int mode, DbTable* dataSet, bool showProgress);
    // Puts the library back as it was before run `run` of its history (that run and every
    // later one undone) in one transaction under the run lock, as a run of its own that
    // keeps what it changes. A dry run works it out and changes nothing. True when the
    // library was restored; a refusal (no such run, or its songs no longer kept) is
    // logged and counted, a failure of the database is rolled back, logged, counted and
    // left in UncaughtError().
    bool RestoreMusic(qint64 run, DbTable* dataSet, bool dryRun, bool showProgress);
    const MusicRestoreRun::Outcome& RestoreOutcome() const { return restoreOutcome_; }

    // Stores one song (update or insert by AppendMode); a database error on it is
    // logged with `cartText` and `tag` and counted. False only when an error it does
    // not handle ended it (the look-up failed): UncaughtError() says which. `misc`,
    // when the file gives the song's note, takes the place of the "Added: " stamp and
    // of the "Updated: " stamp of an empty note.
    bool StoreMusicRecord(DbTable* dataSet, const QString& cartNo, const QString& title,
                          const QString& artist, const QString& cartText, const QString& tag,
                          const QString* misc = nullptr);
    // The importers' way to store a song: it waits with the others of its batch until
    // StoreQueuedRecords, which stores them a few statements for the whole batch, or,
    // when one of them is refused, one by one through StoreMusicRecord. False as
    // StoreMusicRecord; the songs after the one that ended it count as not stored.
    void QueueMusicRecord(DbTable* dataSet, const QString& cartNo, const QString& title,
                          const QString& artist, const QString& cartText, const QString& tag,
                          const QString* misc = nullptr);
    bool StoreQueuedRecords();
    // Gives the song queued last the warning that only the cut made its cart number an
    // earlier song's: it is logged and counted (an error, and in the report) in file
    // order, as that song is stored.
    void WarnOfCut(const QString& message);

    // The importers.
    bool ImportMusicDataFile(const QString& fileName, bool append, bool showProgress,
                             DbTable* dataSet);
    bool pImportZTMVer01(const QString& fileName, bool append, bool showProgress, DbTable* dataSet);
    bool pImportGenericCCC(const QString& fileName, bool append, bool showProgress,
                           DbTable* dataSet);
    bool pImportPOWERGOLD(const QString& fileName, bool append, bool showProgress,
                          DbTable* dataSet);
    bool pImportText(const QString& fileName, bool append, bool showProgress, DbTable* dataSet);
    // The loop of every importer: the reader's file read through its passes and its
    // songs stored in batches, with the progress window, stop requests and the checks
    // at the end of the file; what the reader finds wrong is logged, counted or left to
    // the caller as it says. True when the whole file was imported.
    bool ImportSongs(ImportSongReader&& reader, bool showProgress, DbTable& dataSet);
    // How the text importer reads its file: separator, encoding, heading line and
    // column map, each chosen or left to the file.
    void SetTextImportOptions(const TextImportOptions& options) { textOptions_ = options; }

    // Songs a batch commits (or, in a held run, marks a savepoint after).
    static constexpr int BatchSongs = 100;
    // How long a run waits for another run on the same library to end.
    static constexpr int RunLockWaitMs = 5000;
    // The message of a run that the database would not let write.
    static ShownText NotWritableText(const QString& reason);

    // The last log line of a replace that was refused or rolled back after the line
    // that says why.
    static QString LeftUnchangedText(const QString& fileName);

    // Every how many units a loop of n units moves the bar and lets messages run.
    static int ProgressInterval(qint64 n);
    // "Music_EventLog.txt" in the program's folder.
    static QString ImportLogFileName();
    // Writes Log to the import log file, replacing it: one line a text line ended by
    // CR LF (an empty log makes an empty file). False with the reason worded for the
    // user when it cannot be written.
    bool SaveLog(ShownText& error) const;

    const QString& UncaughtError() const { return uncaught_.logged; }
    // The same worded for the window too.
    const ShownText& UncaughtReport() const { return uncaught_; }
    // Why the last case run failed and was rolled back (the run's log does not say).
    const QString& CaseRunError() const { return caseError_; }
    // Why the last emptying failed and was rolled back (the run's log does not say).
    const QString& EmptyError() const { return emptyError_; }
    const MusicImportStats& Stats() const { return stats_; }

    // Runs everything in one transaction that is rolled back at the end of
    // ImportMusic: the importers' commits then keep it open.
    void SetDryRun(bool dryRun) { dryRun_ = dryRun; }

    MusicRunFeedback& Feedback() { return *feedback_; }

    // Whether runs are recorded in the library's history, keeping the songs they change
    // (on unless turned off, which only a measurement of what keeping costs does).
    void SetRecordsHistory(bool records) { recordsHistory_ = records; }
    // The history row of the last run (unrecorded: id 0).
    const MusicRunRecord& Record() const { return record_; }

    // Asks a running import to end after the batch it is in (from ProcessMessages, for
    // one): that batch is committed, the importer returns false and Stopped() is set.
    void RequestStop() { stopRequested_ = true; }
    bool Stopped() const { return stopped_; }
    // The last import replaced a stored library in one transaction: a run that did not
    // finish left that library as it was.
    bool WholeReplace() const { return wholeReplace_; }
    // The last run did not start: another run held the library (UncaughtError() says
    // which), or its lock could not be taken. Nothing was changed.
    bool NotRun() const { return notRun_; }
    // The last import was a replace that the shrink question turned down: nothing was
    // changed, and that is no error.
    bool Declined() const { return declined_; }
    // A commit of the last run (import, emptying or case run) lost its answer with the
    // connection, and whether the server made it could not be found out.
    bool InDoubt() const { return inDoubt_; }

private:
    bool CheckDataSet(DbTable* dataSet);
    // Logs that a file's texts are read as UTF-8; refuses (logged and counted) UTF-16.
    bool TakeEncoding(const QString& fileName, const ImportTextEncoding& encoding);
    bool RunImporter(const QString& fileName, int systemIndex, bool append, DbTable& dataSet);
    // The text file read as far as its map: a map that does not fit it, or a file that
    // is no text table, is logged and counted before anything changes.
    bool CheckTextFile(const QString& fileName);
    bool FinishReplace(DbTable& dataSet, const QString& fileName, qint64 before);
    // Before a replace of a library of `before` songs takes anything: the file read
    // through by its importer, storing nothing, and the shrink question asked. False
    // (logged) when the file is refused, gives no song or the answer is no.
    bool ConfirmReplace(const QString& fileName, int systemIndex, DbTable& dataSet, qint64 before);
    // The importer's pass in which queued songs are only counted into `songs`. The
    // pass's log lines are dropped unless it refuses the file.
    bool CountFileSongs(const QString& fileName, int systemIndex, DbTable& dataSet, qint64& songs);
    class ReadingFeedback;
    // The first log line of a run on the whole library, and with `showProgress` the busy
    // cursor and the progress window under that line up to `maximum`.
    void StartRunLine(const ShownText& label, int maximum, bool showProgress);
    // The last line of a replace that did not change the library.
    void LogLeftUnchanged(const QString& fileName);
    // The library's run lock, taken once for the run (an import's emptying keeps it).
    bool TakeRunLock(DbTable& dataSet, const QString& run);
    // The history row of a run that holds the lock, started and finished; a finished
    // run that committed prunes the history.
    void StartRecord(DbTable& dataSet, MusicRunRecord::Kind kind, const QString& fileName,
                     qint64 restores = 0);
    void FinishRecord(DbTable& dataSet, MusicRunRecord::Status status, qint64 read, qint64 deleted);
    // The end of a case run or a restore: the table read again at its first song, its
    // controls on, the cursor and the progress window back.
    void EndLibraryRun(DbTable& dataSet, bool showProgress);
    // How an import ended, for its history row.
    MusicRunRecord::Status ImportStatus(bool finished) const;
    // The import after the lock was taken: `count` songs stored.
    bool RunLockedImport(const QString& fileName, int systemIndex, bool append, qint64 count,
                         DbTable& dataSet);
    bool Uncaught(const ShownText& error);
    MusicSongStore& Store(DbTable& dataSet);
    // The run's transactions: the importers' batches, or one kept transaction in a
    // dry run. False with `error` when the database refuses.
    bool BeginWork(DbTable& dataSet, QString& error);
    bool CommitWork(DbTable& dataSet, QString& error);
    // The importer is inside a batch (of a held run, or a transaction of its own).
    bool BatchOpen() const;
    // The transaction of work_ is open.
    bool WorkOpen() const;
    // The guard of the run's transactions on the data set's database.
    DbTransactionGuard& Work(DbTable& dataSet);
    void RollbackWork(DbTable& dataSet);
    // A dry run or a replace holds one transaction for its whole run: the importers'
    // batches only mark savepoints, and the run's end commits it or rolls it back.
    bool HoldsRun() const { return dryRun_ || replacing_; }
    // Rolls back what a held run did not commit.
    void EndHeldRun(DbTable& dataSet);
    bool CommitHeldRun(DbTable& dataSet);
    // Commits the batch and starts the next one; false with `error` when the database
    // refuses, false with Stopped() set when a stop was asked for.
    bool NextBatch(DbTable& dataSet, QString& error);
    // The start of an importer's pass that stores songs: the data set's controls off
    // (`controlsOff` set), pending messages run and the first batch begun. False with
    // `error` when the database refuses.
    bool StartImportPass(DbTable& dataSet, bool& controlsOff, QString& error);
    // After record `number` of a loop of progress interval k: the batch is committed
    // every 100 records and the bar moved every k. False when the run ends there (a
    // refused commit, or a stop).
    bool SongDone(const ImportSongReader& reader, DbTable& dataSet, qint64 number, int k,
                  bool showProgress);
    // StoreQueuedRecords, its failure logged when the reader logs the database's
    // failures, else left in UncaughtError().
    bool StoreQueued(const ImportSongReader& reader);
    // A failure of the database: logged when the reader logs them, else left in
    // UncaughtError(); false.
    bool DatabaseFailed(const ImportSongReader& reader, const QString& error);
    // What a reader's problem makes of the run; false.
    bool Failed(const ImportSongReader& reader, const ImportProblem& problem);
    // Logs and counts a file that cannot be imported; false.
    bool Refused(const QString& message);

    TextImportOptions textOptions_;
    MusicRunFeedback defaultFeedback_;
    MusicRunFeedback* feedback_;
    std::unique_ptr<MusicSongStore> store_;
    DbTable* storeTable_ = nullptr;
    ShownText uncaught_;
    QString caseError_;
    QString emptyError_;
    MusicImportStats stats_;
    MusicImportStats batch_; // the songs of the batch not yet committed
    struct QueuedSong {
        MusicSongStore::Song song;
        QString cartText, tag;
        QString cutWarning; // see WarnOfCut
    };
    void LogCutWarning(const QueuedSong& queued);
    QVector<QueuedSong> queued_; // read, waiting for StoreQueuedRecords
    // The batch ends: its songs count as stored, as not stored when it was lost, or as
    // in doubt when the database could not tell whether it stored them.
    enum class BatchEnd { Stored, NotStored, InDoubt };
    void SettleBatch(BatchEnd end);
    // The batch after the commit of work_ answered `committed`.
    void SettleCommit(const DbResult& committed);
    bool dryRun_ = false;
    bool countOnly_ = false; // see CountFileSongs
    qint64 counted_ = 0;
    bool declined_ = false;
    bool replacing_ = false;
    bool wholeReplace_ = false;
    bool notRun_ = false;
    bool inDoubt_ = false;
    bool heldWorkOpen_ = false; // a held run's importer is inside a batch
    std::unique_ptr<DbRunLock> runLock_;
    // The open transaction of a batch, or of a held run from the first deletion on.
    std::optional<DbTransactionGuard> work_;
    MusicRunRecord record_;
    MusicRestoreRun::Outcome restoreOutcome_;
    bool recordsHistory_ = true;
    bool stopRequested_ = false;
    bool stopped_ = false;
};
