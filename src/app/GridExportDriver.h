#pragma once
#include "music/GridExportOptions.h"
#include "platform/os/ShownText.h"
#include <QCoreApplication>

#include <QHash>
#include <QPointer>
#include <functional>

class DBGrid;
class QWidget;
class TIniEditor;

// The export command behind the main window's ExportGridData: the question before a
// large export, the settings window filled from and saved to the settings file, and
// the export of the grid's rows. Each grid keeps its export options for the run of
// the program, so what one export leaves untouched carries over to the next.
class GridExportDriver {
    Q_DECLARE_TR_FUNCTIONS(GridExportDriver)

public:
    using ErrorReporter = std::function<void(const ShownText& message)>;

    // `owner` centres the windows; a failed export goes to `reportError`, what a
    // finished one did ("Exported N songs to FILE") to `tell`.
    GridExportDriver(QWidget* owner, ErrorReporter reportError, ErrorReporter tell);

    void run(DBGrid* grid, TIniEditor& ini);

    // The options the grid's next export starts from.
    GridExportOptions& optionsFor(const DBGrid* grid) { return options_[grid]; }

    // More rows than this ask before the export.
    static constexpr qint64 kLargeExport = 5000;
    static QString largeExportQuestion(qint64 count);
    // "Exported N songs to FILE" ("to the clipboard" when no file).
    static ShownText exportedText(qint64 rows, const QString& fileName);

private:
    QWidget* owner_;
    ErrorReporter reportError_;
    ErrorReporter tell_;
    QHash<const DBGrid*, GridExportOptions> options_;
};
