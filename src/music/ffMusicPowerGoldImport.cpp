// The importer of POWERGOLD song files, an operation of the import run.
#include "ffMusicUtil.h"

#include "ImportSongReader.h"
#include "ImportTextEncoding.h"
#include "PGSongImp.h"

namespace {
// The records are numbered from 0, the first one ending a batch of its own; a song
// that is not active is read and passed over without moving the loop. No counting
// window: the bar shows once the first batch is begun.
class PowerGoldSongReader : public ImportSongReader {
public:
    explicit PowerGoldSongReader(const QString& fileName)
        : ImportSongReader(fileName, QStringLiteral(" [pImportPOWERGOLD]")), file_(fileName) {}

    Announce announce() const override { return Announce::AfterStart; }
    bool numbersFromZero() const override { return true; }
    qint64 songs() const override { return n_; }
    QString summary() const override {
        return QStringLiteral("Music records imported from %1. %2 records processed.")
            .arg(fileName())
            .arg(n_);
    }

    ImportProblem open() override {
        QString error;
        ShownText uncaught;
        if (file_.Open(n_, error, uncaught))
            return {};
        if (!uncaught.isEmpty())
            return ImportProblem::uncaught(uncaught);
        return ImportProblem::refused(QStringLiteral("Unable to load the song data from: ") +
                                      fileName() + QStringLiteral(". Error: ") + error);
    }
    ImportProblem scan(ImportTextEncoding& encoding) override {
        QString error;
        return ImportProblem::refusedUnless(file_.Scan(encoding, error), error);
    }
    ImportProblem start(const ImportTextEncoding& encoding) override {
        encoding_ = encoding;
        return {};
    }
    Step next(ImportSong& song, ImportProblem& problem) override {
        if (index_ == n_)
            return Step::End;
        PGSongImp::PGSong read;
        QString error;
        if (!file_.Read(index_++, encoding_, read, error)) {
            problem = ImportProblem::refused(error);
            return Step::Failed;
        }
        if (read.status != 0)
            return Step::Inactive;
        return ImportSongReader::song(song, read.cartNo, read.title, read.artist);
    }
    ImportProblem finish() override {
        QString error;
        return ImportProblem::refusedUnless(file_.Unchanged(error), error);
    }

private:
    PGSongImp::TSongFile file_;
    int n_ = 0;
    int index_ = 0;
    ImportTextEncoding encoding_;
};
} // namespace

bool TffMusicImportClass::pImportPOWERGOLD(const QString& fileName, bool append, bool showProgress,
                                           DbTable* dataSet) {
    Q_UNUSED(append); // AppendMode decides, as for every importer
    return ImportSongs(PowerGoldSongReader(fileName), showProgress, *dataSet);
}
