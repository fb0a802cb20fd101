#pragma once
#include "platform/os/ShownText.h"

#include <QString>
#include <optional>

class ImportFile;
class ImportTextEncoding;

// One record of an import file as its reader gives it to the import run.
struct ImportSong {
    QString cartNo, title, artist;
    QString cartText;            // the cart number in the log's lines and the report
    std::optional<QString> misc; // the song's note, when the file gives one
    // A warning the run logs as the song is stored (TffMusicImportClass::WarnOfCut).
    QString cutWarning;
    // A record refused as the file gives it (ImportSongReader::Step::Refused): the log's
    // line, without the importer's tag.
    QString refusal;
};

// Something that ends a reader's step.
struct ImportProblem {
    enum class Kind {
        None,     // nothing: the step went through
        Uncaught, // left to the caller, as the program's dialog shows it (UncaughtError)
        Refused,  // the file is refused: logged and counted
        Logged,   // logged only, not counted
    };
    Kind kind = Kind::None;
    ShownText text; // the logs take its English, the window its translation

    static ImportProblem uncaught(const ShownText& text) { return {Kind::Uncaught, text}; }
    static ImportProblem refused(const ShownText& text) { return {Kind::Refused, text}; }
    static ImportProblem logged(const ShownText& text) { return {Kind::Logged, text}; }
    // None when `ok`, else the refusal with `text`. A plain text, taken by reference: the
    // callers fill it in the same call that gives `ok`.
    static ImportProblem refusedUnless(bool ok, const QString& text) {
        return ok ? ImportProblem() : refused(text);
    }
    bool failed() const { return kind != Kind::None; }
};

// Reads the songs of one import file for TffMusicImportClass::ImportSongs, which drives
// every reader with the same loop: open, scan (the pass that tells how the texts are
// encoded), start, next() until End, finish (the checks at the end of the file). The
// rest of the interface says how this format's run shows its progress and batches.
class ImportSongReader {
public:
    ImportSongReader(const QString& fileName, const QString& tag)
        : fileName_(fileName), tag_(tag) {}
    virtual ~ImportSongReader() = default;
    ImportSongReader(const ImportSongReader&) = delete;
    ImportSongReader& operator=(const ImportSongReader&) = delete;

    const QString& fileName() const { return fileName_; }
    // The importer's tag at the end of its log lines, " [pImport...]".
    const QString& tag() const { return tag_; }

    // When the label "Importing music: N records to import." is set: after open() or
    // after scan() in the window shown as "Counting music records to import.", or
    // only after start(), in a window shown then (no counting window before it).
    enum class Announce { AfterOpen, AfterScan, AfterStart };
    virtual Announce announce() const { return Announce::AfterScan; }
    // Whether the run logs the database's failures itself (uncounted) rather than
    // leaving them to the caller.
    virtual bool logsFailures() const { return false; }
    // Whether the records are numbered from 0 for the batches and the bar (else from 1).
    virtual bool numbersFromZero() const { return false; }

    // The songs the file holds, as the label and the summary line count them.
    virtual qint64 songs() const = 0;
    // The bar's maximum, and its position after record `number`.
    virtual qint64 progressMaximum() const { return songs(); }
    virtual int progressAt(qint64 number) const { return int(number); }
    // Where the bar is set once the file is read through (-1: it stays).
    virtual qint64 finalPosition() const { return progressMaximum(); }
    // The summary line of a finished import, without the tag.
    virtual QString summary() const;

    virtual ImportProblem open() = 0;
    virtual ImportProblem scan(ImportTextEncoding& encoding) = 0;
    // Ready for the first next() (with the encoding scan() found).
    virtual ImportProblem start(const ImportTextEncoding& encoding) = 0;

    enum class Step {
        Song,     // a song to store
        NoMarker, // a line that carries no song
        Inactive, // a song that is not active: read, and nothing else
        Refused,  // a record refused as the file gives it (ImportSong::refusal)
        End,      // the file is read
        Failed,   // `problem` says why the file could not be read on
    };
    virtual Step next(ImportSong& song, ImportProblem& problem) = 0;
    // After End: the file read to its end and unchanged meanwhile.
    virtual ImportProblem finish() = 0;

protected:
    // A song of the file whose cart number is its text in the log.
    static Step song(ImportSong& song, const QString& cartNo, const QString& title,
                     const QString& artist);
    // The text file opened; an error for the caller when it cannot be.
    static ImportProblem openText(ImportFile& opened);
    // The end of a text file read line by line: refused when its reader stopped with
    // `readError`, before its end (`bytesRead` short of its size) or when it changed.
    static ImportProblem textFileEnd(const ImportFile& opened, const ShownText& readError,
                                     qint64 bytesRead);

private:
    QString fileName_;
    QString tag_;
};
