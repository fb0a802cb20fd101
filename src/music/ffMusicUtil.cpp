#include "ffMusicUtil.h"

#include "CccExportReader.h"
#include "ImportFile.h"
#include "ImportTextEncoding.h"
#include "MusicDataFile.h"
#include "MusicFileText.h"
#include "MusicSongStore.h"
#include "PGSongImp.h"
#include "ztMusicDefines.h"

#include "about/ztUtils.h"
#include "platform/db/DbBatchUpdate.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbDatabase.h"
#include "platform/db/DbRunLock.h"
#include "platform/db/DbTable.h"
#include "platform/db/DbTableScan.h"
#include "platform/os/OutputFile.h"
#include "platform/os/ProgramFolder.h"

#include <QDateTime>
#include <QFile>
#include <limits>
#include <utility>

namespace {
const QString TagZTM = QStringLiteral(" [pImportZTMVer01]");
const QString TagCCC = QStringLiteral(" [pImportGenericCCC]");
const QString TagPG = QStringLiteral(" [pImportPOWERGOLD]");
constexpr int kBatchSongs = 100;

// Runs `cleanup` when the scope ends, whichever way it ends.
template <typename F> class Finally {
public:
    explicit Finally(F cleanup) : cleanup_(std::move(cleanup)) {}
    ~Finally() { cleanup_(); }
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;

private:
    F cleanup_;
};

QString componentName(const DbTable* dataSet) {
    if (!dataSet)
        return QString();
    return dataSet->objectName().isEmpty() ? dataSet->tableName() : dataSet->objectName();
}

QString EmptyTableSkippedText(const DbTable* dataSet) {
    return QStringLiteral("Table ") + componentName(dataSet) +
           QStringLiteral(" has no records, empty table process skipped.");
}

QString Utf16RefusedText(const QString& fileName) {
    return QStringLiteral("%1 holds UTF-16 text, which cannot be imported; save it as UTF-8 "
                          "or Windows-1252 text and import it again.")
        .arg(fileName);
}

// The header check of a music data file: true for a version-1 file, else the line
// the import log gets.
bool CheckMusicDataFileHeader(const QString& fileName, QString& message) {
    ImportFile opened(fileName);
    QFile& file = opened.device();
    if (!opened.open(message)) {
        message = QStringLiteral("Unable to open the music data file: ") + fileName;
        return false;
    }
    if (opened.size() == 0) {
        message = QStringLiteral("File length of ") + fileName + QStringLiteral(" is zero.");
        return false;
    }
    // A file too short for the whole header is refused as a header that cannot be read.
    const QByteArray bytes = file.read(MusicDataFile::HeaderSize);
    if (bytes.size() != MusicDataFile::HeaderSize) {
        message = QStringLiteral("Failed to read music data file header. [ ") + fileName +
                  QStringLiteral(" ]");
        return false;
    }
    file.close();
    const MusicDataFile::Header header = MusicDataFile::parseHeader(bytes);
    if (MusicDataFile::isVersion1(header))
        return true;
    message = (header.version == 1 ? QStringLiteral("Invalid music data file (")
                                   : QStringLiteral("Unknown version of music data file (")) +
              fileName + QStringLiteral(") ") + QString::number(header.version) + QLatin1Char(':') +
              header.identification;
    return false;
}
} // namespace

TffMusicImportClass::TffMusicImportClass(MusicRunFeedback* feedback)
    : feedback_(feedback ? feedback : &defaultFeedback_) {}

TffMusicImportClass::~TffMusicImportClass() = default;

void TffMusicImportClass::AddLogLine(const QString& message) {
    const QString line =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
        QStringLiteral(" [ffMusicUtil] ") + message;
    Log.append(line);
    feedback_->LogLineAdded(line);
}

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

bool TffMusicImportClass::SaveLog(QString& error) const {
    const QString fileName = ImportLogFileName();
    OutputFile file(fileName);
    QString ignored; // the message below names the log and gives the system's reason
    if (file.open(ignored)) {
        for (const QString& line : Log)
            file.device().write(line.toUtf8() + "\r\n");
        if (file.commit(ignored))
            return true;
    }
    error = QStringLiteral("Unable to save the import log %1: %2").arg(fileName, file.reason());
    return false;
}

QString TffMusicImportClass::NotWritableText(const QString& reason) {
    return QStringLiteral("The library cannot be written: ") + reason;
}

