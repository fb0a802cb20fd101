#include "ExportWriter.h"

#include "HtmlExportWriter.h"
#include "SylkExportWriter.h"
#include "TextExportWriter.h"

#include <QIODevice>
#include <QRegularExpression>

void ExportWriter::appendEncoded(QByteArray bytes) {
    if (!out_.isEmpty()) {
        ready_.append(out_.toUtf8());
        out_.resize(0);
    }
    ready_.append(std::move(bytes));
}

bool ExportWriter::flush() {
    bool ok = true;
    for (const QByteArray& block : std::as_const(ready_))
        ok = ok && device_.write(block) == block.size();
    ready_.clear();
    if (out_.isEmpty())
        return ok;
    bytes_.resize(utf8_.requiredSpace(out_.size()));
    bytes_.truncate(utf8_.appendToBuffer(bytes_.data(), out_) - bytes_.data());
    out_.resize(0);
    return ok && device_.write(bytes_) == bytes_.size();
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
    return std::make_unique<TextExportWriter>(device, options);
}

bool ExportWriter::looksLikeFormula(QStringView text) {
    static const QRegularExpression plainNumber(
        QStringLiteral("\\A[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?\\z"));
    if (text.isEmpty())
        return false;
    switch (text.front().unicode()) {
    case u'=':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    case u'+':
    case u'-':
        return !plainNumber.match(text).hasMatch();
    default:
        return false;
    }
}
