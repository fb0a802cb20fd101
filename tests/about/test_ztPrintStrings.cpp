// Printing a list of lines: the layout worked out for a printer, and real jobs on the
// test services' CUPS PDF printer, read back from the PDF files it writes.
#include "about/TestPrinter.h"
#include "about/ztPrintStringsUnit01.h"

#include <QFile>
#include <QFont>
#include <gtest/gtest.h>

#include <vector>

namespace {

// US Letter at 600 dpi with a printable area 100 dots in from every edge.
PrinterMetrics Letter600() {
    // Letter is 8.5 by 11 inches, so at 600 dpi the paper is 5100 by 6600 dots. Taking 100 dots
    // off both sides leaves 4900 by 6400 to print on.
    return {600, 600, 100, 100, 5100, 6600, 4900, 6400};
}

struct LayoutCase {
    const char* what;
    PrinterMetrics printer;
    float left, right, top, bottom, linesPerInch;
    QRect body; // as left, top, right, bottom
    int lineHeight;
};

// QRect's constructor from four ints takes a width and a height, while setCoords stores the edges
// as given. So right() and bottom() return exactly these numbers, with no one to add or subtract.
QRect Coords(int left, int top, int right, int bottom) {
    QRect r;
    r.setCoords(left, top, right, bottom);
    return r;
}

TEST(PrintLayout, MarginsBecomeBandsAndBodyRelativeToThePrintableArea) {
    // First case: 0.75 inch is 450 dots, less the 100 that cannot be printed gives 350; on the
    // right 5100 - 300 - 100 = 4700, at the bottom 6600 - 300 - 100 = 6200. Without margins the
    // left edge would be -100 and the right 5000, so they are held to 0 and 4900. At 2 dpi 1.5
    // becomes 2, 0.5 becomes 0 and 2.5 becomes 2, which rounding halves up would not give.
    const std::vector<LayoutCase> cases{
        {"the about box's margins, 6 lines per inch", Letter600(), 0.75f, 0.5f, 0.75f, 0.5f, 6,
         Coords(350, 350, 4700, 6200), 100},
        {"no margins: held to the printable area", Letter600(), 0, 0, 0, 0, 6,
         Coords(0, 0, 4900, 6400), 100},
        {"halves round to the even unit",
         {2, 2, 0, 0, 17, 22, 17, 22},
         0.75f,
         0.25f,
         1.25f,
         0.75f,
         0.8f,
         Coords(2, 2, 17, 20),
         2},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        TztPrintLayout layout;
        QString error;
        ASSERT_TRUE(ztComputePrintLayout(c.printer, c.left, c.right, c.top, c.bottom,
                                         c.linesPerInch, layout, error));
        EXPECT_EQ(layout.body, c.body);
        // The bands share the body's left and right edges and touch it: the header ends where the
        // body starts, the footer starts where it ends. Without margins the header's top and
        // bottom are both 0.
        EXPECT_EQ(layout.header, Coords(c.body.left(), 0, c.body.right(), c.body.top()));
        EXPECT_EQ(layout.footer,
                  Coords(c.body.left(), c.body.bottom(), c.body.right(), c.printer.pageH));
        EXPECT_EQ(layout.lineHeight, c.lineHeight);
    }
}

TEST(PrintLayout, MarginsWiderOrTallerThanThePaperFail) {
    const QString message = QStringLiteral("ztPrintStrings: the supplied margins are too large, "
                                           "there is no area to print left on the page.");
    struct Margins {
        float left, right, top, bottom;
    };
    // Each entry breaks one direction only, so both checks are needed: 5 + 4 = 9 inches across on
    // 8.5 inch paper, then 6 + 5.5 = 11.5 inches down on 11 inch paper.
    for (const Margins& m : {Margins{5, 4, 1, 1}, Margins{1, 1, 6, 5.5f}}) {
        TztPrintLayout layout;
        QString error;
        EXPECT_FALSE(
            ztComputePrintLayout(Letter600(), m.left, m.right, m.top, m.bottom, 6, layout, error));
        EXPECT_EQ(error, message);
    }
}

TEST(PrintStrings, WithoutAFontNothingIsStarted) {
    QX_USE_NO_PRINTERS(); // also proves no printer is asked for anything
    // Starts at a value no print job returns, so the 0 expected below must have been written by
    // the call.
    int pages = -1;
    QString error;
    EXPECT_FALSE(ztPrintStrings({QStringLiteral("x")}, nullptr, false, 1, 1, 1, 1, 6, {}, {},
                                QStringLiteral("t"), pages, error));
    EXPECT_EQ(error, "ztPrintStrings: requires a valid aFont parameter!");
    EXPECT_EQ(pages, 0);
}

TEST(PrintStrings, NoPrinterMeansNoPrintItem) {
    QX_USE_NO_PRINTERS();
    EXPECT_FALSE(HasPrinter());
    int pages = -1;
    QString error;
    // A usable font gets the call past the font check, so that the missing printer is what makes
    // it fail.
    const QFont font(QStringLiteral("Arial"), 8);
    EXPECT_FALSE(ztPrintStrings({QStringLiteral("x")}, &font, false, 1, 1, 1, 1, 6, {}, {},
                                QStringLiteral("t"), pages, error));
    // Only the presence of a message is checked here, not its wording.
    EXPECT_FALSE(error.isEmpty());
}

class TestPrinterJob : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come first, because HasPrinter and DefaultPrinter below must already see the test
        // printer.
        QX_USE_TEST_PRINTER();
        ASSERT_TRUE(HasPrinter());
        // The line spacing expected by the tests is worked out from 600 dpi. A failed assertion
        // here keeps the test body from running.
        ASSERT_EQ(DefaultPrinter().Metrics().dpiY, 600) << "the test printer prints at 600 dpi";
    }
    void TearDown() override {
        // Runs after a failed test as well, so PDFs that print() has noted do not pile up.
        for (const QString& file : written)
            QFile::remove(file);
    }
    // Prints with the about box's margins and bands; the PDF's path, or empty.
    QString print(const QStringList& lines, const QString& title, int& pages, QString& error,
                  bool discard = false, const TztPrintBandProc& header = ztPrintTitleHeader) {
        const QFont font(QStringLiteral("Arial"), 8);
        const bool ok = ztPrintStrings(lines, &font, discard, 0.75f, 0.5f, 0.75f, 0.5f, 6, header,
                                       ztPrintPageFooter, title, pages, error);
        // In these three cases no PDF is to be expected: the job failed, was discarded, or was
        // stopped and so counts no pages. Waiting for one would be in vain, so callers must look
        // at error and pages to tell the cases apart.
        if (!ok || discard || pages == 0)
            return QString();
        // The title is the only link between the job and its PDF, which is why the tests give
        // every job that prints a unique one.
        const QString pdf = test_printer::waitForPdf(title);
        if (!pdf.isEmpty())
            written << pdf;
        return pdf;
    }
    // Waits for a normal job printed after the given one: the queue keeps their order.
    void printSentinel() {
        int pages = 0;
        QString error;
        const QString title = test_printer::uniqueTitle(QStringLiteral("qxsentinel"));
        // print() returns a path only once the PDF is there. By then a job queued earlier would
        // have left its own file, so a test may check for missing files after this call.
        ASSERT_FALSE(print({QStringLiteral("sentinel")}, title, pages, error).isEmpty())
            << error.toStdString();
    }
    static QStringList words(const test_printer::Page& page) {
        QStringList texts;
        for (const auto& w : page)
            texts << w.text;
        return texts;
    }
    QStringList written;
};

