// The importer of music data files (fixed-size records after a versioned header), an
// operation of the import run.
#include "ffMusicUtil.h"

#include "ImportFile.h"
#include "ImportTextEncoding.h"
#include "MusicDataFile.h"

#include "platform/db/DbTable.h"

#include <QFile>
#include <QScopeGuard>

namespace {
const QString TagZTM = QStringLiteral(" [pImportZTMVer01]");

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
    const auto cleanup = qScopeGuard([&] {
        QString ignored;
        if (WorkOpen(*dataSet))
            CommitWork(*dataSet, ignored);
        file.close();
        if (controlsOff) {
            dataSet->first();
            dataSet->enableControls();
        }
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
        if (i % BatchSongs == 0 && WorkOpen(*dataSet)) {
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
