#pragma once
#include "ImportReadBuffer.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

// Reads comma-, semicolon- or tab-separated text a record at a time, as spreadsheets
// and schedulers write it: a value that starts with a double quote runs to the next
// lone double quote, and may hold the separator, line breaks and doubled quotes (one
// quote each); anything after its closing quote up to the separator is kept as it is.
// A quote inside an unquoted value is an ordinary character, and so is every quote of
// text read without quoting (tab-separated text as most programs write it, see
// quotedThroughout()). Records end at a line feed, a carriage return or both; blank
// lines are passed over. Values come back as the file's bytes, line breaks inside a
// quoted value as one line feed.
//
// A text table never holds a zero byte nor a record of a megabyte, and a quoted value
// is closed before the end of the file: a file that breaks these is something else
// and is refused rather than read as songs. The file is read in blocks; only the
// current record is held.
class DelimitedTextReader {
public:
    enum class Step { Record, End, Error };

    static constexpr qsizetype MaxRecordBytes = 1 << 20;
    // The separators a file is searched for, in the order a tie goes to.
    static constexpr char Separators[] = {',', ';', '\t'};

    // `fileName` names the file in the error texts; without `quoting` every value is
    // taken as written, up to the next separator or line break.
    DelimitedTextReader(QIODevice& device, const QString& fileName, char separator,
                        bool quoting = true)
        : in_(device), fileName_(fileName), separator_(separator), quoting_(quoting) {}

    // The next record's values; End at the end of the file; Error (with errorString())
    // when the device cannot be read or the file is no text table.
    Step next(QList<QByteArray>& values);
    const ShownText& errorString() const { return in_.error; }
    // Bytes taken from the device so far.
    qint64 bytesRead() const { return in_.bytesRead; }
    // The line the last record started on, counted from 1.
    qint64 recordLine() const { return recordLine_; }

    // The separator of the text that starts with `sample` (`complete` when it is the
    // whole file): the one that splits its first records into the same number of
    // values, more than one, most often; between equals, the one that gives more
    // values. A comma when none splits them.
    static char detectSeparator(const QByteArray& sample, bool complete);
    // Whether text separated by `separator` that starts with `sample` is read with
    // quoting. Comma- and semicolon-separated text always is. Tab-separated text is
    // quoted only throughout, every value that is not empty in double quotes, as a
    // program that quotes all it writes leaves it; otherwise (a title that begins with
    // a quote in a program's plain tab-separated export, say) it is taken as written.
    static bool quotedThroughout(const QByteArray& sample, bool complete, char separator);

private:
    Step refuse(const ShownText& error);

    ImportReadBuffer in_;
    QString fileName_;
    char separator_;
    bool quoting_;
    // Values read so far that are not empty: one in quotes, one without.
    bool sawQuoted_ = false, sawUnquoted_ = false;
    qint64 lineNumber_ = 1; // line feeds passed, plus one
    qint64 recordLine_ = 1;
    bool afterCr_ = false; // a line feed right after a carriage return ends no second line
    QString error_;
};
