#pragma once
// The printer a test prints on. The test services (scripts/test-services.sh) run a
// CUPS server of their own whose default printer writes every job as a PDF file; they
// export its socket as QX_TEST_CUPS_SERVER and the folder of the PDF files as
// QX_TEST_PDF_DIR. Tests never print on the machine's own printers. The printing
// library reads the server once per process, so a process keeps the first server a
// test chose: ctest runs every case in a process of its own.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QUuid>
#include <QVector>
#include <gtest/gtest.h>

namespace test_printer {

inline bool choose(const QByteArray& server, QString& reason) {
    static QByteArray chosen;
    if (chosen.isEmpty()) {
        chosen = server;
        qputenv("CUPS_SERVER", server);
    }
    if (chosen == server)
        return true;
    reason = QStringLiteral("this process already uses another print server; run the case on its "
                            "own (ctest does)");
    return false;
}

// A job title no other job has, so that its PDF file can be told apart.
inline QString uniqueTitle(const QString& stem) {
    return stem + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128).left(10);
}

inline QString pdfFolder() {
    return qEnvironmentVariable("QX_TEST_PDF_DIR");
}

// The PDF file of the job with this title, once the printer has written it; empty
// when it did not come within the time.
inline QString waitForPdf(const QString& title, int milliseconds = 60000) {
    QDeadlineTimer deadline(milliseconds);
    const QDir dir(pdfFolder());
    do {
        const QStringList files =
            dir.entryList({title + QStringLiteral("*.pdf")}, QDir::Files | QDir::Readable);
        for (const QString& name : files) {
            // cups-pdf writes the file under its final name and then hands it over.
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {dir.filePath(name)});
            if (info.waitForFinished(10000) && info.exitCode() == 0)
                return dir.filePath(name);
        }
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return QString();
}

inline bool pdfExists(const QString& title) {
    return !QDir(pdfFolder()).entryList({title + QStringLiteral("*")}, QDir::Files).isEmpty();
}

// One word of a PDF page with its top left corner in points.
struct Word {
    QString text;
    double x = 0;
    double y = 0;
};
using Page = QVector<Word>;

// The words of every page, read back by poppler.
inline QVector<Page> readPdf(const QString& path) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    text.waitForFinished(30000);
    const QString html = QString::fromUtf8(text.readAllStandardOutput());
    QVector<Page> pages;
    static const QRegularExpression pageRe(QStringLiteral("<page[^>]*>(.*?)</page>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression wordRe(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto p = pageRe.globalMatch(html); p.hasNext();) {
        Page page;
        const QString body = p.next().captured(1);
        for (auto w = wordRe.globalMatch(body); w.hasNext();) {
            const auto m = w.next();
            page.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
        }
        pages.push_back(page);
    }
    return pages;
}

} // namespace test_printer

// Skips the test unless the test printer is there and its server is this process's.
#define QX_USE_TEST_PRINTER()                                                                      \
    do {                                                                                           \
        const QByteArray server_ = qgetenv("QX_TEST_CUPS_SERVER");                                 \
        if (server_.isEmpty() || test_printer::pdfFolder().isEmpty())                              \
            GTEST_SKIP() << "no test printer (QX_TEST_CUPS_SERVER is not set: the test services "  \
                            "need root to run CUPS and its PDF printer)";                          \
        QString reason_;                                                                           \
        if (!test_printer::choose(server_, reason_))                                               \
            GTEST_SKIP() << reason_.toStdString();                                                 \
    } while (false)

// Points this process at a print server that does not exist: no printer at all.
#define QX_USE_NO_PRINTERS()                                                                       \
    do {                                                                                           \
        QString reason_;                                                                           \
        if (!test_printer::choose("/proc/qx-no-such-cups.sock", reason_))                          \
            GTEST_SKIP() << reason_.toStdString();                                                 \
    } while (false)
