#pragma once
#include "ShownText.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <memory>

// A file a command writes its whole output to. A regular file, or a name that does
// not exist yet, is written under a temporary name beside it and renamed into place
// once complete, so a failed write leaves the old file whole; a replaced file keeps
// its permissions. Anything else that can
// be opened for writing (a device, a FIFO, standard output) is written directly and
// never replaced. A directory is refused. Errors name the file and the system's
// reason, in English and in the window's language.
class OutputFile {
public:
    // `fileName` "-" stands for standard output when `dashIsStandardOutput` is set.
    explicit OutputFile(const QString& fileName, bool dashIsStandardOutput = false);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False with "Cannot create file NAME. REASON" ("Cannot write to standard output.
    // REASON") in `error`.
    bool open(ShownText& error);
    // Where the output goes, once open.
    QIODevice& device();
    // "Cannot write file NAME. REASON" ("Cannot write to standard output. REASON")
    // after a write to device() failed.
    ShownText writeError() const;
    // Puts a regular file in place, or hands the rest of a direct write to the system.
    // False with the reason in `error`; a regular file's old contents then stay.
    bool commit(ShownText& error);

    // The name as messages give it ("standard output" for "-").
    QString displayName() const;
    // The system's reason for the last failure, alone.
    QString reason() const;

private:
    QString fileName_;
    bool standardOutput_;
    std::unique_ptr<QSaveFile> replaced_; // a regular file, written beside and renamed
    std::unique_ptr<QFile> direct_;       // anything else, written in place
    QString reason_;                      // why open() refused
};
