#pragma once
#include "platform/os/MonitorList.h"

#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

// Brings a top-level window back on the monitor, at the place, in the size and in
// the state in which the same user left it. The placement lives in the user's
// section ("User_" + user name) of the settings file: "MonitorNum", the window's
// "Left"/"Top" relative to that monitor, its client "Width"/"Height", and "State".
class WindowPlacement {
public:
    enum class State { Normal, Minimized, Maximized };

    // What placement needs to know of a window, and what restoring hands back.
    struct Placement {
        QPoint position;  // top-left of the window's frame, desktop pixels
        QSize clientSize; // the inside of the window
        QSize frameExtra; // what the frame adds to the client size
        State state = State::Normal;

        QSize windowSize() const { return clientSize + frameExtra; }
    };

    WindowPlacement(QString iniPath, const QString& userName,
                    const MonitorList& monitors = SystemMonitors());

    QString section() const { return section_; }

    // Writes the placement keys for a window in the given placement.
    void save(const Placement& current) const;
    // The placement the window should take, starting from where it is now.
    Placement restored(const Placement& current) const;

    void SaveWindowPlacement(const QWidget& window) const;
    // Run before the window is first shown.
    void RestoreWindowPlacement(QWidget& window) const;

    static Placement placementOf(const QWidget& window);
    static void apply(QWidget& window, const Placement& placement);

private:
    QString iniPath_;
    QString section_;
    const MonitorList& monitors_;
};
