/*
 * Tests drawing pages, the viewport and clipping on a small in-memory screen, and the frame that
 * the memory device is shown. The Pages fixture writes a driver file and starts its 64 x 32 mode
 * with three pages. Drawing goes to the active page, relative to the viewport, while the visual
 * page is the one on show. Tests mark pixels, change page or viewport, and read them back; calls
 * outside the rules are checked through graphresult. The last test opens a test mode directly and
 * follows one Frame from opening to closing.
 */
#include "fixture.h"

namespace {

using namespace coretest;

class Pages : public Core {
protected:
    void SetUp() override {
        Core::SetUp();
        write_bytes(dir / "TMEM.BGI", driver_bytes("t", kMemoryDesc));
        // Core::SetUp has to come first, as it makes the context that start uses. The first driver
        // installed gets number 10, and mode 1 is the first real mode because the title is mode 0.
        ASSERT_EQ(10, start(dir.path(), "TMEM", 1));  // 64 x 32, 16 colours, 3 pages
    }
    TempDir dir;
};

TEST_F(Pages, PageNumbersWrapModuloThePageCount) {
    for (int p = 0; p < 3; ++p) {
        graph::setactivepage(p);
        graph::putpixel(0, 0, p + 1);
    }
    // Page p was marked with p + 1, so pages 3 and 6 show the mark of page 0 again.
    const int expect[] = {1, 2, 3, 1, 2, 3, 1};
    for (int p = 0; p < 7; ++p) {
        graph::setactivepage(p);
        EXPECT_EQ(expect[p], graph::getpixel(0, 0)) << p;
    }
    graph::setactivepage(255);  // 255 mod 3 = 0
    EXPECT_EQ(1, graph::getpixel(0, 0));
    graph::setvisualpage(4);
    EXPECT_EQ(1, ctx().pages.visual());
    EXPECT_EQ(0, graph::graphresult());
    // A negative number is refused rather than wrapped, and page 0, chosen through 255, stays
    // active.
    graph::setactivepage(-1);
    EXPECT_EQ(-11, graph::graphresult());
    EXPECT_EQ(0, ctx().pages.active());
}

TEST_F(Pages, PixelsAreClippedAndKeptModuloTheColours) {
    graph::putpixel(63, 31, 0x1F);
    EXPECT_EQ(15, graph::getpixel(63, 31));
    graph::putpixel(-1, 0, 5);
    graph::putpixel(64, 0, 5);
    graph::putpixel(0, 32, 5);
    graph::putpixel(2147483647, 2147483647, 5);  // no overflow into the page
    EXPECT_EQ(0, graph::getpixel(-1, 0));
    EXPECT_EQ(0, graph::getpixel(64, 0));
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int.
    EXPECT_EQ(0, graph::getpixel(-2147483647 - 1, 0));
    graph::putpixel(1, 1, -1);
    EXPECT_EQ(15, graph::getpixel(1, 1));
}

TEST_F(Pages, ViewportRules) {
    struct Bad { int x1, y1, x2, y2; };
    // Each entry crosses one screen edge or has its corners swapped on one axis. Column 64 and row
    // 32 are the first ones off the screen.
    const Bad bad[] = {{-1, 0, 10, 10}, {0, -1, 10, 10}, {0, 0, 64, 10}, {0, 0, 10, 32}, {11, 0, 10, 10}, {0, 11, 10, 10}};
    graph::setviewport(10, 5, 20, 15, true);
    ctx().draw.move_to(3, 3);
    for (const Bad& b : bad) {
        graph::setviewport(b.x1, b.y1, b.x2, b.y2, false);
        EXPECT_EQ(-11, graph::graphresult());
        const graph::ViewPort vp = graph::getviewsettings();
        EXPECT_EQ(10, vp.x1);
        EXPECT_EQ(20, vp.x2);
        EXPECT_TRUE(vp.clip);
    }
    graph::setviewport(10, 5, 20, 15, true);
    // A valid setviewport moves the current position back to 0, even when the viewport is the same
    // as before.
    EXPECT_EQ(0, ctx().draw.x());
    // Coordinates are viewport-relative; with clipping on nothing lands outside.
    graph::putpixel(0, 0, 7);
    // The viewport spans columns 10 to 20, so x runs from 0 to 10; 11 would land on column 21 and
    // -1 on column 9.
    graph::putpixel(11, 0, 7);
    graph::putpixel(-1, 0, 7);
    graph::setviewport(0, 0, 63, 31, true);
    EXPECT_EQ(7, graph::getpixel(10, 5));
    EXPECT_EQ(0, graph::getpixel(21, 5));
    EXPECT_EQ(0, graph::getpixel(9, 5));
    // With clipping off, the screen is the limit; getpixel reads past the viewport.
    graph::setviewport(10, 5, 20, 15, false);
    // x = 30 is screen column 40, beyond the viewport's right edge at 20 but still on the screen.
    graph::putpixel(30, 0, 9);
    EXPECT_EQ(9, graph::getpixel(30, 0));
    graph::setviewport(10, 5, 10, 5, true);  // one pixel is a valid viewport
    EXPECT_EQ(0, graph::graphresult());
}

TEST_F(Pages, ClearViewportAndClearDevice) {
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) graph::putpixel(x, y, 4);
    // Both corners belong to the viewport, so columns and rows 2 to 5 are cleared, and the pixels
    // at columns 1 and 6 must survive.
    graph::setviewport(2, 2, 5, 5, false);
    ctx().draw.move_to(1, 1);
    graph::clearviewport();
    EXPECT_EQ(0, ctx().draw.x());
    graph::setviewport(0, 0, 63, 31, true);
    EXPECT_EQ(4, graph::getpixel(1, 2));
    EXPECT_EQ(0, graph::getpixel(2, 2));
    EXPECT_EQ(0, graph::getpixel(5, 5));
    EXPECT_EQ(4, graph::getpixel(6, 5));
    graph::setactivepage(1);
    graph::putpixel(0, 0, 1);
    graph::cleardevice();
    EXPECT_EQ(0, graph::getpixel(0, 0));
    graph::setactivepage(0);
    EXPECT_EQ(4, graph::getpixel(63, 31));  // only the active page is cleared
}

