#pragma once
// The system's default printer as a print job sees it: its resolution, paper and
// printable area in device units, a drawing surface whose origin is the top left of
// the printable area, and the document's begin, new page, end and abort. The pages
// are spooled to a private file and sent to the printer when the document ends; an
// aborted document sends nothing.
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QTemporaryDir>

// Device capabilities in device units (dots).
struct PrinterMetrics {
    int dpiX = 0;  // horizontal resolution
    int dpiY = 0;  // vertical resolution
    int offX = 0;  // left edge of the printable area from the paper's left edge
    int offY = 0;  // top edge of the printable area from the paper's top edge
    int physW = 0; // paper width
    int physH = 0; // paper height
    int pageW = 0; // printable width
    int pageH = 0; // printable height
};

class DefaultPrinter {
public:
    DefaultPrinter();
    ~DefaultPrinter(); // aborts a document still open
    DefaultPrinter(const DefaultPrinter&) = delete;
    DefaultPrinter& operator=(const DefaultPrinter&) = delete;

    // The number of printers the system has installed.
    static int PrinterCount();

    // The printer's name; empty when the system has no default printer.
    const QString& Name() const { return name_; }
    PrinterMetrics Metrics() const;

    // Starts a document under the given title; false with a reason.
    bool BeginDoc(const QString& title, QString& error);
    bool NewPage(QString& error);
    // Ends the document and sends it to the printer.
    bool EndDoc(QString& error);
    // Drops the document; nothing reaches the printer.
    void Abort();
    bool Printing() const { return painter_.isActive(); }

    // The drawing surface while a document is open.
    QPainter& Canvas() { return painter_; }

private:
    QString name_;
    QString title_;
    QPrinter printer_;
    QPainter painter_;
    QTemporaryDir spool_;
};
