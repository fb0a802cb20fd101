// The importer of CCC export files (six lines a song), an operation of the import run.
#include "ffMusicUtil.h"

#include "CccExportReader.h"
#include "ImportFile.h"
#include "ImportSongReader.h"
#include "ImportTextEncoding.h"
#include "MusicFileText.h"

#include <QFile>
#include <optional>

namespace {
// A file that is no text export, or that changes while it is read, is refused; what
// was stored before stays unless the run is a replace. Every line moves the loop (the
// batches and the bar count lines), while the label counts six lines a song.
class CccSongReader : public ImportSongReader {
public:
    explicit CccSongReader(const QString& fileName)
        : ImportSongReader(fileName, QStringLiteral(" [pImportGenericCCC]")), opened_(fileName) {}

    qint64 songs() const override { return lines_ / 6; }
    qint64 progressMaximum() const override { return lines_; }

    ImportProblem open() override { return openText(opened_); }
    ImportProblem scan(ImportTextEncoding& encoding) override {
        // UTF-16 is told by its first bytes, before its zero bytes refuse it as no text.
        QFile& file = opened_.device();
        encoding.scanStart(file.peek(4));
        if (encoding.kind() == ImportTextEncoding::Kind::Utf16)
            return {};
        encoding = ImportTextEncoding(); // the count also tells how the texts are encoded
        CccExportReader counter(file, fileName());
        QByteArray line;
        CccExportReader::Step step;
        while ((step = counter.next(line)) == CccExportReader::Step::Line) {
            if (lines_++ == 0)
                encoding.scanStart(line);
            CccExportReader::scanSongTexts(line, encoding);
        }
        if (step == CccExportReader::Step::Error)
            return ImportProblem::refused(counter.errorString());
        return {};
    }
    ImportProblem start(const ImportTextEncoding& encoding) override {
        encoding_ = encoding;
        QFile& file = opened_.device();
        if (!file.seek(0))
            return ImportProblem::uncaught(FileOpenErrorText(fileName(), file.errorString()));
        reader_.emplace(file, fileName());
        return {};
    }
    Step next(ImportSong& song, ImportProblem&) override {
        QByteArray line;
        if (reader_->next(line) != CccExportReader::Step::Line)
            return Step::End; // finish() tells an error from the end
        CccSong read;
        if (!CccExportReader::parseSongLine(line, read, encoding_))
            return Step::NoMarker;
        return ImportSongReader::song(song, read.cartNo, read.title, read.artist);
    }
    ImportProblem finish() override {
        return textFileEnd(opened_, reader_->errorString(), reader_->bytesRead());
    }

private:
    ImportFile opened_;
    qint64 lines_ = 0; // the non-blank lines
    ImportTextEncoding encoding_;
    std::optional<CccExportReader> reader_;
};
} // namespace

bool TffMusicImportClass::pImportGenericCCC(const QString& fileName, bool append, bool showProgress,
                                            DbTable* dataSet) {
    Q_UNUSED(append); // AppendMode decides, as for every importer
    return ImportSongs(CccSongReader(fileName), showProgress, *dataSet);
}
