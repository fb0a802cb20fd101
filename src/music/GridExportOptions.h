#pragma once
#include <QChar>
#include <QString>

// How a grid writes its rows out: the output format and its options. A grid keeps one
// set for the run of the program, so what an export leaves untouched carries over to
// the next one. The defaults are those every grid starts with.
struct GridExportOptions {
    enum class Type { Html, Sylk, Text };

    Type ExportType = Type::Text;
    QChar Delimiter = QLatin1Char(',');
    bool DblQuoteFields = true;
    bool ShowAlternating = true;
    bool TransparentGrid = false;
    bool ShowTitle = true;
    bool ShowHeader = true;
    bool ShowRecordNo = false;
    bool Clipboard = false;
    int HTMLBorderWidth = 1;
    QString FileName;
    QString TitleName;
    // Values exactly as stored: no guard (an apostrophe before the text, an HTML
    // cell's text mark) on a value a spreadsheet would take for a formula. For
    // programs that read the file, not for people opening it.
    bool Raw = false;

    // Comma-separated text, the form spreadsheets open.
    bool isCsv() const { return ExportType == Type::Text && Delimiter == QLatin1Char(','); }
};