bool TffMusicImportClass::Uncaught(const QString& error) {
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
        storeTable_ = &dataSet;
    }
    return *store_;
}

// ---------------------------------------------------------------- transactions

bool TffMusicImportClass::BeginWork(DbTable& dataSet, QString& error) {
    DbDatabase& db = *dataSet.database();
    if (!(HoldsRun() && db.inTransaction()) && !db.startTransaction()) {
        error = db.lastError();
        return false;
    }
    heldWorkOpen_ = HoldsRun();
    return Store(dataSet).writer().beginBatch(error);
}

bool TffMusicImportClass::CommitWork(DbTable& dataSet, QString& error) {
    if (HoldsRun()) {
        // A replace settles its songs when the whole run is committed.
        heldWorkOpen_ = false;
        if (dryRun_)
            SettleBatch(true);
        return true;
    }
    Store(dataSet).writer().endBatch();
    DbDatabase& db = *dataSet.database();
    const bool committed = db.commit();
    SettleBatch(committed);
    if (!committed)
        error = db.lastError();
    return committed;
}

void TffMusicImportClass::SettleBatch(bool committed) {
    if (committed) {
        stats_.added += batch_.added;
        stats_.updated += batch_.updated;
        stats_.refused += batch_.refused;
    } else {
        stats_.notStored += batch_.added + batch_.updated + batch_.refused.size();
    }
    batch_ = MusicImportStats();
}

bool TffMusicImportClass::WorkOpen(DbTable& dataSet) const {
    return HoldsRun() ? heldWorkOpen_ : dataSet.database()->inTransaction();
}

void TffMusicImportClass::RollbackWork(DbTable& dataSet) {
    Store(dataSet).writer().endBatch();
    SettleBatch(false);
    heldWorkOpen_ = false;
    if (dataSet.database()->inTransaction())
        dataSet.database()->rollback();
}

bool TffMusicImportClass::NextBatch(DbTable& dataSet, QString& error) {
    if (!CommitWork(dataSet, error))
        return false;
    stopped_ = stopRequested_;
    return !stopped_ && BeginWork(dataSet, error);
}

bool TffMusicImportClass::StartImportPass(DbTable& dataSet, bool& controlsOff, QString& error) {
    dataSet.disableControls();
    controlsOff = true;
    feedback_->ProcessMessages();
    return BeginWork(dataSet, error);
}

bool TffMusicImportClass::SongDone(DbTable& dataSet, qint64 counter, int k, bool showProgress) {
    QString error;
    if (counter % kBatchSongs == 0 && WorkOpen(dataSet)) {
        if (!StoreQueuedRecords())
            return false;
        if (!NextBatch(dataSet, error))
            return stopped_ ? false : Uncaught(error);
    }
    if (counter % k == 0) {
        if (showProgress)
            feedback_->ProgressPosition(int(counter));
        feedback_->ProcessMessages();
    }
    return true;
}

bool TffMusicImportClass::Refused(const QString& message) {
    // The songs read before are stored (and their refusals logged) first.
    if (!StoreQueuedRecords())
        return false;
    AddLogLine(message);
    ++ErrorCount;
    return false;
}

bool TffMusicImportClass::EndTextFile(DbTable& dataSet, const ImportFile& opened,
                                      const QString& readError, qint64 bytesRead, qint64 position,
                                      qint64 songs, const QString& tag) {
    if (!StoreQueuedRecords())
        return false;
    QString reason;
    if (!readError.isEmpty())
        return Refused(readError);
    if (bytesRead != opened.size())
        return Refused(opened.endedEarlyText());
    if (!opened.unchanged(reason))
        return Refused(reason);
    if (position >= 0)
        feedback_->ProgressPosition(int(position));
    if (WorkOpen(dataSet) && !CommitWork(dataSet, reason))
        return Uncaught(reason);
    AddLogLine(QStringLiteral("Music imported from %1. %2 records processed.")
                   .arg(opened.fileName())
                   .arg(songs) +
               tag);
    return true;
}

void TffMusicImportClass::EndTextImporter(DbTable& dataSet, bool controlsOff, bool showProgress) {
    QString ignored;
    if (WorkOpen(dataSet))
        CommitWork(dataSet, ignored);
    if (controlsOff) {
        dataSet.first();
        dataSet.enableControls();
    }
    if (showProgress)
        feedback_->ProgressClose();
}

