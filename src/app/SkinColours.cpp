/*
 * Picks a control's colour from the skin engine and copies it into the widget's palette, so paint
 * has to be called again after the look changes.
 */
#include "SkinColours.h"

#include "SkinEngine.h"

#include <QWidget>

QColor SkinColours::colourFor(Role role) const {
    if (engine_.Active())
        return engine_.FaceColor();
    const bool windowColour = role == DataEdit || role == DatePicker;
    return engine_.PlainPalette().color(windowColour ? QPalette::Base : QPalette::Button);
}

void SkinColours::paint(QWidget* widget, Role role, QPalette::ColorRole slot) const {
    QPalette palette = widget->palette();
    palette.setColor(slot, colourFor(role));
    widget->setPalette(palette);
}