TEST_F(TestPrinterJob, LongListRunsOverPagesWithTitleFootersAndSixLinesPerInch) {
    QStringList lines;
    // The number is padded to three digits and the text has no space, so each line is expected
    // back from the PDF as one word, "Body-001" to "Body-130".
    for (int i = 1; i <= 130; ++i)
        lines << QStringLiteral("Body-%1").arg(i, 3, 10, QLatin1Char('0'));
    const QString title = test_printer::uniqueTitle(QStringLiteral("qxprint"));
    int pages = 0;
    QString error;
    const QString pdf = print(lines, title, pages, error);
    ASSERT_FALSE(pdf.isEmpty()) << error.toStdString();
    const QVector<test_printer::Page> read = test_printer::readPdf(pdf);
    // The count reported by the call must match the pages really in the file. With the Letter
    // figures above, the body is 5850 units high and has room for 58 whole lines of 100, so 130
    // lines need more than one page.
    ASSERT_EQ(read.size(), pages);
    ASSERT_GE(pages, 2);

    QStringList printed;
    int firstPageLines = 0;
    for (int p = 0; p < read.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QStringList texts = words(read[p]);
        EXPECT_TRUE(texts.contains(title));
        // The footer is recognised by the word "Page" followed by the number. value() gives an
        // empty string past the end of the list, so a missing number fails the comparison and does
        // not crash.
        const qsizetype pageWord = texts.indexOf(QStringLiteral("Page"));
        ASSERT_GE(pageWord, 0);
        EXPECT_EQ(texts.value(pageWord + 1), QString::number(p + 1));
        QVector<double> tops;
        for (const auto& w : read[p])
            if (w.text.startsWith(QLatin1String("Body-"))) {
                printed << w.text;
                tops << w.y;
            }
        ASSERT_FALSE(tops.isEmpty());
        // 100 device units at 600 dpi: a sixth of an inch, 12 points.
        for (int i = 1; i < tops.size(); ++i)
            EXPECT_NEAR(tops[i] - tops[i - 1], 12.0, 0.2);
        // Every page but the last is full.
        if (p == 0)
            firstPageLines = int(tops.size());
        else if (p + 1 < read.size()) {
            // Only pages between the first and the last get here, and they must hold as many lines
            // as the first. A job of two pages has none.
            EXPECT_EQ(tops.size(), firstPageLines);
        }
        // The body starts three quarters of an inch down (and the title sits above it).
        EXPECT_GE(tops.first(), 54.0 - 1.0);
    }
    // Gathered over all pages, the lines must equal the input, so a page break may not drop,
    // repeat or reorder one.
    EXPECT_EQ(printed, lines);
}

