#include "SylkExportWriter.h"

QByteArray SylkExportWriter::encode(const QString& text) {
    QString value = text;
    value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'))
        .replace(QLatin1Char('\n'), QStringLiteral("\x1b :"))
        .replace(QLatin1Char(';'), QStringLiteral(";;"));
    return value.toUtf8();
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
    const QByteArray y = "C;Y" + QByteArray::number(rows_) + ";X";
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values[i].isEmpty())
            continue;
        cells_ += y;
        cells_ += QByteArray::number(i + 1);
        cells_ += ";K\"";
        cells_ += encode(values[i]);
        cells_ += "\"\r\n";
    }
}

void SylkExportWriter::end() {
    out_ += "ID;PQXCLIENT;N;E\r\n";
    out_ += "B;Y" + QByteArray::number(rows_) + ";X" + QByteArray::number(columns_) + "\r\n";
    out_ += cells_;
    out_ += "E\r\n";
    cells_.clear();
}
