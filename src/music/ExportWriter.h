#pragma once
#include "GridExportOptions.h"

#include <QByteArray>
#include <QStringConverter>
#include <QStringList>
#include <memory>

class QIODevice;

// What goes around the rows of an export.
struct ExportLayout {
    QString title;        // written only when showTitle is set
    QStringList headings; // the column titles, in column order
    bool showTitle = false;
    bool showHeader = false;
    bool showRecordNo = false;
};

// Writes an export in one format to a device: begin, one record() a row, end. Output
// collects as text in a buffer that flush() encodes as UTF-8 in one go and hands to
// the device; formats that need the whole table first (SYLK) keep it encoded in blocks
// and hand everything over at end().
class ExportWriter {
public:
    explicit ExportWriter(QIODevice& device) : device_(device) {}
    virtual ~ExportWriter() = default;
    ExportWriter(const ExportWriter&) = delete;
    ExportWriter& operator=(const ExportWriter&) = delete;

    virtual void begin(const ExportLayout& layout) = 0;
    // One row; `number` counts from 1.
    virtual void record(qint64 number, const QStringList& values) = 0;
    virtual void end() = 0;
    // Hands what is buffered to the device; false when it refuses.
    bool flush();

    // Whether a spreadsheet opening the value would take it for a formula: it begins
    // with "=", "+", "-", "@", a tab or a carriage return and is not a plain number.
    static bool looksLikeFormula(QStringView text);

    // The writer for the options' format.
    static std::unique_ptr<ExportWriter> create(const GridExportOptions& options,
                                                QIODevice& device);

protected:
    // Puts text already encoded as UTF-8 after what out_ holds so far.
    void appendEncoded(QByteArray bytes);

    QString out_;

private:
    QIODevice& device_;
    QStringEncoder utf8_{QStringEncoder::Utf8};
    QByteArray bytes_;        // out_ encoded, kept for its capacity
    QList<QByteArray> ready_; // encoded output that goes before out_
};

// The record-number column's heading.
inline const QString kRecordNumberHeading = QStringLiteral("Rec No");