TEST_F(TestPrinterJob, AnEmptyListPrintsOnePage) {
    const QString title = test_printer::uniqueTitle(QStringLiteral("qxempty"));
    int pages = 0;
    QString error;
    const QString pdf = print({}, title, pages, error);
    // Checked before the path, because print() also returns an empty path for 0 pages, and this
    // shows which of the two went wrong.
    EXPECT_EQ(pages, 1);
    ASSERT_FALSE(pdf.isEmpty()) << error.toStdString();
    EXPECT_EQ(test_printer::readPdf(pdf).size(), 1);
}

TEST_F(TestPrinterJob, DiscardedAndStoppedJobsSendNothing) {
    QStringList lines;
    for (int i = 0; i < 80; ++i)
        lines << QStringLiteral("Dropped-%1").arg(i);
    const QString discarded = test_printer::uniqueTitle(QStringLiteral("qxdiscard"));
    int pages = 0;
    QString error;
    // With discard set print() returns an empty path in any case, so the result is ignored and
    // only pages and error are looked at.
    print(lines, discarded, pages, error, true);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(pages, 2); // still counted

    // A header that stops the job on its second page.
    const QString stopped = test_printer::uniqueTitle(QStringLiteral("qxstopped"));
    int headers = 0;
    // Draws the usual title and then clears proceed, which is passed by reference, on page 2. The
    // count of calls shows how far the job got.
    const TztPrintBandProc stopOnSecond = [&headers](QPainter& canvas, int page, const QRect& band,
                                                     bool& proceed, const QString& title) {
        ++headers;
        ztPrintTitleHeader(canvas, page, band, proceed, title);
        if (page == 2)
            proceed = false;
    };
    print(lines, stopped, pages, error, false, stopOnSecond);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // pages still holds 2 from the discarded job, so this 0 comes from the stopped one. Stopping
    // is no error: the message stays empty, although page 1 was already laid out.
    EXPECT_EQ(pages, 0);
    EXPECT_EQ(headers, 2);

    // A missing file proves nothing while the queue may still be working, so a later job has to
    // come through first.
    printSentinel();
    EXPECT_FALSE(test_printer::pdfExists(discarded));
    EXPECT_FALSE(test_printer::pdfExists(stopped));
}

TEST_F(TestPrinterJob, MarginsOrAFontThatLeaveNoRoomEndWithAnError) {
    struct Case {
        const char* what;
        float left, right, top, bottom;
        int points;
        QString error;
    };
    // In the second case margins of 5 and 5 inches leave 1 inch of an 11 inch page, and a 144
    // point font is 2 inches tall. Six lines per inch alone would fit there, so it is the font's
    // height that must be refused.
    const std::vector<Case> cases{
        {"margins wider than the paper", 5, 4, 0.75f, 0.5f, 8,
         "ztPrintStrings: the supplied margins are too large, there is no area to print left "
         "on the page."},
        {"a font taller than the body", 0.75f, 0.5f, 5, 5, 144,
         "ztPrintStrings: the body area is too small to hold a single line of the font."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QFont font(QStringLiteral("Arial"), c.points);
        int pages = -1;
        QString error;
        // The job is run as discarded, so that nothing is printed even if the call were to
        // succeed.
        EXPECT_FALSE(ztPrintStrings({QStringLiteral("line")}, &font, true, c.left, c.right, c.top,
                                    c.bottom, 6, ztPrintTitleHeader, ztPrintPageFooter,
                                    QStringLiteral("t"), pages, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(pages, 0);
    }
}

} // namespace
