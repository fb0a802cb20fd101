#include "SylkExportWriter.h"

#include <charconv>

namespace {

// Writes a value as the text of a K"..." field at `out`, which has room for three
// characters of each of the value's; returns the end of what it wrote.
QChar* encoded(QStringView text, QChar* out) {
    // A line break (CR LF, CR or LF) becomes the escape ESC " :"; a semicolon is doubled.
    // An ESC of the value itself would start an escape of its own (ESC " :" reads back
    // as a line break) and a NUL ends the cell for some readers: both are written as
    // U+FFFD.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u';':
            *out++ = c;
            *out++ = c;
            break;
        case u'\x1b':
        case u'\0':
            *out++ = QChar::ReplacementCharacter;
            break;
        case u'\r':
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            [[fallthrough]];
        case u'\n':
            *out++ = u'\x1b';
            *out++ = u' ';
            *out++ = u':';
            break;
        default:
            *out++ = c;
        }
    }
    return out;
}

} // namespace

void SylkExportWriter::begin(const ExportLayout& layout) {
    recordNumbers_ = layout.showRecordNo;
    const qsizetype width = layout.headings.size() + (recordNumbers_ ? 1 : 0);
    const qint64 rows = (layout.showTitle ? 1 : 0) + (layout.showHeader ? 1 : 0) + layout.records;
    const qsizetype columns = qMax<qsizetype>(layout.showTitle ? 1 : 0,
                                              layout.showHeader || layout.records > 0 ? width : 0);
    out_ += QLatin1String("ID;PQXCLIENT;N;E\r\nB;Y");
    appendNumber(rows);
    out_ += QLatin1String(";X");
    appendNumber(columns);
    out_ += QLatin1String("\r\n");
    if (layout.showTitle)
        row({layout.title}, 0);
    if (layout.showHeader)
        row(recordNumbers_ ? QStringList{kRecordNumberHeading} + layout.headings : layout.headings,
            0);
}

void SylkExportWriter::record(qint64 number, const QStringList& values) {
    row(values, recordNumbers_ ? number : 0);
}

void SylkExportWriter::row(const QStringList& values, qint64 number) {
    ++rows_;
    // Every cell of the row starts "C;Y<row>;X"; it is put together once.
    char start[kMostDigits + 8] = "C;Y";
    char* startEnd = std::to_chars(start + 3, start + sizeof start - 2, rows_).ptr;
    *startEnd++ = ';';
    *startEnd++ = 'X';
    const QLatin1String cellStart(start, startEnd);
    const QLatin1String valueStart(";K\"");
    const QLatin1String cellEnd("\"\r\n");
    // The whole row goes in one piece of room: each cell's frame with its column
    // number, and three characters for each of a value's (every one a line break).
    const qsizetype frame = cellStart.size() + kMostDigits + valueStart.size() + cellEnd.size();
    qsizetype most = frame + kMostDigits; // the record number's cell
    for (const QString& value : values)
        most += frame + 3 * value.size();
    QChar* out = room(most);
    qsizetype column = 0;
    const auto open = [&] {
        out = put(out, cellStart);
        out = putNumber(out, ++column);
        out = put(out, valueStart);
    };
    if (number > 0) {
        open();
        out = put(putNumber(out, number), cellEnd);
    }
    for (const QString& value : values) {
        if (value.isEmpty()) {
            ++column;
            continue;
        }
        open();
        out = put(encoded(value, out), cellEnd);
    }
    settle(out);
}

void SylkExportWriter::end() {
    out_ += QLatin1String("E\r\n");
}
