#pragma once
#include "ExportWriter.h"

// Delimited text: one line a row, values separated by the delimiter and, when quoting
// is on, each in double quotes with a double quote inside doubled. Without quoting a
// value cannot hold the delimiter or a line break: a tab, carriage return or line
// feed in it is written as a space. A value a spreadsheet would read as a formula
// (one beginning with "=", "+", "-", "@", a tab or a carriage return, and not a plain
// number), or that would once the apostrophes it begins with are set aside, gets a
// leading apostrophe unless the options ask for raw values (see
// ExportWriter::needsFormulaMark). UTF-8.
class TextExportWriter : public ExportWriter {
public:
    TextExportWriter(QIODevice& device, const GridExportOptions& options);

    void begin(const ExportLayout& layout) override;
    void record(qint64 number, const QStringList& values) override;
    void end() override {}

private:
    void line(const QStringList& values);
    void value(const QString& text);
    // Whether the character is written as a space: the delimiter, a tab or a line
    // break of an unquoted value.
    bool breaks(QChar c) const;
    bool marked(const QString& text) const;

    QChar delimiter_;
    bool quote_;
    bool guard_;
    bool recordNumbers_ = false;
};
