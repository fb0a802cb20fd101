// The importer of CCC export files (six lines a song), an operation of the import run.
#include "ffMusicUtil.h"

#include "CccExportReader.h"
#include "ImportFile.h"
#include "ImportTextEncoding.h"
#include "MusicFileText.h"

#include "platform/db/DbTable.h"

#include <QFile>
#include <QScopeGuard>

const QString TagCCC = QStringLiteral(" [pImportGenericCCC]");

bool TffMusicImportClass::pImportGenericCCC(const QString& fileName, bool append, bool showProgress,
                                            DbTable* dataSet) {
    Q_UNUSED(append);
    ImportFile opened(fileName);
    bool controlsOff = false;
    const auto cleanup = qScopeGuard([&] { EndTextImporter(*dataSet, controlsOff, showProgress); });
    if (!StartTextImporter(opened, showProgress))
        return false;
    // A file that is no text export, or that changes while it is read, is refused and
    // logged (Refused); what was stored before stays unless the run is a replace.
    // UTF-16 is told by its first bytes, before its zero bytes refuse it as no text.
    QFile& file = opened.device();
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
            CccExportReader::scanSongTexts(line, encoding);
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
