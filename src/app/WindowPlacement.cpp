/*
 * Stores where a window stands in an ini file and works out where it should stand next time.
 * Saving runs from placementOf, which reads the widget, to save, which writes the keys; restoring
 * runs from placementOf through restored, which does the arithmetic, to apply, which changes the
 * widget. The middle steps deal only in Placement values and the monitor list, so they need no
 * widget. Positions are stored relative to a monitor's corner and turned back into desktop pixels
 * on reading, so both directions must use the same origin.
 */
#include "WindowPlacement.h"

#include "settings/ztIniFiles.h"

#include <QWidget>
#include <algorithm>

namespace {

const QString kMonitorNum = QStringLiteral("MonitorNum");
const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kState = QStringLiteral("State");
const QString kNormal = QStringLiteral("wsNormal");
const QString kMaximized = QStringLiteral("wsMaximized");

// Stored offsets and sizes are cut to a range no desktop reaches, so that a crafted
// value cannot overflow the sums below.
constexpr int kLimit = 1 << 24;

// With the limit at 16777216, adding a few such values stays far inside the range of int. The
// lowest value is 0 for sizes and -kLimit for offsets, which may be negative.
int readBounded(const TztIniFile& ini, const QString& section, const QString& key, int fallback,
                int lowest) {
    return std::clamp(ini.ReadInteger(section, key, fallback), lowest, kLimit);
}

} // namespace

// The monitor list is kept by reference, so it must outlive this object.
WindowPlacement::WindowPlacement(QString iniPath, const QString& userName,
                                 const MonitorList& monitors)
    : iniPath_(std::move(iniPath)), section_(QStringLiteral("User_") + userName),
      monitors_(monitors) {}

void WindowPlacement::save(const Placement& current) const {
    TztIniFile ini(iniPath_);
    const QVector<MonitorInfo> list = monitors_.monitors();
    // The whole window including its frame decides which monitor it belongs to.
    const int m = monitors_.monitorIndexFor(QRect(current.position, current.windowSize()));
    ini.WriteInteger(section_, kMonitorNum, m);
    // A maximized window leaves the four stored numbers alone, so the last normal place and size
    // survive for when it is restored down.
    if (current.state != State::Maximized) {
        // Without a matching monitor the origin is (0, 0) and the desktop position is stored as it
        // is. On a monitor starting at x = 1920, a window at 2020 is stored as Left 100.
        const QPoint origin = m < list.size() ? list[m].geometry.topLeft() : QPoint();
        ini.WriteInteger(section_, kLeft, current.position.x() - origin.x());
        ini.WriteInteger(section_, kTop, current.position.y() - origin.y());
        ini.WriteInteger(section_, kWidth, current.clientSize.width());
        ini.WriteInteger(section_, kHeight, current.clientSize.height());
    }
    // A minimized window leaves the stored state as it was.
    if (current.state != State::Minimized)
        ini.WriteString(section_, kState, current.state == State::Maximized ? kMaximized : kNormal);
}

WindowPlacement::Placement WindowPlacement::restored(const Placement& current) const {
    const QVector<MonitorInfo> list = monitors_.monitors();
    if (list.isEmpty())
        return current;
    const TztIniFile ini(iniPath_);
    const int primary = MonitorList::primaryIndex(list);
    Placement result = current;

    // Left stands for the whole record: without it nothing else is read, and the size and state
    // stay as they are now.
    if (!ini.ValueExists(section_, kLeft)) {
        // Centred on the primary monitor, in the size the window has now.
        const QRect screen = list[primary].geometry;
        const QSize size = current.windowSize();
        // An 800 x 600 window on a 1920 x 1080 monitor at the origin lands at (560, 240).
        result.position = screen.topLeft() + QPoint((screen.width() - size.width()) / 2,
                                                    (screen.height() - size.height()) / 2);
        return result;
    }

    int m = primary;
    if (ini.ValueExists(section_, kMonitorNum)) {
        m = ini.ReadInteger(section_, kMonitorNum, primary);
        // The stored monitor may have been unplugged since; the offsets then apply to the primary
        // one.
        if (m < 0 || m >= list.size())
            m = primary;
    }
    const QRect screen = list[m].geometry;

    result.clientSize = QSize(readBounded(ini, section_, kWidth, current.clientSize.width(), 0),
                              readBounded(ini, section_, kHeight, current.clientSize.height(), 0));
    // Must follow the new clientSize, since the width is the restored client width plus the
    // frame's present share.
    const int windowWidth = result.windowSize().width();
    // On a monitor with left 1920 and width 1920, a window 800 wide stored at 1500 would end at
    // 2300, so x becomes 1920 + 1920 - 800 = 3040.
    const int left = readBounded(ini, section_, kLeft, current.position.x(), -kLimit);
    // Only the right edge is kept on the monitor; the left edge is taken as saved.
    const int x = left + windowWidth < screen.width()
                      ? screen.left() + left
                      : screen.left() + screen.width() - windowWidth;
    const int y = readBounded(ini, section_, kTop, current.position.y(), -kLimit) + screen.top();
    result.position = QPoint(x, y);
    // Whatever is not "wsMaximized", in any case of letters, gives Normal, so a window does not
    // come back minimized.
    result.state =
        ini.ReadString(section_, kState, kNormal).compare(kMaximized, Qt::CaseInsensitive) == 0
            ? State::Maximized
            : State::Normal;
    return result;
}

WindowPlacement::Placement WindowPlacement::placementOf(const QWidget& window) {
    Placement p;
    const QRect frame = window.frameGeometry();
    p.position = frame.topLeft();
    p.clientSize = window.size();
    p.frameExtra = frame.size() - window.size();
    // Minimized is tested first, so a window that is also maximized counts as minimized. Full
    // screen counts as maximized, and save then leaves the stored place and size alone.
    const Qt::WindowStates states = window.windowState();
    if (states & Qt::WindowMinimized)
        p.state = State::Minimized;
    else if (states & (Qt::WindowMaximized | Qt::WindowFullScreen))
        p.state = State::Maximized;
    return p;
}

void WindowPlacement::apply(QWidget& window, const Placement& placement) {
    // Size and position go in before the state, so that they become the normal geometry a
    // maximized window returns to.
    window.resize(placement.clientSize);
    window.move(placement.position); // a top-level window's position is its frame's
    Qt::WindowStates states = window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (placement.state == State::Maximized)
        states |= Qt::WindowMaximized;
    window.setWindowState(states);
}

void WindowPlacement::SaveWindowPlacement(const QWidget& window) const {
    save(placementOf(window));
}

void WindowPlacement::RestoreWindowPlacement(QWidget& window) const {
    apply(window, restored(placementOf(window)));
}
