#include "TextExportWriter.h"

TextExportWriter::TextExportWriter(QIODevice& device, const GridExportOptions& options)
    : ExportWriter(device), delimiter_(options.Delimiter), quote_(options.DblQuoteFields),
      guard_(!options.Raw) {}

void TextExportWriter::begin(const ExportLayout& layout) {
    recordNumbers_ = layout.showRecordNo;
    if (layout.showTitle)
        line({layout.title});
    if (layout.showHeader)
        line(layout.showRecordNo ? QStringList{kRecordNumberHeading} + layout.headings
                                 : layout.headings);
}

void TextExportWriter::record(qint64 number, const QStringList& values) {
    if (recordNumbers_) {
        value(QString::number(number));
        if (!values.isEmpty())
            out_ += delimiter_;
    }
    line(values);
}

void TextExportWriter::line(const QStringList& values) {
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            out_ += delimiter_;
        value(values[i]);
    }
    out_ += QLatin1String("\r\n");
}

bool TextExportWriter::breaks(QChar c) const {
    return !quote_ && (c == delimiter_ || c == u'\t' || c == u'\r' || c == u'\n');
}

void TextExportWriter::value(const QString& text) {
    // At most: the quotes, the apostrophe and every character doubled.
    QChar* out = room(2 * text.size() + 3);
    if (quote_)
        *out++ = u'"';
    if (guard_ && marked(text))
        *out++ = u'\'';
    for (const QChar c : text) {
        if (quote_) { // a double quote inside goes out twice
            *out++ = c;
            if (c == u'"')
                *out++ = c;
        } else {
            *out++ = breaks(c) ? QChar(u' ') : c;
        }
    }
    if (quote_)
        *out++ = u'"';
    settle(out);
}

// The mark goes by the value as it is written: unquoted, a tab or a line break in it
// is a space by then (which makes no value a formula, but may undo one).
bool TextExportWriter::marked(const QString& text) const {
    if (!needsFormulaMark(text))
        return false;
    if (quote_)
        return true;
    QString written = text;
    for (QChar& c : written)
        if (breaks(c))
            c = u' ';
    return needsFormulaMark(written);
}
