#include "ffMusicUtil.h"

#include "ImportFile.h"
#include "MusicSongStore.h"
#include "ztMusicDefines.h"

#include "platform/db/bulk/DbRunLock.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"
#include "platform/os/OutputFile.h"
#include "platform/os/ProgramFolder.h"

#include <QDateTime>
#include <QScopeGuard>
#include <limits>
#include <utility>

namespace {
// Prefers the object name and falls back to the table name; a null table gives an empty text,
// which lets CheckDataSet build its message from one.
QString componentName(const DbTable* dataSet) {
    if (!dataSet)
        return QString();
    return dataSet->objectName().isEmpty() ? dataSet->tableName() : dataSet->objectName();
}

QString EmptyTableSkippedText(const DbTable* dataSet) {
    return QStringLiteral("Table ") + componentName(dataSet) +
           QStringLiteral(" has no records, empty table process skipped.");
}

} // namespace

// A null feedback is replaced by the object's own default, so feedback_ can be used throughout
// without a null check.
TffMusicImportClass::TffMusicImportClass(MusicRunFeedback* feedback)
    : feedback_(feedback ? feedback : &defaultFeedback_) {}

TffMusicImportClass::~TffMusicImportClass() = default;

// The line is kept in Log for SaveLog and passed to the feedback at once, both with the same time
// stamp.
void TffMusicImportClass::AddLogLine(const QString& message) {
    const QString line =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
        QStringLiteral(" [ffMusicUtil] ") + message;
    Log.append(line);
    feedback_->LogLineAdded(line);
}

// The number of records between two moves of the bar: 300 records give 25, 5000 give 100. It is
// never zero, so it can be a divisor, and EmptyMusicTable also uses it as the number of rows to
// delete per step.
int TffMusicImportClass::ProgressInterval(qint64 n) {
    if (n <= 100)
        return 10;
    if (n <= 500)
        return 25;
    if (n <= 1000)
        return 50;
    return 100;
}

QString TffMusicImportClass::ImportLogFileName() {
    return ProgramFolder() + QStringLiteral("Music_EventLog.txt");
}

bool TffMusicImportClass::SaveLog(ShownText& error) const {
    const QString fileName = ImportLogFileName();
    OutputFile file(fileName);
    ShownText ignored; // the message below names the log and gives the system's reason
    if (file.open(ignored)) {
        for (const QString& line : Log)
            file.device().write(line.toUtf8() + "\r\n");
        if (file.commit(ignored))
            return true;
    }
    error = ShownText::worded(
        "TffMusicImportClass",
        QT_TRANSLATE_NOOP("TffMusicImportClass", "Unable to save the import log %1: %2"), fileName,
        file.reason());
    return false;
}

ShownText TffMusicImportClass::NotWritableText(const QString& reason) {
    return ShownText::worded(
        "TffMusicImportClass",
        QT_TRANSLATE_NOOP("TffMusicImportClass", "The library cannot be written: %1"), reason);
}

bool TffMusicImportClass::Uncaught(const ShownText& error) {
    uncaught_ = error;
    return false;
}

bool TffMusicImportClass::CheckDataSet(DbTable* dataSet) {
    if (dataSet)
        return true;
    AddLogLine(QStringLiteral("Dataset ") + componentName(dataSet) +
               QStringLiteral(" is not a FlashFiler table."));
    ++ErrorCount;
    return false;
}

MusicSongStore& TffMusicImportClass::Store(DbTable& dataSet) {
    if (!store_ || storeTable_ != &dataSet) {
        store_ = std::make_unique<MusicSongStore>(dataSet);
        store_->KeepIn(&record_);
        storeTable_ = &dataSet;
    }
    return *store_;
}

bool TffMusicImportClass::TakeRunLock(DbTable& dataSet, const QString& run) {
    if (runLock_)
        return true;
    auto lock = std::make_unique<DbRunLock>(*dataSet.database());
    const DbResult taken = lock->acquire(DbRunLock::holderText(run), RunLockWaitMs);
    notRun_ = !taken.ok();
    if (notRun_)
        return Uncaught(taken.text());
    runLock_ = std::move(lock);
    return true;
}

void TffMusicImportClass::StartRecord(DbTable& dataSet, MusicRunRecord::Kind kind,
                                      const QString& fileName, qint64 restores) {
    record_ = MusicRunRecord();
    if (recordsHistory_ && !dryRun_)
        record_.start(*dataSet.database(), kind, fileName, restores);
}