TEST_F(Pages, LargePageCountsCostOnlyWhatIsDrawn) {
    // The number is 11 because the fixture's driver already holds 10.
    ASSERT_EQ(11, start(DRIVERS_DIR, "MEMORY", 3));  // 320 x 200, 256 pages
    int mapped = 0;
    for (int p = 0; p < 256; ++p) {
        graph::setactivepage(p);
        graph::putpixel(0, 0, p);
    }
    for (int p = 0; p < 256; ++p) {
        graph::setactivepage(p);
        // Each page gives back its own number, so no two pages share memory.
        EXPECT_EQ(p, graph::getpixel(0, 0));
        mapped += ctx().pages.pixels(p) != nullptr;
    }
    EXPECT_EQ(256, mapped);
    graph::closegraph();
    EXPECT_TRUE(ctx().pages.count() == 0);
}

TEST_F(Pages, DrawingNeedsOpenGraphics) {
    graph::closegraph();
    graph::setactivepage(0);
    EXPECT_EQ(-1, graph::graphresult());
    graph::setviewport(0, 0, 1, 1, true);
    EXPECT_EQ(-1, graph::graphresult());
    EXPECT_EQ(0, graph::getpixel(0, 0));
    graph::cleardevice();
    graph::clearviewport();
    EXPECT_EQ(-1, graph::graphresult());
}

}  // namespace

namespace {

using namespace coretest;

// What the memory device was shown: the visual page and its colours, each
// time they change, and nothing of a page drawn on out of sight.
TEST_F(Core, TheMemoryDeviceKeepsTheLatestFrameItWasShown) {
    graph::detail::open_test_mode(8, 4, 16, 2);
    // The pointer is fetched once and read after each later call, so the device must update the
    // same Frame in place. After closegraph it must not be used.
    const graph::detail::Frame* shown = graph::detail::memory_frame();
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(0, shown->page);
    EXPECT_EQ(8, shown->width);
    EXPECT_EQ(4, shown->height);
    EXPECT_EQ(16, shown->colours);
    graph::putpixel(2, 1, 9);
    ASSERT_NE(nullptr, shown->pixels);
    // Rows are stride bytes apart, which need not equal the width.
    EXPECT_EQ(9, shown->pixels[1 * shown->stride + 2]);
    EXPECT_EQ((graph::detail::Rgb{85, 85, 255}), (*shown->rgb)[9]);

    graph::setactivepage(1);
    graph::putpixel(0, 0, 4);  // out of sight: the frame stays on page 0
    EXPECT_EQ(0, shown->page);
    graph::setvisualpage(1);
    EXPECT_EQ(1, shown->page);
    EXPECT_EQ(4, shown->pixels[0]);

    graph::setrgbpalette(4, 63, 32, 0);
    // A colour change alone must reach the frame, without any new drawing: 63 becomes 255 and 32
    // becomes 130.
    EXPECT_EQ((graph::detail::Rgb{255, 130, 0}), (*shown->rgb)[4]);
    graph::closegraph();
    EXPECT_EQ(nullptr, graph::detail::memory_frame());
}

}  // namespace
