// Skinning on and off across the whole application, and the colours the program's
// own controls take for each look.
#include "app/SkinColours.h"
#include "app/SkinEngine.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// The contrast ratio of two colours as the Web Content Accessibility Guidelines
// define it: (L1 + 0.05) / (L2 + 0.05) of their relative luminances, lighter first.
double Luminance(const QColor& colour) {
    // Undoes the sRGB gamma for one channel in 0..1, with a straight line near black and a power
    // curve above it. For 0x77, c is 119/255 = 0.467, which takes the curve and gives about 0.184.
    auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so a grey's luminance is just its linear channel value, white gives
    // 1 and black 0.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The colours may come in either order, since the larger luminance goes on top and the ratio is
// never below 1. The 0.05 also keeps the divisor above zero for black.
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The skin is set on the whole application, so each test has to start from the plain look and
// leave it behind. Members are initialised in the order declared, so the plain style and window
// colour are recorded before the engine is constructed; keep the engine last.
class SkinEngineTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves the test early. Without it the next fixture would record a
    // skinned palette as the plain one.
    ~SkinEngineTest() override { engine.SetActive(false); }

    QString plainStyle = QApplication::style()->name();
    QColor plainWindow = QApplication::palette().color(QPalette::Window);
    SkinEngine engine;
};

TEST_F(SkinEngineTest, StoreHoldsTheFourSkinsInOrder) {
    const struct {
        const char* menu;
        const char* store;
    } expected[] = {{"Lavender", "Purple_mxSkin_57"},
                    {"iTunes", "iTunes_RSH"},
                    {"Cream", "Cream_mxSkin_30"},
                    {"High contrast", "HighContrast"}};
    // An ASSERT, because the loop below indexes four entries.
    ASSERT_EQ(SkinEngine::skins().size(), 4);
    EXPECT_EQ(SkinEngine::HighContrast, 3);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(SkinEngine::skins()[i].menuName, expected[i].menu);
        EXPECT_EQ(SkinEngine::skins()[i].storeName, expected[i].store);
        // Compares each skin with the earlier ones, so the six pairs are each checked once. Other
        // tests here recognise a skin by its face colour, which needs the faces to differ.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(SkinEngine::skins()[i].face, SkinEngine::skins()[j].face);
    }
}

TEST(ContrastRatio, MatchesTheGuidelinesFigures) {
    EXPECT_NEAR(Contrast(Qt::black, Qt::white), 21.0, 0.01);
    // The grey's luminance is about 0.184, so the ratio is 1.05 / 0.234, or 4.48.
    EXPECT_NEAR(Contrast(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(Contrast(Qt::white, Qt::white), 1.0, 0.001);
}

// Every text of the high-contrast skin, and the borders and disabled texts drawn in its
// shadow colour, stand at least 7:1 against what they are drawn on.
TEST(HighContrastSkin, EveryTextStandsAtLeastSevenToOne) {
    const SkinEngine::Skin& skin = SkinEngine::skins()[SkinEngine::HighContrast];
    const struct {
        const char* what;
        QColor text;
        QColor ground;
    } pairs[] = {
        {"text on control faces", skin.text, skin.face},
        {"text on raised faces and hints", skin.text, skin.light},
        {"text in edits and grids", skin.text, skin.base},
        {"text on every other grid row", skin.text, skin.alternate},
        {"text on the menu and status bars", skin.text, skin.bar},
        {"text over a progress bar's done part", skin.text, skin.progress},
        {"selected text", skin.accentText, skin.accent},
        {"group titles", skin.accent, skin.face},
        {"disabled text on faces", skin.shadow, skin.face},
        {"disabled text in menus", skin.shadow, skin.base},
    };
    // EXPECT rather than ASSERT, so one run reports each pair that falls short, by name.
    for (const auto& pair : pairs)
        EXPECT_GE(Contrast(pair.text, pair.ground), 7.0) << pair.what;
    // What the style sheet paints the progress bar with is the skin's own colour.
    EXPECT_TRUE(SkinEngine::styleSheetFor(skin).contains(skin.progress.name()));
}

TEST_F(SkinEngineTest, SwitchingOnPaintsTheApplicationAndOffRestoresThePlainLook) {
    EXPECT_FALSE(engine.Active());
    // Each round loads its skin while skinning is off and ends with it off again, so a failure to
    // restore shows up under the skin that caused it.
    for (int n = 0; n < SkinEngine::skins().size(); ++n) {
        ASSERT_TRUE(engine.LoadSkin(n));
        engine.SetActive(true);
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), engine.FaceColor());
        EXPECT_TRUE(qApp->styleSheet().contains(engine.FaceColor().name()));
        // Made while the skin is on, so this checks that a new widget picks up the skin's palette.
        QPushButton button;
        EXPECT_EQ(button.palette().color(QPalette::Button), engine.FaceColor());

        engine.SetActive(false);
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), plainWindow);
        EXPECT_TRUE(qApp->styleSheet().isEmpty());
        EXPECT_EQ(QApplication::style()->name(), plainStyle);
    }
}

TEST_F(SkinEngineTest, LoadingWhileActiveRepaintsAtOnce) {
    engine.SetActive(true);
    ASSERT_TRUE(engine.LoadSkin(1));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), SkinEngine::skins()[1].face);
    // Valid indexes are 0 to 3. A refused load must leave the skin chosen before it, here 1, in
    // place.
    EXPECT_FALSE(engine.LoadSkin(5));
    EXPECT_EQ(engine.SkinIndex(), 1);
}

TEST_F(SkinEngineTest, ControlColoursFollowTheLook) {
    // Made once, before the skin is loaded or switched on, so the later checks show that its
    // answers follow the engine's current state.
    const SkinColours colours(engine);
    const QPalette& plain = engine.PlainPalette();
    // The plain look splits the roles between Button and Base, while a skin gives all six its face
    // colour.
    const struct {
        SkinColours::Role role;
        QPalette::ColorRole plainRole;
    } cases[] = {
        {SkinColours::PictureButton, QPalette::Button}, {SkinColours::GridTitle, QPalette::Button},
        {SkinColours::DataEdit, QPalette::Base},        {SkinColours::DatePicker, QPalette::Base},
        {SkinColours::StatusBar, QPalette::Button},     {SkinColours::GridFixed, QPalette::Button}};

    // Choosing Cream with skinning off changes nothing beyond the plain look.
    ASSERT_TRUE(engine.LoadSkin(2));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), plainWindow);
    for (const auto& c : cases)
        EXPECT_EQ(colours.colourFor(c.role), plain.color(c.plainRole)) << c.role;

    engine.SetActive(true);
    for (const auto& c : cases)
        EXPECT_EQ(colours.colourFor(c.role), SkinEngine::skins()[2].face) << c.role;
}

} // namespace