void TffMusicImportClass::FinishRecord(DbTable& dataSet, MusicRunRecord::Status status, qint64 read,
                                       qint64 deleted) {
    // What became of a run whose commit is in doubt is not known: it stays "running",
    // which reads as interrupted once its lock is gone.
    if (!record_.recording() || inDoubt_)
        return;
    MusicRunRecord::Counts counts;
    counts.read = read;
    counts.added = stats_.added;
    counts.updated = stats_.updated;
    counts.deleted = deleted;
    counts.refused = stats_.refused.size();
    counts.errors = ErrorCount;
    DbDatabase& db = *dataSet.database();
    record_.finish(db, status, counts);
    if (status == MusicRunRecord::Status::Committed)
        MusicRunRecord::prune(db, History);
}

MusicRunRecord::Status TffMusicImportClass::ImportStatus(bool finished) const {
    // An import that adds commits every batch: what it stored stays.
    if (finished || (!wholeReplace_ && stats_.added + stats_.updated > 0))
        return MusicRunRecord::Status::Committed;
    return uncaught_.isEmpty() && !stopped_ ? MusicRunRecord::Status::Refused
                                            : MusicRunRecord::Status::RolledBack;
}

// The end of a replace whose importer ran to its end: the new library is committed
// in one step, unless the file gave no song after all (it changed since it was read
// for the question), when the old library stays whole.
bool TffMusicImportClass::FinishReplace(DbTable& dataSet, const QString& fileName, qint64 before) {
    // A replace has its counts still in batch_, while a dry run has moved them to stats_, so both
    // are added. Refused songs are left out: a file whose songs were all refused counts as empty.
    const qint64 after = stats_.added + stats_.updated + stats_.unchanged + batch_.added +
                         batch_.updated + batch_.unchanged;
    if (before > 0 && after == 0) {
        AddLogLine(
            QStringLiteral("No songs found in %1; the library was left unchanged.").arg(fileName));
        ++ErrorCount;
        return false;
    }
    if (dryRun_)
        return true;
    // Asked as the last step before the commit, when a refusal can still be met by rolling back.
    const QString refusal = feedback_->ReplaceRefusal();
    if (!refusal.isEmpty()) {
        AddLogLine(refusal + QStringLiteral("; the library was left unchanged."));
        ++ErrorCount;
        return false;
    }
    return CommitHeldRun(dataSet);
}

// What the importers tell the person waiting while the file is only read for the
// replace question: the bar and messages as they run, under a label of its own, and
// no log line (the pass's lines are shown only when it refuses the file).
class TffMusicImportClass::ReadingFeedback : public MusicRunFeedback {
public:
    explicit ReadingFeedback(MusicRunFeedback& run) : run_(run) {}
    void ProgressShow(const ShownText&, int maximum) override {
        run_.ProgressShow(label(), maximum);
    }
    void ProgressLabel(const ShownText&) override { run_.ProgressLabel(label()); }
    void ProgressMaximum(int maximum) override { run_.ProgressMaximum(maximum); }
    void ProgressPosition(int position) override { run_.ProgressPosition(position); }
    void ProgressClose() override { run_.ProgressClose(); }
    void BusyCursor(bool busy) override { run_.BusyCursor(busy); }
    void ProcessMessages() override { run_.ProcessMessages(); }

private:
    static ShownText label() {
        return ShownText::worded(
            "TffMusicImportClass",
            QT_TRANSLATE_NOOP("TffMusicImportClass", "Reading the file to import."));
    }
    MusicRunFeedback& run_;
};

// Runs the real importer with countOnly_ set: songs are counted in QueueMusicRecord instead of
// queued, and no transaction is begun. The count therefore follows the importer's own rules, for
// example without inactive songs.
bool TffMusicImportClass::CountFileSongs(const QString& fileName, int systemIndex, DbTable& dataSet,
                                         qint64& songs) {
    const QStringList log = Log;
    const qint32 errors = ErrorCount;
    MusicRunFeedback* const feedback = feedback_;
    ReadingFeedback reading(*feedback);
    feedback_ = &reading;
    countOnly_ = true;
    counted_ = 0;
    const bool read = RunImporter(fileName, systemIndex, false, dataSet);
    countOnly_ = false;
    feedback_ = feedback;
    songs = counted_;
    // The pass has raised counts such as recordsRead; they are cleared so that the import proper
    // does not report its records twice.
    stats_ = MusicImportStats();
    batch_ = MusicImportStats();
    if (read) {
        // After a good pass its log lines and errors are dropped, as the import proper meets the
        // same ones again. After a refusal they stay, and are shown below since the reading
        // feedback held them back.
        Log = log;
        ErrorCount = errors;
        return true;
    }
    for (qsizetype i = log.size(); i < Log.size(); ++i)
        feedback_->LogLineAdded(Log[i]);
    return false;
}

