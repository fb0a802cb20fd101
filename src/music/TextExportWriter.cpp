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

void TextExportWriter::value(const QString& text) {
    if (!quote_) {
        if (guard_ && looksLikeFormula(text))
            out_ += QLatin1Char('\'');
        unquoted(text);
        return;
    }
    out_ += QLatin1Char('"');
    if (guard_ && looksLikeFormula(text))
        out_ += QLatin1Char('\'');
    // Each double quote inside goes out twice: the text up to and including it, then
    // the quote again.
    qsizetype from = 0;
    for (qsizetype at; (at = text.indexOf(QLatin1Char('"'), from)) >= 0; from = at + 1) {
        out_ += QStringView(text).sliced(from, at + 1 - from);
        out_ += QLatin1Char('"');
    }
    out_ += QStringView(text).sliced(from);
    out_ += QLatin1Char('"');
}

void TextExportWriter::unquoted(QStringView text) {
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != delimiter_ && c != u'\t' && c != u'\r' && c != u'\n')
            continue;
        out_ += text.sliced(from, i - from);
        out_ += QLatin1Char(' ');
        from = i + 1;
    }
    out_ += text.sliced(from);
}
