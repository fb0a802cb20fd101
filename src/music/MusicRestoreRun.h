#pragma once
#include <QString>
#include <QVector>

class DbTable;
class MusicRunFeedback;
class MusicRunRecord;

// Puts the music library back as it was just before a run of its history: that run
// and every later one are undone, newest first, in one transaction. A run that kept
// the whole library gives it back as it found it; one that added gives back the songs
// it updated and takes away those it added. The library then holds what those runs
// found, value by value (a song's id may differ). Window edits made meanwhile go with
// it where a later run kept the whole library; the log says from which run on.
//
// The caller holds the library's run lock (see TffMusicImportClass::RestoreMusic).
class MusicRestoreRun {
public:
    explicit MusicRestoreRun(MusicRunFeedback& feedback) : feedback_(feedback) {}

    // The restore's own history row: it keeps the library as the restore finds it, so
    // that a restore can be restored too (none: nothing is kept).
    void KeepIn(MusicRunRecord* record) { record_ = record; }

    struct Outcome {
        qint64 songsNow = 0;   // the library before the restore
        qint64 songsAfter = 0; // and after it
        qint64 added = 0, updated = 0, deleted = 0;
        // The oldest run undone that kept the whole library: edits made after it are
        // undone with it. 0 when only runs that added are undone.
        qint64 wholeFrom = 0;
        QVector<qint64> undone; // the runs undone, oldest first
    };
    enum class Result { Restored, Refused, Failed };

    // Restores the library to before run `runId`. A dry run works it all out and rolls
    // it back. Refused, with `error` saying why and nothing changed, when there is no
    // such run or the songs of a run it needs are no longer kept; Failed, rolled back,
    // when the database refused.
    Result run(DbTable& table, qint64 runId, bool dryRun, bool showProgress, QString& error);
    const Outcome& outcome() const { return outcome_; }

    // The steps of a restore, for the progress bar.
    static constexpr int kSteps = 4;

private:
    struct Undone {
        qint64 id;
        bool whole;
    };
    // The runs from `runId` on that changed the library, newest first. Refused (false,
    // with `refusal`) when one of them was pruned or `runId` is not in the history.
    bool runsToUndo(DbTable& table, qint64 runId, QVector<Undone>& runs, QString& refusal,
                    QString& error);
    bool buildTarget(DbTable& table, const QVector<Undone>& runs, QString& error);
    bool apply(DbTable& table, QString& error);
    void step(int done, bool showProgress);

    MusicRunFeedback& feedback_;
    MusicRunRecord* record_ = nullptr;
    Outcome outcome_;
};
