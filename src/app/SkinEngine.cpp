/*
 * Paints the application in a built-in skin and can give it back the look it had before. The
 * constructor keeps the current style, palette and style sheet; LoadSkin picks a skin by index and
 * SetActive turns painting on or off. Both lead to paint, which builds a palette and a style sheet
 * from the same Skin colours and sets them for the whole application. The engine has to be created
 * before anything else restyles the application, since what it finds then is what restorePlainLook
 * brings back.
 */
#include "SkinEngine.h"

#include <QApplication>
#include <QStyle>

namespace {

// Raised faces, menus, tabs, headers and bars of every skin; @names are the skin's
// colours.
const char* const kStyleSheet = R"(
QMenuBar { background: @bar; color: @text; border-bottom: 1px solid @shadow; }
QMenuBar::item { background: transparent; padding: 3px 8px; }
QMenuBar::item:selected, QMenuBar::item:pressed { background: @accent; color: @accentText; }
QMenu { background: @base; color: @text; border: 1px solid @shadow; padding: 2px; }
QMenu::item { padding: 4px 24px 4px 24px; }
QMenu::item:selected { background: @accent; color: @accentText; }
QMenu::item:disabled { color: @shadow; }
QMenu::separator { height: 1px; background: @shadow; margin: 3px 6px; }
QToolBar { background: @face; border: none; spacing: 4px; }
QPushButton, QToolButton {
    color: @text; border: 1px solid @shadow; border-radius: 3px; padding: 3px 10px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @light, stop:1 @face);
}
QToolButton { padding: 2px; }
QPushButton:hover, QToolButton:hover { border-color: @accent; }
QPushButton:pressed, QToolButton:pressed, QToolButton:checked {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @face, stop:1 @light);
}
QPushButton:default { border: 2px solid @accent; }
QPushButton:disabled, QToolButton:disabled { color: @shadow; }
QTabWidget::pane { border: 1px solid @shadow; background: @face; top: -1px; }
QTabBar::tab {
    color: @text; background: @face; border: 1px solid @shadow; border-bottom: none;
    border-top-left-radius: 4px; border-top-right-radius: 4px;
    padding: 4px 14px; margin-right: 2px; margin-top: 2px;
}
QTabBar::tab:selected { background: @light; border-top: 3px solid @accent; margin-top: 0; }
QTabBar::tab:hover:!selected { background: @light; }
QLineEdit, QPlainTextEdit, QTextEdit, QAbstractSpinBox, QComboBox {
    selection-background-color: @accent; selection-color: @accentText;
}
QHeaderView::section {
    color: @text; border: none; border-right: 1px solid @shadow; border-bottom: 1px solid @shadow;
    padding: 3px 6px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @light, stop:1 @face);
}
QTableCornerButton::section { background: @face; border: 1px solid @shadow; }
QAbstractItemView {
    gridline-color: @shadow; alternate-background-color: @alternate;
    selection-background-color: @accent; selection-color: @accentText;
}
QStatusBar { background: @bar; color: @text; border-top: 1px solid @shadow; }
QStatusBar::item { border: none; }
QGroupBox {
    color: @text; border: 1px solid @shadow; border-radius: 4px; margin-top: 1.2em; padding-top: 4px;
}
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; color: @accent; }
QProgressBar {
    color: @text; background: @base; border: 1px solid @shadow; border-radius: 3px;
    text-align: center;
}
QProgressBar::chunk { background: @soft; border-radius: 2px; }
QScrollBar:vertical { background: @face; width: 14px; margin: 0; }
QScrollBar:horizontal { background: @face; height: 14px; margin: 0; }
QScrollBar::handle { background: @shadow; border-radius: 4px; margin: 2px; }
QScrollBar::handle:vertical { min-height: 24px; }
QScrollBar::handle:horizontal { min-width: 24px; }
QScrollBar::handle:hover { background: @accent; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)";

