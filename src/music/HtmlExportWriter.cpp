#include "HtmlExportWriter.h"

HtmlExportWriter::HtmlExportWriter(QIODevice& device, const GridExportOptions& options)
    : ExportWriter(device), border_(options.HTMLBorderWidth), alternate_(options.ShowAlternating),
      transparent_(options.TransparentGrid) {}

QString HtmlExportWriter::escape(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<':
            result += QLatin1String("&lt;");
            break;
        case '>':
            result += QLatin1String("&gt;");
            break;
        case '&':
            result += QLatin1String("&amp;");
            break;
        case '"':
            result += QLatin1String("&quot;");
            break;
        case '\'':
            result += QLatin1String("&#39;");
            break;
        default:
            result += c;
        }
    }
    return result;
}

void HtmlExportWriter::begin(const ExportLayout& layout) {
    recordNumbers_ = layout.showRecordNo;
    const QString title = escape(layout.title);
    out_ += "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n";
    if (layout.showTitle)
        out_ += ("<title>" + title + "</title>\r\n").toUtf8();
    out_ += "<style>\r\nth, td { white-space: pre-wrap; }\r\nth { background-color: #c0c0c0; }\r\n";
    if (alternate_)
        out_ += "tr.alt td { background-color: #ffffe1; }\r\n";
    if (transparent_)
        out_ += "table, th, td { border-color: transparent; }\r\n";
    out_ += "</style>\r\n</head>\r\n<body>\r\n";
    if (layout.showTitle)
        out_ += ("<h1>" + title + "</h1>\r\n").toUtf8();
    out_ += QStringLiteral("<table border=\"%1\" cellspacing=\"0\" cellpadding=\"2\">\r\n")
                .arg(border_)
                .toUtf8();
    if (layout.showHeader) {
        out_ += "<tr>";
        if (recordNumbers_)
            cell("th", kRecordNumberHeading);
        for (const QString& heading : layout.headings)
            cell("th", heading);
        out_ += "</tr>\r\n";
    }
}

void HtmlExportWriter::record(qint64 number, const QStringList& values) {
    out_ += alternate_ && number % 2 == 0 ? "<tr class=\"alt\">" : "<tr>";
    if (recordNumbers_)
        cell("td", QString::number(number));
    for (const QString& value : values)
        cell("td", value);
    out_ += "</tr>\r\n";
}

void HtmlExportWriter::end() {
    out_ += "</table>\r\n</body>\r\n</html>\r\n";
}

void HtmlExportWriter::cell(const char* tag, const QString& text) {
    out_ += '<';
    out_ += tag;
    out_ += '>';
    out_ += escape(text).toUtf8();
    out_ += "</";
    out_ += tag;
    out_ += '>';
}
