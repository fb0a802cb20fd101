#pragma once
#include <QColor>
#include <QPalette>

class QWidget;
class SkinEngine;

// Which colour the program's own controls take for the current look: with skinning
// on, the skin's face colour; with it off, the plain look's button face or window
// colour. The main window walks its controls and asks here for each.
class SkinColours {
public:
    enum Role {
        PictureButton, // the toolbar's picture buttons
        GridTitle,     // the music grid's titles
        DataEdit,      // data-aware edits
        DatePicker,    // data-aware date pickers
        StatusBar,     // the status bar
        GridFixed,     // title and indicator of the category and message grids
    };

    explicit SkinColours(const SkinEngine& engine) : engine_(engine) {}

    QColor colourFor(Role role) const;
    // Gives the widget's palette the colour of the role in the given palette slot.
    void paint(QWidget* widget, Role role, QPalette::ColorRole slot) const;

private:
    const SkinEngine& engine_;
};
