#pragma once
#include <QSize>

class QWidget;

// Sizes laid out from a design: the size a window or control was designed with, or
// more where its contents need it (a larger font, a skin's wider buttons, a longer
// text), so that every caption shows whole.

// Fixes a window laid out by its layout at its design size, or larger.
void FixDesignSize(QWidget* window, QSize design);
// Gives a control its design width as its least width, or its text's width where
// that is more; called again when its text changes.
void SetDesignWidth(QWidget* control, int width);
