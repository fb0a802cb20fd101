#include "SylkExportWriter.h"

void SylkExportWriter::encoded(QStringView text) {
    // A line break (CR LF, CR or LF) becomes the escape ESC " :"; a semicolon is doubled.
    // An ESC of the value itself would start an escape of its own (ESC " :" reads back
    // as a line break) and a NUL ends the cell for some readers: both are written as
    // U+FFFD.
    QChar* out = room(3 * text.size()); // at most: every character a line break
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
    settle(out);
}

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
        row({layout.title});
    if (layout.showHeader)
        row(recordNumbers_ ? QStringList{kRecordNumberHeading} + layout.headings : layout.headings);
}

void SylkExportWriter::record(qint64 number, const QStringList& values) {
    ++rows_;
    if (recordNumbers_) {
        cellStart(1);
        appendNumber(number);
        cellEnd();
    }
    cells(values, recordNumbers_ ? 1 : 0);
}

void SylkExportWriter::row(const QStringList& values) {
    ++rows_;
    cells(values, 0);
}

void SylkExportWriter::cells(const QStringList& values, qsizetype column) {
    for (const QString& value : values) {
        ++column;
        if (value.isEmpty())
            continue;
        cellStart(column);
        encoded(value);
        cellEnd();
    }
}

void SylkExportWriter::cellStart(qsizetype column) {
    out_ += QLatin1String("C;Y");
    appendNumber(rows_);
    out_ += QLatin1String(";X");
    appendNumber(column);
    out_ += QLatin1String(";K\"");
}

void SylkExportWriter::end() {
    out_ += QLatin1String("E\r\n");
}
