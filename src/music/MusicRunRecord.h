#pragma once
#include "data/HistoryPrefs.h"

#include <QSet>
#include <QString>
#include <QStringList>

class DbBatchWriter;
class DbDatabase;

// One run on the whole music library as the library's history keeps it: its row in
// qx_runs (what ran, on which file, who ran it, when, its counts and how it ended) and
// the songs it changed in qx_run_rows, kept inside the run's own transaction before
// each change, so that what is kept is exactly what the run committed.
//
// A run that rewrites or deletes the whole library (a replace of a stored library, an
// emptying, a case run, a restore) keeps the whole library as it found it and marks
// itself whole in the same transaction; one that adds to it (an append, an import into
// an empty library) keeps, batch by batch, the songs it is about to update and the ids
// of those it added.
class MusicRunRecord {
public:
    enum class Kind { ImportAppend, ImportReplace, Empty, CaseProper, CaseUpper, Restore };
    enum class Status { Committed, RolledBack, Refused };
    struct Counts {
        qint64 read = 0, added = 0, updated = 0, deleted = 0, refused = 0, errors = 0;
    };

    static QString kindText(Kind kind);
    static QString statusText(Status status);

    // Writes the run's row (status "running") outside any transaction, so that a run
    // rolled back stays recorded. `fileName` is the imported file (empty for none);
    // `restores` the run whose state a restore goes back to (0 for none). Where the row
    // cannot be written (a library that takes no writes) the run goes unrecorded and
    // keeps nothing.
    void start(DbDatabase& database, Kind kind, const QString& fileName = QString(),
               qint64 restores = 0);
    bool recording() const { return id_ > 0; }
    qint64 id() const { return id_; }
    bool whole() const { return whole_; }

    // In the run's transaction, before its first change: the whole library as it is
    // kept as the run's "before", one statement, and the run marked whole. Nothing to
    // do when it was kept already in this transaction, or the run goes unrecorded.
    bool keepWhole(DbBatchWriter& writer, QString& error);
    // In a batch of a run that adds, before it rewrites these stored songs (row ids and
    // their cart numbers, side by side): those the run has not kept or added before, as
    // they are now.
    bool keepBefore(DbBatchWriter& writer, const QVector<qint64>& rowIds,
                    const QStringList& cartNos, QString& error);
    // After the batch added songs of these cart numbers: the run added them.
    bool keepAdded(DbBatchWriter& writer, const QStringList& cartNos, QString& error);

    // The run's end: its status, end time and counts.
    void finish(DbDatabase& database, Status status, const Counts& counts);
    // After a committed run: the songs kept by runs beyond the last `prefs.runs` runs
    // that are also older than `prefs.days` days go (the runs' rows stay, marked
    // pruned); the last run keeps its songs always. Failures are left alone: the rows
    // go with a later run's pruning.
    static void prune(DbDatabase& database, const HistoryPrefs& prefs);

    // Who runs this on the database: the database user and host on PostgreSQL, the
    // login name and host name on the embedded engine (SQL for the value of a column).
    static QString whoSql(const DbDatabase& database, QVariantList& values);
    static QString nowText();

private:
    qint64 id_ = 0;
    bool whole_ = false;
    // The cart numbers of the songs the run kept or added: each is kept once, by the
    // run's first change of it, without a look through the run's kept rows.
    QSet<QString> seen_;
};
