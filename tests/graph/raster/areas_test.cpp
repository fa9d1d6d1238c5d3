/*
 * Draws rectangle fills and compares the pixels they leave with hand-drawn grids or with a
 * per-pixel formula. The first test calls the fill directly on a canvas it owns, with guard bytes
 * around the page; the Raster tests use the memory page their fixture opens. Throughout, a pattern
 * is tied to page coordinates, not to the corner of the rectangle or the viewport. The last two
 * tests repeat their checks with portable row writing switched on, a global setting that the
 * fixture's TearDown switches off again.
 */
#include "canvas_fixture.h"
#include "fixture.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace rastertest {
namespace {

// The rectangle fill on a canvas of its own: corners in either order, the
// pattern aligned to the page, clipped to the canvas's clip rectangle with
// nothing written outside the page.
TEST(FillRect, MatchesHandDrawnGridsOnItsOwnCanvas) {
    using graph::detail::FillStyle;
    struct Case {
        const char* name;
        graph::detail::ClipRect clip;
        long long l, t, r, b;
        FillStyle style;
        std::string expected;
    };
    const FillStyle solid2{.rows = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, .colour = 2};
    // 0xCC sets columns 0, 1, 4, 5, 8 and 9 of even rows, 0x33 columns 2, 3, 6, 7, 10 and 11 of
    // odd rows. A rectangle from (1, 1) to (10, 3) therefore starts with row 1's 0x33 and lights
    // columns 2, 3, 6, 7 and 10.
    const FillStyle checks3{.rows = {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33}, .colour = 3};
    const Case cases[] = {
        {"solid, corners in either order", {0, 0, 11, 7}, 5, 3, 1, 1, solid2,
         rows({"............", ".22222......", ".22222......", ".22222......", "............", "............",
               "............", "............"})},
        {"a zero-size rectangle is one pixel", {0, 0, 11, 7}, 3, 3, 3, 3, solid2,
         rows({"............", "............", "............", "...2........", "............", "............",
               "............", "............"})},
        {"the pattern keeps to page columns and rows wherever the rectangle starts", {0, 0, 11, 7}, 1, 1, 10,
         3, checks3,
         rows({"............", "..33..33..3.", ".3..33..33..", "..33..33..3.", "............", "............",
               "............", "............"})},
        {"huge corners clip to the clip rectangle", {2, 1, 8, 5}, -1000000000, -1000000000, 1000000000,
         1000000000, solid2,
         rows({"............", "..2222222...", "..2222222...", "..2222222...", "..2222222...", "..2222222...",
               "............", "............"})},
        {"a rectangle wholly outside the clip draws nothing", {2, 1, 8, 5}, 9, 0, 11, 7, solid2,
         rows({"............", "............", "............", "............", "............", "............",
               "............", "............"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnCanvas page(12, 8);
        // The constructor clips to the whole page, so each case puts its own clip in place before
        // filling.
        page.canvas.clip = c.clip;
        fill_rect(page.canvas, c.l, c.t, c.r, c.b, c.style);
        EXPECT_EQ(c.expected, page.grid());
        EXPECT_TRUE(page.guard_intact());
    }
}

TEST_F(Raster, BarsMatchHandDrawnGrids) {
    const GridCase cases[] = {
        {"interleave pattern is aligned to the screen, not the viewport", [] {
             // The bar's (0, 0) to (9, 2) becomes (1, 1) to (10, 3) on the screen, so its first
             // row takes the pattern's second byte, 33.
             graph::setviewport(1, 1, 11, 7, true);
             graph::setfillstyle(9, 3);  // CC 33 ...
             graph::bar(0, 0, 9, 2);
         },
         rows({"............", "..33..33..3.", ".3..33..33..", "..33..33..3.", "............", "............",
               "............", "............"})},
        {"empty pattern writes colour 0", [] {
             // A solid 5 goes down first: on a fresh page of zeros, writing colour 0 could not be
             // told from writing nothing.
             graph::setfillstyle(1, 5);
             graph::bar(0, 0, 11, 7);
             graph::setfillstyle(0, 5);
             graph::bar(2, 2, 9, 5);
         },
         rows({"555555555555", "555555555555", "55........55", "55........55", "55........55", "55........55",
               "555555555555", "555555555555"})},
        {"clipped at every viewport edge, huge corners included", [] {
             graph::setviewport(2, 1, 8, 5, true);
             graph::setfillstyle(1, 4);
             graph::bar(-1000000000, -1000000000, 1000000000, 1000000000);
         },
         rows({"............", "..4444444...", "..4444444...", "..4444444...", "..4444444...", "..4444444...",
               "............", "............"})},
        {"user pattern, fill colour modulo the colours", [] {
             // 0x16 is 22, and 22 mod 16 colours is 6. 0x81 lights columns 0 and 7, then column 8,
             // where the pattern starts again.
             graph::setfillpattern({0x81, 0x42, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 0x16);
             graph::bar(0, 0, 11, 1);
         },
         rows({"6......66...", ".6....6..6..", "............", "............", "............", "............",
               "............", "............"})},
        {"bar3d: front, outline, depth edges and top", [] {
             graph::setfillstyle(1, 2);
             graph::bar3d(1, 3, 5, 6, 4, true);  // offset (4, -3)
         },
         rows({".....11111..", "....1..111..", "..11..1..1..", ".11111...1..", ".12221.11...", ".122211.....",
               ".11111......", "............"})},
    };
    for (const GridCase& c : cases) {
        // Opening the mode anew gives each case an empty page and the full viewport. The second
        // case fills all 12 x 8 pixels although the first has just narrowed the viewport.
        open(12, 8);
        c.draw();
        EXPECT_EQ(c.expected, page()) << c.name;
    }
}

TEST_F(Raster, FillSettingsRecordWhatWasSetAndRejectBadPatterns) {
    graph::setfillstyle(7, 9);
    EXPECT_EQ(7, graph::getfillsettings().pattern);
    EXPECT_EQ(9, graph::getfillsettings().color);
    // Number 12 is what getfillsettings reports for a user pattern, yet setfillstyle rejects it
    // like any other number out of range; a user pattern is set through setfillpattern alone.
    for (int bad : {-1, 12, 13}) {
        graph::setfillstyle(bad, 3);
        EXPECT_EQ(-11, graph::graphresult());
        EXPECT_EQ(7, graph::getfillsettings().pattern);
    }
    graph::setfillpattern({1, 2, 3, 4, 5, 6, 7, 8}, 4);
    EXPECT_EQ(12, graph::getfillsettings().pattern);
    EXPECT_EQ(4, graph::getfillsettings().color);
}

TEST_F(Raster, EveryBuiltinPatternTilesTheScreen) {
    // Pixel (x, y) takes row y mod 8, bit 7 - x mod 8 of the pattern.
    open(24, 20);
    // The origin (3, 5) is no multiple of 8 in either direction, so a pattern aligned to the
    // viewport would show up as wrong pixels.
    graph::setviewport(3, 5, 23, 19, true);
    for (int p = 0; p < 12; ++p) {
        graph::setfillstyle(p, 7);
        // On the screen this is (2, 4) to (33, 35), which passes the viewport on all four sides
        // and leaves the edges to clipping.
        graph::bar(-1, -1, 30, 30);
        const auto& bits = graph::detail::builtin_fill(p);
        int wrong = 0;
        for (int y = 5; y < 20; ++y)
            for (int x = 3; x < 24; ++x)
                wrong += px(x, y) != (((bits[static_cast<std::size_t>(y % 8)] >> (7 - x % 8)) & 1) ? 7 : 0);
        EXPECT_EQ(0, wrong) << "pattern " << p;
    }
}

TEST_F(Raster, WidePatternBarsTileFromAnyStart) {
    // Long runs are written 32 pixels at a time lined up on the page; the
    // portable loops repeat rows, and across the whole page they copy
    // blocks of 8 rows: any start column, width and height must keep the
    // tiling, in both.
    open(300, 40);
    // The fixed seed gives the same bars on every run, so a failing round can be repeated.
    std::mt19937 rng(5);
    for (int round = 0; round < 240; ++round) {
        // The first 120 rounds use the default row writing, the other 120 the portable loops.
        // Patterns and colours repeat every 30 rounds, so both halves see the same pairs.
        graph::detail::use_portable_rows(round >= 120);
        // Patterns run from 2 to 11, leaving out the empty 0 and the solid 1. Colours run from 1
        // to 15, never the background 0.
        const int p = 2 + round % 10, colour = 1 + round % 15;
        const bool across = round % 3 == 0;  // clipped to the page's whole width
        const int l = across ? -5 : static_cast<int>(rng() % 120), t = static_cast<int>(rng() % 20);
        const int r = across ? 400 : l + static_cast<int>(rng() % 180);
        const int b = std::min(39, t + static_cast<int>(rng() % (across ? 40 : 20)));
        // A solid bar of colour 0 wipes the round before, so every pixel outside the new bar must
        // read 0.
        graph::setfillstyle(1, 0);
        graph::bar(0, 0, 299, 39);
        graph::setfillstyle(p, colour);
        graph::bar(l, t, r, b);
        const auto& bits = graph::detail::builtin_fill(p);
        int wrong = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 300; ++x) {
                const bool in = x >= l && x <= r && y >= t && y <= b;
                // The conditional binds more loosely than &&, so pixels outside the bar and holes
                // in the pattern both expect 0.
                wrong += px(x, y) != (in && ((bits[static_cast<std::size_t>(y % 8)] >> (7 - x % 8)) & 1) ? colour : 0);
            }
        ASSERT_EQ(0, wrong) << "pattern " << p << " bar " << l << "," << t << "-" << r << "," << b << (round >= 120 ? ", portable" : "");
    }
}

TEST_F(Raster, ByteFillsWriteExactlyTheirRun) {
    // Whole pages are filled in 32-byte blocks lined up on the page, with
    // single stores for the two ends: every start past a boundary and
    // every length around the block sizes writes its bytes and no others.
    std::vector<std::uint8_t> buf(512);
    // Rounds the address up to a multiple of 64. That skips at most 63 of the 512 bytes and leaves
    // at least 449, enough for the 400 checked below.
    auto* const base = reinterpret_cast<std::uint8_t*>((reinterpret_cast<std::uintptr_t>(buf.data()) + 63) & ~std::uintptr_t{63});
    for (const bool portable : {false, true}) {
        graph::detail::use_portable_rows(portable);
        // Lengths go 0 to 70 one by one, then 99, 128 and so on up to 273. The furthest run ends
        // at 31 + 273 = 304, well before the last byte checked.
        for (std::size_t at = 0; at < 32; ++at)
            for (std::size_t n = 0; n <= 300; n += n < 70 ? 1 : 29) {
                // The whole buffer is reset for each run, so a byte written beyond an earlier run
                // cannot hide or cause a failure here.
                std::fill(buf.begin(), buf.end(), 0xEE);
                graph::detail::fill_bytes(base + at, n, 0x5A);
                std::size_t wrong = 0;
                for (std::size_t i = 0; i < 400; ++i) wrong += base[i] != (i >= at && i < at + n ? 0x5A : 0xEE);
                ASSERT_EQ(0u, wrong) << "from " << at << ", " << n << " bytes" << (portable ? ", portable" : "");
            }
    }
}

}  // namespace
}  // namespace rastertest
