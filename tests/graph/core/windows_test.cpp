// initwindow's windows on the memory device: their size and pages, several
// at once each with its own state, closing them, double buffering, and the
// mouse handlers and queues.
#include "fixture.h"

#include "console.h"

#include <cstdlib>
#include <vector>

namespace {

using namespace coretest;

// Every window of this program opens on the memory device, display or not.
[[maybe_unused]] const bool g_memory = [] {
    // Runs while the program's globals are set up, so the setting is in place before a test opens
    // a window; the final 1 makes it win over a value already in the environment.
    setenv("DOSGRAPH_SETTINGS", "screen=memory", 1);
    return true;
}();

class Windows : public Core {
protected:
    // Runs even when an ASSERT ended the test early, so windows left open are closed before the
    // base fixture cleans up.
    void TearDown() override {
        graph::closegraph();
        Core::TearDown();
    }
};

TEST_F(Windows, OpenAtExactlyTheSizeAskedWithTwoTrueColourPages) {
    const int w = graph::initwindow(500, 300, "clock");
    EXPECT_EQ(0, w);
    EXPECT_EQ(0, graph::graphresult());
    EXPECT_EQ(499, graph::getmaxx());
    EXPECT_EQ(299, graph::getmaxy());
    EXPECT_EQ(500, graph::getwindowwidth());
    EXPECT_EQ(300, graph::getwindowheight());
    // The highest colour number stays 15 although the pages are true colour: the classic numbers
    // are still the sixteen.
    EXPECT_EQ(15, graph::getmaxcolor());
    EXPECT_TRUE(ctx().pages.true_colour());
    EXPECT_EQ(2, ctx().pages.count());
    EXPECT_EQ(0, graph::getcurrentwindow());
    // No display here: the documented desktop.
    EXPECT_EQ(1920, graph::getmaxwidth());
    EXPECT_EQ(1080, graph::getmaxheight());
}

TEST_F(Windows, RefuseSizesOutsideOneTo8192) {
    // A zero width, a negative height and a width one past the limit. The error comes back twice,
    // as initwindow's result and through graphresult, and no window becomes current.
    for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {8193, 10}}) {
        EXPECT_EQ(-11, graph::initwindow(w, h));
        EXPECT_EQ(-11, graph::graphresult());
    }
    EXPECT_EQ(graph::kNoCurrentWindow, graph::getcurrentwindow());
}

TEST_F(Windows, EachWindowKeepsItsOwnStateAndClosesAlone) {
    const int a = graph::initwindow(40, 30);
    graph::setcolor(4);
    graph::setviewport(5, 5, 20, 20, true);
    graph::putpixel(0, 0, 14);
    const int b = graph::initwindow(60, 50, "second");
    EXPECT_EQ(a + 1, b);
    EXPECT_EQ(b, graph::getcurrentwindow());
    EXPECT_EQ(59, graph::getmaxx());
    EXPECT_EQ(15, graph::getcolor());  // the new window's defaults
    // The first window's dot was put at 0, 0 of a viewport starting at 5, 5, so it lies at 5, 5 of
    // that window. The same place in the new window is still empty.
    EXPECT_EQ(0, graph::getpixel(5, 5));
    graph::setcurrentwindow(a);
    EXPECT_EQ(39, graph::getmaxx());
    EXPECT_EQ(4, graph::getcolor());
    // Read relative to the viewport, so this finds the dot only if the first window's viewport
    // came back along with its pixels.
    EXPECT_EQ(14, graph::getpixel(0, 0));
    EXPECT_EQ(5, graph::getviewsettings().x1);
    graph::closegraph(a);
    // Closing the current window does not make another one current, though the second is still
    // open; it has to be chosen by number.
    EXPECT_EQ(graph::kNoCurrentWindow, graph::getcurrentwindow());
    graph::setcurrentwindow(b);
    EXPECT_EQ(b, graph::getcurrentwindow());
    EXPECT_EQ(59, graph::getmaxx());
    graph::setcurrentwindow(a);  // closed: refused, the current stays
    EXPECT_EQ(-11, graph::graphresult());
    EXPECT_EQ(b, graph::getcurrentwindow());
    graph::closegraph(graph::kCurrentWindow);
    EXPECT_EQ(graph::kNoCurrentWindow, graph::getcurrentwindow());
}

TEST_F(Windows, ClosegraphClosesEveryWindow) {
    graph::initwindow(20, 20);
    graph::initwindow(30, 30);
    graph::closegraph();
    EXPECT_EQ(graph::kNoCurrentWindow, graph::getcurrentwindow());
    // With every window closed, drawing has no target and is reported as -1.
    graph::putpixel(0, 0, 1);
    EXPECT_EQ(-1, graph::graphresult());
    EXPECT_EQ(0, graph::initwindow(10, 10));  // numbers go on from the start again
}

