#include "TextExportWriter.h"

TextExportWriter::TextExportWriter(QIODevice& device, QChar delimiter, bool quote)
    : ExportWriter(device), delimiter_(QString(delimiter).toUtf8()), quote_(quote) {}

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
    out_ += "\r\n";
}

void TextExportWriter::value(const QString& text) {
    if (!quote_) {
        out_ += text.toUtf8();
        return;
    }
    out_ += '"';
    out_ += text.contains(QLatin1Char('"'))
                ? QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")).toUtf8()
                : text.toUtf8();
    out_ += '"';
}
