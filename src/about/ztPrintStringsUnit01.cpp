/*
 * Prints text lines on the default printer, page after page, between bands drawn by routines the
 * caller passes in. ztPrintStrings opens the document, has ztComputePrintLayout turn the margins
 * into rectangles, then fills the body rectangle of page after page from one running line index.
 * The band routines share a proceed flag with that loop: once it is cleared, paging stops and the
 * document is aborted. The two standard bands measure text with the painter's current font, so
 * they set the font before placing text.
 */
#include "ztPrintStringsUnit01.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// A product in device units, rounded to the nearest unit with halves to the even one.
int DeviceUnits(float inches, int dotsPerInch) {
    return int(std::nearbyint(double(inches) * dotsPerInch));
}

// The top of a text drawn with its cell's top at y (the surface draws at the baseline).
void TextOut(QPainter& canvas, int x, int y, const QString& text) {
    canvas.drawText(x, y + canvas.fontMetrics().ascent(), text);
}

int TextHeight(const QPainter& canvas) {
    return canvas.fontMetrics().height();
}

// The bands' gray rule and text.
void UseBandPen(QPainter& canvas, int dpiY) {
    QPen pen(Qt::gray);
    // One point at the printer's resolution, for example 600 / 72 rounds to 8 units; the lower
    // bound of 1 catches very low resolutions that would round to 0.
    pen.setWidth(std::max(1, int(std::lround(dpiY / 72.0))));
    canvas.setPen(pen);
}

// Setting a plain colour replaces the wide pen from UseBandPen, so a band draws its rule before
// calling this.
void UseBandFont(QPainter& canvas) {
    canvas.setFont(QFont(QStringLiteral("Arial"), 8));
    canvas.setPen(Qt::gray);
}

} // namespace

QString DateTimeText(const QDateTime& moment) {
    const QLocale locale;
    // The long time format may name the time zone; the time alone is wanted.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // Blanks before the zone go too: "h:mm:ss AP t" becomes "h:mm:ss AP". A blank left behind by a
    // leading zone is trimmed below.
    timeFormat.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(moment.time(), timeFormat.trimmed());
}

bool ztComputePrintLayout(const PrinterMetrics& p, float leftMargin, float rightMargin,
                          float topMargin, float bottomMargin, float linesPerInch,
                          TztPrintLayout& layout, QString& error) {
    // Margins count from the paper's edge but cannot reach outside the printable area. At 300 dpi
    // with offX 50, a margin of 0.5 inch gives 150, so the body starts at 100 once offX is
    // subtracted; 0.1 inch gives 30, is raised to 50 and the body starts at 0.
    const int left = std::max(DeviceUnits(leftMargin, p.dpiX), p.offX);
    const int top = std::max(DeviceUnits(topMargin, p.dpiY), p.offY);
    const int right = std::min(p.physW - DeviceUnits(rightMargin, p.dpiX), p.pageW + p.offX);
    const int bottom = std::min(p.physH - DeviceUnits(bottomMargin, p.dpiY), p.pageH + p.offY);
    if (left >= right || top >= bottom) {
        error = QStringLiteral("ztPrintStrings: the supplied margins are too large, there is no "
                               "area to print left on the page.");
        return false;
    }
    layout.body.setCoords(left - p.offX, top - p.offY, right - p.offX, bottom - p.offY);
    layout.header.setCoords(layout.body.left(), 0, layout.body.right(), layout.body.top());
    layout.footer.setCoords(layout.body.left(), layout.body.bottom(), layout.body.right(), p.pageH);
    // 600 dpi at 6 lines per inch gives 100 units. Very dense spacing can round to 0, which
    // ztPrintStrings refuses.
    layout.lineHeight = int(std::nearbyint(p.dpiY / double(linesPerInch)));
    return true;
}

