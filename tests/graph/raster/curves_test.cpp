/*
 * Draws circles, arcs, ellipses, sectors and pie slices on a memory page and checks them in two
 * ways: small ones against hand-drawn grids, larger or random ones against properties that must
 * hold, such as symmetry, closed outlines or two calls giving the same page. The helper drawn
 * clears the page, runs one drawing and returns a copy of the pixels, so whole pages can be
 * compared. Colour, line style and fill style are set outside it and shared by the drawings
 * compared. The final test applies the same idea to clipping and takes in lines, bars and polygons
 * too.
 */
#include "fixture.h"

#include <functional>
#include <random>

namespace rastertest {
namespace {

TEST_F(Raster, CurvesMatchHandDrawnGrids) {
    const GridCase cases[] = {
        {"circle", [] { graph::circle(4, 4, 3); },
         rows({".........", "...111...", "..1...1..", ".1.....1.", ".1.....1.", ".1.....1.", "..1...1..", "...111...",
               "........."})},
        {"radius 0 is a pixel, radius 1 a ring", [] {
             graph::circle(1, 1, 0);
             graph::circle(5, 5, 1);
         },
         rows({".........", ".1.......", ".........", ".........", "....111..", "....1.1..", "....111..", ".........",
               "........."})},
        {"thick circle has no gaps", [] {
             // Thickness 3 adds a pixel on either side of radius 2, so the ring covers distances 1
             // to 3 and only the centre stays empty.
             graph::setlinestyle(0, 0, 3);
             graph::circle(4, 4, 2);
         },
         rows({".........", "...111...", "..11111..", ".1111111.", ".111.111.", ".1111111.", "..11111..", "...111...",
               "........."})},
        {"quarter arc", [] { graph::arc(4, 4, 0, 90, 3); },
         rows({".........", "....11...", "......1..", ".......1.", ".......1.", ".........", ".........", ".........",
               "........."})},
        {"arc from 300 to 60 wraps through 0", [] { graph::arc(4, 4, 300, 60, 3); },
         rows({".........", ".....1...", "......1..", ".......1.", ".......1.", ".......1.", "......1..", ".....1...",
               "........."})},
        {"filled ellipse: fill meets the outline", [] {
             graph::setfillstyle(1, 2);
             graph::fillellipse(4, 4, 3, 2);
         },
         rows({".........", ".........", "..11111..", ".1222221.", ".1222221.", ".1222221.", "..11111..", ".........",
               "........."})},
        {"pie slice: radii end on the arc", [] {
             // Angles run counterclockwise from the right: 0 degrees ends at (7, 4), 90 degrees at
             // (4, 1). Both radii are drawn in the outline colour 1 and the fill 2 lies between
             // them.
             graph::setfillstyle(1, 2);
             graph::pieslice(4, 4, 0, 90, 3);
         },
         rows({".........", "....11...", "....121..", "....1221.", "....1111.", ".........", ".........", ".........",
               "........."})},
        {"negative radii draw nothing", [] {
             // One negative radius is enough to draw nothing: the ellipse's vertical radius of 2
             // is valid by itself.
             graph::circle(4, 4, -3);
             graph::fillellipse(4, 4, -1, 2);
         },
         rows({".........", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
               "........."})},
    };
    for (const GridCase& c : cases) {
        // A fresh mode also brings back the thin line: the quarter arc expects single pixels
        // although the case before it set thickness 3.
        open(9, 9);
        c.draw();
        EXPECT_EQ(c.expected, page()) << c.name;
    }
}

TEST_F(Raster, ArcCoordsReportCentreAndEndPixels) {
    open(9, 9);
    graph::arc(4, 4, 0, 90, 3);
    auto a = graph::getarccoords();
    // The order is centre, start, end. Rows count downwards, so 90 degrees lies above the centre,
    // at row 4 - 3 = 1.
    EXPECT_EQ((std::array{4, 4, 7, 4, 4, 1}), (std::array{a.x, a.y, a.xstart, a.ystart, a.xend, a.yend}));
    graph::ellipse(4, 4, 300, 60, 3, 3);
    a = graph::getarccoords();
    // At 60 degrees the exact offsets are 1.5 across and about 2.6 down or up; the pixels reported
    // are (5, 7) for the start at 300 degrees and (5, 1) for the end.
    EXPECT_EQ((std::array{4, 4, 5, 7, 5, 1}), (std::array{a.x, a.y, a.xstart, a.ystart, a.xend, a.yend}));
    // The reported points are pixels of the arc.
    EXPECT_EQ(1, px(a.xstart, a.ystart));
    EXPECT_EQ(1, px(a.xend, a.yend));
}

TEST_F(Raster, CircleCorrectsForAspectEllipseDoesNot) {
    graph::detail::open_test_mode(20, 20, 16, 1, 5000, 10000);
    graph::circle(10, 10, 6);  // vertical radius 3
    // The extremes start beyond the page on the opposite side, so the first lit pixel replaces
    // them all and an empty page fails the comparison.
    int top = 20, bottom = -1, left = 20, right = -1;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (px(x, y)) top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x),
                          right = std::max(right, x);
    // The horizontal radius stays 6, giving columns 4 to 16; the vertical one is 6 * 5000 / 10000
    // = 3, giving rows 7 to 13.
    EXPECT_EQ((std::array{4, 7, 16, 13}), (std::array{left, top, right, bottom}));
    graph::cleardevice();
    graph::ellipse(10, 10, 0, 360, 6, 6);
    // This mode was opened without the fixture's open, which sets colour 1, so drawing uses the
    // highest colour. Row 4 is 10 - 6: the ellipse keeps its vertical radius uncorrected.
    EXPECT_EQ(graph::getmaxcolor(), px(10, 4));
}

// Sets of pixels drawn by one call on an empty page.
std::vector<std::uint8_t> drawn(const std::function<void()>& draw) {
    graph::cleardevice();
    draw();
    return snapshot();
}

TEST_F(Raster, CirclesAreSymmetricOnSquarePixels) {
    // With the centre at 50 and radii up to 48 the circle stays within 2 to 98, so clipping never
    // breaks the symmetry.
    open(101, 101);
    for (int r = 0; r <= 48; ++r) {
        const auto p = drawn([r] { graph::circle(50, 50, r); });
        int asymmetric = 0;
        // Compares each pixel with its mirror image across the diagonal through the centre,
        // swapping x and y.
        for (int y = 0; y < 101; ++y)
            for (int x = 0; x < 101; ++x) asymmetric += p[static_cast<std::size_t>(y * 101 + x)] != p[static_cast<std::size_t>(x * 101 + y)];
        EXPECT_EQ(0, asymmetric) << "radius " << r;
        // An empty page is symmetric too: the circle must reach its four
        // ends on the axes, and leave its centre alone once it is a ring.
        auto at = [&p](int x, int y) { return p[static_cast<std::size_t>(y * 101 + x)]; };
        EXPECT_NE(0, at(50 + r, 50)) << "radius " << r;
        EXPECT_NE(0, at(50 - r, 50)) << "radius " << r;
        EXPECT_NE(0, at(50, 50 + r)) << "radius " << r;
        EXPECT_NE(0, at(50, 50 - r)) << "radius " << r;
        // At radius 0 the centre is the circle itself and must be lit, so only real rings are
        // checked for an empty centre.
        if (r > 0) {
            EXPECT_EQ(0, at(50, 50)) << "radius " << r;
        }
    }
}

TEST_F(Raster, WholeCirclesInsideTheClipMatchTheGeneralOutline) {
    // circle takes a shorter way when the whole outline lies inside the
    // clip; ellipse from 0 to 360 degrees with the same radii goes the
    // general way, and both must light the same pixels, in every aspect.
    struct Mode {
        int side, xasp, yasp;
        std::vector<int> radii;
    };
    std::vector<int> small(61);
    for (int r = 0; r <= 60; ++r) small[static_cast<std::size_t>(r)] = r;
    const Mode modes[] = {
        {130, 10000, 10000, small},
        {130, 5000, 10000, small},
        {130, 7750, 10000, small},
        {130, 10000, 7750, {0, 1, 2, 3, 4, 5, 17, 40}},
        {131, 10000, 10000, {0, 1, 4, 15, 16, 17}},  // the same radii on rows of another length
        {600, 10000, 10000, {200, 255, 256, 257, 290}},
    };
    for (const Mode& m : modes) {
        graph::detail::open_test_mode(m.side, m.side, 16, 1, m.xasp, m.yasp);
        const int c = m.side / 2;
        for (const int r : m.radii) {
            // Has to give the vertical radius that circle derives from the aspect, fraction
            // dropped: radius 17 at 7750/10000 is 13.175, so 13. Any other rounding would compare
            // two different shapes.
            const int ry = static_cast<int>(static_cast<long long>(r) * m.xasp / m.yasp);
            for (const int thick : {1, 3}) {
                graph::setlinestyle(0, 0, thick);
                // The centre (c, c - 1) lies off the page's diagonal, so mixing up x and y would
                // move the figure. The largest radii still fit: 290 around row 299 of 600 starts
                // at row 9.
                const auto general = drawn([&] { graph::ellipse(c, c - 1, 0, 360, r, ry); });
                EXPECT_EQ(general, drawn([&] { graph::circle(c, c - 1, r); }))
                    << "radius " << r << ", aspect " << m.xasp << "/" << m.yasp << ", thickness " << thick;
            }
        }
    }
}

TEST_F(Raster, AnArcAndItsComplementMakeTheWholeEllipse) {
    open(80, 60);
    std::mt19937 rng(3);
    for (int i = 0; i < 60; ++i) {
        // The remainder is cast to int before 360 is taken off, since the unsigned result would
        // wrap instead of going negative. Angles run from -360 to 359, in either order.
        const int a = static_cast<int>(rng() % 720) - 360, b = static_cast<int>(rng() % 720) - 360;
        if ((a - b) % 360 == 0) continue;  // a single point and its complement
        // Radii up to 29 and 24 around (40, 30) stay on the 80 x 60 page even with the thick line,
        // so clipping plays no part.
        const int rx = static_cast<int>(rng() % 30), ry = static_cast<int>(rng() % 25);
        const int thick = i % 2 ? 3 : 1;
        graph::setlinestyle(0, 0, thick);
        const auto whole = drawn([&] { graph::ellipse(40, 30, 0, 360, rx, ry); });
        // Both arcs go onto one page without clearing in between, so the result is their union; a
        // gap where they meet would differ from the whole ellipse.
        const auto both = drawn([&] {
            graph::ellipse(40, 30, a, b, rx, ry);
            graph::ellipse(40, 30, b, a, rx, ry);
        });
        EXPECT_EQ(whole, both) << a << " " << b << " radii " << rx << "," << ry << " thickness " << thick;
        // A full turn from any start angle is the whole ellipse, not an empty arc, although both
        // ends point the same way.
        EXPECT_EQ(whole, drawn([&] { graph::ellipse(40, 30, a, a + 360, rx, ry); }));
    }
}

TEST_F(Raster, FilledCurvesStayInsideTheirOutline) {
    // The outline (colour 1) closes the shape: no fill pixel (colour 2) can
    // be reached from outside, and each covered row is one unbroken run.
    open(90, 70);
    graph::setfillstyle(1, 2);
    std::mt19937 rng(8);
    for (int i = 0; i < 120; ++i) {
        const int rx = static_cast<int>(rng() % 30), ry = static_cast<int>(rng() % 30);
        const int a = static_cast<int>(rng() % 400) - 20, b = static_cast<int>(rng() % 400) - 20;
        // The same remainder picks the thickness and the shape: filled ellipses are drawn with the
        // thick outline, sectors and pie slices with the thin one.
        graph::setlinestyle(0, 0, i % 3 == 0 ? 3 : 1);
        graph::cleardevice();
        const int kind = i % 3;
        if (kind == 0) graph::fillellipse(45, 35, rx, ry);
        else if (kind == 1) graph::sector(45, 35, a, b, rx, ry);
        else graph::pieslice(45, 35, a, b, rx);
        // The search starts at the page's edge and is stopped only by colour 1, so it passes
        // through fill pixels. Any gap in the outline that opens sideways, up or down therefore
        // marks the fill behind it.
        const auto out = outside_of(1);
        int spilled = 0, left = 90, right = -1, top = 70, bottom = -1;
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 90; ++x) {
                if (px(x, y) == 2 && out[static_cast<std::size_t>(y * 90 + x)]) ++spilled;
                if (px(x, y)) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                              bottom = std::max(bottom, y);
            }
        EXPECT_EQ(0, spilled) << "kind " << kind << " radii " << rx << "," << ry << " angles " << a << "," << b;
        if (kind == 0) {
            // An outline 3 pixels thick reaches one pixel beyond the radius, and the bounds allow
            // for it.
            const int m = i % 3 == 0 ? 1 : 0;
            EXPECT_GE(left, 45 - rx - m);
            EXPECT_LE(right, 45 + rx + m);
            EXPECT_GE(top, 35 - ry - m);
            EXPECT_LE(bottom, 35 + ry + m);
            for (int y = top; y <= bottom; ++y) {
                int runs = 0;
                // Counts the lit pixels with nothing lit on their left, which are the starts of
                // runs. One start per row means no hole in the row, and also no empty row between
                // top and bottom.
                for (int x = 0; x < 90; ++x) runs += px(x, y) && (x == 0 || !px(x - 1, y));
                EXPECT_EQ(1, runs) << "row " << y << " radii " << rx << "," << ry;
            }
        }
    }
}