bool TffMusicImportClass::ConfirmReplace(const QString& fileName, int systemIndex, DbTable& dataSet,
                                         qint64 before) {
    qint64 songs = 0;
    if (!CountFileSongs(fileName, systemIndex, dataSet, songs)) {
        LogLeftUnchanged(fileName);
        return false;
    }
    if (songs == 0) {
        AddLogLine(
            QStringLiteral("No songs found in %1; the library was left unchanged.").arg(fileName));
        ++ErrorCount;
        return false;
    }
    if (feedback_->AcceptShrink(before, songs))
        return true;
    // Declined: nothing was changed, and nothing went wrong.
    declined_ = true;
    AddLogLine(
        QStringLiteral("%1 holds %2 and the library %3; the library was left unchanged.")
            .arg(fileName, MusicRunFeedback::SongsText(songs).logged, QString::number(before)));
    return false;
}

void TffMusicImportClass::StartRunLine(const ShownText& label, int maximum, bool showProgress) {
    AddLogLine(label.logged);
    if (showProgress) {
        feedback_->BusyCursor(true);
        feedback_->ProgressShow(label, maximum);
    }
}

void TffMusicImportClass::LogLeftUnchanged(const QString& fileName) {
    AddLogLine(LeftUnchangedText(fileName));
}

QString TffMusicImportClass::LeftUnchangedText(const QString& fileName) {
    return QStringLiteral("%1 was not imported; the library was left unchanged.").arg(fileName);
}

// ---------------------------------------------------------------- the run

bool TffMusicImportClass::ImportMusic(const QString& fileName, int systemIndex, DbTable* dataSet) {
    ErrorCount = 0;
    inDoubt_ = false;
    uncaught_.clear();
    stats_ = MusicImportStats();
    batch_ = MusicImportStats();
    wholeReplace_ = false;
    declined_ = false;
    if (!CheckDataSet(dataSet))
        return false;
    QString notRegular;
    if (!ImportFile::checkRegular(fileName, notRegular)) {
        AddLogLine(notRegular);
        ++ErrorCount;
        return false;
    }
    if (systemIndex == msText && !CheckTextFile(fileName))
        return false;
    // The questions come before the run takes anything: nothing is held while they
    // wait. A song being edited is posted first; the count is the table's own.
    if (!dataSet->refresh())
        return Uncaught(dataSet->lastReport());
    qint64 count = dataSet->recordCount();
    if (count < 0)
        return Uncaught(dataSet->lastReport());
    bool append = count == 0 && feedback_->AppendsToEmptyLibrary();
    if (count > 0) {
        const MusicRunFeedback::AppendAnswer answer = feedback_->AskAppend();
        if (answer == MusicRunFeedback::AppendAnswer::Cancel)
            return false;
        append = answer == MusicRunFeedback::AppendAnswer::Yes;
    }
    AddLogLine(append ? QStringLiteral("Import Start: Append new records.")
                      : QStringLiteral("Import Start: Do not append records."));
    // A replace reads the file once before it: a file it would refuse is refused, and
    // the shrink question asked, while the library is still whole and unlocked.
    const qint64 confirmed = count;
    if (!append && count > 0 && !ConfirmReplace(fileName, systemIndex, *dataSet, count))
        return false;
    if (!TakeRunLock(*dataSet, QStringLiteral("import")))
        return false;
    const auto unlock = qScopeGuard([&] { runLock_.reset(); });
    // Another run may have changed the library before the lock was ours.
    if (!dataSet->refresh())
        return Uncaught(dataSet->lastReport());
    count = dataSet->recordCount();
    if (count < 0)
        return Uncaught(dataSet->lastReport());
    if (!append && !feedback_->ReplaceStillConfirmed(confirmed, count)) {
        AddLogLine(QStringLiteral("The library changed while the question was open: it held %1 "
                                  "and holds %2 now.")
                       .arg(MusicRunFeedback::SongsText(confirmed).logged,
                            MusicRunFeedback::SongsText(count).logged));
        LogLeftUnchanged(fileName);
        ++ErrorCount;
        return false;
    }
    StartRecord(*dataSet,
                append ? MusicRunRecord::Kind::ImportAppend : MusicRunRecord::Kind::ImportReplace,
                fileName);
    const bool finished = RunLockedImport(fileName, systemIndex, append, count, *dataSet);
    FinishRecord(*dataSet, ImportStatus(finished), stats_.recordsRead,
                 wholeReplace_ && finished ? count : 0);
    return finished;
}

bool TffMusicImportClass::RunLockedImport(const QString& fileName, int systemIndex, bool append,
                                          qint64 count, DbTable& dataSet) {
    AppendMode = append;
    // A replace of a stored library is one transaction from the first deletion to the
    // last song: every other client sees the old library until the new one is whole,
    // and a failure, a kill or a lost server leaves the old one. Into an empty library
    // the songs go in batches, as when appending.
    replacing_ = wholeReplace_ = !append && count > 0;
    // Songs of a batch still open at the end were never committed.
    const auto endRun = qScopeGuard([&] {
        SettleBatch(BatchEnd::NotStored);
        EndHeldRun(dataSet);
    });
    if (!append) {
        if (count == 0)
            AddLogLine(EmptyTableSkippedText(&dataSet));
        else if (!EmptyMusicTable(&dataSet, false, true))
            return false;
    }
    if (RunImporter(fileName, systemIndex, append, dataSet) &&
        (!replacing_ || FinishReplace(dataSet, fileName, count)))
        return true;
    // A replace that did not end is rolled back whole; its log says so last.
    if (replacing_ && !stopped_ && !inDoubt_ && !Log.last().endsWith(QLatin1String("unchanged.")))
        LogLeftUnchanged(fileName);
    return false;
}