TEST_F(Windows, BuiltInAdaptersKeepTheirModes) {
    // A window of an odd size is opened first, to show that it has no effect on the size or mode
    // count initgraph then gives.
    graph::initwindow(123, 45);
    int d = 9, m = 2;
    graph::initgraph(d, m, "");
    ASSERT_EQ(0, graph::graphresult());
    EXPECT_EQ(2, graph::getmaxmode());
    EXPECT_EQ(639, graph::getmaxx());
}

TEST_F(Windows, DoubleBufferingDrawsOutOfSightUntilTheSwap) {
    // The last argument turns double buffering on: drawing starts on page 1 while page 0 is shown,
    // and each swapbuffers exchanges the two.
    graph::initwindow(16, 16, "db", 0, 0, true);
    EXPECT_EQ(1, graph::getactivepage());
    EXPECT_EQ(0, graph::getvisualpage());
    graph::putpixel(3, 3, 12);
    const graph::detail::Frame* shown = graph::detail::memory_frame();
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(0, shown->page);
    graph::swapbuffers();
    EXPECT_EQ(0, graph::getactivepage());
    EXPECT_EQ(1, graph::getvisualpage());
    shown = graph::detail::memory_frame();
    EXPECT_EQ(1, shown->page);
    EXPECT_EQ(4u, static_cast<unsigned>(shown->pixel_bytes));
    const auto* px = reinterpret_cast<const std::uint32_t*>(shown->pixels);
    // Row 3, column 3 of a frame 16 pixels wide is index 3 * 16 + 3 = 51. The value is (255, 85,
    // 85) with red in the lowest byte.
    EXPECT_EQ(0x5555FFu, px[3 * 16 + 3]);  // light red, as shown
    EXPECT_EQ(0, graph::getpixel(3, 3));    // drawing goes to the other page now
}

// The handler is a plain function without captures, so it leaves its call count and last position
// here. The count runs on until a test sets it back to 0.
int g_calls = 0, g_x = 0, g_y = 0;
void on_click(int x, int y) {
    ++g_calls;
    g_x = x;
    g_y = y;
}

TEST_F(Windows, HandlersRunOnlyInsideTheLibrarysWaitsAndLooks) {
    graph::initwindow(100, 100);
    g_calls = 0;
    graph::registermousehandler(graph::detail::mouse::kLeftDown, on_click);
    ctx().mouse.report(graph::detail::mouse::kLeftDown, 10, 20);
    EXPECT_EQ(0, g_calls);  // reported, not yet run
    // The answer is not used: the call is made because looking for a click also runs the handlers
    // of events reported before it.
    graph::ismouseclick(graph::detail::mouse::kLeftDown);
    EXPECT_EQ(1, g_calls);
    EXPECT_EQ(10, g_x);
    EXPECT_EQ(20, g_y);
    ctx().mouse.report(graph::detail::mouse::kLeftDown, 11, 21);
    console::delay(1);  // a sync point
    EXPECT_EQ(2, g_calls);
    // Registering nullptr takes the handler off, so the press at 50, 50 leaves the count at 2.
    graph::registermousehandler(graph::detail::mouse::kLeftDown, nullptr);
    ctx().mouse.report(graph::detail::mouse::kLeftDown, 50, 50);
    graph::swapbuffers();
    EXPECT_EQ(2, g_calls);
    graph::registermousehandler(0x0210, on_click);
    EXPECT_EQ(-11, graph::graphresult());
}

TEST_F(Windows, SecondPressNearbySoonIsADoubleClickAndQueuesCanBeOff) {
    graph::initwindow(100, 100);
    using namespace graph::detail::mouse;
    auto& mouse = ctx().mouse;
    mouse.report(kLeftDown, 10, 10);
    mouse.report(kLeftUp, 10, 10);
    EXPECT_FALSE(graph::ismouseclick(kLeftDouble));
    // Two right and one up from the first press still counts as the same place; the right button's
    // second press below is 20 away and does not.
    mouse.report(kLeftDown, 12, 9);
    EXPECT_TRUE(graph::ismouseclick(kLeftDouble));
    mouse.report(kRightDown, 10, 10);
    mouse.report(kRightDown, 30, 10);  // too far
    EXPECT_FALSE(graph::ismouseclick(kRightDouble));
    graph::setmousequeuestatus(kMiddleDown, false);
    mouse.report(kMiddleDown, 1, 1);
    EXPECT_FALSE(graph::ismouseclick(kMiddleDown));
    // Without a second argument the queue is switched on again, and the next press is seen.
    graph::setmousequeuestatus(kMiddleDown);
    mouse.report(kMiddleDown, 1, 1);
    EXPECT_TRUE(graph::ismouseclick(kMiddleDown));
}

}  // namespace
