#include "GridExporter.h"

#include "ExportWriter.h"
#include "platform/db/DbTable.h"
#include "platform/db/DbTableScan.h"
#include "platform/os/SaveFile.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSaveFile>

namespace {

bool writeRows(DbTable& table, const QVector<ExportColumn>& columns,
               const GridExportOptions& options, QIODevice& device, QString& error,
               bool& readFailed) {
    ExportLayout layout;
    QStringList fieldNames;
    for (const ExportColumn& column : columns) {
        fieldNames.append(column.fieldName);
        layout.headings.append(column.title.isEmpty() ? column.fieldName : column.title);
    }
    layout.title = options.TitleName;
    layout.showTitle = options.ShowTitle;
    layout.showHeader = options.ShowHeader;
    layout.showRecordNo = options.ShowRecordNo;

    const std::unique_ptr<ExportWriter> writer = ExportWriter::create(options, device);
    const QString writeFailed = QStringLiteral("Unable to write the export: %1");
    // Pages of a thousand rows: fewer stay in memory (and in the processor's caches)
    // than the scan's default, while a remote server still gets few round trips.
    DbTableScan scan(table, fieldNames, 1000);
    writer->begin(layout);
    qint64 number = 0;
    QVector<QStringList> rows;
    do {
        if (!scan.nextPage(rows)) {
            error = scan.lastError();
            readFailed = true;
            return false;
        }
        for (const QStringList& row : std::as_const(rows))
            writer->record(++number, row);
        if (!writer->flush()) {
            error = writeFailed.arg(device.errorString());
            return false;
        }
    } while (!rows.isEmpty());
    writer->end();
    if (!writer->flush()) {
        error = writeFailed.arg(device.errorString());
        return false;
    }
    return true;
}

bool toFile(DbTable& table, const QVector<ExportColumn>& columns, const GridExportOptions& options,
            QString& error, bool& readFailed) {
    QSaveFile file(options.FileName);
    if (!file.open(QIODevice::WriteOnly)) {
        error =
            QStringLiteral("Cannot create file %1. %2").arg(options.FileName, file.errorString());
        return false;
    }
    if (!writeRows(table, columns, options, file, error, readFailed))
        return false; // the temporary file goes with `file`
    if (!CommitSaveFile(file)) {
        error =
            QStringLiteral("Cannot write file %1. %2").arg(options.FileName, file.errorString());
        return false;
    }
    return true;
}

bool toClipboard(DbTable& table, const QVector<ExportColumn>& columns,
                 const GridExportOptions& options, QString& error, bool& readFailed) {
    QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::clipboard()
                                : nullptr;
    if (!clipboard) {
        error = QStringLiteral("There is no clipboard to copy the records to.");
        return false;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!writeRows(table, columns, options, buffer, error, readFailed))
        return false;
    auto* data = new QMimeData;
    const QString text = QString::fromUtf8(bytes);
    switch (options.ExportType) {
    case GridExportOptions::Type::Html:
        data->setHtml(text);
        break;
    case GridExportOptions::Type::Sylk:
        data->setText(text);
        data->setData(QStringLiteral("text/x-sylk"), bytes);
        data->setData(QStringLiteral("application/x-qt-windows-mime;value=\"SYLK\""), bytes);
        break;
    case GridExportOptions::Type::Text:
        data->setText(text);
        break;
    }
    clipboard->setMimeData(data);
    return true;
}

} // namespace

bool GridExporter::run(DbTable& table, const QVector<ExportColumn>& columns,
                       const GridExportOptions& options, QString& error, Failure* failure) {
    error.clear();
    bool readFailed = false;
    const bool ok = options.Clipboard ? toClipboard(table, columns, options, error, readFailed)
                                      : toFile(table, columns, options, error, readFailed);
    if (failure)
        *failure = ok ? Failure::None : readFailed ? Failure::Read : Failure::Write;
    return ok;
}
