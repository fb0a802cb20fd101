#include "TextExportWriter.h"

TextExportWriter::TextExportWriter(QIODevice& device, QChar delimiter, bool quote)
    : ExportWriter(device), delimiter_(delimiter), quote_(quote) {}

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
        out_ += text;
        return;
    }
    out_ += QLatin1Char('"');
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
