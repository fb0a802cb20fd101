// The import run's transactions and batches: the songs queued and stored a batch at a
// time, what each batch settles in the run's counts, and the held transaction of a
// replace or a dry run.
#include "ffMusicUtil.h"

#include "MusicSongStore.h"

#include "platform/db/cursor/DbTable.h"
#include "platform/db/link/DbDatabase.h"

#include <optional>
#include <utility>

// ---------------------------------------------------------------- transactions

bool TffMusicImportClass::BeginWork(DbTable& dataSet, QString& error) {
    // A held run keeps one transaction over all its batches: its first batch begins it, and later
    // ones find it open and skip begin(). Other runs begin a new one for each batch.
    if (!(HoldsRun() && WorkOpen()) && !Work(dataSet).begin().passes(error))
        return false;
    // In a held run the transaction stays open between batches, so this flag, not WorkOpen(),
    // tells whether a batch is open.
    heldWorkOpen_ = HoldsRun();
    return Store(dataSet).writer().beginBatch().passes(error);
}

bool TffMusicImportClass::CommitWork(DbTable& dataSet, QString& error) {
    if (HoldsRun()) {
        // A replace settles its songs when the whole run is committed.
        heldWorkOpen_ = false;
        // A dry run commits nothing, yet its songs are counted as stored so that the totals show
        // what a real run would do. A replace leaves batch_ growing over its batches.
        if (dryRun_)
            SettleBatch(BatchEnd::Stored);
        return true;
    }
    Store(dataSet).writer().endBatch();
    const DbResult committed = Work(dataSet).commit();
    // Settled before the result is returned, so the songs of a failed commit are counted too.
    SettleCommit(committed);
    return committed.passes(error);
}

DbTransactionGuard& TffMusicImportClass::Work(DbTable& dataSet) {
    // The guard is made on first use and then reused. It is replaced for another database only
    // when no transaction is open, so that switching tables cannot destroy a guard with work in
    // progress.
    if (!work_ || (work_->database() != dataSet.database() && !work_->isOpen()))
        work_.emplace(*dataSet.database());
    return *work_;
}

bool TffMusicImportClass::WorkOpen() const {
    return work_ && work_->isOpen();
}

void TffMusicImportClass::SettleCommit(const DbResult& committed) {
    // Once set, the doubt stays for the rest of the run, even if later commits succeed.
    inDoubt_ = inDoubt_ || work_->commitInDoubt();
    SettleBatch(committed                ? BatchEnd::Stored
                : work_->commitInDoubt() ? BatchEnd::InDoubt
                                         : BatchEnd::NotStored);
}

// Moves the counts of batch_ into stats_ according to how the transaction ended. With 40 added, 5
// updated, 3 unchanged and 2 refused, Stored adds each number to its own total, while NotStored
// adds 3 to unchanged and 40 + 5 + 2 = 47 to notStored.
void TffMusicImportClass::SettleBatch(BatchEnd end) {
    const qint64 songs = batch_.added + batch_.updated + batch_.refused.size();
    switch (end) {
    case BatchEnd::Stored:
        stats_.added += batch_.added;
        stats_.updated += batch_.updated;
        stats_.unchanged += batch_.unchanged;
        stats_.refused += batch_.refused;
        break;
    case BatchEnd::NotStored:
        stats_.unchanged += batch_.unchanged; // stored before: nothing of them was lost
        stats_.notStored += songs;
        break;
    case BatchEnd::InDoubt:
        stats_.unchanged += batch_.unchanged;
        stats_.inDoubt += songs;
        break;
    }
    // Emptied so that a second settlement, such as a rollback after a failed commit, adds nothing
    // twice.
    batch_ = MusicImportStats();
}

bool TffMusicImportClass::BatchOpen() const {
    if (countOnly_)
        return false;
    return HoldsRun() ? heldWorkOpen_ : WorkOpen();
}

void TffMusicImportClass::RollbackWork(DbTable& dataSet) {
    Store(dataSet).writer().endBatch();
    // In a replace batch_ still holds the songs of all earlier batches, so the whole run is
    // counted as not stored here.
    SettleBatch(BatchEnd::NotStored);
    heldWorkOpen_ = false;
    Work(dataSet).rollback();
}

// False means a failure or a stop; stopped_ is set only for the stop. The request is taken up
// between batches, after CommitWork, so a stop does not cut a batch in half.
bool TffMusicImportClass::NextBatch(DbTable& dataSet, QString& error) {
    if (!CommitWork(dataSet, error))
        return false;
    stopped_ = stopRequested_;
    return !stopped_ && BeginWork(dataSet, error);
}

void TffMusicImportClass::EndHeldRun(DbTable& dataSet) {
    if (!HoldsRun())
        return;
    // Work still open here was not committed. A dry run gets here that way, as CommitWork leaves
    // its transaction open, and so its changes are undone.
    if (WorkOpen())
        RollbackWork(dataSet);
    replacing_ = false;
    dataSet.refresh();
}