TEST_F(Raster, HugeRadiiDrawOnlyTheVisibleRows) {
    graph::circle(-999999990, 4, 1000000000);  // its right edge passes x = 10
    EXPECT_EQ(1, px(10, 4));
    for (int y = 0; y < 8; ++y) EXPECT_EQ(0, px(11, y));
    graph::setfillstyle(1, 3);
    // The radius fits a 32-bit int but twice its value does not, so the arithmetic has to be done
    // in something wider.
    graph::fillellipse(6, 4, 2000000000, 2000000000);  // covers the page
    // Opposite corners hold the fill colour 3, not the outline's 1: the outline lies far off the
    // page and the fill is cut to it.
    EXPECT_EQ(3, px(0, 0));
    EXPECT_EQ(3, px(11, 7));
}

TEST_F(Raster, EveryShapeClipsLikeACropOfTheUnclippedPage) {
    // The same call with clipping on and off must agree inside the viewport
    // and leave the outside alone.
    const std::function<void()> shapes[] = {
        [] { graph::circle(2, 18, 15); },
        [] { graph::arc(20, -3, 200, 30, 14); },
        [] { graph::fillellipse(-4, 10, 12, 30); },
        [] { graph::sector(21, 21, 100, 350, 9, 14); },
        [] { graph::pieslice(10, 22, 45, 300, 13); },
        [] { graph::line(-7, 3, 33, 29); },
        [] { graph::rectangle(-3, 4, 25, 22); },
        [] { graph::bar3d(3, 6, 17, 24, 8, true); },
        [] { graph::bar(-2, -5, 8, 40); },
        [] {
            const graph::Point pts[] = {{-8, 2}, {30, 9}, {4, 30}, {12, -6}, {22, 25}};
            graph::fillpoly(pts);
        },
    };
    open(40, 40);
    for (int thickness : {1, 3})
        for (std::size_t i = 0; i < std::size(shapes); ++i) {
            auto draw = [&](bool clip) {
                // Goes back to the whole page before clearing, so nothing from the last shape is
                // left outside the small viewport about to be set.
                graph::setviewport(0, 0, 39, 39, false);
                graph::cleardevice();
                // The origin moves to (10, 10) with clipping on or off, so both calls place the
                // shape alike: the first circle is centred on (12, 28).
                graph::setviewport(10, 10, 29, 29, clip);
                // Line style 2 and fill pattern 8 replace the plain 0 and 1 used above: clipping
                // must not shift where a pattern starts, which solid drawing would not show.
                graph::setlinestyle(2, 0, thickness);
                graph::setfillstyle(8, 2);
                shapes[i]();
                return snapshot();
            };
            const auto full = draw(false), clipped = draw(true);
            int wrong = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x) {
                    const bool in = x >= 10 && x <= 29 && y >= 10 && y <= 29;
                    const auto k = static_cast<std::size_t>(y * 40 + x);
                    // Inside the viewport the clipped page must equal the full one pixel for
                    // pixel; outside it must still be 0, as cleared.
                    wrong += clipped[k] != (in ? full[k] : 0);
                }
            EXPECT_EQ(0, wrong) << "shape " << i << " thickness " << thickness;
        }
}

}  // namespace
}  // namespace rastertest
