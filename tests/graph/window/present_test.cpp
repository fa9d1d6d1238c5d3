// The colour lookup, the conversion loop and the window's geometry.
#include "device/present.h"

#include <gtest/gtest.h>

#include <vector>

namespace graph::detail {
namespace {

// These tests follow a frame on its way to the window: the palette becomes a table of 32-bit
// colours, each pixel byte is looked up in it, and the geometry functions decide how large the
// picture is and where it lies. The geometry works from the mode's size and its two aspect
// numbers, keeping the width and stretching the height by yasp / xasp. All of it is plain
// calculation, so no window is opened.
TEST(BuildLut, EachColourOpaqueAsRedGreenBlue) {
    RgbTable rgb{};
    rgb[1] = {255, 130, 4};
    rgb[255] = {1, 2, 3};
    std::uint32_t lut[256];
    build_lut(rgb, lut);
    // An entry that was never set is opaque black, not transparent.
    EXPECT_EQ(0xFF000000u, lut[0]);
    EXPECT_EQ(0xFFFF8204u, lut[1]);
    EXPECT_EQ(0xFF010203u, lut[255]);
}

TEST(ConvertFrame, MapsEveryPixelThroughTheLookup) {
    std::uint32_t lut[256];
    // Every index gets a different colour, so a pixel looked up at the wrong index cannot pass.
    for (std::uint32_t i = 0; i < 256; ++i) lut[i] = 0xFF000000u | (i * 0x010203u);
    // Lengths that end on and off the conversion's eight-pixel steps.
    for (std::size_t n : {0u, 5u, 1000u, 1003u}) {
        std::vector<std::uint8_t> src(n);
        // Since 7 is odd, the bytes run through all 256 values before they repeat, so the two long
        // lengths use the whole table.
        for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<std::uint8_t>(i * 7);
        // The extra element is a guard behind the output. It also keeps the buffer from being
        // empty when n is 0.
        std::vector<std::uint32_t> dst(src.size() + 1, 0xDEADBEEFu);
        convert_frame(src.data(), src.size(), lut, dst.data());
        for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(lut[src[i]], dst[i]) << n << ": " << i;
        EXPECT_EQ(0xDEADBEEFu, dst.back()) << n;  // nothing written past n
    }
}

TEST(Geometry, DisplaySizeStretchesNonSquareModesToTheirMonitor) {
    // For 640 x 350 the height is 350 * 10000 / 7750 = 451.6, rounded to 452. At factor 3, 320 x
    // 200 becomes 960 wide and 600 * 10000 / 8333 = 720 high.
    struct { int w, h, xasp, yasp, zoom; Size want; } cases[] = {
        {640, 480, 10000, 10000, 1, {640, 480}},
        {640, 480, 10000, 10000, 2, {1280, 960}},
        {640, 350, 7750, 10000, 1, {640, 452}},   // 4:3 like the monitor
        {320, 200, 8333, 10000, 3, {960, 720}},
        {720, 348, 6444, 10000, 1, {720, 540}},
        {640, 480, 10000, 10000, 0, {640, 480}},  // no factor is factor 1
        {8192, 8192, 1, 65535, 1, {8192, kMaxSide}},  // absurd aspect: clamped
    };
    for (auto c : cases) {
        const Size d = display_size(c.w, c.h, c.xasp, c.yasp, c.zoom);
        EXPECT_EQ(c.want.w, d.w) << c.w << "x" << c.h << " zoom " << c.zoom;
        EXPECT_EQ(c.want.h, d.h) << c.w << "x" << c.h << " zoom " << c.zoom;
    }
}

TEST(Geometry, AutoZoomTakesTheLargestWholeFactorThatFits) {
    // The stretched height is what has to fit: 320 x 200 counts as 320 x 240, and 1050 / 240
    // allows 4. One pixel too few in either direction, as with 1279, costs a whole factor.
    struct { int w, h, xasp, yasp; Size room; int want; } cases[] = {
        {640, 480, 10000, 10000, {1280, 1024}, 2},
        {640, 480, 10000, 10000, {1279, 1024}, 1},
        {640, 480, 10000, 10000, {100, 100}, 1},  // never below 1
        {320, 200, 8333, 10000, {1920, 1050}, 4},  // 1280x960
        {640, 350, 7750, 10000, {1280, 900}, 1},  // 1280x903 does not fit
        {1024, 768, 10000, 10000, {1920, 1050}, 1},
    };
    for (auto c : cases) EXPECT_EQ(c.want, auto_zoom(c.w, c.h, c.xasp, c.yasp, c.room)) << c.w << "x" << c.h;
}

TEST(Geometry, ChooseZoomOptionCodeOverSettingsOverTheLargestThatFits) {
    // A 0 means that no factor was asked for. The result holds the factor used, the factor asked
    // for and whether it had to be reduced, so 3 asked where 2 fits gives {2, 3, true}.
    struct { int option, settings; Size room; ZoomChoice want; } cases[] = {
        {0, 0, {1280, 1024}, {2, 0, false}},
        {0, 1, {1280, 1024}, {1, 1, false}},
        {2, 0, {1280, 1024}, {2, 2, false}},
        {0, 3, {1280, 1024}, {2, 3, true}},   // 1920 x 1440 does not fit
        {4, 1, {1280, 1024}, {2, 4, true}},   // the option code wins, then is clamped
        {31, 0, {8192, 8192}, {12, 31, true}},  // 640 x 12 = 7680 is the last within 8192
        {0, 0, {100, 100}, {1, 0, false}},    // never below 1
        {1, 0, {100, 100}, {1, 1, false}},    // factor 1 is no clamp
        {3, 0, {100, 100}, {1, 3, true}},
    };
    for (auto c : cases) {
        const ZoomChoice z = choose_zoom(c.option, c.settings, 640, 480, 10000, 10000, c.room);
        EXPECT_EQ(c.want.zoom, z.zoom) << c.option << "/" << c.settings;
        EXPECT_EQ(c.want.asked, z.asked) << c.option << "/" << c.settings;
        EXPECT_EQ(c.want.clamped, z.clamped) << c.option << "/" << c.settings;
    }
}

TEST(Geometry, FitRectKeepsTheAspectRatioWithBlackBars) {
    // The tighter side fills the output and the other is centred: in 1920 x 1080 a 4:3 picture is
    // 1440 wide, with (1920 - 1440) / 2 = 240 left on each side. An odd remainder is rounded down,
    // so 640 x 350 is 1531 wide and starts at 194, not 194.5. An empty output still gives a 1 x 1
    // rectangle, so the sides are never zero.
    struct { int w, h, xasp, yasp; Size out; Rect want; } cases[] = {
        {640, 480, 10000, 10000, {1280, 960}, {0, 0, 1280, 960}},
        {640, 480, 10000, 10000, {1920, 1080}, {240, 0, 1440, 1080}},  // bars left and right
        {640, 480, 10000, 10000, {1000, 1200}, {0, 225, 1000, 750}},   // bars above and below
        {640, 350, 7750, 10000, {1920, 1080}, {194, 0, 1531, 1080}},
        {720, 348, 6444, 10000, {720, 540}, {0, 0, 720, 540}},         // its own window: no bars
        {640, 480, 10000, 10000, {320, 480}, {0, 120, 320, 240}},      // smaller than the mode
        {1, 1, 10000, 10000, {7, 3}, {2, 0, 3, 3}},
        {640, 480, 10000, 10000, {0, 0}, {0, 0, 1, 1}},                // no output yet
    };
    for (auto c : cases) {
        const Rect r = fit_rect(c.w, c.h, c.xasp, c.yasp, c.out);
        EXPECT_EQ(c.want.x, r.x) << c.out.w << "x" << c.out.h;
        EXPECT_EQ(c.want.y, r.y) << c.out.w << "x" << c.out.h;
        EXPECT_EQ(c.want.w, r.w) << c.out.w << "x" << c.out.h;
        EXPECT_EQ(c.want.h, r.h) << c.out.w << "x" << c.out.h;
    }
}

}  // namespace
}  // namespace graph::detail