bool TffMusicImportClass::CommitHeldRun(DbTable& dataSet) {
    Store(dataSet).writer().endBatch();
    const DbResult committed = Work(dataSet).commit();
    // Settles the songs of all batches at once, since CommitWork left them in batch_ during a
    // replace.
    SettleCommit(committed);
    return committed || Uncaught(NotWritableText(committed.message()));
}

// ---------------------------------------------------------------- one song

bool TffMusicImportClass::StoreMusicRecord(DbTable* dataSet, const QString& cartNo,
                                           const QString& title, const QString& artist,
                                           const QString& cartText, const QString& tag,
                                           const QString* misc) {
    QString error;
    switch (Store(*dataSet).store(AppendMode, cartNo, title, artist, error, misc)) {
    case MusicSongStore::Outcome::Added:
        ++batch_.added;
        return true;
    case MusicSongStore::Outcome::Updated:
        ++batch_.updated;
        return true;
    case MusicSongStore::Outcome::Unchanged:
        ++batch_.unchanged;
        return true;
    case MusicSongStore::Outcome::InsertFailed:
        AddLogLine(QStringLiteral("Record insert failed.  CartNo: ") + cartText +
                   QStringLiteral(" Reason: ") + error + tag);
        break;
    case MusicSongStore::Outcome::EditFailed:
        AddLogLine(QStringLiteral("Record edit failed.  CartNo: ") + cartText +
                   QStringLiteral(" Reason: ") + error + tag);
        break;
    case MusicSongStore::Outcome::LookupFailed:
    case MusicSongStore::Outcome::NotWritable:
        ++stats_.notStored; // it ends the run unstored
        return Uncaught(NotWritableText(error));
    }
    // Only a failed insert or edit gets here. The song is logged and listed as refused, and the
    // result is still true, so one bad song does not end the run.
    ++ErrorCount;
    batch_.refused.append(cartText);
    return true;
}

void TffMusicImportClass::QueueMusicRecord(DbTable* dataSet, const QString& cartNo,
                                           const QString& title, const QString& artist,
                                           const QString& cartText, const QString& tag,
                                           const QString* misc) {
    if (countOnly_) {
        ++counted_;
        return;
    }
    // The result is not used here; StoreQueuedRecords() takes no table and works on storeTable_.
    Store(*dataSet);
    // The text behind misc is copied, as the caller's string may be gone when the batch is stored.
    // A null pointer becomes an empty optional, which stays distinct from an empty text.
    queued_.append({{cartNo, title, artist, misc ? std::optional<QString>(*misc) : std::nullopt},
                    cartText,
                    tag,
                    QString()});
}

bool TffMusicImportClass::StoreQueuedRecords() {
    if (queued_.isEmpty())
        return true;
    DbTable& dataSet = *storeTable_;
    QVector<MusicSongStore::Song> songs;
    songs.reserve(queued_.size());
    for (const QueuedSong& queued : std::as_const(queued_))
        songs.append(queued.song);
    QVector<MusicSongStore::Outcome> outcomes;
    QString error;
    // The queue is emptied before anything is stored, so a failure cannot leave songs behind to be
    // stored again by the next call.
    const QVector<QueuedSong> batch = std::exchange(queued_, {});
    // The whole batch is tried in one go first. If that fails, the loop below stores song by song,
    // so that each refused song gets its own log line and the others still go in.
    if (Store(dataSet).storeBatch(AppendMode, songs, outcomes, error)) {
        for (const MusicSongStore::Outcome outcome : std::as_const(outcomes))
            ++(outcome == MusicSongStore::Outcome::Added     ? batch_.added
               : outcome == MusicSongStore::Outcome::Updated ? batch_.updated
                                                             : batch_.unchanged);
        for (const QueuedSong& queued : batch)
            LogCutWarning(queued);
        return true;
    }
    for (qsizetype i = 0; i < batch.size(); ++i) {
        const QueuedSong& queued = batch[i];
        const MusicSongStore::Song& song = queued.song;
        LogCutWarning(queued);
        if (!StoreMusicRecord(&dataSet, song.cartNo, song.title, song.artist, queued.cartText,
                              queued.tag, song.misc ? &*song.misc : nullptr)) {
            // StoreMusicRecord has counted the failing song itself; this adds those not tried. In
            // a batch of 50 failing at i = 9 that is 50 - 9 - 1 = 40.
            stats_.notStored += batch.size() - i - 1;
            return false;
        }
    }
    return true;
}

// Belongs to the song queued last, so it has to be called after QueueMusicRecord and before the
// queue is stored. A counting run queues nothing, and last() needs a non-empty queue. A second
// message for the same song replaces the first.
void TffMusicImportClass::WarnOfCut(const QString& message) {
    if (countOnly_)
        return;
    queued_.last().cutWarning = message;
}

void TffMusicImportClass::LogCutWarning(const QueuedSong& queued) {
    if (queued.cutWarning.isEmpty())
        return;
    AddLogLine(queued.cutWarning);
    ++ErrorCount;
    // Counted straight into stats_, not batch_, so it stays counted when the batch is rolled back.
    ++stats_.madeEqualByCut;
}
