/*
 * Builds the start-up window from a bitmap resource and keeps it in one guarded pointer shared by
 * showing, looking up and removing. The resource holds a bitmap without its file header, so the
 * loader computes that header from the bitmap's own fields and puts it in front before Qt decodes
 * the whole. A click only hides the window; removal, at once or by timer, deletes it.
 */
#include "dxGenericSplash.h"

#include "ztDlg.h"

#include "platform/os/MonitorList.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QtEndian>

const char SplashCopyrightLine[] = "Copyright \u00A9 2024 Qvordex. All rights reserved.";

namespace {

// Becomes null by itself when the widget is deleted, so current() and RemoveSplash() can test it
// at any time.
QPointer<TfrmGenericSplash> theSplash;

// The caller must make sure that four bytes exist at offset; nothing is checked here.
quint32 ReadU32(const QByteArray& data, int offset) {
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

quint16 ReadU16(const QByteArray& data, int offset) {
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

} // namespace

// The resource lives in a static library; register it before the first look-up.
static void InitSplashResource() {
    // The macro declares a global function, so it has to be used outside any namespace; that is
    // why this helper stands apart from the ones above.
    Q_INIT_RESOURCE(splash);
}

// The pixel offset is the file header, the bitmap header and the colour table together. An 8-bit
// picture with a 40-byte header and no stated colour count has 256 * 4 = 1024 bytes of table, so
// its pixels start at 14 + 40 + 1024 = 1078.
QByteArray BitmapFileHeader(const QByteArray& dib) {
    constexpr int FileHeaderSize = 14;
    constexpr int CoreHeaderSize = 12;
    constexpr int InfoHeaderSize = 40;
    constexpr quint32 BitFields = 3;
    constexpr quint32 AlphaBitFields = 6;
    if (dib.size() < 4)
        return {};
    const quint32 headerSize = ReadU32(dib, 0);
    const bool core = headerSize == CoreHeaderSize;
    // Once past this test the header lies wholly inside the data, so the fixed offsets read below
    // (up to byte 36, or byte 12 of a core header) are in range.
    if ((!core && headerSize < InfoHeaderSize) || headerSize > quint32(dib.size()))
        return {};

    // The colour table follows the header: 3 bytes an entry after a core header, 4 after
    // an info header, which may also name the number of entries and carry colour masks.
    const quint16 bitCount = ReadU16(dib, core ? 10 : 14);
    quint32 colours = bitCount <= 8 ? 1u << bitCount : 0;
    quint32 tableSize = colours * 3;
    if (!core) {
        // A stated count replaces the one implied by the bit depth: a 4-bit picture naming 10
        // colours has 40 bytes of table, not 64.
        if (const quint32 used = ReadU32(dib, 32); used != 0)
            colours = used;
        tableSize = colours * 4;
        const quint32 compression = ReadU32(dib, 16);
        // Only the 40-byte header keeps its masks outside, as three or four 4-byte values after
        // it; longer headers contain them, so nothing is added for those.
        if (headerSize == InfoHeaderSize && compression == BitFields)
            tableSize += 12;
        if (headerSize == InfoHeaderSize && compression == AlphaBitFields)
            tableSize += 16;
    }

    QByteArray header(FileHeaderSize, '\0');
    header[0] = 'B';
    header[1] = 'M';
    // Total size goes at byte 2 and the pixel offset at byte 10; the reserved bytes 6 to 9 stay
    // zero from the fill.
    qToLittleEndian<quint32>(FileHeaderSize + dib.size(), header.data() + 2);
    qToLittleEndian<quint32>(FileHeaderSize + headerSize + tableSize, header.data() + 10);
    return header;
}

// The caller's image is assigned only after decoding succeeds, so a failure leaves it as it was.
bool LoadSplashBitmap(const QString& resourceName, QImage& bitmap) {
    InitSplashResource();
    QFile resource(QStringLiteral(":/bitmaps/") + resourceName);
    if (!resource.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dib = resource.readAll();
    const QByteArray header = BitmapFileHeader(dib);
    if (header.isEmpty())
        return false;
    QImage image;
    if (!image.loadFromData(header + dib, "BMP"))
        return false;
    bitmap = image;
    return true;
}

TfrmGenericSplash::TfrmGenericSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      cxImageSplash(new QLabel(this)), cxLabelCopyright(new QLabel(this)) {
    setWindowTitle(tr("Program Starting"));
    resize(396, 154);

    // The picture lets clicks through to the window.
    cxImageSplash->setObjectName(QStringLiteral("cxImageSplash"));
    cxImageSplash->setAttribute(Qt::WA_TransparentForMouseEvents);
    cxImageSplash->setFocusPolicy(Qt::NoFocus);
    cxImageSplash->setGeometry(rect());

    cxLabelCopyright->setObjectName(QStringLiteral("cxLabelCopyright"));
    cxLabelCopyright->setAttribute(Qt::WA_TransparentForMouseEvents);
    cxLabelCopyright->setTextFormat(Qt::PlainText);
    QFont font = cxLabelCopyright->font();
    font.setPointSize(8);
    font.setBold(true);
    cxLabelCopyright->setFont(font);
    QPalette palette = cxLabelCopyright->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    cxLabelCopyright->setPalette(palette);
    // Depth: a silver copy of the text two pixels down and to the right.
    auto* depth = new QGraphicsDropShadowEffect(cxLabelCopyright);
    depth->setBlurRadius(0);
    depth->setOffset(2, 2);
    depth->setColor(QColor(192, 192, 192));
    cxLabelCopyright->setGraphicsEffect(depth);
    cxLabelCopyright->move(15, 15);
}

// No layout manages the labels, so the picture must be stretched to the new window size by hand.
void TfrmGenericSplash::SetSplashBitmap(const QImage& bitmap) {
    cxImageSplash->setPixmap(QPixmap::fromImage(bitmap));
    resize(bitmap.size());
    cxImageSplash->setGeometry(rect());
    cxLabelCopyright->raise();
}

void TfrmGenericSplash::SetSplashText(const QString& text) {
    cxLabelCopyright->setText(text);
    cxLabelCopyright->adjustSize();
}

// Uses the current size, so the bitmap has to be set first. Monitor 0 and negative numbers also
// lead to the primary monitor.
void TfrmGenericSplash::PlaceOnMonitor(int monitorNum, const MonitorList& monitors) {
    const QVector<MonitorInfo> list = monitors.monitors();
    const QRect area = monitorNum > 0 && monitorNum < list.size() ? list[monitorNum].geometry
                                                                  : PrimaryMonitorRect(monitors);
    move(CentredOver(area, size()));
}

TfrmGenericSplash* TfrmGenericSplash::current() {
    return theSplash;
}

void TfrmGenericSplash::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        FormClick();
    QWidget::mouseReleaseEvent(event);
}

void TfrmGenericSplash::FormClick() {
    hide();
}

bool ShowStartupSplash(int monitorNum) {
    QImage bitmap;
    // Loaded before the old splash is removed: if the picture fails, a splash already on screen
    // stays.
    if (!LoadSplashBitmap(QStringLiteral("SPLASH01"), bitmap))
        return false;
    RemoveSplash();
    theSplash = new TfrmGenericSplash;
    theSplash->SetSplashBitmap(bitmap);
    theSplash->SetSplashText(QString::fromUtf8(SplashCopyrightLine));
    theSplash->PlaceOnMonitor(monitorNum, SystemMonitors());
    theSplash->show();
    theSplash->repaint();
    // The message loop is not running yet at program entry, so pending window events are handled
    // here to get the splash on screen; user input stays queued.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

void RemoveSplash() {
    if (theSplash) {
        theSplash->hide();
        delete theSplash;
    }
}

void ScheduleSplashRemoval() {
    // With qApp as context the timer is dropped if the application object goes first. A splash
    // removed earlier does no harm, as RemoveSplash() tests the pointer.
    QTimer::singleShot(SplashRemovalDelayMs, qApp, &RemoveSplash);
}
