/*
 * Checks drawing pages: which page a call draws on, what clipping and the viewport let through,
 * and what the output device learns of it. The Pages fixture writes a small memory driver into a
 * temporary folder and starts it, so its tests begin with a 64 x 32 mode of three blank pages.
 * PageChanges builds on that and swaps in a device that records its calls. The tests draw through
 * the public calls, then compare getpixel with the context's page memory, the frame handed to the
 * device and a per-page count of changes.
 */
#include "fixture.h"

#include <vector>

namespace {

using namespace coretest;

// The driver is the first one installed, hence number 10. A failed ASSERT in SetUp makes
// googletest skip the test body, so the tests can rely on the mode being open.
class Pages : public Core {
protected:
    void SetUp() override {
        Core::SetUp();
        write_bytes(dir / "TMEM.BGI", driver_bytes("t", kMemoryDesc));
        ASSERT_EQ(10, start(dir.path(), "TMEM", 1));  // 64 x 32, 16 colours, 3 pages
    }
    TempDir dir;
};

TEST_F(Pages, PageNumbersWrapModuloThePageCount) {
    for (int p = 0; p < 3; ++p) {
        graph::setactivepage(p);
        graph::putpixel(0, 0, p + 1);
    }
    // Each page was marked with its number plus one, so page p must read p mod 3 + 1: page 5 gives
    // 5 mod 3 = 2, read as 3.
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
    // A negative page is refused rather than wrapped to 2, and the active page stays 0, where 255
    // had put it.
    graph::setactivepage(-1);
    EXPECT_EQ(-11, graph::graphresult());
    EXPECT_EQ(0, ctx().pages.active());
}

TEST_F(Pages, PixelsAreClippedAndKeptModuloTheColours) {
    // 0x1F = 31, and 31 mod 16 = 15. The point is the last one inside the screen.
    graph::putpixel(63, 31, 0x1F);
    EXPECT_EQ(15, graph::getpixel(63, 31));
    graph::putpixel(-1, 0, 5);
    graph::putpixel(64, 0, 5);
    graph::putpixel(0, 32, 5);
    graph::putpixel(2147483647, 2147483647, 5);  // no overflow into the page
    EXPECT_EQ(0, graph::getpixel(-1, 0));
    EXPECT_EQ(0, graph::getpixel(64, 0));
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign applies.
    EXPECT_EQ(0, graph::getpixel(-2147483647 - 1, 0));
    // -1 must wrap to 15 as its low four bits do; the C++ remainder -1 % 16 would be -1.
    graph::putpixel(1, 1, -1);
    EXPECT_EQ(15, graph::getpixel(1, 1));
}

TEST_F(Pages, ViewportRules) {
    struct Bad { int x1, y1, x2, y2; };
    // Each row breaks one rule: a negative left or top, a right of 64 or a bottom of 32 on a 64 x
    // 32 screen, and a corner pair in the wrong order.
    const Bad bad[] = {{-1, 0, 10, 10}, {0, -1, 10, 10}, {0, 0, 64, 10}, {0, 0, 10, 32}, {11, 0, 10, 10}, {0, 11, 10, 10}};
    graph::setviewport(10, 5, 20, 15, true);
    // The position is moved away from the origin so that the next accepted setviewport can be seen
    // to bring it back to 0.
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
    EXPECT_EQ(0, ctx().draw.x());
    // Coordinates are viewport-relative; with clipping on nothing lands outside.
    graph::putpixel(0, 0, 7);
    // The viewport covers screen columns 10 to 20, eleven in all, so x = 11 would land on column
    // 21 and x = -1 on column 9. Both are read back below, once the full-screen viewport makes
    // coordinates equal to screen positions.
    graph::putpixel(11, 0, 7);
    graph::putpixel(-1, 0, 7);
    graph::setviewport(0, 0, 63, 31, true);
    EXPECT_EQ(7, graph::getpixel(10, 5));
    EXPECT_EQ(0, graph::getpixel(21, 5));
    EXPECT_EQ(0, graph::getpixel(9, 5));
    // With clipping off, the screen is the limit; getpixel reads past the viewport.
    graph::setviewport(10, 5, 20, 15, false);
    // Screen column 10 + 30 = 40 is outside the viewport but still on the 64-column screen, so the
    // pixel is drawn.
    graph::putpixel(30, 0, 9);
    EXPECT_EQ(9, graph::getpixel(30, 0));
    graph::setviewport(10, 5, 10, 5, true);  // one pixel is a valid viewport
    EXPECT_EQ(0, graph::graphresult());
}

TEST_F(Pages, ClearViewportAndClearDevice) {
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) graph::putpixel(x, y, 4);
    // Both corners belong to the viewport, so clearing it affects columns and rows 2 to 5. The
    // checks below read its two corners and a pixel just outside on either side.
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
    // The fixture already holds number 10, so this driver becomes 11.
    ASSERT_EQ(11, start(DRIVERS_DIR, "MEMORY", 3));  // 320 x 200, 256 pages
    int mapped = 0;
    for (int p = 0; p < 256; ++p) {
        graph::setactivepage(p);
        graph::putpixel(0, 0, p);
    }
    // Reading starts after the last page is written. If two pages shared memory, the earlier one
    // would now show the later one's value.
    for (int p = 0; p < 256; ++p) {
        graph::setactivepage(p);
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
    // With graphics closed there is no page to read, and getpixel answers 0.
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
    // The pointer is taken once and kept: the same frame is updated in place by the calls below,
    // until closegraph ends it.
    const graph::detail::Frame* shown = graph::detail::memory_frame();
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(0, shown->page);
    EXPECT_EQ(8, shown->width);
    EXPECT_EQ(4, shown->height);
    EXPECT_EQ(16, shown->colours);
    graph::putpixel(2, 1, 9);
    ASSERT_NE(nullptr, shown->pixels);
    // Rows are stride bytes apart, so pixel (2, 1) is at 1 * stride + 2.
    EXPECT_EQ(9, shown->pixels[1 * shown->stride + 2]);
    EXPECT_EQ((graph::detail::Rgb{85, 85, 255}), (*shown->rgb)[9]);

    graph::setactivepage(1);
    graph::putpixel(0, 0, 4);  // out of sight: the frame stays on page 0
    EXPECT_EQ(0, shown->page);
    graph::setvisualpage(1);
    EXPECT_EQ(1, shown->page);
    // The 4 was drawn while page 1 was hidden; it appears as soon as the page is shown.
    EXPECT_EQ(4, shown->pixels[0]);

    graph::setrgbpalette(4, 63, 32, 0);
    EXPECT_EQ((graph::detail::Rgb{255, 130, 0}), (*shown->rgb)[4]);
    graph::closegraph();
    EXPECT_EQ(nullptr, graph::detail::memory_frame());
}

}  // namespace

