// The mouse and image files through their C declarations (extras_c.c).
#include "extras_c.h"
#include "fixture.h"
#include "device/mouse_state.h"

namespace {

using namespace classictest;

TEST_F(Classic, MouseFromC) {
    graph::detail::MouseState& mouse = ctx().mouse;  // what the window reports into
    mouse.reset();
    c_mouse_seen seen{};
    c_mouse(WM_LBUTTONDOWN, &seen);
    EXPECT_EQ(0, seen.x);
    EXPECT_EQ(0, seen.waiting);
    EXPECT_EQ(-1, seen.click_x);
    EXPECT_EQ(-1, seen.click_y);

    mouse.report(WM_MOUSEMOVE, 30, 40);
    mouse.report(WM_RBUTTONUP, 31, 41);
    c_mouse(WM_RBUTTONUP, &seen);
    EXPECT_EQ(30, seen.x);
    EXPECT_EQ(40, seen.y);
    EXPECT_EQ(1, seen.waiting);
    EXPECT_EQ(31, seen.click_x);
    EXPECT_EQ(41, seen.click_y);
    EXPECT_EQ(0, seen.waiting_after);
    EXPECT_FALSE(ismouseclick(WM_MOUSEMOVE));  // cleared from C

    // A null place for a coordinate: grError, and the event stays.
    mouse.report(WM_LBUTTONUP, 5, 6);
    int x = 0;
    getmouseclick(WM_LBUTTONUP, &x, nullptr);
    EXPECT_EQ(grError, graphresult());
    EXPECT_TRUE(ismouseclick(WM_LBUTTONUP));
}

TEST_F(Classic, ImageFilesFromC) {
    coretest::TempDir dir;
    start_detect();
    for (int x = 0; x < 10; ++x) putpixel(x, x % 5, x % 2 ? LIGHTRED : YELLOW);
    c_save_and_load((dir / "corner.png").c_str());
    EXPECT_EQ(grOk, graphresult());
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 5; ++y)
            EXPECT_EQ(getpixel(x, y), getpixel(20 + 2 * x, 20 + 2 * y)) << x << ", " << y;
}

}  // namespace
