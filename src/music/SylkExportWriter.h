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
    // One row of cells: the record number's first when `number` is not 0, then the
    // non-empty values, each a C record holding its value as text.
    void row(const QStringList& values, qint64 number);

    qint64 rows_ = 0;
    bool recordNumbers_ = false;
};
