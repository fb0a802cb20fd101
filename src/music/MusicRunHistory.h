#pragma once
#include <QString>
#include <QVector>

class DbDatabase;

// One run of the library's history as qx_runs keeps it.
struct MusicRunInfo {
    qint64 id = 0;
    QString kind;         // import-append, import-replace, empty, case-proper, case-upper, restore
    QString fileName;     // the imported file, empty for none
    qint64 fileSize = -1; // -1: no file
    QString fileTime;     // the file's last change, UTC ISO-8601; empty for none
    QString who;          // user@host
    QString started, ended; // UTC ISO-8601; ended empty while running
    // running, committed, rolled-back, refused; "interrupted" for a run that never
    // ended (its process or server went) and holds the library no longer.
    QString status;
    qint64 read = 0, added = 0, updated = 0, deleted = 0, refused = 0, errors = 0;
    qint64 restores = 0; // a restore: the run whose state it went back to
    bool pruned = false; // the songs it changed are no longer kept: it cannot be restored
};

// The runs of the library's history, newest first.
class MusicRunHistory {
public:
    explicit MusicRunHistory(DbDatabase& database) : database_(database) {}

    // The newest `limit` runs (all with -1). False with `error` when they cannot be read.
    bool list(QVector<MusicRunInfo>& runs, QString& error, int limit = -1) const;

private:
    // Whether any run holds the library's run lock now.
    bool runLockTaken() const;

    DbDatabase& database_;
};
