/*
 * Fills polygons with colour 2 and outlines them with colour 1, so a pixel's value tells which of
 * the two steps wrote it last. The tests cover the even-odd rule, fill staying within the outline,
 * xor outlines, very small and very large inputs, and the limit set by the scan buffer.
 */
#include "fixture.h"

#include <random>

namespace rastertest {
namespace {

TEST_F(Raster, FillPolyFillsThenOutlines) {
    open(9, 9);
    graph::setfillstyle(1, 2);
    const graph::Point tri[] = {{1, 1}, {7, 1}, {1, 7}};
    graph::fillpoly(tri);
    EXPECT_EQ(rows({".........", ".1111111.", ".122221..", ".12221...", ".1221....", ".121.....", ".11......",
                    ".1.......", "........."}),
              page());
    EXPECT_EQ(0, graph::graphresult());
}

TEST_F(Raster, EvenOddLeavesTheHoleOfAFigureJoinedToItsBorder) {
    open(12, 12);
    graph::setfillstyle(1, 2);
    // Outer square, a seam to the inner square, the inner square, back.
    const graph::Point pts[] = {{0, 0}, {11, 0}, {11, 11}, {0, 11}, {0, 0}, {4, 4}, {4, 8}, {8, 8}, {8, 4}, {4, 4}};
    graph::fillpoly(pts);
    EXPECT_EQ(2, px(2, 6));
    EXPECT_EQ(2, px(10, 6));
    EXPECT_EQ(0, px(6, 6));
    EXPECT_EQ(0, px(5, 7));
    EXPECT_EQ(1, px(2, 2));  // the seam shows as a line
}

TEST_F(Raster, FillNeverLeaksPastTheOutline) {
    open(60, 60);
    graph::setfillstyle(1, 2);
    std::mt19937 rng(17);
    for (int i = 0; i < 200; ++i) {
        // Three to nine points in random order, so many figures cross themselves. Coordinates from
        // 2 to 57 leave a free margin around them on the 60 by 60 page.
        std::vector<graph::Point> pts(3 + rng() % 7);
        for (auto& p : pts) p = {static_cast<int>(rng() % 56) + 2, static_cast<int>(rng() % 56) + 2};
        graph::cleardevice();
        graph::fillpoly(pts);
        const auto out = outside_of(1);
        int leaked = 0;
        // A leak is a pixel of fill colour 2 in the area that outside_of(1) marks.
        for (int k = 0; k < 3600; ++k) leaked += graph::detail::context().pages.active_pixels()[k] == 2 && out[static_cast<std::size_t>(k)];
        EXPECT_EQ(0, leaked) << "polygon " << i;
    }
}

TEST_F(Raster, XorOutlineDrawsEachVertexOnce) {
    open(30, 30);
    graph::setfillstyle(0, 0);
    const graph::Point pts[] = {{3, 3}, {25, 5}, {27, 20}, {12, 26}, {2, 15}};
    graph::fillpoly(pts);
    const auto copy = snapshot();
    graph::cleardevice();
    // A corner belongs to two edges. Drawn by both it would be 1 xor 1 = 0 and leave a hole that
    // the plain copy does not have.
    graph::setwritemode(1);
    graph::fillpoly(pts);
    EXPECT_EQ(copy, snapshot());
}

TEST_F(Raster, OddPointCountsAndCoordinates) {
    graph::fillpoly({});
    EXPECT_EQ(std::vector<std::uint8_t>(96, 0), snapshot());
    const graph::Point one[] = {{3, 2}};
    graph::fillpoly(one);
    EXPECT_EQ(1, px(3, 2));
    const graph::Point two[] = {{0, 5}, {4, 5}};
    graph::fillpoly(two);
    EXPECT_EQ("11111.......", page().substr(5 * 13, 12));
    EXPECT_EQ(0, graph::graphresult());
    // A triangle far larger than the page covers all of it.
    open(12, 8);
    graph::setfillstyle(1, 4);
    // At y = 0 the slanted sides are about 500,000,000 pixels away on either hand, so no outline
    // is visible and all 96 pixels are fill.
    const graph::Point huge[] = {{-1000000000, -1000000000}, {1000000000, -1000000000}, {0, 1000000000}};
    graph::fillpoly(huge);
    EXPECT_EQ(std::vector<std::uint8_t>(96, 4), snapshot());
}

TEST_F(Raster, TooManyPointsForTheScanMemorySetMinusSix) {
    // Room for exactly four points. The size is set before open() and still holds after the second
    // open() below.
    graph::setgraphbufsize(4 * graph::detail::kScanBytesPerPoint);
    open(12, 8);
    graph::setfillstyle(1, 2);
    const graph::Point four[] = {{1, 1}, {10, 1}, {10, 6}, {1, 6}};
    graph::fillpoly(four);
    EXPECT_EQ(0, graph::graphresult());
    EXPECT_EQ(2, px(5, 3));
    open(12, 8);
    graph::setfillstyle(1, 2);
    // The extra point (5,6) lies on the bottom edge, so the shape is the same as before and only
    // the count goes over the limit.
    const graph::Point five[] = {{1, 1}, {10, 1}, {10, 6}, {5, 6}, {1, 6}};
    graph::fillpoly(five);
    EXPECT_EQ(-6, graph::graphresult());
    EXPECT_EQ(0, px(5, 3));  // not filled
    EXPECT_EQ(1, px(1, 3));  // but outlined
}

}  // namespace
}  // namespace rastertest
