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
};
