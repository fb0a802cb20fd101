/*
 * Answers which monitor a window belongs to and which is primary, from a list that is fetched
 * afresh on each call. Callers reach the list through SystemMonitors(), which prefers an installed
 * list to the one Qt reports.
 */
#include "MonitorList.h"

#include <QGuiApplication>
#include <QScreen>
#include <climits>

int MonitorList::monitorIndexFor(const QRect& window) const {
    const QVector<MonitorInfo> list = monitors();
    int best = 0;
    // Starting below zero lets the first monitor win even with no overlap. Later ones must be
    // strictly larger, so ties go to the lower index.
    long long bestArea = -1;
    int nearest = 0;
    long long nearestDistance = LLONG_MAX;
    for (int i = 0; i < list.size(); ++i) {
        const QRect overlap = list[i].geometry.intersected(window);
        // The 1LL factor widens the product before it can overflow an int. Overlaps of 300 x 500
        // and 500 x 500 give 150000 and 250000, so the second monitor wins.
        const long long area = overlap.isEmpty() ? 0 : 1LL * overlap.width() * overlap.height();
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
        const QPoint d = list[i].geometry.center() - window.center();
        // Squared distance between centres is enough for comparing, so no root is taken.
        const long long distance = 1LL * d.x() * d.x() + 1LL * d.y() * d.y();
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = i;
        }
    }
    return bestArea > 0 ? best : nearest;
}

int MonitorList::primaryIndex(const QVector<MonitorInfo>& monitors) {
    if (monitors.size() == 1)
        return 0;
    for (int i = 0; i < monitors.size(); ++i)
        if (monitors[i].primary)
            return i;
    return 0;
}

QVector<MonitorInfo> ScreenMonitorList::monitors() const {
    QVector<MonitorInfo> list;
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i)
        list.append({screens[i]->geometry(), screens[i] == primary, i});
    return list;
}

QSize ScreenMonitorList::primaryScreenSize() const {
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->size() : QSize();
}

QSize FakeMonitorList::primaryScreenSize() const {
    for (const MonitorInfo& m : monitors_)
        if (m.primary)
            return m.geometry.size();
    return monitors_.isEmpty() ? QSize() : monitors_.first().geometry.size();
}

namespace {
const MonitorList* installedList = nullptr;
}

const MonitorList& SystemMonitors() {
    static const ScreenMonitorList screens;
    return installedList ? *installedList : screens;
}

void SetSystemMonitors(const MonitorList* list) {
    // Only the pointer is kept, so the caller's list must outlive its installation.
    installedList = list;
}
