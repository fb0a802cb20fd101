/*
 * Exports the music table to a file as HTML, SYLK or delimited text. The arguments are parsed in
 * full first, then the table is opened and sorted, the columns are chosen and checked against it,
 * and GridExporter writes the rows to the output file. Wrong arguments, an unknown sort or column
 * field and a failed write give exit code 2; failing to open the table or another export failure
 * gives 1.
 */
#include "ExportCommand.h"

#include "CliMusicTable.h"
#include "CliOutput.h"
#include "music/GridExporter.h"
#include "music/GridFieldList.h"
#include "music/GridLayoutStore.h"
#include "music/MusicCursor.h"
#include "platform/os/OutputFile.h"
#include "platform/os/ProgramFolder.h"
#include "settings/EasyIni.h"

namespace {

const char* const kUsage = "usage: qxcli [--server NAME] export --format html|sylk|csv|txt "
                           "[--title TEXT] [--headings] [--recno] [--fields F1,F2,...] "
                           "[--sort FIELD] [--raw] --out FILE";

int usageError(const QString& why) {
    PrintError(why);
    PrintError(QString::fromLatin1(kUsage));
    return 2;
}

struct ExportRequest {
    GridExportOptions options;
    QStringList fields;
    QString sort;
};

// The options of the command line; false with the reason when they are wrong.
bool parse(const QStringList& args, ExportRequest& request, QString& error) {
    GridExportOptions& o = request.options;
    // Title and headings stay off unless their options are given.
    o.ShowTitle = false;
    o.ShowHeader = false;
    QString format;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Takes the next argument as the value and moves the loop's own i past it, so it is not
        // read as an option again. Whatever follows is accepted: --title --raw sets the title to
        // --raw and leaves Raw alone. At the end of the line it sets the error and returns false.
        const auto value = [&](QString& into) {
            if (i + 1 >= args.size()) {
                error = arg + QStringLiteral(" needs a value");
                return false;
            }
            into = args[++i];
            return true;
        };
        QString fields, server;
        if (arg == QLatin1String("--format")) {
            if (!value(format))
                return false;
        } else if (arg == QLatin1String("--title")) {
            if (!value(o.TitleName))
                return false;
            // Giving a title is what turns it on; there is no separate switch.
            o.ShowTitle = true;
        } else if (arg == QLatin1String("--headings")) {
            o.ShowHeader = true;
        } else if (arg == QLatin1String("--recno")) {
            o.ShowRecordNo = true;
        } else if (arg == QLatin1String("--raw")) {
            o.Raw = true;
        } else if (arg == QLatin1String("--fields")) {
            if (!value(fields))
                return false;
            // Empty parts are dropped, so A,,B names two fields. A lone comma names none, and the
            // columns then come from the grid's layout as if the option were absent.
            request.fields = fields.split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (arg == QLatin1String("--sort")) {
            if (!value(request.sort))
                return false;
        } else if (arg == QLatin1String("--out")) {
            if (!value(o.FileName))
                return false;
        } else if (arg == QLatin1String("--server")) {
            // Read here just to step over the name; opening the table searches the same arguments
            // for it again.
            if (!value(server))
                return false;
        } else {
            error = QStringLiteral("unknown argument: ") + arg;
            return false;
        }
    }
    // Checked after the loop so that the options may come in any order. Upper and lower case are
    // alike: CSV works as csv does.
    const QString f = format.toLower();
    if (f == QLatin1String("html"))
        o.ExportType = GridExportOptions::Type::Html;
    else if (f == QLatin1String("sylk"))
        o.ExportType = GridExportOptions::Type::Sylk;
    else if (f == QLatin1String("csv") || f == QLatin1String("txt")) {
        o.ExportType = GridExportOptions::Type::Text;
        // csv and txt share the text type and differ in two settings: csv has commas and quoted
        // fields, txt has tabs and no quotes.
        o.Delimiter = f == QLatin1String("csv") ? QLatin1Char(',') : QLatin1Char('\t');
        o.DblQuoteFields = f == QLatin1String("csv");
    } else {
        error = format.isEmpty() ? QStringLiteral("--format is missing")
                                 : QStringLiteral("unknown format: ") + format;
        return false;
    }
    if (o.FileName.isEmpty()) {
        error = QStringLiteral("--out is missing");
        return false;
    }
    return true;
}

// The columns: the named fields, else the grid's stored layout, else all four.
QVector<ExportColumn> columnsFor(const QStringList& fields) {
    QVector<ExportColumn> columns;
    if (!fields.isEmpty()) {
        // A named field serves as its own heading.
        for (const QString& field : fields)
            columns.append({field, field});
        return columns;
    }
    TIniEditor ini;
    ini.SetFileLocation(TIniEditor::ApplicationPath);
    ini.SetFileName(ProgramFolder() + QStringLiteral("qxClient.ini"));
    // The defaults go in first, and load may replace them with the stored layout.
    QStringList entries = GridFieldList::musicDefault();
    QString ignored; // a damaged layout keeps the default columns
    GridLayoutStore(kMusicGridSection).load(ini, entries, ignored);
    for (const QString& entry : std::as_const(entries))
        columns.append({GridFieldList::fieldName(entry), GridFieldList::title(entry)});
    return columns;
}

} // namespace

int RunExportCommand(const QStringList& args) {
    ExportRequest request;
    QString error;
    // Comes before the table is opened, since opening can create a database and a wrong command
    // line should not.
    if (!parse(args, request, error))
        return usageError(error);
    CliMusicTable table;
    if (!table.open(args))
        return 1;
    // A false from sortByField is not yet an error: when the table's current index is already on
    // the requested field, the order is right as it stands. The message appears only if both tests
    // fail.
    if (!request.sort.isEmpty() && !MusicCursor::sortByField(table.music(), request.sort) &&
        table.music().indexFieldNames().compare(request.sort, Qt::CaseInsensitive) != 0) {
        PrintError(QStringLiteral("The music table has no index on %1.").arg(request.sort));
        return 2;
    }
    const QVector<ExportColumn> columns = columnsFor(request.fields);
    // Covers names from the command line and from the stored layout alike, and runs before the
    // output file object is made.
    for (const ExportColumn& column : columns)
        if (!table.music().hasField(column.fieldName)) {
            PrintError(QStringLiteral("The music table has no field %1.").arg(column.fieldName));
            return 2;
        }
    GridExporter::Failure failure;
    OutputFile target(request.options.FileName, true);
    ShownText failed;
    if (!GridExporter::run(table.music(), columns, request.options, target, failed, &failure)) {
        PrintError(failed.logged);
        // A write failure is told apart from the others, which give 1.
        return failure == GridExporter::Failure::Write ? 2 : 1;
    }
    return 0;
}
