#pragma once
#include <QColor>
#include <QPalette>
#include <QString>
#include <QVector>

// The program's skin engine: paints the whole application in one of four built-in
// skins through a palette and a style sheet, or leaves it in the plain look. It is
// created inactive; the plain look is the style and palette the application had
// when the engine was created.
class SkinEngine {
public:
    // One built-in skin: how the menu shows it, its name in the store, its colours.
    struct Skin {
        QString menuName;
        QString storeName;
        QColor face;   // control faces
        QColor light;  // top of raised faces, hover
        QColor shadow; // borders, bottom of raised faces
        QColor accent; // selection, active tab, progress
        QColor accentText;
        QColor text;
        QColor base;               // inside edits and grids
        QColor alternate;          // every other grid row
        QColor bar;                // menu bar and status bar
        QColor progress = {};      // the done part of a progress bar; none: a tint of the accent
        bool strongFrames = false; // edits and lists framed in the shadow colour, the
                                   // control with the keyboard focus in the accent
    };
    // The skin chosen at first start when the desktop asks for high contrast.
    static constexpr int HighContrast = 3;

    SkinEngine();

    // The built-in skins, in store order: Lavender, iTunes, Cream, High contrast.
    static const QVector<Skin>& skins();

    bool Active() const { return active_; }
    // On paints the loaded skin; off gives the application its plain look back.
    void SetActive(bool on);
    // Loads skin n from the store; painted at once when the engine is active. An
    // index outside the store leaves the loaded skin as it is and returns false.
    bool LoadSkin(int n);
    int SkinIndex() const { return index_; }
    // The colour in which the loaded skin paints control faces.
    QColor FaceColor() const { return skins()[index_].face; }
    // The palette of the plain look (system button face, window colour and so on).
    const QPalette& PlainPalette() const { return plainPalette_; }

    // The palette and style sheet that paint a skin.
    static QPalette paletteFor(const Skin& skin);
    static QString styleSheetFor(const Skin& skin);

private:
    void paint() const;
    void restorePlainLook() const;

    bool active_ = false;
    int index_ = 0;
    QString plainStyle_;
    QPalette plainPalette_;
    QString plainStyleSheet_;
};
