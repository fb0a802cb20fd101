#pragma once
#include "ProperCaseExceptions.h"

#include <QString>

class DbTable;
class MusicRunFeedback;
class MusicRunRecord;

// Rewrites Title and Artist of every song of a music table in proper case (with the
// words kept as written) or in upper case; CartNo and Misc stay. The whole rewrite is
// one transaction: a failure rolls it back, so no song keeps its change.
class MusicCaseRun {
public:
    MusicCaseRun(bool upperCase, const ProperCaseExceptions& keep, MusicRunFeedback& feedback)
        : upperCase_(upperCase), keep_(keep), feedback_(feedback) {}

    // The run's history row, which keeps the library as the run found it in the run's
    // transaction (none: nothing is kept).
    void KeepIn(MusicRunRecord* record) { record_ = record; }

    // Rewrites the `n` songs of the table, moving the bar (when shown) every progress
    // interval. False with `error` when it failed and was rolled back.
    bool run(DbTable& table, qint64 n, bool showProgress, QString& error);
    // The songs the last run rewrote (the others already read as converted).
    qint64 rewritten() const { return rewritten_; }

    // Upper case of the ASCII letters a to z only; every other character stays.
    static QString asciiUpperCase(const QString& text);

private:
    // The text as the run writes it, cut to the field's width (none when 0).
    QString converted(const QString& text, int width) const;

    bool upperCase_;
    const ProperCaseExceptions& keep_;
    MusicRunFeedback& feedback_;
    MusicRunRecord* record_ = nullptr;
    qint64 rewritten_ = 0;
};
