#include "fixture.h"

#include <random>

namespace rastertest {
namespace {

TEST_F(Raster, FloodFillsInsideARectangle) {
    graph::rectangle(1, 1, 10, 6);
    px(4, 3) = 5;  // other colours inside are filled over
    graph::setfillstyle(1, 2);
    graph::floodfill(5, 3, 1);
    EXPECT_EQ(rows({"............", ".1111111111.", ".1222222221.", ".1222222221.", ".1222222221.", ".1222222221.",
                    ".1111111111.", "............"}),
              page());
    EXPECT_EQ(0, graph::graphresult());
}

TEST_F(Raster, FloodSeedsThatFillNothing) {
    graph::rectangle(1, 1, 10, 6);
    const auto before = snapshot();
    graph::setfillstyle(1, 2);
    graph::floodfill(1, 1, 1);  // on the border
    graph::setviewport(3, 3, 8, 5, true);
    graph::floodfill(-1, 0, 1);  // outside the viewport
    EXPECT_EQ(before, snapshot());
    EXPECT_EQ(0, graph::graphresult());
    graph::floodfill(0, 0, 1);  // the viewport bounds the fill
    EXPECT_EQ(rows({"............", ".1111111111.", ".1........1.", ".1.222222.1.", ".1.222222.1.", ".1.222222.1.",
                    ".1111111111.", "............"}),
              page());
}

// The pixels 4-connected to (sx, sy) that are not `border`, on the page as
// it is, within the screen rectangle (x1, y1)-(x2, y2) (all of it if x2 < 0).
std::vector<bool> region(int sx, int sy, int border, int x1 = 0, int y1 = 0, int x2 = -1, int y2 = -1) {
    const int width = pages().width(), height = pages().height();
    if (x2 < 0) x2 = width - 1, y2 = height - 1;
    std::vector<bool> in(static_cast<std::size_t>(width * height), false);
    std::vector<std::pair<int, int>> todo{{sx, sy}};
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        if (x < x1 || y < y1 || x > x2 || y > y2) continue;
        const auto i = static_cast<std::size_t>(y * width + x);
        if (in[i] || px(x, y) == border) continue;
        in[i] = true;
        todo.push_back({x + 1, y}), todo.push_back({x - 1, y}), todo.push_back({x, y + 1}), todo.push_back({x, y - 1});
    }
    return in;
}

TEST_F(Raster, FloodFillsExactlyTheRegionWithAnyPatternAndColour) {
    // Random walls and clutter; patterns with holes, fill colour equal to
    // the border, colour 0 in the pattern: the fill must end, cover every
    // reachable pixel with the pattern and touch nothing else.
    constexpr int W = 64, H = 48, kBorder = 9;
    std::mt19937 rng(23);
    for (int round = 0; round < 60; ++round) {
        open(W, H);
        for (int k = 0; k < W * H; ++k) graph::detail::context().pages.active_pixels()[k] = static_cast<std::uint8_t>(rng() % 3 ? 0 : rng() % 16);
        graph::setcolor(kBorder);
        for (int i = 0; i < 12; ++i)
            graph::line(static_cast<int>(rng() % W), static_cast<int>(rng() % H), static_cast<int>(rng() % W),
                        static_cast<int>(rng() % H));
        const int pattern = static_cast<int>(rng() % 12);
        const int colour = round % 3 == 0 ? kBorder : static_cast<int>(rng() % 16);
        graph::setfillstyle(pattern, colour);
        int sx = static_cast<int>(rng() % W), sy = static_cast<int>(rng() % H);
        const auto before = snapshot();
        const auto in = region(sx, sy, kBorder);
        graph::floodfill(sx, sy, kBorder);
        ASSERT_EQ(0, graph::graphresult());
        const auto& rows8 = graph::detail::builtin_fill(pattern);
        int wrong = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const auto k = static_cast<std::size_t>(y * W + x);
                const int want = in[k] ? (((rows8[static_cast<std::size_t>(y % 8)] >> (7 - x % 8)) & 1) ? colour : 0)
                                       : before[k];
                wrong += px(x, y) != want;
            }
        EXPECT_EQ(0, wrong) << "round " << round << " pattern " << pattern << " colour " << colour;
    }
}