void TffMusicImportClass::EndHeldRun(DbTable& dataSet) {
    if (!HoldsRun())
        return;
    if (dataSet.database()->inTransaction())
        RollbackWork(dataSet);
    replacing_ = false;
    dataSet.refresh();
}

bool TffMusicImportClass::CommitHeldRun(DbTable& dataSet) {
    Store(dataSet).writer().endBatch();
    DbDatabase& db = *dataSet.database();
    const bool committed = db.commit();
    SettleBatch(committed);
    return committed || Uncaught(NotWritableText(db.lastError()));
}

bool TffMusicImportClass::TakeRunLock(DbTable& dataSet, const QString& run) {
    if (runLock_)
        return true;
    auto lock = std::make_unique<DbRunLock>(*dataSet.database());
    QString error;
    notRun_ = !lock->acquire(DbRunLock::holderText(run), RunLockWaitMs, error);
    if (notRun_)
        return Uncaught(error);
    runLock_ = std::move(lock);
    return true;
}

// The end of a replace whose importer ran to its end: the new library is committed
// in one step, unless the file gave no song or fewer than the run accepts, when the
// old library stays whole.
bool TffMusicImportClass::FinishReplace(DbTable& dataSet, const QString& fileName, qint64 before) {
    const qint64 after = stats_.added + stats_.updated + batch_.added + batch_.updated;
    if (before > 0 && after == 0) {
        AddLogLine(
            QStringLiteral("No songs found in %1; the library was left unchanged.").arg(fileName));
        ++ErrorCount;
        return false;
    }
    if (before > 0 && !feedback_->AcceptShrink(before, after)) {
        AddLogLine(QStringLiteral("%1 holds %2 songs and the library %3; the library was left "
                                  "unchanged.")
                       .arg(fileName)
                       .arg(after)
                       .arg(before));
        ++ErrorCount;
        return false;
    }
    return dryRun_ || CommitHeldRun(dataSet);
}

// ---------------------------------------------------------------- the run

bool TffMusicImportClass::ImportMusic(const QString& fileName, int systemIndex, DbTable* dataSet) {
    ErrorCount = 0;
    uncaught_.clear();
    stats_ = MusicImportStats();
    batch_ = MusicImportStats();
    wholeReplace_ = false;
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
    if (!TakeRunLock(*dataSet, QStringLiteral("import")))
        return false;
    const Finally unlock([&] { runLock_.reset(); });
    // A song being edited is posted first; the count is the table's own.
    if (!dataSet->refresh())
        return Uncaught(dataSet->lastError());
    const qint64 count = dataSet->recordCount();
    if (count < 0)
        return Uncaught(dataSet->lastError());
    bool append = false;
    if (count > 0) {
        const MusicRunFeedback::AppendAnswer answer = feedback_->AskAppend();
        if (answer == MusicRunFeedback::AppendAnswer::Cancel)
            return false;
        append = answer == MusicRunFeedback::AppendAnswer::Yes;
    }
    AppendMode = append;
    // A replace of a stored library is one transaction from the first deletion to the
    // last song: every other client sees the old library until the new one is whole,
    // and a failure, a kill or a lost server leaves the old one. Into an empty library
    // the songs go in batches, as when appending.
    replacing_ = wholeReplace_ = !append && count > 0;
    // Songs of a batch still open at the end were never committed.
    const Finally endRun([&] {
        SettleBatch(false);
        EndHeldRun(*dataSet);
    });
    if (append) {
        AddLogLine(QStringLiteral("Import Start: Append new records."));
    } else {
        AddLogLine(QStringLiteral("Import Start: Do not append records."));
        if (count == 0)
            AddLogLine(EmptyTableSkippedText(dataSet));
        else if (!EmptyMusicTable(dataSet, false, true))
            return false;
    }
    if (!RunImporter(fileName, systemIndex, append, *dataSet))
        return false;
    return !replacing_ || FinishReplace(*dataSet, fileName, count);
}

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
    if (!TakeRunLock(*dataSet, QStringLiteral("emptying")))
        return false;
    const Finally unlock([&] {
        if (ownLock)
            runLock_.reset();
    });
    const QString name = componentName(dataSet);
    if (!dataSet->refresh())
        return Uncaught(dataSet->lastError());
    const qint64 n = dataSet->recordCount();
    if (n < 0)
        return Uncaught(dataSet->lastError());
    if (n == 0) {
        AddLogLine(EmptyTableSkippedText(dataSet));
        return true;
    }
    const QString label = QStringLiteral("Deleting music. %1 records to process.").arg(n);
    AddLogLine(label);
    if (showProgress) {
        feedback_->BusyCursor(true);
        feedback_->ProgressShow(label, int(n));
    }
    const Finally cleanup([&] {
        dataSet->enableControls();
        if (showProgress) {
            feedback_->BusyCursor(false);
            feedback_->ProgressClose();
        }
    });
    dataSet->disableControls();
    const int k = ProgressInterval(n);
    QString error;
    bool ok = BeginWork(*dataSet, error);
    // The rows go k at a time, the bar moving after each step.
    qint64 after = std::numeric_limits<qint64>::min();
    for (qint64 counter = 1; ok;) {
        int deleted = 0;
        ok = Store(*dataSet).writer().deleteSome(k, after, deleted, error);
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
        // A database that takes no writes at all ends the run with that reason.
        const DbConnection* link = dataSet->database()->link();
        if (Store(*dataSet).writer().lastFailureNotWritable() ||
            (link && DbConnection::isNotWritable(link->lastNativeCode())))
            Uncaught(NotWritableText(error));
        RollbackWork(*dataSet);
        AddLogLine(QStringLiteral("Attempt to empty music table ") + name +
                   QStringLiteral(" failed."));
        ++ErrorCount;
    }
    dataSet->refresh();
    return ok;
}

