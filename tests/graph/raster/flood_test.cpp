#include "canvas_fixture.h"
#include "fixture.h"

#include <algorithm>
#include <functional>
#include <random>

namespace rastertest {
namespace {

// The flood fill on a canvas of its own: the region inside a border, other
// colours inside filled over, nothing written outside the page; a seed on
// the border fills nothing.
TEST(FloodFill, FillsInsideABorderOnItsOwnCanvas) {
    using graph::detail::FloodResult;
    const graph::detail::FillStyle solid2{.rows = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, .colour = 2};
    struct Case {
        const char* name;
        int x, y;
        FloodResult result;
        std::string expected;
    };
    const Case cases[] = {
        {"a seed inside fills up to the border", 5, 3, FloodResult::Filled,
         rows({"............", ".1111111111.", ".1222222221.", ".1222222221.", ".1222222221.", ".1222222221.",
               ".1111111111.", "............"})},
        {"a seed outside fills the rest of the page", 0, 0, FloodResult::Filled,
         rows({"222222222222", "211111111112", "21........12", "21.5......12", "21........12", "21........12",
               "211111111112", "222222222222"})},
        {"a seed on the border fills nothing", 1, 1, FloodResult::Nothing,
         rows({"............", ".1111111111.", ".1........1.", ".1.5......1.", ".1........1.", ".1........1.",
               ".1111111111.", "............"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnCanvas page(12, 8);
        page.paint({"............", ".1111111111.", ".1........1.", ".1.5......1.", ".1........1.", ".1........1.",
                    ".1111111111."});
        EXPECT_EQ(c.result, flood_fill(page.canvas, c.x, c.y, 1, solid2, 4096));
        EXPECT_EQ(c.expected, page.grid());
        EXPECT_TRUE(page.guard_intact());
    }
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

// A maze of one-pixel corridors: cells on odd coordinates, walls of colour
// `wall` everywhere else, one corridor tree through every cell carved depth
// first. Its dead ends and branches leave a span pending at every fork.
void draw_maze(int wall, unsigned seed) {
    std::uint8_t* const page = graph::detail::context().pages.active_pixels();
    std::fill(page, page + pages().page_bytes(), static_cast<std::uint8_t>(wall));
    const int cw = (pages().width() - 1) / 2, ch = (pages().height() - 1) / 2;
    std::vector<bool> seen(static_cast<std::size_t>(cw * ch), false);
    std::vector<std::pair<int, int>> stack{{0, 0}};
    std::mt19937 rng(seed);
    seen[0] = true;
    px(1, 1) = 0;
    while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        std::shuffle(std::begin(dirs), std::end(dirs), rng);
        bool moved = false;
        for (const auto& d : dirs) {
            const int nx = cx + d[0], ny = cy + d[1];
            if (nx < 0 || ny < 0 || nx >= cw || ny >= ch || seen[static_cast<std::size_t>(ny * cw + nx)]) continue;
            seen[static_cast<std::size_t>(ny * cw + nx)] = true;
            px(2 * cx + 1 + d[0], 2 * cy + 1 + d[1]) = 0;
            px(2 * nx + 1, 2 * ny + 1) = 0;
            stack.push_back({nx, ny});
            moved = true;
            break;
        }
        if (!moved) stack.pop_back();
    }
}

// A comb: a spine along row 1 and a tooth down every other column, each
// tooth a span waiting on the stack while the spine is filled.
void draw_comb(int w, int h, int wall) {
    graph::setfillstyle(1, wall);
    graph::bar(0, 0, w - 1, h - 1);
    graph::setfillstyle(1, 0);
    graph::bar(1, 1, w - 2, 1);
    for (int x = 1; x < w - 1; x += 2) graph::bar(x, 2, x, h - 2);
}

// A square spiral corridor from the edge to the centre, as one long trail.
void draw_spiral(int w, int h, int wall) {
    graph::setcolor(wall);
    int l = 0, t = 0, r = w - 1, b = h - 1;
    graph::moveto(l, t + 2);
    while (r - l > 4 && b - t > 4) {
        graph::lineto(l, b), graph::lineto(r, b), graph::lineto(r, t), graph::lineto(l + 2, t);
        l += 2, t += 2, r -= 2, b -= 2;
        graph::lineto(l, t + 2);
    }
}

// The page a fill leaves, and its result, with `budget` bytes of stack.
struct Filled {
    std::vector<std::uint8_t> page;
    int result;
};
// The budget is the working memory of a mode started after setgraphbufsize,
// so the mode starts again with it, its viewport and fill style as they were.
Filled fill_with(const std::vector<std::uint8_t>& figure, unsigned budget, int x, int y, int border) {
    const graph::ViewPort vp = graph::getviewsettings();
    const graph::FillSettings fill = graph::getfillsettings();
    const unsigned before = graph::setgraphbufsize(budget);
    graph::detail::open_test_mode(pages().width(), pages().height(), pages().colours());
    graph::setgraphbufsize(before);
    graph::setviewport(vp.x1, vp.y1, vp.x2, vp.y2, vp.clip);
    graph::setfillstyle(fill.pattern, fill.color);
    std::copy(figure.begin(), figure.end(), graph::detail::context().pages.active_pixels());
    graph::floodfill(x, y, border);
    return {snapshot(), graph::graphresult()};
}

// A trail like the flood fill page's: a walk over single pixels in eight
// directions that keeps each step two pixels clear of its older trail and
// backs up along it when stuck. The trail is a tree, so the region around it
// is one, and the fill runs along both sides of every branch.
void draw_trail(int wall, unsigned seed, int steps) {
    const int width = pages().width(), height = pages().height();
    std::mt19937 rng(seed);
    std::vector<std::pair<int, int>> path{{width / 2, height / 2}};
    px(width / 2, height / 2) = static_cast<std::uint8_t>(wall);
    const auto near_path_end = [&](int x, int y) {
        for (std::size_t k = path.size() >= 3 ? path.size() - 3 : 0; k < path.size(); ++k)
            if (std::abs(path[k].first - x) <= 1 && std::abs(path[k].second - y) <= 1) return true;
        return false;
    };
    const auto clear = [&](int nx, int ny) {
        if (nx < 1 || ny < 1 || nx > width - 2 || ny > height - 2) return false;
        for (int y = ny - 1; y <= ny + 1; ++y)
            for (int x = nx - 1; x <= nx + 1; ++x)
                if (px(x, y) == wall && !near_path_end(x, y)) return false;
        return px(nx, ny) != wall;
    };
    static constexpr int d[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    for (int i = 0; i < steps && !path.empty(); ++i) {
        const auto [x, y] = path.back();
        const unsigned first = rng() % 8;
        bool moved = false;
        for (unsigned k = 0; k < 8 && !moved; ++k) {
            const auto& step = d[(first + k) % 8];
            if (clear(x + step[0], y + step[1])) {
                path.push_back({x + step[0], y + step[1]});
                px(x + step[0], y + step[1]) = static_cast<std::uint8_t>(wall);
                moved = true;
            }
        }
        if (!moved) path.pop_back();
    }
}

TEST_F(Raster, FloodFillsWholePageFiguresWithTheDemonstrationsBudgetAndLess) {
    // 32768 bytes (the demonstration's) hold 4096 pending spans, far fewer
    // than these figures keep pending, and one span is the least any fill
    // gets: the fill drops spans, finds them again, and must still cover the
    // region exactly as with room for every span, solid or patterned.
    constexpr int kWall = 15;
    struct Figure {
        const char* name;
        std::function<void()> draw;
        int sx, sy;
    };
    const Figure figures[] = {
        {"maze", [] { draw_maze(kWall, 99); }, 1, 1},
        {"trail", [] { draw_trail(kWall, 4711, 400000); }, 0, 0},
    };
    for (const Figure& f : figures) {
        SCOPED_TRACE(f.name);
        open(1024, 768, 256);
        f.draw();
        const auto figure = snapshot();
        const auto in = region(f.sx, f.sy, kWall);
        for (const int pattern : {1, 9}) {
            SCOPED_TRACE(pattern);
            graph::setfillstyle(pattern, 4);
            const Filled unbounded = fill_with(figure, 64u << 20, f.sx, f.sy, kWall);
            ASSERT_EQ(0, unbounded.result);
            for (const unsigned budget : {32768u, graph::detail::kFloodBytesPerSpan}) {
                SCOPED_TRACE(budget);
                const Filled small = fill_with(figure, budget, f.sx, f.sy, kWall);
                EXPECT_EQ(0, small.result);
                EXPECT_TRUE(small.page == unbounded.page);
                long wrong = 0, filled = 0;
                for (std::size_t k = 0; k < figure.size(); ++k) {
                    filled += in[k];
                    wrong += !in[k] && small.page[k] != figure[k];
                    wrong += in[k] && pattern == 1 && small.page[k] != 4;
                }
                EXPECT_EQ(0, wrong);
                EXPECT_GT(filled, 1024 * 768 / 3);  // the region reaches all over the page
            }
        }
    }
}

TEST_F(Raster, FloodWithAFullStackFillsWhatRoomForEverySpanFills) {
    // Budgets of one span up, on figures that keep many spans pending (a
    // comb, a spiral, mazes, random clutter), with patterns, a fill colour
    // equal to the border and viewports that cut the figure: the page must
    // end as with a stack that never fills, and that page must be the
    // region the seed reaches.
    struct Figure {
        const char* name;
        int w, h;
        std::function<void()> draw;
        int sx, sy;
    };
    constexpr int kBorder = 9;
    const Figure figures[] = {
        {"comb", 40, 20, [] { draw_comb(40, 20, kBorder); }, 1, 1},
        {"spiral", 61, 47, [] { draw_spiral(61, 47, kBorder); }, 1, 1},
        {"maze", 97, 71, [] { draw_maze(kBorder, 5); }, 1, 1},
        {"wide maze", 203, 29, [] { draw_maze(kBorder, 6); }, 101, 13},
        {"clutter", 150, 90,
         [] {
             std::mt19937 rng(8);
             std::uint8_t* const page = graph::detail::context().pages.active_pixels();
             for (int k = 0; k < 150 * 90; ++k) page[k] = static_cast<std::uint8_t>(rng() % 3 ? 0 : rng() % 16);
             graph::setcolor(kBorder);
             for (int i = 0; i < 40; ++i)
                 graph::line(static_cast<int>(rng() % 150), static_cast<int>(rng() % 90), static_cast<int>(rng() % 150),
                             static_cast<int>(rng() % 90));
         },
         75, 45},
    };
    struct Style {
        int pattern, colour;
    };
    const Style styles[] = {{1, 3}, {9, 4}, {1, kBorder}, {11, kBorder}};
    for (const Figure& f : figures) {
        open(f.w, f.h);
        f.draw();
        const auto figure = snapshot();
        for (const bool viewport : {false, true}) {
            const int vx1 = viewport ? 3 : 0, vy1 = viewport ? 2 : 0;
            const int vx2 = viewport ? f.w - 5 : f.w - 1, vy2 = viewport ? f.h - 4 : f.h - 1;
            graph::setviewport(vx1, vy1, vx2, vy2, true);
            if (px(f.sx, f.sy) == kBorder) continue;
            const auto in = region(f.sx, f.sy, kBorder, vx1, vy1, vx2, vy2);
            for (const Style st : styles) {
                graph::setfillstyle(st.pattern, st.colour);
                const Filled room = fill_with(figure, 1u << 20, f.sx - vx1, f.sy - vy1, kBorder);
                ASSERT_EQ(0, room.result);
                int outside = 0;
                for (std::size_t k = 0; k < figure.size(); ++k) outside += !in[k] && room.page[k] != figure[k];
                EXPECT_EQ(0, outside) << f.name;
                for (const unsigned budget : {graph::detail::kFloodBytesPerSpan, 2 * graph::detail::kFloodBytesPerSpan,
                                              64u, 200u}) {
                    const Filled small = fill_with(figure, budget, f.sx - vx1, f.sy - vy1, kBorder);
                    EXPECT_EQ(0, small.result);
                    EXPECT_TRUE(small.page == room.page) << f.name << (viewport ? " in a viewport" : "") << ", pattern "
                                                         << st.pattern << ", budget " << budget;
                }
            }
        }
    }
}

TEST_F(Raster, FloodBelowOneSpanOfWorkingMemoryFillsNothingAndSaysSo) {
    open(40, 20);
    draw_comb(40, 20, 1);
    const auto figure = snapshot();
    graph::setfillstyle(1, 3);
    for (unsigned budget = 0; budget < graph::detail::kFloodBytesPerSpan; ++budget) {
        const Filled f = fill_with(figure, budget, 1, 1, 1);
        EXPECT_EQ(-7, f.result) << budget;
        EXPECT_TRUE(f.page == figure) << budget;
    }
    // With nothing to fill the budget is never asked for.
    EXPECT_EQ(0, fill_with(figure, 0, 0, 0, 1).result);
    const Filled one = fill_with(figure, graph::detail::kFloodBytesPerSpan, 1, 1, 1);
    EXPECT_EQ(0, one.result);
    for (int x = 1; x < 39; x += 2) EXPECT_EQ(3, px(x, 18)) << x;  // every tooth
}

}  // namespace
}  // namespace rastertest