bool ztPrintStrings(const QStringList& lines, const QFont* aFont, bool discard, float leftMargin,
                    float rightMargin, float topMargin, float bottomMargin, float linesPerInch,
                    const TztPrintBandProc& header, const TztPrintBandProc& footer,
                    const QString& title, int& pages, QString& error) {
    pages = 0;
    if (!aFont) {
        error = QStringLiteral("ztPrintStrings: requires a valid aFont parameter!");
        return false;
    }
    bool proceed = true;
    int page = 1;
    qsizetype next = 0;
    DefaultPrinter printer;
    if (!printer.BeginDoc(title, error))
        return false;
    QPainter& canvas = printer.Canvas();
    // A band routine draws on a surface of its own state: the body keeps its font and pen.
    auto band = [&](const TztPrintBandProc& routine, const QRect& rect) {
        if (!routine)
            return;
        canvas.save();
        routine(canvas, page, rect, proceed, title);
        canvas.restore();
    };

    bool ok = true;
    TztPrintLayout layout;
    const PrinterMetrics metrics = printer.Metrics();
    if (!ztComputePrintLayout(metrics, leftMargin, rightMargin, topMargin, bottomMargin,
                              linesPerInch, layout, error))
        ok = false;
    if (ok) {
        canvas.setFont(*aFont);
        canvas.setPen(Qt::black);
        const int reserve = TextHeight(canvas); // the height of "Äy" in the body font
        // The lowest top at which a whole line still fits. With a body from 100 to 1100, a text
        // height of 50 and a line height of 100, it is 1050: tops run from 100 to 1000, ten lines
        // a page, so 25 lines take three pages.
        const int lastTop = layout.body.bottom() - reserve;
        // Without this check, a body too low for one line would never advance next and pages would
        // follow without end, while a line height of 0 would print the whole list on one spot.
        if (!lines.isEmpty() && (layout.body.top() > lastTop || layout.lineHeight <= 0)) {
            error = QStringLiteral("ztPrintStrings: the body area is too small to hold a single "
                                   "line of the font.");
            ok = false;
        }
        while (ok && next < lines.size() && proceed) {
            band(header, layout.header);
            // A header that clears the flag also skips this page's body and footer.
            if (!proceed)
                break;
            for (int y = layout.body.top(); next < lines.size() && y <= lastTop;
                 y += layout.lineHeight)
                TextOut(canvas, layout.body.left(), y, lines[next++]);
            band(footer, layout.footer);
            // A new page starts only while lines remain, so the last page is not followed by a
            // blank one.
            if (next < lines.size() && proceed) {
                ++page;
                ok = printer.NewPage(error);
            }
        }
    }
    QString endError;
    if (proceed && !discard) {
        // EndDoc stands first in the condition so that it runs even after an earlier failure,
        // whose message is then kept over endError.
        if (!printer.EndDoc(endError) && ok) {
            error = endError;
            ok = false;
        }
    } else {
        printer.Abort();
    }
    if (ok)
        pages = proceed ? page : 0;
    return ok;
}

bool HasPrinter() {
    return DefaultPrinter::PrinterCount() > 0;
}

void ztPrintTitleHeader(QPainter& canvas, int, const QRect& band, bool&, const QString& title) {
    const int dpiY = canvas.device()->logicalDpiY();
    UseBandPen(canvas, dpiY);
    // Offsets count up from the band's lower edge: at 600 dpi the rule lies 33 units above it and
    // the text's cell ends 60 above it, clear of the rule.
    const int ruleY = band.bottom() - dpiY / 18;
    canvas.drawLine(band.left(), ruleY, band.right(), ruleY);
    UseBandFont(canvas);
    const int y = band.bottom() - dpiY / 10 - TextHeight(canvas);
    TextOut(canvas, band.left(), y,
            title.isEmpty() ? QStringLiteral("Zentrofa Print Results") : title);
}

void ztPrintPageFooter(QPainter& canvas, int page, const QRect& band, bool&, const QString&) {
    const int dpiY = canvas.device()->logicalDpiY();
    UseBandPen(canvas, dpiY);
    canvas.drawLine(band.left(), band.top(), band.right(), band.top());
    UseBandFont(canvas);
    const int y = band.top() + dpiY / 18;
    const QString number = QStringLiteral("Page %1").arg(page);
    TextOut(canvas, band.right() - canvas.fontMetrics().horizontalAdvance(number), y, number);
    TextOut(canvas, band.left(), y, DateTimeText(QDateTime::currentDateTime()));
}
