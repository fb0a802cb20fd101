#pragma once
#include "ExportWriter.h"

// A Symbolic Link (SYLK) spreadsheet: an ID record, the sheet's bounds, one C record
// a non-empty cell holding its value as text, and the E record. Semicolons inside a
// value are doubled and line breaks written as the format's escape; an ESC or a NUL
// of the value becomes U+FFFD; other text goes out as UTF-8, which spreadsheets read
// back. The bounds come first, so the writer is told how many records follow
// (ExportLayout::records) and the cells go out as they come.
class SylkExportWriter : public ExportWriter {
public:
    using ExportWriter::ExportWriter;

    bool needsRecordCount() const override { return true; }
    void begin(const ExportLayout& layout) override;
    void record(qint64 number, const QStringList& values) override;
    void end() override;

private:
    // A row of the title or the headings.
    void row(const QStringList& values);
    // The non-empty values of the current row, in the columns after `column`.
    void cells(const QStringList& values, qsizetype column);
    // Appends one cell of the current row: its C record up to the value, the value,
    // then the rest of the record.
    void cellStart(qsizetype column);
    void cellEnd() { out_ += QLatin1String("\"\r\n"); }
    // Appends a value as the text of a K"..." field.
    void encoded(QStringView text);

    qint64 rows_ = 0;
    bool recordNumbers_ = false;
};
