/*
 * Gives the format writers their shared output path and picks the writer for an export. Writers
 * add text to out_, which flush() turns into bytes for the device; the formula tests are static
 * and look at one value alone.
 */
#include "ExportWriter.h"

#include "HtmlExportWriter.h"
#include "SylkExportWriter.h"
#include "TextExportWriter.h"

#include <QIODevice>
#include <QRegularExpression>
#include <charconv>

void ExportWriter::appendNumber(qint64 n) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out_ += QLatin1String(digits, end);
}

QChar* ExportWriter::putNumber(QChar* out, qint64 n) {
    char digits[kMostDigits + 4];
    const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    return put(out, QLatin1String(digits, end));
}

bool ExportWriter::flush() {
    if (out_.isEmpty())
        return true;
    // requiredSpace() is an upper bound, so the buffer is sized for the worst case and then cut to
    // the bytes really written.
    bytes_.resize(utf8_.requiredSpace(out_.size()));
    bytes_.truncate(utf8_.appendToBuffer(bytes_.data(), out_) - bytes_.data());
    out_.resize(0);
    // A short write counts as failure too; out_ is already emptied, so another flush() would not
    // send that text again.
    return device_.write(bytes_) == bytes_.size();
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

bool ExportWriter::formulaStart(QChar c) {
    switch (c.unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    default:
        return false;
    }
}

bool ExportWriter::looksLikeFormula(QStringView text) {
    static const QRegularExpression plainNumber(
        QStringLiteral("\\A[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?\\z"));
    if (text.isEmpty() || !formulaStart(text.front()))
        return false;
    // A sign alone decides nothing: "-5" and "+1.5e3" are plain numbers, "-5+A1" counts as a
    // formula, and "=5" does without the pattern being tried.
    const bool sign = text.front() == u'+' || text.front() == u'-';
    return !sign || !plainNumber.match(text).hasMatch();
}

bool ExportWriter::needsFormulaMark(QStringView text) {
    qsizetype at = 0;
    // Text of apostrophes only leaves an empty rest and "'-5" leaves a plain number, so neither
    // needs the mark.
    while (at < text.size() && text[at] == u'\'')
        ++at;
    return looksLikeFormula(text.sliced(at));
}