// ---------------------------------------------------------------- case runs

QString TffMusicImportClass::AsciiUpperCase(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return result;
}

void TffMusicImportClass::pCapitalizeMusic(int mode, DbTable* dataSet, bool showProgress) {
    if (!CheckDataSet(dataSet))
        return;
    caseError_.clear();
    uncaught_.clear();
    if (!TakeRunLock(*dataSet, QStringLiteral("case run"))) {
        ++ErrorCount;
        return;
    }
    const Finally unlock([&] { runLock_.reset(); });
    if (showProgress)
        feedback_->BusyCursor(true);
    dataSet->disableControls();
    const Finally cleanup([&] {
        dataSet->refresh();
        dataSet->first();
        dataSet->enableControls();
        if (showProgress) {
            feedback_->BusyCursor(false);
            feedback_->ProgressClose();
        }
    });
    // A song being edited is posted first; the count is the table's own.
    const qint64 n = dataSet->refresh() ? qMax<qint64>(dataSet->recordCount(), 0) : 0;
    ErrorCount = 0;
    const QString label = mode == ProperCase
                              ? QStringLiteral("Proper-casing music. %1 records to process.").arg(n)
                              : QStringLiteral("Upper-casing music. %1 records to process.").arg(n);
    AddLogLine(label);
    if (showProgress)
        feedback_->ProgressShow(label, int(n));
    if (!RewriteCase(mode, *dataSet, n, showProgress, caseError_))
        ++ErrorCount; // rolled back; the failure itself is not logged
    AddLogLine((mode == ProperCase ? QStringLiteral("Music Proper-Cased. %1 records processed.")
                                   : QStringLiteral("Music UPPER-CASED. %1 records processed."))
                   .arg(n) +
               QStringLiteral(" [pCapitalizeMusic]"));
}