namespace {

using namespace coretest;

// What a device learns of drawing: a count of the calls that changed the
// page shown, read when it presents, and a call of its own only when it
// asks for one.
class ListeningDevice final : public graph::detail::Device {
public:
    int open(const graph::detail::DeviceContext&) override { return 0; }
    void close() override {}
    void changed(const graph::detail::Frame& visual) override {
        ++calls;
        // The frame is copied, but its pixel pointer still leads to the page's own memory.
        last = visual;
    }
    void ask(bool on) { want_drawing_call(on); }
    int calls = 0;
    graph::detail::Frame last;
};

// The open mode owns the device, and the raw pointer here only borrows it, so it must not be used
// once the context is gone. The count is read for the visual page, whichever page is active.
class PageChanges : public Pages {
protected:
    void SetUp() override {
        Pages::SetUp();
        ctx().open_mode.set_device(std::make_unique<ListeningDevice>());
        device = static_cast<ListeningDevice*>(ctx().open_mode.device());
    }
    std::uint64_t count() const { return graph::detail::changes_now(ctx().frame(ctx().pages.visual())); }
    ListeningDevice* device = nullptr;
};

TEST_F(PageChanges, EveryDrawingCallCountsOnTheShownPageAndOnlyThere) {
    // The drawing steps are lambdas stored as plain function pointers, which cannot capture
    // locals. Static storage lets them reach the image and the triangle.
    static std::vector<std::uint8_t> image;
    image.resize(graph::imagesize(0, 0, 3, 1));
    graph::getimage(0, 0, 3, 1, image);
    static const graph::Point triangle[] = {{2, 2}, {20, 4}, {8, 18}};
    struct Op {
        const char* what;
        void (*draw)();
    };
    // The steps run in order on the same pages, and lineto, linerel and outtext start from the
    // current position left by earlier ones.
    const Op ops[] = {
        {"putpixel", [] { graph::putpixel(3, 3, 9); }},
        {"line", [] { graph::line(0, 0, 10, 5); }},
        {"lineto", [] { graph::lineto(12, 7); }},
        {"linerel", [] { graph::linerel(2, 9); }},
        {"rectangle", [] { graph::rectangle(1, 1, 9, 9); }},
        {"drawpoly", [] { graph::drawpoly(triangle); }},
        {"bar", [] { graph::bar(4, 4, 8, 8); }},
        {"bar3d", [] { graph::bar3d(4, 10, 8, 14, 2, true); }},
        {"circle", [] { graph::circle(30, 15, 6); }},
        {"arc", [] { graph::arc(30, 15, 0, 90, 9); }},
        {"ellipse", [] { graph::ellipse(30, 15, 0, 360, 9, 4); }},
        {"fillellipse", [] { graph::fillellipse(40, 15, 5, 3); }},
        {"sector", [] { graph::sector(40, 15, 10, 80, 8, 5); }},
        {"pieslice", [] { graph::pieslice(40, 15, 100, 200, 7); }},
        {"fillpoly", [] { graph::fillpoly(triangle); }},
        {"floodfill", [] { graph::floodfill(60, 28, 15); }},
        {"putimage", [] { graph::putimage(50, 2, image, 1); }},
        {"outtextxy", [] { graph::outtextxy(2, 20, "Hi"); }},
        {"outtext", [] { graph::outtext("A"); }},
        {"clearviewport", [] { graph::clearviewport(); }},
        {"cleardevice", [] { graph::cleardevice(); }},
    };
    for (const Op& op : ops) {
        graph::setactivepage(0);
        // The count must grow, by however much: a single call may add more than one. The second
        // half repeats the step on page 1 while still reading the count of page 0.
        std::uint64_t before = count();
        op.draw();
        EXPECT_GT(count(), before) << op.what << " on the page shown";
        graph::setactivepage(1);
        before = count();
        op.draw();
        EXPECT_EQ(count(), before) << op.what << " on a page out of sight";
    }
    // No step was refused; a refused one could have left the hidden page's count unchanged for the
    // wrong reason.
    EXPECT_EQ(0, graph::graphresult());

    // A pixel clipped away, and reading, change nothing.
    graph::setactivepage(0);
    const std::uint64_t before = count();
    graph::putpixel(-1, 0, 5);
    graph::setviewport(10, 10, 20, 20, true);
    graph::putpixel(11, 0, 5);
    EXPECT_EQ(0, graph::getpixel(0, 0));
    EXPECT_EQ(before, count());
    EXPECT_EQ(0, device->calls);  // it never asked
}

TEST_F(PageChanges, ADeviceHearsOfDrawingCallsOnlyWhileItAsks) {
    graph::putpixel(1, 1, 4);
    EXPECT_EQ(0, device->calls);

    device->ask(true);
    graph::putpixel(2, 1, 4);
    graph::bar(0, 0, 3, 3);
    // The bar fills 16 pixels yet makes one call, so two drawing calls give two notices.
    ASSERT_EQ(2, device->calls);
    EXPECT_EQ(0, device->last.page);
    EXPECT_EQ(count(), graph::detail::changes_now(device->last));
    EXPECT_EQ(ctx().pages.pixels(0), device->last.pixels);

    graph::setactivepage(1);  // out of sight: nothing to hear of
    graph::putpixel(2, 2, 4);
    EXPECT_EQ(2, device->calls);

    device->ask(false);
    graph::setactivepage(0);
    graph::putpixel(3, 1, 4);
    EXPECT_EQ(2, device->calls);

    // Page 2 is shown before it was ever drawn on: it has no memory until it
    // is made active, and the device is told where its pixels are then.
    graph::setvisualpage(2);
    ASSERT_EQ(nullptr, ctx().pages.pixels(2));
    // Nothing is drawn and the device no longer asks, yet it is called: the page now has memory,
    // and the frame it held had no pixels.
    graph::setactivepage(2);
    ASSERT_EQ(3, device->calls);
    EXPECT_EQ(2, device->last.page);
    EXPECT_NE(nullptr, device->last.pixels);
    EXPECT_EQ(ctx().pages.pixels(2), device->last.pixels);
}

TEST_F(PageChanges, StartingTheModeAgainCountsAsAChange) {
    graph::putpixel(1, 1, 4);
    const std::uint64_t before = count();
    ASSERT_TRUE(ctx().reset_defaults());  // what setgraphmode does to the pages
    // The count goes on rising through the restart. If it fell back to zero, a device comparing
    // counts could miss that the page was cleared.
    EXPECT_GT(count(), before);
    EXPECT_EQ(0, graph::getpixel(1, 1));
}

}  // namespace
