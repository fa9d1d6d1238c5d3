// The colour lookup, the conversion loop and the window's geometry.
#include "device/present.h"

#include <gtest/gtest.h>

#include <vector>

namespace graph::detail {
namespace {

TEST(BuildLut, EachColourOpaqueAsRedGreenBlue) {
    RgbTable rgb{};
    rgb[1] = {255, 130, 4};
    rgb[255] = {1, 2, 3};
    std::uint32_t lut[256];
    build_lut(rgb, lut);
    EXPECT_EQ(0xFF000000u, lut[0]);
    EXPECT_EQ(0xFFFF8204u, lut[1]);
    EXPECT_EQ(0xFF010203u, lut[255]);
}

TEST(ConvertFrame, MapsEveryPixelThroughTheLookup) {
    std::uint32_t lut[256];
    for (std::uint32_t i = 0; i < 256; ++i) lut[i] = 0xFF000000u | (i * 0x010203u);
    // Lengths that end on and off the conversion's eight-pixel steps.
    for (std::size_t n : {0u, 5u, 1000u, 1003u}) {
        std::vector<std::uint8_t> src(n);
        for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<std::uint8_t>(i * 7);
        std::vector<std::uint32_t> dst(src.size() + 1, 0xDEADBEEFu);
        convert_frame(src.data(), src.size(), lut, dst.data());
        for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(lut[src[i]], dst[i]) << n << ": " << i;
        EXPECT_EQ(0xDEADBEEFu, dst.back()) << n;  // nothing written past n
    }
}

TEST(Geometry, DisplaySizeStretchesNonSquareModesToTheirMonitor) {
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

TEST(Geometry, ChooseZoomOptionCodeOverSettingsOverAutomaticWithinTheLimit) {
    struct { int option, settings, automatic, want; } cases[] = {
        {0, 0, 2, 2}, {0, 3, 2, 3}, {4, 3, 2, 4}, {0, 0, 0, 1},
        {31, 0, 1, 12},  // 640 x 12 = 7680 is the last within 8192
    };
    for (auto c : cases)
        EXPECT_EQ(c.want, choose_zoom(c.option, c.settings, c.automatic, 640, 480, 10000, 10000, 8192))
            << c.option << "/" << c.settings << "/" << c.automatic;
}

TEST(Geometry, FitRectCentresWithBlackBorders) {
    struct { int w, h, xasp, yasp; Size out; Rect want; } cases[] = {
        {640, 480, 10000, 10000, {1280, 960}, {0, 0, 1280, 960}},
        {640, 480, 10000, 10000, {1920, 1080}, {320, 60, 1280, 960}},
        {640, 350, 7750, 10000, {1920, 1080}, {320, 88, 1280, 903}},
        {640, 480, 10000, 10000, {320, 480}, {0, 120, 320, 240}},  // smaller than factor 1
    };
    for (auto c : cases) {
        const Rect r = fit_rect(c.w, c.h, c.xasp, c.yasp, c.out);
        EXPECT_EQ(c.want.x, r.x);
        EXPECT_EQ(c.want.y, r.y);
        EXPECT_EQ(c.want.w, r.w);
        EXPECT_EQ(c.want.h, r.h);
    }
}

}  // namespace
}  // namespace graph::detail
