/*
 * Draws lines and rectangles and compares the resulting pixels with text grids, one character a
 * pixel, or with a snapshot taken before drawing. The Raster tests go through the public graph
 * calls, so pen style, write mode, viewport and current position carry over from call to call
 * until the page is opened again. The StrokeLine and PlotLine tests pass coordinates and a pen or
 * colour straight to the primitives on a canvas of their own, and also check that nothing outside
 * its page was written. Restoring a page by drawing twice in xor mode serves as proof that no
 * pixel is hit an uneven number of times.
 */
#include "canvas_fixture.h"
#include "fixture.h"

#include <climits>
#include <functional>
#include <random>

namespace rastertest {
namespace {

TEST_F(Raster, LinesMatchHandDrawnGrids) {
    const GridCase cases[] = {
        {"huge coordinates are mapped in 64 bits and clip exactly", [] {
             // The span is 2000000000, which still fits an int, but doubling it or multiplying it
             // by the other axis does not. The exact path matters as well as the clipping: the
             // diagonal must still pass through (0,0) to (7,7).
             graph::line(-1000000000, 2, 1000000000, 2);
             graph::line(-1000000000, -1000000000, 1000000000, 1000000000);
         },
         rows({"1...........", ".1..........", "111111111111", "...1........", "....1.......", ".....1......",
               "......1.....", ".......1...."})},
        {"dotted restarts at the first pixel, bit 15 first", [] {
             // Drawn from right to left, so the pattern starts at x = 11: 11 and 10 on, 9 and 8
             // off, 7 and 6 on, ending with 1 and 0 off. The pattern argument of 0 has no effect,
             // as only style 4 takes it.
             graph::setlinestyle(1, 0, 1);
             graph::line(11, 0, 0, 0);
         },
         rows({"..11..11..11", "............", "............", "............", "............", "............",
               "............", "............"})},
        {"user pattern", [] {
             // 0xA000 is 1010 followed by zeros, so of the first sixteen pixels only the first and
             // third are set, x = 0 and x = 2.
             graph::setlinestyle(4, 0xA000, 1);
             graph::line(0, 3, 11, 3);
         },
         rows({"............", "............", "............", "1.1.........", "............", "............",
               "............", "............"})},
        {"thick is three rows across an x-major line", [] {
             // The centre line steps from y = 3 to y = 4 at x = 3, where the exact value 3.5
             // rounds away from the start. Columns 1 and 2 therefore cover rows 2 to 4, and
             // columns 3 to 5 cover rows 3 to 5.
             graph::setlinestyle(0, 0, 3);
             graph::line(1, 3, 5, 4);
         },
         rows({"............", "............", ".11.........", ".11111......", ".11111......", "...111......",
               "............", "............"})},
        {"thick is three columns across a y-major line", [] {
             // Widening goes across the line only: columns 4 to 6 are filled, but the ends stay at
             // rows 1 and 3.
             graph::setlinestyle(0, 0, 3);
             graph::line(5, 1, 5, 3);
         },
         rows({"............", "....111.....", "....111.....", "....111.....", "............", "............",
               "............", "............"})},
        {"pattern phase survives clipping", [] {
             // The two pixels left of the page still use up pattern bits. The first dash covers x
             // = -2 to 2, the gap 3 to 5, the next dash 6 to 10, and x = 11 is off again.
             graph::setlinestyle(3, 0, 1);  // dashed F8F8: 5 on, 3 off
             graph::line(-2, 5, 11, 5);
         },
         rows({"............", "............", "............", "............", "............", "111...11111.",
               "............", "............"})},
        {"xor line", [] {
             graph::line(0, 6, 11, 6);
             graph::setwritemode(1);
             graph::line(2, 6, 4, 6);
         },
         rows({"............", "............", "............", "............", "............", "............",
               "11...1111111", "............"})},
    };
    for (const GridCase& c : cases) {
        // Opening again clears the page and brings back the default pen. The xor case depends on
        // this: it expects a solid line although the case before it selected a dashed style.
        open(12, 8);
        c.draw();
        EXPECT_EQ(c.expected, page()) << c.name;
    }
}

TEST_F(Raster, LinesClipAtEachViewportEdge) {
    // Coordinates are relative to the viewport's corner (2,2), so this lands on page row 3 and is
    // cut to columns 2 to 8, both edges included.
    graph::setviewport(2, 2, 8, 5, true);
    graph::line(-3, 1, 20, 1);   // left and right edges
    graph::line(3, -9, 3, 40);   // top and bottom edges
    graph::line(-5, -5, 12, 12); // a corner
    EXPECT_EQ(rows({"............", "............", "..1..1......", "..1111111...", "....11......", ".....1......",
                    "............", "............"}),
              page());
    // With clipping off only the screen bounds it.
    open(12, 8);
    // Turning clipping off keeps the origin: y = 0 is still page row 2, and x runs from -1 to 22,
    // which fills the whole row.
    graph::setviewport(2, 2, 8, 5, false);
    graph::line(-3, 0, 20, 0);
    EXPECT_EQ(rows({"............", "............", "111111111111", "............", "............", "............",
                    "............", "............"}),
              page());
}

TEST_F(Raster, RectangleOutlinesEachPixelOnce) {
    graph::rectangle(6, 4, 1, 1);  // corners in either order
    EXPECT_EQ(rows({"............", ".111111.....", ".1....1.....", ".1....1.....", ".111111.....", "............",
                    "............", "............"}),
              page());
    // In xor mode every outline pixel is hit once, thin or thick, so one
    // pass shows the whole outline and a second one restores the page.
    struct Rect { int l, t, r, b, thickness; };
    // Includes a single point, one row, one column and thick outlines whose sides overlap. There a
    // side drawn without regard to the others would xor shared pixels back to 0. Every rectangle,
    // widened by its pen, stays on the page because px reads each of its pixels.
    for (const Rect r : {Rect{2, 2, 9, 6, 1}, Rect{3, 3, 3, 3, 1}, Rect{2, 3, 8, 3, 1}, Rect{4, 1, 4, 6, 1},
                         Rect{3, 2, 5, 3, 1}, Rect{2, 2, 9, 6, 3}, Rect{3, 3, 5, 4, 3}, Rect{2, 1, 8, 6, 3}}) {
        open(12, 8);
        graph::setlinestyle(0, 0, r.thickness);
        graph::setwritemode(1);
        graph::rectangle(r.l, r.t, r.r, r.b);
        int zero_inside_hull = 0;
        // How far the pen reaches to each side of the centre line: one pixel at thickness 3, none
        // at thickness 1.
        const int m = r.thickness == 3 ? 1 : 0;
        for (int y = r.t - m; y <= r.b + m; ++y)
            for (int x = r.l - m; x <= r.r + m; ++x) {
                // A pixel belongs to the outline if it lies within m of any side. For the thick
                // 3,3,5,4 rectangle that is the whole block from (2,2) to (6,5), with no hole
                // left.
                const bool ring = y <= r.t + m || y >= r.b - m || x <= r.l + m || x >= r.r - m;
                if (ring && px(x, y) != 1) ++zero_inside_hull;
            }
        EXPECT_EQ(0, zero_inside_hull) << r.l << "," << r.t << "," << r.r << "," << r.b << " w" << r.thickness;
        graph::rectangle(r.l, r.t, r.r, r.b);
        EXPECT_EQ(std::vector<std::uint8_t>(96, 0), snapshot());
    }
}

TEST_F(Raster, XorLinesDrawnTwiceRestoreThePage) {
    open(64, 48);
    std::mt19937 rng(5);
    // Random contents, masked to the 16 colours, so that a restored pixel has to match an
    // arbitrary value and not just 0.
    for (auto& v : std::span(graph::detail::context().pages.active_pixels(), 64 * 48)) v = static_cast<std::uint8_t>(rng() & 15);
    const auto before = snapshot();
    graph::setwritemode(1);
    for (int style : {0, 1, 4})
        for (int thickness : {1, 3}) {
            graph::setlinestyle(style, 0x9AC3, thickness);
            for (int i = 0; i < 50; ++i) {
                // Ends range from -20 to 79 across and -16 to 63 down on a 64 x 48 page, so lines
                // can cross any edge or miss the page altogether.
                const int x1 = static_cast<int>(rng() % 100) - 20, y1 = static_cast<int>(rng() % 80) - 16;
                const int x2 = static_cast<int>(rng() % 100) - 20, y2 = static_cast<int>(rng() % 80) - 16;
                // Colours 1 to 15, never 0, since xor with 0 would change nothing and the test
                // would pass without drawing.
                graph::setcolor(static_cast<int>(rng() % 15) + 1);
                graph::line(x1, y1, x2, y2);
                // The same direction as the first time: a patterned line starts its pattern at its
                // first end, so swapping the ends could hit other pixels.
                graph::line(x1, y1, x2, y2);
            }
        }
    EXPECT_EQ(before, snapshot());
}

TEST_F(Raster, CurrentPositionRules) {
    graph::moveto(2, 1);
    graph::lineto(5, 1);        // draws and moves
    EXPECT_EQ(5, graph::getx());
    graph::linerel(0, 2);       // (5,1) -> (5,3)
    graph::moverel(-4, 1);      // (1,4)
    graph::line(0, 6, 3, 6);    // does not move
    EXPECT_EQ(1, graph::getx());
    EXPECT_EQ(4, graph::gety());
    graph::lineto(1, 5);
    EXPECT_EQ(rows({"............", "..1111......", ".....1......", ".....1......", ".1..........", ".1..........",
                    "1111........", "............"}),
              page());
    // A position is only stored here, so it may lie far off the page. INT_MAX + 1 must come out as
    // INT_MIN, which plain signed addition does not guarantee in C++.
    graph::moveto(INT_MAX, 0);
    graph::moverel(1, 0);  // wraps like 32-bit arithmetic
    EXPECT_EQ(INT_MIN, graph::getx());
    // Viewport-relative, and clipped where it leaves the viewport.
    open(12, 8);
    graph::setviewport(3, 2, 11, 7, true);
    graph::moveto(0, 0);
    graph::lineto(-5, 0);
    // The position becomes the end that was asked for, not the point where clipping stopped the
    // drawing.
    EXPECT_EQ(-5, graph::getx());
    // A grid row takes 13 characters, 12 pixels and a separator, so this is page pixel (3,2), the
    // viewport's corner; the next check looks just left of it.
    EXPECT_EQ('1', page()[2 * 13 + 3]);
    EXPECT_EQ('.', page()[2 * 13 + 2]);
}

TEST_F(Raster, LineSettingsAndInvalidStyles) {
    // The pattern keeps its low 16 bits only: 0x1234F is stored as 0x234F.
    graph::setlinestyle(4, 0x1234F, 3);
    auto ls = graph::getlinesettings();
    EXPECT_EQ(4, ls.style);
    EXPECT_EQ(0x234Fu, ls.pattern);
    EXPECT_EQ(3, ls.thickness);
    EXPECT_EQ(0, graph::graphresult());
    // Two bad styles with a valid thickness, then two bad thicknesses with a valid style. A
    // rejected call must change neither setting, so the valid half is not taken over either.
    for (auto bad : {std::array{5, 1}, std::array{-1, 1}, std::array{0, 2}, std::array{0, 0}}) {
        graph::setlinestyle(bad[0], 0, bad[1]);
        EXPECT_EQ(-11, graph::graphresult());
        ls = graph::getlinesettings();
        EXPECT_EQ(4, ls.style);
        EXPECT_EQ(3, ls.thickness);
    }
}

// The line primitive on a canvas of its own: the steps of the line rule, and
// clipping to the canvas with nothing written outside the page.
TEST(StrokeLine, MatchesHandDrawnGridsOnItsOwnCanvas) {
    using graph::detail::Canvas;
    using graph::detail::Pen;
    struct Case {
        const char* name;
        std::function<void(const Canvas&)> draw;
        std::string expected;
    };
    const Pen pen{.colour = 1};
    const Case cases[] = {
        {"solid horizontal", [&](const Canvas& c) { stroke_line(c, 1, 1, 6, 1, pen); },
         rows({"............", ".111111.....", "............", "............", "............", "............",
               "............", "............"})},
        {"x-major diagonal rounds halves away from the start", [&](const Canvas& c) { stroke_line(c, 0, 0, 5, 2, pen); },
         rows({"11..........", "..11........", "....11......", "............", "............", "............",
               "............", "............"})},
        {"reversed direction mirrors the steps", [&](const Canvas& c) { stroke_line(c, 5, 2, 0, 0, pen); },
         rows({"11..........", "..11........", "....11......", "............", "............", "............",
               "............", "............"})},
        {"y-major", [&](const Canvas& c) { stroke_line(c, 2, 0, 3, 7, pen); },
         rows({"..1.........", "..1.........", "..1.........", "..1.........", "...1........", "...1........",
               "...1........", "...1........"})},
        {"single point", [&](const Canvas& c) { stroke_line(c, 4, 4, 4, 4, pen); },
         rows({"............", "............", "............", "............", "....1.......", "............",
               "............", "............"})},
        {"huge coordinates clip exactly to the page", [&](const Canvas& c) {
             stroke_line(c, -1000000000, 2, 1000000000, 2, pen);
             stroke_line(c, -1000000000, -1000000000, 1000000000, 1000000000, pen);
         },
         rows({"1...........", ".1..........", "111111111111", "...1........", "....1.......", ".....1......",
               "......1.....", ".......1...."})},
        {"thick lines at the page's edges stay on the page", [](const Canvas& c) {
             // Half of each thick line's overhang falls outside: row -1 of the first and column 12
             // of the second are dropped, leaving two rows and two columns.
             const Pen thick{.colour = 2, .thickness = 3};
             stroke_line(c, 0, 0, 11, 0, thick);
             stroke_line(c, 11, 0, 11, 7, thick);
         },
         rows({"222222222222", "222222222222", "..........22", "..........22", "..........22", "..........22",
               "..........22", "..........22"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnCanvas page(12, 8);
        c.draw(page.canvas);
        EXPECT_EQ(c.expected, page.grid());
        // The grid shows only the page itself, so a stray write beside it would go unnoticed
        // without this check.
        EXPECT_TRUE(page.guard_intact());
    }
}

// The stroked fonts' line: solid whatever the pen, copy mode, clipped to the
// canvas's clip rectangle rather than the page.
TEST(PlotLine, IsSolidAndClipsToItsCanvas) {
    OwnCanvas page(12, 8);
    page.canvas.clip = {2, 0, 6, 7};
    page.paint({"............", "............", "...5........"});
    // Only the low four bits of 0x13 count, giving colour 3. The 5 already at (3,2) becomes 3,
    // where xor would have left 6, and the clip's right edge 6 is included.
    graph::detail::plot_line(page.canvas, -4, 2, 40, 2, 0x13);
    EXPECT_EQ(rows({"............", "............", "..33333.....", "............", "............", "............",
                    "............", "............"}),
              page.grid());
    EXPECT_TRUE(page.guard_intact());
}

TEST_F(Raster, DrawingWithGraphicsClosedIsAnError) {
    graph::closegraph();
    // Reads off any result left by closing, so that the -1 below comes from the line call.
    graph::graphresult();
    graph::line(0, 0, 5, 5);
    EXPECT_EQ(-1, graph::graphresult());
}

}  // namespace
}  // namespace rastertest
