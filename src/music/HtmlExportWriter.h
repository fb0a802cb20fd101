#pragma once
#include "ExportWriter.h"

// One HTML document holding a table: the title as the page's title and heading, a
// heading row, a record-number column, the border width, alternate row colours and
// transparent grid lines as the options say. UTF-8, declared in the document. Unless
// the options ask for raw values, a cell a spreadsheet would take for a formula is
// marked as text, so that opening the page in one shows it as it is.
class HtmlExportWriter : public ExportWriter {
public:
    HtmlExportWriter(QIODevice& device, const GridExportOptions& options);

    void begin(const ExportLayout& layout) override;
    void record(qint64 number, const QStringList& values) override;
    void end() override;

private:
    // Writes the text at `out` (inside room(), kMostEscaped characters for each of
    // its) with <, >, &, " and ' as character references and every character HTML
    // forbids (control characters other than tab, line feed and carriage return,
    // noncharacters) as U+FFFD; returns the end of what it wrote.
    static QChar* escaped(QStringView text, QChar* out);
    static constexpr qsizetype kMostEscaped = 6; // &quot;
    // Appends the text escaped.
    void escaped(QStringView text);
    // One row: `start` (the <tr> tag), the record number's cell when `number` is not 0,
    // then a `tag` cell for each value, marked as text where a spreadsheet would take
    // it for a formula.
    void row(QLatin1String start, QLatin1String tag, const QStringList& values, qint64 number);

    int border_;
    bool alternate_;
    bool transparent_;
    bool guard_;
    bool recordNumbers_ = false;
};
