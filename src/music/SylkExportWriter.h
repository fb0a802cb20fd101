#pragma once
#include "ExportWriter.h"

// A Symbolic Link (SYLK) spreadsheet: an ID record, the sheet's bounds, one C record
// a non-empty cell holding its value as text, and the E record. Semicolons inside a
// value are doubled and line breaks written as the format's escape; an ESC or a NUL
// of the value becomes U+FFFD; other text goes out as UTF-8, which spreadsheets read
// back. The bounds come first, so the whole
// sheet is built (in encoded blocks) before anything is written.
class SylkExportWriter : public ExportWriter {
public:
    using ExportWriter::ExportWriter;

    void begin(const ExportLayout& layout) override;
    void record(qint64 number, const QStringList& values) override;
    void end() override;

private:
    void row(const QStringList& values);
    // Appends a value as the text of a K"..." field.
    void encoded(QStringView text);
    void number(qint64 n);

    QString cells_;            // the latest cells, until they fill a block
    QList<QByteArray> blocks_; // the cells before them, encoded
    qint64 rows_ = 0;
    qsizetype columns_ = 0;
    bool recordNumbers_ = false;
};
