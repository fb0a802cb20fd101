/*
 * Checks where a control lands when it is centred over a form, first as plain rectangle
 * arithmetic, then with real widgets over two fake monitors. The fixture installs the fake list
 * through a global setter before each test and removes it afterwards.
 */
#include "platform/os/CenterOverForm.h"
#include "platform/os/MonitorList.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Each axis starts at form origin + (form size - control size) / 2 and is then held 20 pixels
// inside the monitor: near the right edge, 1700 + (400 - 600) / 2 = 1600 is pulled back to 1920 -
// 600 - 20 = 1300. An odd negative difference such as 300 - 401 = -101 must halve to -50, not -51.
TEST(CenteredPosition, CentresAndKeepsTheControlOnTheMonitor) {
    const QRect monitor(0, 0, 1920, 1080);
    const struct {
        const char* name;
        QRect form;
        QSize control;
        QRect monitor;
        QPoint expected;
    } cases[] = {
        {"centred", {100, 100, 800, 600}, {400, 300}, monitor, {300, 250}},
        {"halves truncate toward zero", {100, 100, 401, 301}, {400, 300}, monitor, {100, 100}},
        {"negative halves truncate toward zero",
         {100, 100, 300, 200},
         {401, 301},
         monitor,
         {50, 50}},
        {"near the right edge", {1700, 100, 400, 300}, {600, 200}, monitor, {1300, 150}},
        {"near the bottom edge", {100, 950, 400, 300}, {200, 400}, monitor, {200, 660}},
        {"off the left and top", {-300, -200, 200, 100}, {100, 50}, monitor, {20, 20}},
        {"right edge of a second monitor",
         {3700, 100, 400, 300},
         {600, 200},
         {1920, 0, 1920, 1080},
         {3220, 150}},
        {"no monitor: only the origin rule",
         {1700, 1000, 400, 300},
         {600, 400},
         QRect(),
         {1600, 950}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CenteredPosition(c.form, c.control, c.monitor), c.expected) << c.name;
}

class CenterOverFormTest : public ::testing::Test {
protected:
    void SetUp() override { SetSystemMonitors(&monitors_); }
    // monitors_ dies with the fixture, so the global pointer to it must be cleared first.
    void TearDown() override { SetSystemMonitors(nullptr); }

    FakeMonitorList monitors_{
        {{QRect(0, 0, 1920, 1080), true, 0}, {QRect(1920, 0, 1280, 1024), false, 1}}};
};

TEST_F(CenterOverFormTest, UsesTheMonitorThatHoldsTheForm) {
    QWidget form;
    QWidget dialog;
    form.setGeometry(2900, 800, 400, 300); // mostly on the second monitor, near its corner
    dialog.resize(600, 400);
    CenterOverForm(&form, &dialog);
    EXPECT_EQ(dialog.pos(), QPoint(1920 + 1280 - 600 - 20, 1024 - 400 - 20));

    // 220 of the form's 400 columns lie left of x = 1920, so the first monitor wins.
    form.setGeometry(1700, 800, 400, 300); // mostly on the first monitor
    CenterOverForm(&form, &dialog);
    EXPECT_EQ(dialog.pos(), QPoint(1920 - 600 - 20, 1080 - 400 - 20));
}

} // namespace
