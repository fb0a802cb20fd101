#pragma once
// The start-up splash: a borderless, always-on-top window with the start-up picture and
// the copyright line. The program entry shows it (ShowStartupSplash) before the main
// window exists; the main window removes it after its first show (ScheduleSplashRemoval).
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

class MonitorList;
class QLabel;

// The copyright line shown on the splash.
extern const char SplashCopyrightLine[];

// Delay between the main window's first show and the splash's removal.
inline constexpr int SplashRemovalDelayMs = 750;

// The 14-byte bitmap file header that turns a bitmap resource (a device-independent
// bitmap: info header, colour table, pixels) into a .bmp file; empty when dib does not
// start with a bitmap info header.
QByteArray BitmapFileHeader(const QByteArray& dib);

// Fills bitmap from the program's named bitmap resource; false when there is no such
// resource or it cannot be read as a bitmap.
bool LoadSplashBitmap(const QString& resourceName, QImage& bitmap);

class TfrmGenericSplash : public QWidget {
    Q_OBJECT
public:
    TfrmGenericSplash();

    // The window takes its own copy and the picture's size.
    void SetSplashBitmap(const QImage& bitmap);
    void SetSplashText(const QString& text);

    // Centres the window on monitor monitorNum of monitors when monitorNum > 0 and the
    // monitor exists; otherwise on the primary monitor.
    void PlaceOnMonitor(int monitorNum, const MonitorList& monitors);

    // The splash while it exists, else nullptr.
    static TfrmGenericSplash* current();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Hides the window; it is destroyed only by its removal.
    void FormClick();

    QLabel* cxImageSplash;
    QLabel* cxLabelCopyright;
};

// Program entry: loads "SPLASH01" and shows the splash centred on the given monitor,
// painted at once. False (and no splash) when the picture is missing.
bool ShowStartupSplash(int monitorNum);

// Hides and destroys the splash if it still exists.
void RemoveSplash();

// Removes the splash SplashRemovalDelayMs from now, without blocking the event loop.
// The main window calls this once at the end of its first show.
void ScheduleSplashRemoval();
