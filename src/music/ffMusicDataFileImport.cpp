// The importer of music data files (fixed-size records after a versioned header), an
// operation of the import run.
#include "ffMusicUtil.h"

#include "ImportFile.h"
#include "ImportSongReader.h"
#include "ImportTextEncoding.h"
#include "MusicDataFile.h"

#include <QFile>

namespace {
const QString TagZTM = QStringLiteral(" [pImportZTMVer01]");

// The header check of a music data file: true for a version-1 file, else the line
// the import log gets.
bool CheckMusicDataFileHeader(const QString& fileName, QString& message) {
    ImportFile opened(fileName);
    QFile& file = opened.device();
    ShownText reason; // the line below names the file instead
    if (!opened.open(reason)) {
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
// Every problem of this importer is logged, none counted but a refusal of the file
// (one that changed or shrank while it was read) and the songs' own; the database's
// failures too. The bar goes in whole percent and stays where the last interval left
// it. The songs read before a problem are stored before it is logged.
class MusicDataFileSongReader : public ImportSongReader {
public:
    explicit MusicDataFileSongReader(const QString& fileName)
        : ImportSongReader(fileName, TagZTM), opened_(fileName) {}

    Announce announce() const override { return Announce::AfterOpen; }
    bool logsFailures() const override { return true; }
    qint64 songs() const override { return n_; }
    qint64 progressMaximum() const override { return 100; }
    int progressAt(qint64 number) const override { return int(number * 100 / n_); }
    qint64 finalPosition() const override { return -1; }

    ImportProblem open() override {
        ShownText reason;
        if (!opened_.open(reason))
            return ImportProblem::logged(QStringLiteral("Unable to open the music data file: ") +
                                         fileName());
        if (opened_.size() == 0)
            return ImportProblem::logged(QStringLiteral("File length of ") + fileName() +
                                         QStringLiteral(" is zero."));
        n_ = MusicDataFile::recordCount(opened_.size());
        return {};
    }
    ImportProblem scan(ImportTextEncoding& encoding) override {
        ImportProblem problem = rewind();
        for (qint64 i = 1; i <= n_ && !problem.failed(); ++i) {
            problem = nextRecord();
            if (!problem.failed())
                MusicDataFile::scanRecordTexts(record_.constData(), encoding);
        }
        return problem;
    }
    ImportProblem start(const ImportTextEncoding& encoding) override {
        encoding_ = encoding;
        return rewind();
    }
    Step next(ImportSong& song, ImportProblem& problem) override {
        if (read_ == n_)
            return Step::End;
        problem = nextRecord();
        if (problem.failed())
            return Step::Failed;
        const MusicDataFile::Record got =
            MusicDataFile::parseRecord(record_.constData(), encoding_);
        return ImportSongReader::song(song, got.cartNo, got.title, got.artist);
    }
    ImportProblem finish() override {
        QString reason;
        return ImportProblem::refusedUnless(opened_.unchanged(reason), reason);
    }

private:
    static ImportProblem readError(const QString& message) {
        return ImportProblem::logged(QStringLiteral("Music data file read error: ") + message);
    }
    ImportProblem rewind() {
        read_ = 0;
        QFile& file = opened_.device();
        return file.seek(MusicDataFile::HeaderSize) ? ImportProblem()
                                                    : readError(file.errorString());
    }
    // The next record; a short one means that the file shrank while it was read.
    ImportProblem nextRecord() {
        QFile& file = opened_.device();
        const qint64 got = file.read(record_.data(), record_.size());
        if (got < 0)
            return readError(file.errorString());
        if (got < record_.size())
            return ImportProblem::refused(opened_.endedEarlyText());
        ++read_;
        return {};
    }

    ImportFile opened_;
    qint64 n_ = 0;
    qint64 read_ = 0; // records read since the last rewind
    QByteArray record_ = QByteArray(MusicDataFile::RecordSize, '\0');
    ImportTextEncoding encoding_;
};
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
    return ImportSongs(MusicDataFileSongReader(fileName), showProgress, *dataSet);
}
