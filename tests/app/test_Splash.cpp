/*
 * Checks the 14-byte file header made for a bitmap resource, the loading of the splash picture,
 * and where the splash window is placed, shown and removed. Dib builds the resources and U32 reads
 * the resulting header back, while TwoMonitors replaces the real screens. The last test goes
 * through shared state: it installs the fake monitor list and takes it out again, and the splash
 * stays reachable through current() until RemoveSplash.
 */
#include "app/dxGenericSplash.h"
#include "platform/os/MonitorList.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A bitmap resource: header of headerSize bytes with the given fields, then payload
// bytes standing in for colour table and pixels.
QByteArray Dib(quint32 headerSize, quint16 bitCount, quint32 colorsUsed, quint32 compression,
               int payload) {
    // Zero-filled, so every field not written below reads as 0.
    QByteArray dib(int(headerSize) + payload, '\0');
    char* d = dib.data();
    qToLittleEndian<quint32>(headerSize, d);
    // The 12-byte core header keeps its bit count at offset 10 and has no compression or colour
    // count, so those two arguments are ignored for it.
    if (headerSize == 12) {
        qToLittleEndian<quint16>(bitCount, d + 10);
    } else {
        qToLittleEndian<quint16>(bitCount, d + 14);
        qToLittleEndian<quint32>(compression, d + 16);
        qToLittleEndian<quint32>(colorsUsed, d + 32);
    }
    return dib;
}

// The fields read sit at offsets 2, 6 and 10, which are not multiples of four; qFromLittleEndian
// reads from any alignment.
quint32 U32(const QByteArray& data, int offset) {
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

// The third monitor has an odd width and a negative origin, so centring has to halve the spare
// space before adding the origin: -1281 + 435 is -846, while truncating the sum -845.5 would give
// -845.
const FakeMonitorList TwoMonitors({
    {QRect(0, 0, 1920, 1080), true, 0},
    {QRect(1920, 0, 1280, 1024), false, 1},
    {QRect(-1281, -200, 1281, 1024), false, 2},
});

} // namespace

TEST(SplashBitmap, HeaderNamesFileSizeAndPixelOffset) {
    // File size is 14 plus the whole resource; pixel offset is 14 plus header plus whatever
    // precedes the pixels. A full 8-bit table has 256 entries of 4 bytes, 14 + 40 + 1024 = 1078,
    // but of 3 bytes after a core header, 14 + 12 + 768 = 794. Compression 3 adds 12 bytes of
    // masks after a 40-byte header and none after the 124-byte one.
    const struct {
        const char* name;
        QByteArray dib;
        quint32 fileSize;
        quint32 pixelOffset;
    } cases[] = {
        {"8 bits, full colour table", Dib(40, 8, 0, 0, 1024 + 412 * 160), 66998, 1078},
        {"8 bits, 16 colours used", Dib(40, 8, 16, 0, 64 + 100), 14 + 40 + 164, 118},
        {"24 bits, no table", Dib(40, 24, 0, 0, 300), 354, 54},
        {"16 bits with colour masks", Dib(40, 16, 0, 3, 12 + 200), 266, 66},
        {"core header, 8 bits", Dib(12, 8, 0, 0, 768 + 10), 14 + 12 + 778, 794},
        {"version 5 header, 32 bits", Dib(124, 32, 0, 3, 400), 538, 138},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray header = BitmapFileHeader(c.dib);
        // Stops here on a wrong size, since the reads below reach byte 13.
        ASSERT_EQ(header.size(), 14);
        EXPECT_EQ(header.left(2), "BM");
        EXPECT_EQ(U32(header, 2), c.fileSize);
        EXPECT_EQ(U32(header, 6), 0u);
        EXPECT_EQ(U32(header, 10), c.pixelOffset);
    }
}

TEST(SplashBitmap, RefusesWhatIsNotABitmapResource) {
    // Three refusals: too short to hold the header's size field, a header size of 20, and data
    // that ends at byte 30 of a 40-byte header.
    EXPECT_TRUE(BitmapFileHeader(QByteArray("BM")).isEmpty());
    EXPECT_TRUE(BitmapFileHeader(Dib(20, 8, 0, 0, 100)).isEmpty());
    QByteArray truncated = Dib(40, 8, 0, 0, 0).left(30);
    EXPECT_TRUE(BitmapFileHeader(truncated).isEmpty());
}

TEST(SplashBitmap, LoadsTheProgramsPictureAsAn8BitImage) {
    QImage bitmap;
    ASSERT_TRUE(LoadSplashBitmap(QStringLiteral("SPLASH01"), bitmap));
    EXPECT_EQ(bitmap.size(), QSize(410, 160));
    EXPECT_EQ(bitmap.format(), QImage::Format_Indexed8);
    EXPECT_EQ(bitmap.colorCount(), 256);

    QFile resource(QStringLiteral(":/bitmaps/SPLASH01"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const QByteArray dib = resource.readAll();
    EXPECT_NE(dib.left(2), "BM"); // kept without its file header
    const QByteArray header = BitmapFileHeader(dib);
    EXPECT_EQ(U32(header, 2), quint32(14 + dib.size()));
    EXPECT_EQ(U32(header, 10), 14u + 40 + 1024);
}

TEST(SplashBitmap, MissingResourceLeavesTheBitmapAlone) {
    QImage bitmap(4, 4, QImage::Format_RGB32);
    EXPECT_FALSE(LoadSplashBitmap(QStringLiteral("SPLASH99"), bitmap));
    EXPECT_EQ(bitmap.size(), QSize(4, 4));
}

TEST(Splash, CentresOnTheChosenMonitor) {
    // Corner is the monitor's origin plus half the space left by the 410 by 160 picture: on
    // monitor 1, (1280 - 410) / 2 = 435 and (1024 - 160) / 2 = 432. Both 0 and -1 give the primary
    // monitor.
    const struct {
        int monitor;
        QPoint corner;
    } cases[] = {
        {1, {1920 + 435, 432}}, {2, {-1281 + 435, -200 + 432}}, // 871 / 2 truncated
        {0, {755, 460}},        {-1, {755, 460}},
        {3, {755, 460}}, // no such monitor: the primary one
    };
    TfrmGenericSplash splash;
    // Only the size counts for placing, so the pixels are left unset.
    splash.SetSplashBitmap(QImage(410, 160, QImage::Format_Indexed8));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.monitor);
        splash.PlaceOnMonitor(c.monitor, TwoMonitors);
        EXPECT_EQ(splash.pos(), c.corner);
    }
}

TEST(Splash, ShowsThePictureAndIsRemovedOnce) {
    SetSystemMonitors(&TwoMonitors);
    ASSERT_TRUE(ShowStartupSplash(1));
    // The position is settled during ShowStartupSplash, so the fake list can go before it is
    // checked.
    SetSystemMonitors(nullptr);
    TfrmGenericSplash* splash = TfrmGenericSplash::current();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(410, 160)); // the picture's size, not the design size
    EXPECT_EQ(splash->pos(), QPoint(1920 + 435, 432));
    EXPECT_EQ(splash->windowTitle(), "Program Starting");
    const auto* copyright = splash->findChild<QLabel*>(QStringLiteral("cxLabelCopyright"));
    EXPECT_EQ(copyright->text(), QString::fromUtf8(SplashCopyrightLine));
    EXPECT_EQ(copyright->pos(), QPoint(15, 15));

    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(200, 80));
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(TfrmGenericSplash::current(), splash); // hidden, not destroyed

    RemoveSplash();
    EXPECT_EQ(TfrmGenericSplash::current(), nullptr);
    RemoveSplash(); // nothing left to remove
}
