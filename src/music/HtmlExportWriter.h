#pragma once
#include "ExportWriter.h"

// One HTML document holding a table: the title as the page's title and heading, a
// heading row, a record-number column, the border width, alternate row colours and
// transparent grid lines as the options say. UTF-8, declared in the document.
class HtmlExportWriter : public ExportWriter {
public:
    HtmlExportWriter(QIODevice& device, const GridExportOptions& options);

    void begin(const ExportLayout& layout) override;
    void record(qint64 number, const QStringList& values) override;
    void end() override;

private:
    // Appends the text with <, >, &, " and ' written as character references.
    void escaped(QStringView text);
    void cell(QLatin1String tag, const QString& text);

    int border_;
    bool alternate_;
    bool transparent_;
    bool recordNumbers_ = false;
};