// Both CCC sources share one importer. An unknown index returns false without a log line or an
// error text.
bool TffMusicImportClass::RunImporter(const QString& fileName, int systemIndex, bool append,
                                      DbTable& dataSet) {
    switch (systemIndex) {
    case msSelector:
    case msMusicMaster:
        return pImportGenericCCC(fileName, append, true, &dataSet);
    case msPowerGold:
        return pImportPOWERGOLD(fileName, append, true, &dataSet);
    case msPavtools:
        return ImportMusicDataFile(fileName, append, true, &dataSet);
    case msText:
        return pImportText(fileName, append, true, &dataSet);
    default:
        return false;
    }
}

bool TffMusicImportClass::EmptyMusicTable(DbTable* dataSet, bool resetErrorCount,
                                          bool showProgress) {
    if (resetErrorCount)
        ErrorCount = 0;
    if (!CheckDataSet(dataSet))
        return false;
    const bool ownLock = !runLock_;
    if (ownLock)
        inDoubt_ = false;
    if (!TakeRunLock(*dataSet, QStringLiteral("emptying")))
        return false;
    // An emptying of its own is a run of the history; an import's is part of the import.
    if (ownLock) {
        stats_ = MusicImportStats();
        StartRecord(*dataSet, MusicRunRecord::Kind::Empty, QString());
    }
    qint64 n = 0;
    bool ok = false;
    const auto unlock = qScopeGuard([&] {
        if (ownLock) {
            FinishRecord(*dataSet,
                         ok ? MusicRunRecord::Status::Committed
                            : MusicRunRecord::Status::RolledBack,
                         qMax<qint64>(n, 0), ok ? n : 0);
            runLock_.reset();
        }
    });
    const QString name = componentName(dataSet);
    if (!dataSet->refresh())
        return Uncaught(dataSet->lastReport());
    n = dataSet->recordCount();
    if (n < 0)
        return Uncaught(dataSet->lastReport());
    if (n == 0) {
        AddLogLine(EmptyTableSkippedText(dataSet));
        ok = true;
        return true;
    }
    const ShownText label = ShownText::worded(
        "TffMusicImportClass",
        QT_TRANSLATE_NOOP("TffMusicImportClass", "Deleting music. %1 records to process."),
        QString::number(n));
    StartRunLine(label, int(n), showProgress);
    const auto cleanup = qScopeGuard([&] {
        dataSet->enableControls();
        if (showProgress) {
            feedback_->BusyCursor(false);
            feedback_->ProgressClose();
        }
    });
    dataSet->disableControls();
    const int k = ProgressInterval(n);
    QString error;
    // The songs are kept as the run's "before" in its transaction, before the first goes.
    ok = BeginWork(*dataSet, error) && record_.keepWhole(Store(*dataSet).writer(), error) &&
         Store(*dataSet).writer().forgetIndexedText().passes(error);
    // The rows go k at a time, the bar moving after each step.
    qint64 after = std::numeric_limits<qint64>::min();
    DbResult deletion;
    for (qint64 counter = 1; ok;) {
        int deleted = 0;
        deletion = Store(*dataSet).writer().deleteSome(k, after, deleted);
        ok = deletion.passes(error);
        if (!ok || deleted == 0)
            break;
        counter += deleted;
        if (showProgress)
            feedback_->ProgressPosition(int(counter));
        feedback_->ProcessMessages();
    }
    ok = ok && CommitWork(*dataSet, error);
    emptyError_ = ok ? QString() : error;
    if (!ok) {
        // A database that takes no writes at all ends the run with that reason, and so
        // does a lost server.
        const DbConnection* link = dataSet->database()->link();
        if (deletion.takesNoWrites() || (link && link->lastResult().takesNoWrites()))
            Uncaught(NotWritableText(error));
        else if (link && link->isLost())
            Uncaught(error);
        RollbackWork(*dataSet);
        AddLogLine(inDoubt_ ? QStringLiteral("Whether music table %1 was emptied is in doubt: the "
                                             "connection was lost at its commit.")
                                  .arg(name)
                            : QStringLiteral("Attempt to empty music table ") + name +
                                  QStringLiteral(" failed."));
        ++ErrorCount;
    }
    dataSet->refresh();
    return ok;
}
