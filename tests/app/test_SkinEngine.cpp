// Skinning on and off across the whole application, and the colours the program's
// own controls take for each look.
#include "app/SkinColours.h"
#include "app/SkinEngine.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <gtest/gtest.h>

namespace {

// Skinning paints the one QApplication that every test here shares, so the destructor switches the
// engine off; its body runs while the members are still alive. The order of the members matters
// too: they are initialised as declared, so the plain style name and window colour are read before
// the engine exists.
class SkinEngineTest : public ::testing::Test {
protected:
    ~SkinEngineTest() override { engine.SetActive(false); }

    QString plainStyle = QApplication::style()->name();
    QColor plainWindow = QApplication::palette().color(QPalette::Window);
    SkinEngine engine;
};

TEST_F(SkinEngineTest, StoreHoldsTheThreeSkinsInOrder) {
    const struct {
        const char* menu;
        const char* store;
    } expected[] = {
        {"Lavender", "Purple_mxSkin_57"}, {"iTunes", "iTunes_RSH"}, {"Cream", "Cream_mxSkin_30"}};
    ASSERT_EQ(SkinEngine::skins().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(SkinEngine::skins()[i].menuName, expected[i].menu);
        EXPECT_EQ(SkinEngine::skins()[i].storeName, expected[i].store);
        // Compares each face with the ones before it, which covers every pair: 1 with 0, then 2
        // with 0 and 1.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(SkinEngine::skins()[i].face, SkinEngine::skins()[j].face);
    }
}

TEST_F(SkinEngineTest, SwitchingOnPaintsTheApplicationAndOffRestoresThePlainLook) {
    EXPECT_FALSE(engine.Active());
    // Each pass ends with skinning off, so every skin is loaded into an inactive engine and has to
    // come back to the same plain look, not to the skin before it.
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(engine.LoadSkin(n));
        engine.SetActive(true);
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), engine.FaceColor());
        EXPECT_TRUE(qApp->styleSheet().contains(engine.FaceColor().name()));
        // Made after the switch, so it shows that a control created later takes the skin as well.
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
    // Only indexes 0 to 2 exist. A refused load has to leave the earlier choice, 1, in place.
    EXPECT_FALSE(engine.LoadSkin(5));
    EXPECT_EQ(engine.SkinIndex(), 1);
}

TEST_F(SkinEngineTest, ControlColoursFollowTheLook) {
    // Built once while skinning is off and asked again after it is on, so its answers have to come
    // from the engine's present state, not from colours copied at construction.
    const SkinColours colours(engine);
    const QPalette& plain = engine.PlainPalette();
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
    // With skinning on, all six roles give the skin's face, including the two edit roles that took
    // Base rather than Button in the plain look.
    for (const auto& c : cases)
        EXPECT_EQ(colours.colourFor(c.role), SkinEngine::skins()[2].face) << c.role;
}

} // namespace
