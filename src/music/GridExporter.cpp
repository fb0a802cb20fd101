#include "GridExporter.h"

#include "ExportWriter.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/db/cursor/DbTableScan.h"
#include "platform/db/link/DbDatabase.h"
#include "platform/db/link/DbTransactionGuard.h"
#include "platform/os/OutputFile.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <functional>

namespace {

const QByteArray kUtf8ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// How an export went: whether a read (not a write) failed, and the rows written.
struct ExportRun {
    bool readFailed = false;
    qint64 rows = 0;
};

// Writes the rows to `device`; a write that fails gives `writeError()` as the reason.
bool writeRows(DbTable& table, const QVector<ExportColumn>& columns,
               const GridExportOptions& options, QIODevice& device,
               const std::function<ShownText()>& writeError, ShownText& error, ExportRun& run) {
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
    // Pages of a thousand rows: fewer stay in memory (and in the processor's caches)
    // than the scan's default, while a remote server still gets few round trips.
    DbTableScan scan(table, fieldNames, 1000);
    if (writer->needsRecordCount() && !scan.count(layout.records)) {
        error = scan.lastError();
        run.readFailed = true;
        return false;
    }
    writer->begin(layout);
    qint64 number = 0;
    QVector<QStringList> rows;
    do {
        if (!scan.nextPage(rows)) {
            error = scan.lastError();
            run.readFailed = true;
            return false;
        }
        for (const QStringList& row : std::as_const(rows))
            writer->record(++number, row);
        if (!writer->flush()) {
            error = writeError();
            return false;
        }
    } while (!rows.isEmpty());
    // Counted and read in one snapshot, the two agree; a caller's own transaction on a
    // server may see another client's commit in between, which would leave the sheet's
    // stated bounds wrong.
    if (writer->needsRecordCount() && number != layout.records) {
        error = ShownText::worded(
            "GridExporter",
            QT_TRANSLATE_NOOP("GridExporter",
                              "The table changed while it was exported; export it again."));
        run.readFailed = true;
        return false;
    }
    writer->end();
    if (!writer->flush()) {
        error = writeError();
        return false;
    }
    run.rows = number;
    return true;
}

bool toFile(DbTable& table, const QVector<ExportColumn>& columns, const GridExportOptions& options,
            OutputFile& target, ShownText& error, ExportRun& run) {
    if (!target.open(error))
        return false;
    // A spreadsheet reads a comma-separated file as UTF-8 only when it says so.
    if (options.isCsv() && target.device().write(kUtf8ByteOrderMark) != kUtf8ByteOrderMark.size()) {
        error = target.writeError();
        return false;
    }
    const auto writeError = [&] { return target.writeError(); };
    if (!writeRows(table, columns, options, target.device(), writeError, error, run))
        return false; // a replaced file's temporary copy goes with `target`
    return target.commit(error);
}

bool toClipboard(DbTable& table, const QVector<ExportColumn>& columns,
                 const GridExportOptions& options, ShownText& error, ExportRun& run) {
    QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::clipboard()
                                : nullptr;
    if (!clipboard) {
        error = ShownText::worded(
            "GridExporter",
            QT_TRANSLATE_NOOP("GridExporter", "There is no clipboard to copy the records to."));
        return false;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const auto writeError = [&] { return ShownText(buffer.errorString()); };
    if (!writeRows(table, columns, options, buffer, writeError, error, run))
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

// Runs `write` with every page read from one state of the table, also while another
// client's run changes it: its old rows or its new ones, never a mix.
bool fromOneSnapshot(DbTable& table, ShownText& error, ExportRun& run,
                     const std::function<bool()>& write) {
    DbDatabase& db = *table.database();
    DbTransactionGuard snapshot(db);
    if (!db.inTransaction() && !snapshot.beginRead().passes(error)) {
        run.readFailed = true;
        return false;
    }
    const bool ok = write();
    if (snapshot.isOpen())
        snapshot.commit(); // it only read
    return ok;
}

void tell(bool ok, const ExportRun& run, GridExporter::Failure* failure, qint64* rows) {
    using Failure = GridExporter::Failure;
    if (failure)
        *failure = ok ? Failure::None : run.readFailed ? Failure::Read : Failure::Write;
    if (rows)
        *rows = ok ? run.rows : 0;
}

} // namespace

bool GridExporter::run(DbTable& table, const QVector<ExportColumn>& columns,
                       const GridExportOptions& options, ShownText& error, Failure* failure,
                       qint64* rows) {
    if (!options.Clipboard) {
        OutputFile target(options.FileName);
        return run(table, columns, options, target, error, failure, rows);
    }
    error.clear();
    ExportRun done;
    const bool ok = fromOneSnapshot(
        table, error, done, [&] { return toClipboard(table, columns, options, error, done); });
    tell(ok, done, failure, rows);
    return ok;
}

bool GridExporter::run(DbTable& table, const QVector<ExportColumn>& columns,
                       const GridExportOptions& options, OutputFile& target, ShownText& error,
                       Failure* failure, qint64* rows) {
    error.clear();
    ExportRun done;
    const bool ok = fromOneSnapshot(
        table, error, done, [&] { return toFile(table, columns, options, target, error, done); });
    tell(ok, done, failure, rows);
    return ok;
}
