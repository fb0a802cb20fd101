// The importer of comma- and tab-separated text, an operation of the import run.
#include "ffMusicUtil.h"

#include "CartNumbersSeen.h"
#include "ImportFile.h"
#include "ImportSongReader.h"
#include "ImportTextEncoding.h"
#include "MusicFileText.h"
#include "TextSongTable.h"

#include <QFile>
#include <QSet>

namespace {
const QString TagText = QStringLiteral(" [pImportText]");

// A record without a cart number is refused where it stands; a song whose cart number
// only the cut to its field made an earlier song's carries the warning.
class TextFileSongReader : public ImportSongReader {
public:
    TextFileSongReader(const QString& fileName, const TextImportOptions& options)
        : ImportSongReader(fileName, TagText), opened_(fileName),
          table_(opened_.device(), fileName, options) {}

    qint64 songs() const override { return table_.songCount(); }

    ImportProblem open() override { return openText(opened_); }
    ImportProblem scan(ImportTextEncoding& encoding) override {
        ShownText reason;
        if (!table_.survey(reason))
            return ImportProblem::refused(reason);
        encoding = table_.encoding();
        return {};
    }
    ImportProblem start(const ImportTextEncoding&) override {
        // Only under these can two songs meet through the cut; most files have none.
        ShownText reason;
        if (!table_.cutCartNumbers(cutTo_, reason))
            return ImportProblem::refused(reason);
        if (!table_.start(reason))
            return ImportProblem::uncaught(FileOpenErrorText(fileName(), reason));
        return {};
    }
    Step next(ImportSong& song, ImportProblem&) override {
        TextSong read;
        if (table_.next(read) != DelimitedTextReader::Step::Record)
            return Step::End; // finish() tells an error from the end
        if (read.empty()) {
            song.cartText = QStringLiteral("(line %1)").arg(read.line);
            song.refusal =
                QStringLiteral("Record refused.  Line %1 has no cart number.").arg(read.line);
            return Step::Refused;
        }
        song.cartNo = read.cartNo;
        song.title = read.title;
        song.artist = read.artist;
        song.cartText = read.cartText;
        if (read.hasMisc)
            song.misc = read.misc;
        if (cutTo_.contains(read.cartNo)) {
            const CartNumbersSeen::Earlier earlier = seen_.meet(read);
            if (earlier.byCut)
                song.cutWarning = QStringLiteral("Line %1: %2.")
                                      .arg(read.line)
                                      .arg(CartNumbersSeen::cutText(read, earlier).logged);
        }
        return Step::Song;
    }
    ImportProblem finish() override {
        return textFileEnd(opened_, table_.errorString(), table_.bytesRead());
    }

private:
    ImportFile opened_;
    TextSongTable table_;
    QSet<QString> cutTo_;
    CartNumbersSeen seen_;
};
} // namespace

bool TffMusicImportClass::CheckTextFile(const QString& fileName) {
    ImportFile opened(fileName);
    ShownText reason;
    if (!opened.open(reason))
        return true; // the importer reports it in its own words
    if (!textOptions_.keptPattern.isEmpty())
        AddLogLine(QStringLiteral("%1 is read with the choices kept for files named %2: %3.")
                       .arg(fileName, textOptions_.keptPattern, textOptions_.choicesText()));
    TextSongTable table(opened.device(), fileName, textOptions_);
    ShownText refusal;
    if (table.survey(refusal))
        return true;
    AddLogLine(refusal.logged);
    ++ErrorCount;
    return false;
}

bool TffMusicImportClass::pImportText(const QString& fileName, bool append, bool showProgress,
                                      DbTable* dataSet) {
    Q_UNUSED(append); // AppendMode decides, as for every importer
    return ImportSongs(TextFileSongReader(fileName, textOptions_), showProgress, *dataSet);
}
