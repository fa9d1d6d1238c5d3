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

// The pixels 4-connected to (sx, sy) that are not `border`, on the page as it is.
std::vector<bool> region(int sx, int sy, int border) {
    const auto& s = graph::detail::S();
    std::vector<bool> in(static_cast<std::size_t>(s.width * s.height), false);
    std::vector<std::pair<int, int>> todo{{sx, sy}};
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || y < 0 || x >= s.width || y >= s.height) continue;
        const auto i = static_cast<std::size_t>(y * s.width + x);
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
        for (int k = 0; k < W * H; ++k) graph::detail::S().act[k] = static_cast<std::uint8_t>(rng() % 3 ? 0 : rng() % 16);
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

TEST_F(Raster, FloodRunsOutOfWorkingMemoryOnlyOnComplexAreas) {
    // A comb: a spine with 19 teeth. Each tooth waits on the stack at once,
    // more than 64 bytes hold, so the fill gives up part done.
    open(40, 20);
    graph::setfillstyle(1, 1);
    graph::bar(0, 0, 39, 19);
    graph::setfillstyle(1, 0);
    graph::bar(1, 1, 38, 1);
    for (int x = 1; x < 39; x += 2) graph::bar(x, 2, x, 18);
    graph::detail::S().bufsize = 64;
    graph::setfillstyle(1, 3);
    graph::floodfill(1, 1, 1);
    EXPECT_EQ(-7, graph::graphresult());
    EXPECT_EQ(3, px(1, 1));  // it stopped where it was
    int left = 0;
    for (int x = 1; x < 39; x += 2) left += px(x, 18) == 0;
    EXPECT_GT(left, 0);
    // A plain rectangle never runs out, whatever its size.
    open(300, 200);
    graph::detail::S().bufsize = 64;
    graph::rectangle(0, 0, 299, 199);
    graph::setfillstyle(9, 4);
    graph::floodfill(150, 100, graph::getmaxcolor());
    EXPECT_EQ(0, graph::graphresult());
    EXPECT_EQ(4, px(2, 1));  // row 1 of interleave: 0x33
}

}  // namespace
}  // namespace rastertest
