// Window placement across runs: what closing writes, and where the next start puts
// the window, on fake monitor layouts.
#include "app/WindowPlacement.h"
#include "settings/ztIniFiles.h"
#include "support/TempHome.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using State = WindowPlacement::State;

// The second monitor's left edge is at desktop x = 1920, so a window at x = 2020 lies on it with a
// saved offset of 100.
const QVector<MonitorInfo> kTwoMonitors = {{QRect(0, 0, 1920, 1080), true, 0},
                                           {QRect(1920, 0, 1280, 1024), false, 1}};
const QVector<MonitorInfo> kOneMonitor = {{QRect(0, 0, 1920, 1080), true, 0}};

// Each test gets its own temporary home and starts without an ini file. State passes from a save
// to a restore through that file alone, because the tests build a new WindowPlacement for each
// call.
class WindowPlacementTest : public ::testing::Test {
protected:
    // Builds a fresh object over the same path and user, which stands for another program run. The
    // user name must match the section User_anna that stored() and store() work on.
    WindowPlacement placement(const FakeMonitorList& monitors) {
        return WindowPlacement(path, QStringLiteral("anna"), monitors);
    }
    QString stored(const QString& key) {
        return TztIniFile(path).ReadString("User_anna", key, QStringLiteral("<none>"));
    }
    // Takes the value as text, which lets a test store integers and states that save() would not
    // produce.
    void store(const QString& key, const QString& value) {
        TztIniFile(path).WriteString("User_anna", key, value);
    }

    // Must stay declared before path: members are initialised in declaration order, and path is
    // computed from home.
    TempHome home;
    QString path = home.file("qxClient.ini");
    FakeMonitorList two{kTwoMonitors};
    FakeMonitorList one{kOneMonitor};
    // The window at its design size with a thin frame and a title bar.
    WindowPlacement::Placement design{QPoint(10, 10), QSize(696, 557), QSize(8, 30)};
};

// Saved offsets are relative to the window's monitor: 2020 - 1920 gives Left 100. A maximised
// window writes its monitor and state but no offsets, while a minimised one writes its offsets but
// no state.
TEST_F(WindowPlacementTest, SavingWritesPerState) {
    const struct {
        const char* name;
        QPoint position;
        State state;
        const char* monitor;
        const char* left;
        const char* storedState;
    } cases[] = {
        {"normal on monitor 1", QPoint(2020, 50), State::Normal, "1", "100", "wsNormal"},
        {"maximised on monitor 1", QPoint(1920, 0), State::Maximized, "1", "<none>", "wsMaximized"},
        {"minimised on monitor 0", QPoint(300, 40), State::Minimized, "0", "300", "<none>"},
    };
    for (const auto& c : cases) {
        QFile::remove(path);
        WindowPlacement::Placement window = design;
        window.position = c.position;
        window.state = c.state;
        placement(two).save(window);
        EXPECT_EQ(stored("MonitorNum"), c.monitor) << c.name;
        EXPECT_EQ(stored("Left"), c.left) << c.name;
        EXPECT_EQ(stored("State"), c.storedState) << c.name;
    }
    // These three checks read what the last case of the table left in the file, so that case must
    // remain one that writes a size and offsets.
    EXPECT_EQ(stored("Top"), "40");
    EXPECT_EQ(stored("Width"), "696");
    EXPECT_EQ(stored("Height"), "557");
}

// The second save must replace only the state. If it also wrote its own bounds, leaving the
// maximised state at the next start would give a window that fills the monitor.
TEST_F(WindowPlacementTest, MaximisedCloseKeepsTheEarlierNormalPlacement) {
    WindowPlacement::Placement window = design;
    window.position = QPoint(2020, 60);
    window.clientSize = QSize(800, 600);
    placement(two).save(window);
    window.position = QPoint(1920, 0);
    // A maximised client area on monitor 1: 1280 less the frame's 8, and 1024 less its 30.
    window.clientSize = QSize(1272, 994);
    window.state = State::Maximized;
    placement(two).save(window);

    const WindowPlacement::Placement next = placement(two).restored(design);
    EXPECT_EQ(next.position, QPoint(2020, 60));
    EXPECT_EQ(next.clientSize, QSize(800, 600));
    EXPECT_EQ(next.state, State::Maximized);
}

