#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Places `control` (usually a dialog) centred over `form`, but kept on the monitor
// that holds the form: a control that would stick out past the monitor's right or
// bottom edge is moved to 20 pixels inside it, and one that would start left of or
// above the desktop's origin is moved to 20.
void CenterOverForm(const QWidget* form, QWidget* control);

// The position CenterOverForm gives a control of the given size over a form with the
// given frame on the given monitor (an empty monitor rectangle applies no edge rule).
QPoint CenteredPosition(const QRect& form, const QSize& control, const QRect& monitor);
