#include "SkinColours.h"

#include "SkinEngine.h"

QColor SkinColours::colourFor(Role role) const {
    if (engine_.Active())
        return engine_.FaceColor();
    const bool windowColour = role == DataEdit || role == DatePicker;
    return engine_.PlainPalette().color(windowColour ? QPalette::Base : QPalette::Button);
}