TEST_F(Raster, FloodFillsExactlyTheRegionOnOddWidthsAndInsideAViewport) {
    // Runs are looked at eight pixels at a time: long open runs and border
    // rows, widths that are not a multiple of 64 (rows straddle words of the
    // filled map) and viewport edges at any position must not change what
    // is filled.
    std::mt19937 rng(57);
    constexpr int kBorder = 4;
    for (int round = 0; round < 80; ++round) {
        const int W = 67 + static_cast<int>(rng() % 90), H = 9 + static_cast<int>(rng() % 30);
        open(W, H);
        for (int k = 0; k < W * H; ++k) graph::detail::context().pages.active_pixels()[k] = static_cast<std::uint8_t>(rng() % 9 ? 0 : 1 + rng() % 8);
        graph::setcolor(kBorder);
        for (int i = 0; i < 6; ++i)
            graph::line(static_cast<int>(rng() % W), static_cast<int>(rng() % H), static_cast<int>(rng() % W),
                        static_cast<int>(rng() % H));
        const int vx1 = static_cast<int>(rng() % 12), vy1 = static_cast<int>(rng() % 4);
        const int vx2 = W - 1 - static_cast<int>(rng() % 12), vy2 = H - 1 - static_cast<int>(rng() % 4);
        graph::setviewport(vx1, vy1, vx2, vy2, true);
        const int colour = round % 4 == 0 ? kBorder : 1 + static_cast<int>(rng() % 15);
        graph::setfillstyle(1, colour);
        const int sx = vx1 + static_cast<int>(rng() % static_cast<unsigned>(vx2 - vx1 + 1));
        const int sy = vy1 + static_cast<int>(rng() % static_cast<unsigned>(vy2 - vy1 + 1));
        const auto before = snapshot();
        const auto in = region(sx, sy, kBorder, vx1, vy1, vx2, vy2);
        graph::floodfill(sx - vx1, sy - vy1, kBorder);
        ASSERT_EQ(0, graph::graphresult());
        int wrong = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const auto k = static_cast<std::size_t>(y * W + x);
                wrong += px(x, y) != (in[k] ? colour : before[k]);
            }
        EXPECT_EQ(0, wrong) << "round " << round << " size " << W << "x" << H;
    }
}

TEST_F(Raster, FloodRunsOutOfWorkingMemoryOnlyOnComplexAreas) {
    // A comb: a spine with 19 teeth. Each tooth waits on the stack at once,
    // more than 64 bytes hold, so the fill gives up part done.
    graph::setgraphbufsize(64);
    open(40, 20);
    graph::setfillstyle(1, 1);
    graph::bar(0, 0, 39, 19);
    graph::setfillstyle(1, 0);
    graph::bar(1, 1, 38, 1);
    for (int x = 1; x < 39; x += 2) graph::bar(x, 2, x, 18);
    graph::setfillstyle(1, 3);
    graph::floodfill(1, 1, 1);
    EXPECT_EQ(-7, graph::graphresult());
    EXPECT_EQ(3, px(1, 1));  // it stopped where it was
    int left = 0;
    for (int x = 1; x < 39; x += 2) left += px(x, 18) == 0;
    EXPECT_GT(left, 0);
    // A plain rectangle never runs out, whatever its size.
    open(300, 200);
    graph::rectangle(0, 0, 299, 199);
    graph::setfillstyle(9, 4);
    graph::floodfill(150, 100, graph::getmaxcolor());
    EXPECT_EQ(0, graph::graphresult());
    EXPECT_EQ(4, px(2, 1));  // row 1 of interleave: 0x33
}

}  // namespace
}  // namespace rastertest
