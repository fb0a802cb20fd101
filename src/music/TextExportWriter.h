#pragma once
#include "ExportWriter.h"

// Delimited text: one line a row, values separated by the delimiter and, when quoting
// is on, each in double quotes with a double quote inside doubled. UTF-8.
class TextExportWriter : public ExportWriter {
public:
    TextExportWriter(QIODevice& device, QChar delimiter, bool quote);

    void begin(const ExportLayout& layout) override;
    void record(qint64 number, const QStringList& values) override;
    void end() override {}

private:
    void line(const QStringList& values);
    void value(const QString& text);

    QChar delimiter_;
    bool quote_;
    bool recordNumbers_ = false;
};
