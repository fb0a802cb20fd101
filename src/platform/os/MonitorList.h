#pragma once
#include <QPoint>
#include <QRect>
#include <QVector>

// One monitor as the desktop reports it, in desktop pixels.
struct MonitorInfo {
    QRect geometry;       // left, top, width, height
    bool primary = false; // the desktop's primary monitor
    int number = 0;       // the monitor's own number (its index in the desktop's list)
};

// The desktop's monitor list. The running program uses the screens Qt reports
// (ScreenMonitorList); tests hand in a FakeMonitorList with the layout they need.
class MonitorList {
public:
    virtual ~MonitorList() = default;
    virtual QVector<MonitorInfo> monitors() const = 0;
    // The primary screen's size in pixels.
    virtual QSize primaryScreenSize() const = 0;
    // Index (in monitors()) of the monitor that holds the given window rectangle:
    // the one it overlaps most, else the nearest one; 0 when there are none.
    int monitorIndexFor(const QRect& window) const;
    // Index of the primary monitor: 0 when there is exactly one monitor, else the
    // first one flagged primary, else 0.
    static int primaryIndex(const QVector<MonitorInfo>& monitors);
};

class ScreenMonitorList final : public MonitorList {
public:
    QVector<MonitorInfo> monitors() const override;
    QSize primaryScreenSize() const override;
};

class FakeMonitorList final : public MonitorList {
public:
    explicit FakeMonitorList(QVector<MonitorInfo> monitors) : monitors_(std::move(monitors)) {}
    QVector<MonitorInfo> monitors() const override { return monitors_; }
    QSize primaryScreenSize() const override;

private:
    QVector<MonitorInfo> monitors_;
};

// The list the program uses unless a test installs another (nullptr restores the default).
const MonitorList& SystemMonitors();
void SetSystemMonitors(const MonitorList* list);
