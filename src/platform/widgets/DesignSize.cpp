#include "DesignSize.h"

#include <QWidget>

#include <algorithm>

void FixDesignSize(QWidget* window, QSize design) {
    window->ensurePolished(); // measured in the look it is shown in
    window->setFixedSize(design.expandedTo(window->minimumSizeHint()));
}

void SetDesignWidth(QWidget* control, int width) {
    control->ensurePolished();
    control->setMinimumWidth(std::max(width, control->sizeHint().width()));
}