// The songs are read a page at a time by key and written back in batches by row id,
// each only while it is still the version that was read: a song another user changed
// meanwhile fails the run rather than being overwritten.
bool TffMusicImportClass::RewriteCase(int mode, DbTable& dataSet, qint64 n, bool showProgress,
                                      QString& error) {
    DbDatabase& db = *dataSet.database();
    if (!dataSet.checkBrowseMode()) {
        error = dataSet.lastError();
        return false;
    }
    if (!db.startTransaction()) {
        error = db.lastError();
        return false;
    }
    const QStringList fields{QStringLiteral("Title"), QStringLiteral("Artist")};
    QVector<int> widths;
    for (const QString& field : fields)
        widths.append(dataSet.fields()[dataSet.fieldIndex(field)].size);
    const auto convert = [&](const QString& text, int width) {
        const QString result =
            mode == ProperCase ? Keep.apply(ToProperCase(text)) : AsciiUpperCase(text);
        return width > 0 ? result.left(width) : result;
    };
    DbTableScan scan(dataSet, fields);
    DbBatchUpdate update(db, dataSet.tableName(), fields);
    const int k = ProgressInterval(n);
    qint64 counter = 1;
    QVector<QStringList> rows;
    QVector<DbRowStamp> stamps;
    bool ok = true;
    do {
        if (!(ok = scan.nextPage(rows, &stamps))) {
            error = scan.lastError();
            break;
        }
        for (qsizetype i = 0; ok && i < rows.size(); ++i, ++counter) {
            const QString title = convert(rows[i][0], widths[0]);
            const QString artist = convert(rows[i][1], widths[1]);
            // Only songs that change are written; the rest already read as converted.
            if (title != rows[i][0] || artist != rows[i][1])
                ok = update.add(stamps[i].rowId, stamps[i].version, {title, artist});
            if (counter % k == 0) {
                if (showProgress)
                    feedback_->ProgressPosition(int(counter));
                feedback_->ProcessMessages();
            }
        }
        if (!ok)
            error = update.lastError();
    } while (ok && !rows.isEmpty());
    ok = ok && update.flush();
    if (!ok && error.isEmpty())
        error = update.lastError();
    if (ok && !db.commit()) {
        error = db.lastError();
        ok = false;
    }
    if (!ok && db.inTransaction())
        db.rollback();
    return ok;
}

// ---------------------------------------------------------------- text encodings

bool TffMusicImportClass::TakeEncoding(const QString& fileName,
                                       const ImportTextEncoding& encoding) {
    switch (encoding.kind()) {
    case ImportTextEncoding::Kind::Utf16:
        AddLogLine(Utf16RefusedText(fileName));
        ++ErrorCount;
        return false;
    case ImportTextEncoding::Kind::Utf8:
        AddLogLine(QStringLiteral("The texts of %1 are read as UTF-8.").arg(fileName));
        return true;
    case ImportTextEncoding::Kind::Windows1252:
        break;
    }
    return true;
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
    ++ErrorCount;
    batch_.refused.append(cartText);
    return true;
}

