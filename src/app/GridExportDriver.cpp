/*
 * Takes one grid's rows from the export command to a file or the clipboard. run asks about large
 * tables, lets the settings window edit the stored settings, merges them into the grid's
 * remembered options and hands table, columns and options to GridExporter. The outcome goes to one
 * of the two callbacks. Leaving at the question or in the settings window changes neither settings
 * nor options.
 */
#include "GridExportDriver.h"

#include "IPwrExportDlg.h"
#include "WaitCursor.h"
#include "ztDlg.h"

#include "music/GridExporter.h"
#include "music/MusicRunFeedback.h"
#include "platform/db/cursor/DbDataSource.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/os/ProgramFolder.h"
#include "platform/widgets/DBGrid.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLocale>

GridExportDriver::GridExportDriver(QWidget* owner, ErrorReporter reportError, ErrorReporter tell)
    : owner_(owner), reportError_(std::move(reportError)), tell_(std::move(tell)) {}

ShownText GridExportDriver::exportedText(qint64 rows, const QString& fileName) {
    const ShownText songs = MusicRunFeedback::SongsText(rows);
    if (fileName.isEmpty())
        return ShownText::worded(
            "GridExportDriver",
            QT_TRANSLATE_NOOP("GridExportDriver", "Exported %1 to the clipboard"), songs);
    return ShownText::worded("GridExportDriver",
                             QT_TRANSLATE_NOOP("GridExportDriver", "Exported %1 to %2"), songs,
                             QDir::toNativeSeparators(fileName));
}

QString GridExportDriver::largeExportQuestion(qint64 count) {
    return tr("Warning: Exporting this number of records [ %1 ] can result in a "
              "large file or consume large amounts of memory.\r\n\r\nAre you sure "
              "you want to export?\r\n")
        .arg(QLocale().toString(count));
}

void GridExportDriver::run(DBGrid* grid, TIniEditor& ini) {
    DbTable* table = grid && grid->dataSource() ? grid->dataSource()->dataSet() : nullptr;
    if (!table)
        return;
    const qint64 count = table->recordCount();
    // Exactly 5000 rows export without a question, 5001 ask. An answer other than Yes ends the
    // command.
    if (count > kLargeExport &&
        ShowMessageDialog(largeExportQuestion(count), MessageDialogType::Confirmation,
                          MessageDialogButton::Yes | MessageDialogButton::No) !=
            MessageDialogResult::Yes)
        return;

    TfrmIPGridExport window(owner_);
    window.Load(ExportSettings::read(ini, ProgramFolder()));
    if (window.exec() != QDialog::Accepted)
        return;
    ShownText error;
    QString fileName;
    bool ok;
    qint64 rows = 0;
    {
        // The wait cursor lives only in this block, so it is gone before a callback reports the
        // result.
        const WaitCursor wait;
        const ExportSettings settings = window.Settings();
        // Saved before the export runs, so the choices are kept even when the export fails.
        settings.write(ini);
        // This is a reference into options_, not a copy: what applyTo sets here is where the
        // grid's next export starts.
        GridExportOptions& options = optionsFor(grid);
        settings.applyTo(options, window.OvcEditFN->text());
        window.hide();
        QApplication::processEvents(); // repaint what the window covered

        QVector<ExportColumn> columns;
        for (const DBGridColumn& column : grid->columns())
            columns.append({column.fieldName, column.title});
        ok = GridExporter::run(*table, columns, options, error, nullptr, &rows);
        // fileName stays empty for a clipboard export, which is how exportedText tells the two
        // apart.
        if (!options.Clipboard)
            fileName = options.FileName;
    }
    // tell_ may be empty, but reportError_ is called unchecked and must hold a function.
    if (!ok)
        reportError_(error);
    else if (tell_)
        tell_(exportedText(rows, fileName));
}
