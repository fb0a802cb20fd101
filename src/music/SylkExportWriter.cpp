#include "SylkExportWriter.h"

#include <charconv>

namespace {
// Cells collect as text up to this many characters, then go into an encoded block.
constexpr qsizetype kBlockChars = 1 << 16;
} // namespace

void SylkExportWriter::encoded(QStringView text) {
    // A line break (CR LF, CR or LF) becomes the escape ESC " :"; a semicolon is doubled.
    // An ESC of the value itself would start an escape of its own (ESC " :" reads back
    // as a line break) and a NUL ends the cell for some readers: both are written as
    // U+FFFD.
    const QLatin1String lineBreak("\x1b :");
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\r' && c != u'\n' && c != u';' && c != u'\x1b' && c != u'\0')
            continue;
        cells_ += text.sliced(from, i - from);
        if (c == u';') {
            cells_ += QLatin1String(";;");
        } else if (c == u'\x1b' || c == u'\0') {
            cells_ += QChar::ReplacementCharacter;
        } else {
            cells_ += lineBreak;
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        }
        from = i + 1;
    }
    cells_ += text.sliced(from);
}

void SylkExportWriter::begin(const ExportLayout& layout) {
    recordNumbers_ = layout.showRecordNo;
    if (layout.showTitle)
        row({layout.title});
    if (layout.showHeader)
        row(recordNumbers_ ? QStringList{kRecordNumberHeading} + layout.headings : layout.headings);
}

void SylkExportWriter::record(qint64 number, const QStringList& values) {
    row(recordNumbers_ ? QStringList{QString::number(number)} + values : values);
}

void SylkExportWriter::row(const QStringList& values) {
    ++rows_;
    columns_ = qMax(columns_, values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values[i].isEmpty())
            continue;
        cells_ += QLatin1String("C;Y");
        number(rows_);
        cells_ += QLatin1String(";X");
        number(i + 1);
        cells_ += QLatin1String(";K\"");
        encoded(values[i]);
        cells_ += QLatin1String("\"\r\n");
    }
    if (cells_.size() >= kBlockChars) {
        blocks_.append(cells_.toUtf8());
        cells_.resize(0);
    }
}

void SylkExportWriter::end() {
    out_ += QLatin1String("ID;PQXCLIENT;N;E\r\nB;Y") + QString::number(rows_) +
            QLatin1String(";X") + QString::number(columns_) + QLatin1String("\r\n");
    for (QByteArray& block : blocks_)
        appendEncoded(std::move(block));
    blocks_.clear();
    out_ += cells_;
    out_ += QLatin1String("E\r\n");
    cells_.clear();
}

void SylkExportWriter::number(qint64 n) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    cells_ += QLatin1String(digits, end);
}
