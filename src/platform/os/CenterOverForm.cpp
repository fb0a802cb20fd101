/*
 * Works out where a control goes when centred on a form and moves it there. The same rule runs
 * once per axis, on plain rectangles, so CenteredPosition needs no live window.
 */
#include "CenterOverForm.h"

#include "MonitorList.h"

#include <QWidget>

namespace {

// One axis of the placement: centred, pulled back inside the monitor's far edge, or
// pushed off a negative start.
int PlaceOnAxis(int formStart, int formLength, int controlLength, int monitorEnd,
                bool haveMonitor) {
    // A form at 100, 800 wide, with a control of 300 gives 100 + 250 = 350. If the monitor ends at
    // 600, 650 sticks out, so the start becomes 600 - 300 - 20 = 280.
    int start = formStart + (formLength - controlLength) / 2;
    if (haveMonitor && monitorEnd < start + controlLength)
        start = monitorEnd - controlLength - 20;
    else if (start < 0)
        start = 20;
    return start;
}

} // namespace

QPoint CenteredPosition(const QRect& form, const QSize& control, const QRect& monitor) {
    const bool haveMonitor = !monitor.isEmpty();
    return {PlaceOnAxis(form.left(), form.width(), control.width(),
                        monitor.left() + monitor.width(), haveMonitor),
            PlaceOnAxis(form.top(), form.height(), control.height(),
                        monitor.top() + monitor.height(), haveMonitor)};
}

void CenterOverForm(const QWidget* form, QWidget* control) {
    if (!form || !control)
        return;
    const QRect frame = form->frameGeometry();
    const MonitorList& monitors = SystemMonitors();
    const QVector<MonitorInfo> list = monitors.monitors();
    const int index = monitors.monitorIndexFor(frame);
    // With no monitors the index is 0 and fails this test, so the empty rectangle switches the
    // edge rule off.
    const QRect monitor = index < list.size() ? list[index].geometry : QRect();
    control->move(CenteredPosition(frame, control->frameGeometry().size(), monitor));
}
