#include "ExportWriter.h"

#include "HtmlExportWriter.h"
#include "SylkExportWriter.h"
#include "TextExportWriter.h"

#include <QIODevice>

bool ExportWriter::flush() {
    if (out_.isEmpty())
        return true;
    const bool ok = device_.write(out_) == out_.size();
    out_.clear();
    return ok;
}

std::unique_ptr<ExportWriter> ExportWriter::create(const GridExportOptions& options,
                                                   QIODevice& device) {
    switch (options.ExportType) {
    case GridExportOptions::Type::Html:
        return std::make_unique<HtmlExportWriter>(device, options);
    case GridExportOptions::Type::Sylk:
        return std::make_unique<SylkExportWriter>(device);
    case GridExportOptions::Type::Text:
        break;
    }
    return std::make_unique<TextExportWriter>(device, options.Delimiter, options.DblQuoteFields);
}
