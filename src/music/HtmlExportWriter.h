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
    // Appends the text with <, >, &, " and ' written as character references and
    // every character HTML forbids (control characters other than tab, line feed and
    // carriage return, noncharacters) as U+FFFD.
    void escaped(QStringView text);
    void cell(QLatin1String tag, const QString& text);

    int border_;
    bool alternate_;
    bool transparent_;
    bool guard_;
    bool recordNumbers_ = false;
};
