#pragma once
#include "GridExportOptions.h"
#include "platform/os/ShownText.h"

#include <QString>
#include <QVector>

class DbTable;
class OutputFile;

// One column of an export: the field it shows and its title.
struct ExportColumn {
    QString fieldName;
    QString title;
};

// A grid's export: every row of the grid's table, first to last in the table's current
// order, the given columns in order, written to the options' file or the clipboard.
// It reads the table by key on its own and never moves the cursor, so the current
// record and the controls bound to the table stay as they are.
//
// A regular file is written under a temporary name in its folder and renamed when
// complete: a failed export leaves nothing half-written under the chosen name. A
// device or a FIFO is written directly (see OutputFile). A comma-separated file
// starts with a UTF-8 byte-order mark.
namespace GridExporter {

enum class Failure { None, Read, Write };

// False with the reason in `error` (the database's own words as it gives them, ours
// in English and the window's language) when the rows cannot be read or the output cannot
// be written; `failure` (when given) says which, `rows` how many rows were exported.
bool run(DbTable& table, const QVector<ExportColumn>& columns, const GridExportOptions& options,
         ShownText& error, Failure* failure = nullptr, qint64* rows = nullptr);
// The same, to a file the caller names (standard output, say) instead of the options'.
bool run(DbTable& table, const QVector<ExportColumn>& columns, const GridExportOptions& options,
         OutputFile& target, ShownText& error, Failure* failure = nullptr, qint64* rows = nullptr);

} // namespace GridExporter