void TffMusicImportClass::QueueMusicRecord(DbTable* dataSet, const QString& cartNo,
                                           const QString& title, const QString& artist,
                                           const QString& cartText, const QString& tag,
                                           const QString* misc) {
    Store(*dataSet);
    queued_.append({{cartNo, title, artist, misc ? std::optional<QString>(*misc) : std::nullopt},
                    cartText,
                    tag});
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
    const QVector<QueuedSong> batch = std::exchange(queued_, {});
    if (Store(dataSet).storeBatch(AppendMode, songs, outcomes, error)) {
        for (const MusicSongStore::Outcome outcome : std::as_const(outcomes))
            ++(outcome == MusicSongStore::Outcome::Added ? batch_.added : batch_.updated);
        return true;
    }
    for (qsizetype i = 0; i < batch.size(); ++i) {
        const QueuedSong& queued = batch[i];
        const MusicSongStore::Song& song = queued.song;
        if (!StoreMusicRecord(&dataSet, song.cartNo, song.title, song.artist, queued.cartText,
                              queued.tag, song.misc ? &*song.misc : nullptr)) {
            stats_.notStored += batch.size() - i - 1;
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- music data files

bool TffMusicImportClass::ImportMusicDataFile(const QString& fileName, bool append,
                                              bool showProgress, DbTable* dataSet) {
    QString message;
    if (!CheckMusicDataFileHeader(fileName, message)) {
        AddLogLine(message);
        return false;
    }
    return pImportZTMVer01(fileName, append, showProgress, dataSet);
}

bool TffMusicImportClass::pImportZTMVer01(const QString& fileName, bool append, bool showProgress,
                                          DbTable* dataSet) {
    Q_UNUSED(append); // AppendMode decides, as for every importer
    if (showProgress)
        feedback_->ProgressShow(QStringLiteral("Counting music records to import."), 0);
    ImportFile opened(fileName);
    QFile& file = opened.device();
    QString reason;
    if (!opened.open(reason)) {
        AddLogLine(QStringLiteral("Unable to open the music data file: ") + fileName);
        if (showProgress)
            feedback_->ProgressClose();
        return false;
    }
    bool controlsOff = false;
    const Finally cleanup([&] {
        QString ignored;
        if (WorkOpen(*dataSet))
            CommitWork(*dataSet, ignored);
        file.close();
        dataSet->first();
        if (controlsOff)
            dataSet->enableControls();
        if (showProgress)
            feedback_->ProgressClose();
    });
    if (opened.size() == 0) {
        AddLogLine(QStringLiteral("File length of ") + fileName + QStringLiteral(" is zero."));
        return false;
    }
    const qint64 n = MusicDataFile::recordCount(opened.size());
    const int k = ProgressInterval(n);
    if (showProgress) {
        feedback_->ProgressMaximum(100);
        feedback_->ProgressLabel(QStringLiteral("Importing music: %1 records to import.").arg(n));
    }
    // Any error from here on ends the import; what was stored stays (unless the run
    // is a replace). The file's errors are read errors, the database's are not. The
    // songs read before an error are stored before it is logged.
    QString error;
    const auto storeQueued = [&] {
        if (StoreQueuedRecords())
            return true;
        error = uncaught_;
        uncaught_.clear(); // this importer reports every error itself
        AddLogLine(error);
        return false;
    };
    const auto readError = [&](const QString& message) {
        AddLogLine(QStringLiteral("Music data file read error: ") + message);
        return false;
    };
    const auto writeError = [&](const QString& message) {
        AddLogLine(NotWritableText(message));
        return false;
    };
    QByteArray record(MusicDataFile::RecordSize, '\0');
    // The next record; a short one means that the file shrank while it was read.
    enum class Got { Record, Error, Short };
    const auto nextRecord = [&] {
        const qint64 got = file.read(record.data(), record.size());
        return got < 0 ? Got::Error : got < record.size() ? Got::Short : Got::Record;
    };
    const auto fileProblem = [&](Got got) {
        if (!storeQueued())
            return false;
        return got == Got::Error ? readError(file.errorString()) : Refused(opened.endedEarlyText());
    };
    // A first pass over the songs' texts tells how they are encoded.
    ImportTextEncoding encoding;
    if (!file.seek(MusicDataFile::HeaderSize))
        return readError(file.errorString());
    for (qint64 i = 1; i <= n; ++i) {
        if (const Got got = nextRecord(); got != Got::Record)
            return fileProblem(got);
        MusicDataFile::scanRecordTexts(record.constData(), encoding);
    }
    if (!TakeEncoding(fileName, encoding))
        return false;
    if (!StartImportPass(*dataSet, controlsOff, error))
        return writeError(error);
    if (!file.seek(MusicDataFile::HeaderSize))
        return readError(file.errorString());
    for (qint64 i = 1; i <= n; ++i) {
        if (const Got got = nextRecord(); got != Got::Record)
            return fileProblem(got);
        ++stats_.recordsRead;
        const MusicDataFile::Record song = MusicDataFile::parseRecord(record.constData(), encoding);
        QueueMusicRecord(dataSet, song.cartNo, song.title, song.artist, song.cartNo, TagZTM);
        if (i % kBatchSongs == 0) {
            if (!storeQueued())
                return false;
            if (!NextBatch(*dataSet, error))
                return stopped_ ? false : writeError(error);
        }
        if (i % k == 0) {
            if (showProgress)
                feedback_->ProgressPosition(int(i * 100 / n));
            feedback_->ProcessMessages();
        }
    }
    if (!storeQueued())
        return false;
    if (!opened.unchanged(reason))
        return Refused(reason);
    if (WorkOpen(*dataSet) && !CommitWork(*dataSet, error))
        return writeError(error);
    AddLogLine(
        QStringLiteral("Music imported from %1. %2 records processed.").arg(fileName).arg(n) +
        TagZTM);
    return true;
}

// ---------------------------------------------------------------- CCC export files

bool TffMusicImportClass::pImportGenericCCC(const QString& fileName, bool append, bool showProgress,
                                            DbTable* dataSet) {
    Q_UNUSED(append);
    if (showProgress)
        feedback_->ProgressShow(QStringLiteral("Counting music records to import."), 0);
    bool controlsOff = false;
    ImportFile opened(fileName);
    QFile& file = opened.device();
    const Finally cleanup([&] { EndTextImporter(*dataSet, controlsOff, showProgress); });
    QString reason;
    if (!opened.open(reason))
        return Uncaught(FileOpenErrorText(fileName, reason));
    // A file that is no text export, or that changes while it is read, is refused and
    // logged (Refused); what was stored before stays unless the run is a replace.
    // UTF-16 is told by its first bytes, before its zero bytes refuse it as no text.
    ImportTextEncoding start;
    start.scanStart(file.peek(4));
    if (start.kind() == ImportTextEncoding::Kind::Utf16)
        return TakeEncoding(fileName, start);
    qint64 lines = 0;
    ImportTextEncoding encoding; // the count also tells how the texts are encoded
    {
        CccExportReader counter(file, fileName);
        QByteArray line;
        CccExportReader::Step step;
        while ((step = counter.next(line)) == CccExportReader::Step::Line) {
            if (lines++ == 0)
                encoding.scanStart(line);
            encoding.scan(line);
        }
        if (step == CccExportReader::Step::Error)
            return Refused(counter.errorString());
    }
    if (!TakeEncoding(fileName, encoding))
        return false;
    const qint64 songs = lines / 6;
    const int k = ProgressInterval(songs);
    if (showProgress) {
        feedback_->ProgressMaximum(int(lines));
        feedback_->ProgressLabel(
            QStringLiteral("Importing music: %1 records to import.").arg(songs));
    }
    if (!file.seek(0))
        return Uncaught(FileOpenErrorText(fileName, file.errorString()));
    QString error;
    if (!StartImportPass(*dataSet, controlsOff, error))
        return Uncaught(error);
    CccExportReader reader(file, fileName);
    QByteArray line;
    qint64 counter = 0;
    while (reader.next(line) == CccExportReader::Step::Line) {
        ++stats_.recordsRead;
        CccSong song;
        if (CccExportReader::parseSongLine(line, song, encoding)) {
            QueueMusicRecord(dataSet, song.cartNo, song.title, song.artist, song.cartNo, TagCCC);
        } else {
            ++stats_.linesWithoutMarker;
        }
        if (!SongDone(*dataSet, ++counter, k, showProgress))
            return false;
    }
    // The reader's error is empty when it read to the end.
    return EndTextFile(*dataSet, opened, reader.errorString(), reader.bytesRead(),
                       showProgress ? lines : -1, songs, TagCCC);
}

// ---------------------------------------------------------------- POWERGOLD song files

bool TffMusicImportClass::pImportPOWERGOLD(const QString& fileName, bool append, bool showProgress,
                                           DbTable* dataSet) {
    Q_UNUSED(append);
    int n = 0;
    QString error, uncaught;
    PGSongImp::TSongFile songFile(fileName);
    if (!songFile.Open(n, error, uncaught)) {
        if (!uncaught.isEmpty())
            return Uncaught(uncaught);
        AddLogLine(QStringLiteral("Unable to load the song data from: ") + fileName +
                   QStringLiteral(". Error: ") + error);
        ++ErrorCount;
        return false;
    }
    // A first pass over the songs' texts tells how they are encoded.
    ImportTextEncoding encoding;
    if (!songFile.Scan(encoding, error))
        return Refused(error);
    if (!TakeEncoding(fileName, encoding))
        return false;
    const int k = ProgressInterval(n);
    dataSet->disableControls();
    const Finally cleanup([&] {
        QString ignored;
        if (WorkOpen(*dataSet))
            CommitWork(*dataSet, ignored);
        dataSet->first();
        dataSet->enableControls();
        if (showProgress)
            feedback_->ProgressClose();
    });
    if (!BeginWork(*dataSet, error))
        return Uncaught(error);
    if (showProgress)
        feedback_->ProgressShow(QStringLiteral("Importing music: %1 records to import.").arg(n), n);
    feedback_->ProcessMessages();
    for (int i = 0; i < n; ++i) {
        PGSongImp::PGSong song;
        if (!songFile.Read(i, encoding, song, error))
            return Refused(error);
        ++stats_.recordsRead;
        if (song.status != 0) {
            ++stats_.inactive;
            continue;
        }
        QueueMusicRecord(dataSet, song.cartNo, song.title, song.artist, song.cartNo, TagPG);
        if (!SongDone(*dataSet, i, k, showProgress))
            return false;
    }
    if (!StoreQueuedRecords())
        return false;
    if (!songFile.Unchanged(error))
        return Refused(error);
    if (showProgress)
        feedback_->ProgressPosition(n);
    if (WorkOpen(*dataSet) && !CommitWork(*dataSet, error))
        return Uncaught(error);
    AddLogLine(QStringLiteral("Music records imported from %1. %2 records processed.")
                   .arg(fileName)
                   .arg(n) +
               TagPG);
    return true;
}
