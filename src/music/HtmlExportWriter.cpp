#include "HtmlExportWriter.h"

HtmlExportWriter::HtmlExportWriter(QIODevice& device, const GridExportOptions& options)
    : ExportWriter(device), border_(options.HTMLBorderWidth), alternate_(options.ShowAlternating),
      transparent_(options.TransparentGrid), guard_(!options.Raw) {}

namespace {

// How many UTF-16 units at `i` make a character HTML does not allow in a document
// (a control character other than tab, line feed and carriage return, a noncharacter,
// half a surrogate pair); 0 for an allowed one.
qsizetype forbiddenAt(QStringView text, qsizetype i) {
    const char16_t c = text[i].unicode();
    if (c < 0x20)
        return c == u'\t' || c == u'\n' || c == u'\r' ? 0 : 1;
    if ((c >= 0x7F && c <= 0x9F) || QChar::isNonCharacter(c))
        return 1;
    if (QChar::isLowSurrogate(c)) // the second half of a pair passed with the first
        return i > 0 && text[i - 1].isHighSurrogate() ? 0 : 1;
    if (!QChar::isHighSurrogate(c))
        return 0;
    if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
        return 1;
    return QChar::isNonCharacter(QChar::surrogateToUcs4(c, text[i + 1].unicode())) ? 2 : 0;
}

} // namespace

QChar* HtmlExportWriter::escaped(QStringView text, QChar* out) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Most text is printable ASCII other than the five characters HTML reserves.
        if (c >= 0x20 && c < 0x7F && c != u'<' && c != u'>' && c != u'&' && c != u'"' &&
            c != u'\'') {
            *out++ = QChar(c);
            continue;
        }
        if (const qsizetype forbidden = forbiddenAt(text, i)) {
            *out++ = QChar::ReplacementCharacter;
            i += forbidden - 1;
            continue;
        }
        switch (c) {
        case '<':
            out = put(out, QLatin1String("&lt;"));
            break;
        case '>':
            out = put(out, QLatin1String("&gt;"));
            break;
        case '&':
            out = put(out, QLatin1String("&amp;"));
            break;
        case '"':
            out = put(out, QLatin1String("&quot;"));
            break;
        case '\'':
            out = put(out, QLatin1String("&#39;"));
            break;
        default:
            *out++ = QChar(c);
        }
    }
    return out;
}

void HtmlExportWriter::escaped(QStringView text) {
    settle(escaped(text, room(kMostEscaped * text.size())));
}

void HtmlExportWriter::begin(const ExportLayout& layout) {
    recordNumbers_ = layout.showRecordNo;
    out_ += QLatin1String("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n");
    if (layout.showTitle) {
        out_ += QLatin1String("<title>");
        escaped(layout.title);
        out_ += QLatin1String("</title>\r\n");
    }
    out_ += QLatin1String(
        "<style>\r\nth, td { white-space: pre-wrap; }\r\nth { background-color: #c0c0c0; }\r\n");
    if (alternate_)
        out_ += QLatin1String("tr.alt td { background-color: #ffffe1; }\r\n");
    if (transparent_)
        out_ += QLatin1String("table, th, td { border-color: transparent; }\r\n");
    out_ += QLatin1String("</style>\r\n</head>\r\n<body>\r\n");
    if (layout.showTitle) {
        out_ += QLatin1String("<h1>");
        escaped(layout.title);
        out_ += QLatin1String("</h1>\r\n");
    }
    out_ += QStringLiteral("<table border=\"%1\" cellspacing=\"0\" cellpadding=\"2\">\r\n")
                .arg(border_);
    if (layout.showHeader)
        row(QLatin1String("<tr>"), QLatin1String("th"),
            recordNumbers_ ? QStringList{kRecordNumberHeading} + layout.headings : layout.headings,
            0);
}

void HtmlExportWriter::record(qint64 number, const QStringList& values) {
    row(alternate_ && number % 2 == 0 ? QLatin1String("<tr class=\"alt\">") : QLatin1String("<tr>"),
        QLatin1String("td"), values, recordNumbers_ ? number : 0);
}

void HtmlExportWriter::end() {
    out_ += QLatin1String("</table>\r\n</body>\r\n</html>\r\n");
}

void HtmlExportWriter::row(QLatin1String start, QLatin1String tag, const QStringList& values,
                           qint64 number) {
    // A spreadsheet that opens the page evaluates a cell that reads as a formula
    // unless the cell is marked as text (sdnum for one kind, the style for another);
    // a browser shows it the same either way.
    const QLatin1String textMark(" sdnum=\"1033;0;@\" style=\"mso-number-format:'\\@'\"");
    const QLatin1String rowEnd("</tr>\r\n");
    // The whole row goes in one piece of room: each cell's tags and text mark, and
    // room for every character of a value written as the longest reference.
    const qsizetype frame = 5 + 2 * tag.size() + textMark.size();
    qsizetype most = start.size() + frame + kMostDigits + rowEnd.size();
    for (const QString& value : values)
        most += frame + kMostEscaped * value.size();
    QChar* out = put(room(most), start);
    if (number > 0) // the record number, never taken for a formula
        out = put(putNumber(put(out, QLatin1String("<td>")), number), QLatin1String("</td>"));
    for (const QString& value : values) {
        *out++ = u'<';
        out = put(out, tag);
        if (guard_ && looksLikeFormula(value))
            out = put(out, textMark);
        *out++ = u'>';
        out = escaped(value, out);
        *out++ = u'<';
        *out++ = u'/';
        out = put(out, tag);
        *out++ = u'>';
    }
    settle(put(out, rowEnd));
}
