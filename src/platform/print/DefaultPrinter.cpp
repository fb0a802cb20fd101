/*
 * Draws a document into a PDF laid out for the default printer, then hands the finished file to
 * CUPS. The constructor fixes paper, margins and resolution once, and Metrics() reads them back. A
 * document runs from BeginDoc() through NewPage() to EndDoc() or Abort(), and the painter's active
 * state is what tells whether one is open.
 */
#include "DefaultPrinter.h"

#include <QFile>
#include <QPrinterInfo>
#include <cmath>

#include <cups/cups.h>

namespace {

// The resolution the printer prints at by default, as its server reports it; 0 when
// it does not say.
int PrinterResolution(const QString& name) {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.toUtf8().constData(), nullptr);
    if (!dest)
        return 0;
    int dpi = 0;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        // The attribute belongs to `info`, so its value is read before `info` is freed.
        if (ipp_attribute_t* value =
                cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution")) {
            ipp_res_t units = IPP_RES_PER_INCH;
            int vertical = 0;
            ippGetResolution(value, 0, &vertical, &units);
            // The vertical resolution stands for both directions. Dots per centimetre are
            // converted: 118 gives 299.72, rounded to 300 per inch.
            dpi = units == IPP_RES_PER_INCH ? vertical : int(std::lround(vertical * 2.54));
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return dpi;
}

QString SpoolFile(const QTemporaryDir& spool) {
    return spool.filePath(QStringLiteral("job.pdf"));
}

} // namespace

DefaultPrinter::DefaultPrinter()
    : name_(QPrinterInfo::defaultPrinterName()), printer_(QPrinter::HighResolution) {
    if (name_.isEmpty())
        return;
    // The default printer's paper and printable area, in the printer's own dots, drawn
    // into the spool file.
    printer_.setPrinterName(name_);
    // Read while the printer's own settings are in force, and set again after the switch to PDF
    // output, which need not keep them.
    const QPageLayout layout = printer_.pageLayout();
    const int dpi = PrinterResolution(name_);
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(SpoolFile(spool_));
    printer_.setPageLayout(layout);
    // With no answer from the server, the resolution QPrinter chose stays.
    if (dpi > 0)
        printer_.setResolution(dpi);
}

// Runs before the members are destroyed, so the painter ends while its printer and the spool
// folder still exist.
DefaultPrinter::~DefaultPrinter() {
    if (Printing())
        Abort();
}

int DefaultPrinter::PrinterCount() {
    return int(QPrinterInfo::availablePrinterNames().size());
}

PrinterMetrics DefaultPrinter::Metrics() const {
    const int dpi = printer_.resolution();
    const QPageLayout layout = printer_.pageLayout();
    const QRect paper = layout.fullRectPixels(dpi);
    const QRect printable = layout.paintRectPixels(dpi);
    PrinterMetrics m;
    m.dpiX = m.dpiY = dpi;
    // Both rectangles share one origin: paper 4960 dots wide with margins of 100 gives offX 100
    // and pageW 4760.
    m.offX = printable.left() - paper.left();
    m.offY = printable.top() - paper.top();
    m.physW = paper.width();
    m.physH = paper.height();
    m.pageW = printable.width();
    m.pageH = printable.height();
    return m;
}

bool DefaultPrinter::BeginDoc(const QString& title, QString& error) {
    if (name_.isEmpty()) {
        error = QStringLiteral("There is no default printer.");
        return false;
    }
    if (!spool_.isValid()) {
        error =
            QStringLiteral("No spool file for the printer %1: %2").arg(name_, spool_.errorString());
        return false;
    }
    title_ = title;
    printer_.setDocName(title);
    // When this fails the painter stays inactive, so Printing() is false and the destructor has
    // nothing to abort.
    if (!painter_.begin(&printer_)) {
        error = QStringLiteral("The printer %1 could not start the document.").arg(Name());
        return false;
    }
    return true;
}

bool DefaultPrinter::NewPage(QString& error) {
    if (!printer_.newPage()) {
        error = QStringLiteral("The printer %1 could not start a new page.").arg(Name());
        return false;
    }
    return true;
}

bool DefaultPrinter::EndDoc(QString& error) {
    // The PDF is complete only once the painter has ended, so this comes before the file is sent.
    if (!painter_.end()) {
        error = QStringLiteral("The printer %1 could not finish the document.").arg(Name());
        return false;
    }
    const QByteArray file = SpoolFile(spool_).toLocal8Bit();
    const int job = cupsPrintFile(name_.toUtf8().constData(), file.constData(),
                                  title_.toUtf8().constData(), 0, nullptr);
    // cupsPrintFile() has already passed the contents on, so the spool file can go whether or not
    // the job was accepted. A job number of 0 means failure.
    QFile::remove(SpoolFile(spool_));
    if (job == 0) {
        error = QStringLiteral("The printer %1 did not take the document: %2")
                    .arg(name_, QString::fromUtf8(cupsLastErrorString()));
        return false;
    }
    return true;
}

void DefaultPrinter::Abort() {
    painter_.end();
    QFile::remove(SpoolFile(spool_));
}
