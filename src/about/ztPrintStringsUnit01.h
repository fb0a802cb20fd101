#pragma once
// Prints a list of text lines on the default printer: one printed line per line, the
// margins in inches, a fixed number of lines per inch, and a header and a footer band
// on every page that caller-supplied routines draw.
#include "platform/print/DefaultPrinter.h"

#include <QDateTime>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;

// Draws a header or footer band: the printer's surface, the page number (from 1),
// the band in device units (right and bottom are the band's edges, as in
// QRect::setCoords), a flag the routine may clear to stop the job, and the title.
using TztPrintBandProc = std::function<void(QPainter& canvas, int page, const QRect& band,
                                            bool& proceed, const QString& title)>;

// Where a job prints, in device units relative to the printable area.
struct TztPrintLayout {
    QRect body;
    QRect header; // from the printable area's top to the body's top
    QRect footer; // from the body's bottom to the printable area's bottom
    int lineHeight = 0;
};

// The layout for the margins (inches) and line spacing on a printer; false with the
// margins message when the margins leave no body area.
bool ztComputePrintLayout(const PrinterMetrics& printer, float leftMargin, float rightMargin,
                          float topMargin, float bottomMargin, float linesPerInch,
                          TztPrintLayout& layout, QString& error);

// Prints lines in aFont (required) and sets pages to the number of pages printed, or
// to 0 when a band routine cleared its flag (the job is then dropped). With discard
// the job is dropped at the end too, but pages still counts. False with a reason
// when the job fails; the document is then ended or dropped all the same.
bool ztPrintStrings(const QStringList& lines, const QFont* aFont, bool discard, float leftMargin,
                    float rightMargin, float topMargin, float bottomMargin, float linesPerInch,
                    const TztPrintBandProc& header, const TztPrintBandProc& footer,
                    const QString& title, int& pages, QString& error);

// True when the system has at least one printer installed.
bool HasPrinter();

// The standard bands: the title above a one-point gray rule; a rule, then the date and
// time on the left and "Page n" on the right.
void ztPrintTitleHeader(QPainter& canvas, int page, const QRect& band, bool& proceed,
                        const QString& title);
void ztPrintPageFooter(QPainter& canvas, int page, const QRect& band, bool& proceed,
                       const QString& title);

// A date and time in the user's short date and long time format.
QString DateTimeText(const QDateTime& moment);