// Frames that stand out from the ground, and a wide frame round the control that has
// the keyboard focus, for a skin that asks for them.
const char* const kStrongFrames = R"(
QLineEdit, QAbstractSpinBox, QComboBox, QAbstractItemView, QPlainTextEdit, QTextEdit {
    border: 1px solid @shadow; background: @base;
}
QLineEdit:focus, QAbstractSpinBox:focus, QComboBox:focus, QAbstractItemView:focus,
QPlainTextEdit:focus, QTextEdit:focus, QPushButton:focus, QCheckBox:focus,
QRadioButton:focus { border: 2px solid @accent; }
QToolButton:focus { border-color: @accent; }
)";

// A skin's place in this list is the index LoadSkin takes, and SkinEngine::HighContrast relies on
// the last one being number 3, so a new skin belongs at the end. The values are matched to the
// fields of Skin by position. Skins that stop after the bar colour get an invalid progress colour
// and no strong frames.
QVector<SkinEngine::Skin> builtInSkins() {
    // menu, store name, face, light, shadow, accent, accent text, text, base, alternate, bar
    return {
        {QStringLiteral("Lavender"), QStringLiteral("Purple_mxSkin_57"), QColor(0xE4, 0xDD, 0xF0),
         QColor(0xF5, 0xF1, 0xFB), QColor(0x9C, 0x8F, 0xB8), QColor(0x6A, 0x4F, 0xA3), Qt::white,
         QColor(0x2A, 0x21, 0x3D), Qt::white, QColor(0xF3, 0xEF, 0xFA), QColor(0xCF, 0xC4, 0xE6)},
        {QStringLiteral("iTunes"), QStringLiteral("iTunes_RSH"), QColor(0xD8, 0xD8, 0xD8),
         QColor(0xF2, 0xF2, 0xF2), QColor(0x8E, 0x8E, 0x8E), QColor(0x38, 0x75, 0xD7), Qt::white,
         QColor(0x1C, 0x1C, 0x1C), Qt::white, QColor(0xED, 0xF3, 0xFE), QColor(0xC2, 0xC2, 0xC2)},
        {QStringLiteral("Cream"), QStringLiteral("Cream_mxSkin_30"), QColor(0xF2, 0xE8, 0xCF),
         QColor(0xFB, 0xF6, 0xE9), QColor(0xB5, 0x9F, 0x76), QColor(0x9A, 0x6B, 0x2F), Qt::white,
         QColor(0x3A, 0x2E, 0x1C), QColor(0xFF, 0xFD, 0xF6), QColor(0xF8, 0xF1, 0xDF),
         QColor(0xE3, 0xD3, 0xAE)},
        // Black on white with dark borders and a navy selection: every text at least
        // 7:1 against what it stands on, for operators who see little.
        {QStringLiteral("High contrast"), QStringLiteral("HighContrast"), Qt::white, Qt::white,
         QColor(0x57, 0x57, 0x57), QColor(0x00, 0x00, 0x80), Qt::white, Qt::black, Qt::white,
         QColor(0xE0, 0xE0, 0xE0), Qt::white, QColor(0xA8, 0xC8, 0xFF), true},
    };
}

// Halfway between two colours: a tint of the accent that dark text stays legible on
// (the done part of a progress bar, unless the skin names its own).
QColor blend(const QColor& a, const QColor& b) {
    // Each channel is averaged in whole numbers, rounding down. Lavender's accent 6A4FA3 over
    // white gives (106+255)/2 = 180, (79+255)/2 = 167 and (163+255)/2 = 209, which is B4A7D1.
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

} // namespace

// Needs a living QApplication, so the engine cannot be a global object built before main. The
// style is kept by name rather than by pointer, because QApplication deletes the old style object
// when another one is set.
SkinEngine::SkinEngine()
    : plainStyle_(QApplication::style()->name()), plainPalette_(QApplication::palette()),
      plainStyleSheet_(qApp->styleSheet()) {}

const QVector<SkinEngine::Skin>& SkinEngine::skins() {
    // Built on the first call and kept until the program ends, so references to the list or to a
    // skin in it stay valid.
    static const QVector<Skin> list = builtInSkins();
    return list;
}