// Without a stored Left the window is centred on the primary monitor, frame included: (1920 - 704)
// / 2 = 608 and (1080 - 587) / 2 = 246, the half dropped. Even a stored wsMaximized is then
// ignored. With Left present, a key that is missing or unreadable keeps the value passed in, which
// is why several cases expect 10 or 696 x 557.
TEST_F(WindowPlacementTest, RestoringFromStoredKeys) {
    // Only the right edge is kept on the monitor, and the frame counts. Width 792 plus 8 is 800;
    // from Left 1500 that would end at 2300, beyond 1920, so the window moves to 1120. On monitor
    // 1 the limit is 3200, and a window 392 + 8 wide starts at 2800.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> keys;
        bool oneMonitor;
        // The expected desktop position, not the stored offset. Stored numbers are first limited
        // to 16777216 in either direction, so adding the monitor's origin and the frame cannot
        // overflow. For the huge Left the right-edge rule then gives 3200 - 108 = 3092.
        QPoint position;
        QSize clientSize;
        State state;
    } cases[] = {
        {"no section: centred at design size",
         {},
         false,
         QPoint(608, 246),
         QSize(696, 557),
         State::Normal},
        {"first close maximised: centred, not maximised",
         {{"MonitorNum", "1"}, {"State", "wsMaximized"}},
         false,
         QPoint(608, 246),
         QSize(696, 557),
         State::Normal},
        {"minimised close: normal",
         {{"MonitorNum", "0"}, {"Left", "300"}, {"Top", "40"}, {"Width", "696"}, {"Height", "557"}},
         false,
         QPoint(300, 40),
         QSize(696, 557),
         State::Normal},
        {"monitor 2 gone: primary at the saved offsets",
         {{"MonitorNum", "2"}, {"Left", "100"}, {"Top", "70"}, {"State", "wsNormal"}},
         true,
         QPoint(100, 70),
         QSize(696, 557),
         State::Normal},
        {"negative monitor: primary",
         {{"MonitorNum", "-1"}, {"Left", "100"}, {"Top", "70"}},
         false,
         QPoint(100, 70),
         QSize(696, 557),
         State::Normal},
        {"no MonitorNum: the primary monitor",
         {{"Left", "5"}, {"Top", "6"}},
         false,
         QPoint(5, 6),
         QSize(696, 557),
         State::Normal},
        {"right edge clamped to the monitor",
         {{"MonitorNum", "0"}, {"Left", "1500"}, {"Top", "0"}, {"Width", "792"}},
         false,
         QPoint(1120, 0),
         QSize(792, 557),
         State::Normal},
        {"right edge clamp on monitor 1",
         {{"MonitorNum", "1"}, {"Left", "1000"}, {"Top", "-20"}, {"Width", "392"}},
         false,
         QPoint(1920 + 1280 - 400, -20),
         QSize(392, 557),
         State::Normal},
        {"left edge not compared, bottom not compared",
         {{"Left", "-50"}, {"Top", "2000"}},
         false,
         QPoint(-50, 2000),
         QSize(696, 557),
         State::Normal},
        {"junk integers and unknown state keep the current values",
         {{"MonitorNum", "x"}, {"Left", "abc"}, {"Top", "1.5"}, {"State", "wsHuge"}},
         false,
         QPoint(10, 10),
         QSize(696, 557),
         State::Normal},
        // Crafted values near the ends of the integer range stay in range: the
        // right edge is still kept on the monitor.
        {"huge Left on monitor 1",
         {{"MonitorNum", "1"}, {"Left", "2147483647"}, {"Top", "-2147483648"}, {"Width", "100"}},
         false,
         QPoint(1920 + 1280 - 108, -16777216),
         QSize(100, 557),
         State::Normal},
        {"huge Left and Width",
         {{"MonitorNum", "1"}, {"Left", "2147483000"}, {"Width", "2147483000"}},
         false,
         QPoint(1920 + 1280 - 16777224, 10),
         QSize(16777216, 557),
         State::Normal},
        {"stored minimised state becomes normal",
         {{"Left", "0"}, {"State", "wsMinimized"}},
         false,
         QPoint(0, 10),
         QSize(696, 557),
         State::Normal},
    };
    for (const auto& c : cases) {
        // A case lists just the keys it needs, so keys from an earlier one must not remain.
        QFile::remove(path);
        for (const auto& [key, value] : c.keys)
            store(key, value);
        const WindowPlacement::Placement result =
            placement(c.oneMonitor ? one : two).restored(design);
        EXPECT_EQ(result.position, c.position) << c.name;
        EXPECT_EQ(result.clientSize, c.clientSize) << c.name;
        EXPECT_EQ(result.state, c.state) << c.name;
    }
}

// The centring offset of 608 is added to the primary monitor's own origin, 1280, rather than to
// that of the first monitor in the list.
TEST_F(WindowPlacementTest, CentresOnThePrimaryMonitorWhereverItIs) {
    const FakeMonitorList rightPrimary(
        {{QRect(0, 0, 1280, 1024), false, 0}, {QRect(1280, 0, 1920, 1080), true, 1}});
    EXPECT_EQ(placement(rightPrimary).restored(design).position, QPoint(1280 + 608, 246));
}

// The first monitor stands in when none is marked primary. An empty list gives 0 too, so the
// result alone does not prove that there is an entry to read.
TEST(MonitorListPrimary, IndexRule) {
    const struct {
        QVector<MonitorInfo> monitors;
        int expected;
    } cases[] = {
        {{{QRect(0, 0, 800, 600), false, 0}}, 0},
        {{{QRect(0, 0, 800, 600), false, 0}, {QRect(800, 0, 800, 600), true, 1}}, 1},
        {{{QRect(0, 0, 800, 600), false, 0}, {QRect(800, 0, 800, 600), false, 1}}, 0},
        {{}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MonitorList::primaryIndex(c.monitors), c.expected);
}

// The real widget round trip: what the window reports is what comes back.
TEST_F(WindowPlacementTest, RealWindowRoundTrip) {
    // The widget is not shown; its size and position are set directly, and x = 2020 puts it on the
    // second fake monitor.
    QWidget window;
    window.resize(640, 480);
    window.move(2020, 100);
    placement(two).SaveWindowPlacement(window);
    EXPECT_EQ(stored("Left"), "100");
    EXPECT_EQ(stored("Width"), "640");

    QWidget next;
    // A size different from the saved one, so the check below passes only if the restore really
    // resizes the widget.
    next.resize(696, 557);
    placement(two).RestoreWindowPlacement(next);
    EXPECT_EQ(next.size(), QSize(640, 480));
    EXPECT_EQ(next.pos(), QPoint(2020, 100));
    EXPECT_FALSE(next.windowState() & Qt::WindowMaximized);

    // Left is still in the file from the save above. Without it the stored state would be ignored
    // and the window centred.
    store("State", "wsMaximized");
    QWidget maximised;
    placement(two).RestoreWindowPlacement(maximised);
    EXPECT_TRUE(maximised.windowState() & Qt::WindowMaximized);
}

} // namespace