void SkinEngine::SetActive(bool on) {
    // Asking for the state already in force does nothing, which spares the costly restyling of
    // every widget.
    if (on == active_)
        return;
    // With the engine off, the skin chosen earlier stays loaded in index_ and comes back when it
    // is turned on again.
    active_ = on;
    if (active_)
        paint();
    else
        restorePlainLook();
}

bool SkinEngine::LoadSkin(int n) {
    // The check keeps index_ within the list, which paint and FaceColor depend on because they use
    // it unchecked.
    if (n < 0 || n >= skins().size())
        return false;
    index_ = n;
    // While inactive, only the choice is remembered; SetActive(true) paints it later.
    if (active_)
        paint();
    return true;
}

QPalette SkinEngine::paletteFor(const Skin& skin) {
    // This constructor works out a full palette from the button and window colours; the calls
    // below then replace the roles a skin names. Roles not set here keep the derived colours.
    QPalette palette(skin.face, skin.face);
    palette.setColor(QPalette::WindowText, skin.text);
    palette.setColor(QPalette::ButtonText, skin.text);
    palette.setColor(QPalette::Text, skin.text);
    palette.setColor(QPalette::Base, skin.base);
    palette.setColor(QPalette::AlternateBase, skin.alternate);
    palette.setColor(QPalette::Light, skin.light);
    palette.setColor(QPalette::Midlight, skin.light);
    palette.setColor(QPalette::Mid, skin.shadow);
    palette.setColor(QPalette::Dark, skin.shadow);
    palette.setColor(QPalette::Highlight, skin.accent);
    palette.setColor(QPalette::HighlightedText, skin.accentText);
    palette.setColor(QPalette::ToolTipBase, skin.light);
    palette.setColor(QPalette::ToolTipText, skin.text);
    palette.setColor(QPalette::PlaceholderText, skin.shadow);
    palette.setColor(QPalette::Link, skin.accent);
    // Has to follow the calls above: setColor without a group sets the role for all groups, so it
    // would overwrite these greyed texts if it came later.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, skin.shadow);
    return palette;
}

QString SkinEngine::styleSheetFor(const Skin& skin) {
    const std::pair<const char*, QColor> colours[] = {
        {"@accentText", skin.accentText},
        {"@accent", skin.accent},
        {"@alternate", skin.alternate},
        {"@face", skin.face},
        {"@light", skin.light},
        {"@shadow", skin.shadow},
        {"@text", skin.text},
        {"@base", skin.base},
        {"@bar", skin.bar},
        {"@soft", skin.progress.isValid() ? skin.progress : blend(skin.accent, skin.base)}};
    QString sheet = QString::fromLatin1(kStyleSheet);
    // Added before the names are replaced, so its own @names are filled in too, and after the main
    // sheet, so its rules win over equally specific ones there.
    if (skin.strongFrames)
        sheet += QString::fromLatin1(kStrongFrames);
    // Plain text replacement, so a name that begins another must come second. With "@accent"
    // first, Lavender's "@accentText" would turn into "#6a4fa3Text", which is no colour.
    for (const auto& [name, colour] : colours) // "@accentText" before "@accent"
        sheet.replace(QLatin1String(name), colour.name());
    return sheet;
}

void SkinEngine::paint() const {
    const Skin& skin = skins()[index_];
    // Fusion draws its controls from the palette, where native styles may ignore parts of it. It
    // is set before the palette because a change of style can reset the palette.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(paletteFor(skin));
    qApp->setStyleSheet(styleSheetFor(skin));
}

void SkinEngine::restorePlainLook() const {
    // The skin's sheet goes first, so that the plain style is not set up under its rules. The
    // palette comes last, for the same reason as in paint.
    qApp->setStyleSheet(plainStyleSheet_);
    QApplication::setStyle(plainStyle_);
    QApplication::setPalette(plainPalette_);
}
