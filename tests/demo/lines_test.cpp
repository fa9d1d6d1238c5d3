// The line pages: the chord star over the aspects a driver could report,
// the relative block figure in its patterned field, and the bouncing line
// with its trail against a model of its rules.
#include "page_aspect.h"
#include "page_run.h"
#include "page_sheet.h"

#include "graph.h"
#include "kaleido.h"
#include "pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <set>
#include <utility>

using namespace pagetest;
using std::int16_t;
using std::int32_t;
using std::uint16_t;

namespace {

class MoveToTest : public testing::TestWithParam<AspectCase> {};

struct Point {
    long long x, y;
    auto operator<=>(const Point&) const = default;
};

// One circle around the viewport's centre, at the radius the search for the
// margin ends on, then fifteen points every 24 degrees on it, counter-
// clockwise from the right, each joined once to every point (itself too: a
// dot) by a moveto and a lineto.
TEST_P(MoveToTest, EveryPairOfFifteenPointsOnTheCorrectedCircleJoinedOnce) {
    const AspectCase c = GetParam();
    const PageRun run = RunPage(MoveToDemo, AspectRun(c));
    EXPECT_NE(std::find(run.head.begin(), run.head.end(),
                        Call("outtextxy", {MaxX / 2, 2, "MoveTo, LineTo demonstration"})),
              run.head.end());
    ASSERT_GE(run.body.size(), 3u);
    const AspectScale scale = ScaleOf(Results(run.body[0]), c);
    const Viewport vp = BodyViewport({run.body.begin() + 1, run.body.end()});
    EXPECT_EQ(vp.x1, 1);
    EXPECT_EQ(vp.y1, 13);
    EXPECT_EQ(vp.x2, MaxX - 1);
    EXPECT_EQ(vp.y2, MaxY - 13);
    const auto H = static_cast<std::int16_t>(vp.h());
    const long long cx = vp.w() / 2, cy = H / 2;

    const auto circle = Args(run.body[2]);
    ASSERT_EQ("circle", Name(run.body[2]));
    ASSERT_EQ(3u, circle.size());
    EXPECT_EQ(cx, circle[0]);
    EXPECT_EQ(cy, circle[1]);
    const int r = static_cast<int>(circle[2]);
    // The corrected height, added in 16 bits as the page adds it, against the margin.
    ExpectRadiusSearch(cy, r, [&](int radius) {
        return static_cast<std::int16_t>(cy + scale(radius)) >= H - 20;
    });
    if (scale.xasp == scale.yasp) {
        EXPECT_EQ(cy, r) << "square pixels: half the height, touching top and bottom";
    }

    // Where the fifteen points must lie: every 24 degrees, counter-clockwise
    // from the right, the vertical offset corrected for the aspect, all in
    // 16 bits. (Where the correction flattens the circle, points coincide.)
    std::vector<Point> points;
    for (int i = 0; i < 15; ++i) {
        const double a = 24.0 * i * std::numbers::pi / 180.0;
        points.push_back({static_cast<std::int16_t>(cx + Nearest(r * std::cos(a))),
                          static_cast<std::int16_t>(cy - scale(Nearest(r * std::sin(a))))});
    }
    EXPECT_EQ(points[0], (Point{static_cast<std::int16_t>(cx + r), cy})) << "the first point on the right";
    std::multiset<std::pair<Point, Point>> wanted, joined;
    for (int i = 0; i < 15; ++i)
        for (int j = i; j < 15; ++j) wanted.insert(std::minmax(points[i], points[j]));

    // The chords: each a moveto and a lineto, every pair of points once.
    for (std::size_t i = 3; i < run.body.size(); i += 2) {
        ASSERT_LT(i + 1, run.body.size());
        ASSERT_EQ("moveto", Name(run.body[i]));
        ASSERT_EQ("lineto", Name(run.body[i + 1]));
        const auto from = Args(run.body[i]), to = Args(run.body[i + 1]);
        joined.insert(std::minmax(Point{from[0], from[1]}, Point{to[0], to[1]}));
    }
    EXPECT_EQ(120u, joined.size());
    EXPECT_TRUE(wanted == joined) << "the chords are not those of every pair of the fifteen points";
    pagetest::Stop();
}

// Mode 1 has H = 453 (CentreY 226): at 65535 / 1 CentreY - R first wraps to
// the margin or beyond at R = CentreY + 32769.
INSTANTIATE_TEST_SUITE_P(Aspects, MoveToTest, testing::ValuesIn(DriverAspects()),
                         AspectCaseName);

// The block figure: the viewport widened onto the frame, the positions read
// back after each relative move where the moves lead, one polygon of the
// border and the figure's closed outline (5 by 6 units, centred) in the
// diamond pattern, inner edges inside the outline, and the flood fill's seed
// at the centre closed in by inner edges, a unit wide and two high.
TEST(LineRelTest, BlockFigureCentredInAPatternedFieldWithItsCentreEnclosed) {
    for (int mode : {1, 3, 4}) {
        SCOPED_TRACE(mode);
        const PageRun run = RunPage(LineRelDemo, Static(mode));
        ASSERT_GE(run.body.size(), 3u);
        const Viewport page = BodyViewport(run.body);
        EXPECT_EQ(Call("setviewport", {page.x1 - 1, page.y1 - 1, page.x2 + 1, page.y2 + 1, 1}), run.body[1]);
        const Viewport wide = BodyViewport({run.body.begin() + 2, run.body.end()});
        EXPECT_EQ(0, wide.x1);
        EXPECT_EQ(12, wide.y1) << "on the frame's rectangle";
        EXPECT_EQ(MaxX, wide.x2);
        EXPECT_EQ(MaxY - 12, wide.y2);
        const long long W = wide.w(), H = wide.h(), U = W / 9, V = H / 8;

        Point at{0, 0};
        std::vector<Point> read_back;
        std::vector<long long> polygon, pattern;
        std::vector<std::pair<Point, Point>> inner;
        std::vector<long long> seed;
        for (std::size_t i = 3; i < run.body.size(); ++i) {
            const std::string& line = run.body[i];
            const std::string op = Name(line);
            const auto n = Args(line);
            if (op == "moveto") at = {n[0], n[1]};
            else if (op == "moverel") at = {at.x + n[0], at.y + n[1]};
            else if (op == "linerel") {
                ASSERT_FALSE(polygon.empty()) << "edges after the field";
                const Point to{at.x + n[0], at.y + n[1]};
                inner.push_back({at, to});
                at = to;
            } else if (op == "getx") {
                EXPECT_EQ(at.x, Result(line)) << "the position where the moves lead";
                read_back.push_back({Result(line), 0});
            } else if (op == "gety") {
                EXPECT_EQ(at.y, Result(line));
                ASSERT_FALSE(read_back.empty());
                read_back.back().y = Result(line);
            } else if (op == "setfillpattern") pattern = n;
            else if (op == "fillpoly") polygon.assign(n.begin() + 1, n.end());
            else if (op == "floodfill") {
                seed = n;
                EXPECT_EQ(run.body.size(), i + 1) << "the fill comes last";
            } else ADD_FAILURE() << "not a call of the figure: " << line;
        }
        EXPECT_EQ(pattern, (std::vector<long long>{0x00, 0x10, 0x28, 0x44, 0x28, 0x10, 0x00, 0x00, MaxColor}));

        // The polygon: the border closed, then the outline as read back.
        ASSERT_EQ(24u, polygon.size());
        EXPECT_EQ(std::vector<long long>(polygon.begin(), polygon.begin() + 10),
                  (std::vector<long long>{0, 0, W, 0, W, H, 0, H, 0, 0}));
        ASSERT_EQ(7u, read_back.size());
        for (std::size_t k = 0; k < 7; ++k) {
            EXPECT_EQ(read_back[k].x, polygon[10 + 2 * k]);
            EXPECT_EQ(read_back[k].y, polygon[11 + 2 * k]);
        }
        EXPECT_EQ(read_back.front(), read_back.back()) << "the outline closes";
        long long left = W, right = 0, top = H, bottom = 0;
        for (const Point& p : read_back) {
            left = std::min(left, p.x), right = std::max(right, p.x);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
        EXPECT_EQ(5 * U, right - left);
        EXPECT_EQ(6 * V, bottom - top);
        EXPECT_LE(std::abs(left + right - W), 2) << "centred across";
        EXPECT_LE(std::abs(top + bottom - H), 2) << "centred down";

        // Inner edges inside the outline; the seed closed in on every side.
        ASSERT_FALSE(inner.empty());
        for (const auto& [a, b] : inner)
            for (const Point& p : {a, b}) {
                EXPECT_TRUE(p.x >= left && p.x <= right && p.y >= top && p.y <= bottom) << p.x << ", " << p.y;
            }
        ASSERT_EQ(3u, seed.size());
        EXPECT_EQ(seed, (std::vector<long long>{W / 2, H / 2, MaxColor}));
        // The nearest inner edge on each side of the seed: they close in a
        // rectangle one unit wide and two high.
        long long near_left = left - 1, near_right = right + 1, near_top = top - 1, near_bottom = bottom + 1;
        for (const auto& [a, b] : inner) {
            if (a.x == b.x && std::min(a.y, b.y) <= seed[1] && std::max(a.y, b.y) >= seed[1]) {
                if (a.x < seed[0]) near_left = std::max(near_left, a.x);
                if (a.x > seed[0]) near_right = std::min(near_right, a.x);
            }
            if (a.y == b.y && std::min(a.x, b.x) <= seed[0] && std::max(a.x, b.x) >= seed[0]) {
                if (a.y < seed[1]) near_top = std::max(near_top, a.y);
                if (a.y > seed[1]) near_bottom = std::min(near_bottom, a.y);
            }
        }
        EXPECT_EQ(U, near_right - near_left) << "the filled rectangle's width";
        EXPECT_EQ(2 * V, near_bottom - near_top) << "the filled rectangle's height";
        pagetest::Stop();
    }
}

// The bouncing line, rebuilt from its rules: history of 100, bounce at 1 and
// the bound, colours and movements on their countdowns, the pull to the
// middle, and four mirror copies per line. An independent reference on
// purpose (the test's oracle): written from the rules, not from the page's
// code, so that a fault in the page cannot hide in a shared copy. Only the
// random numbers come from the program's own generator.
struct LineModel {
    int16_t Xmax, Ymax;
    Rng rng;
    int16_t maxcolor;
    int16_t X1, Y1, X2, Y2, dX1 = 0, dX2 = 0, dY1 = 0, dY2 = 0;
    int16_t C[4] = {};
    int16_t colours_in = 0, deltas_in = 0;
    std::array<std::array<int16_t, 4>, 100> history{};
    int index = 0;
    long bounces = 0, pulls = 0, recolours = 0;

    void Colours() {
        for (auto& c : C) c = static_cast<int16_t>(rng(static_cast<uint16_t>(maxcolor)) + 1);
        colours_in = static_cast<int16_t>(3 * (rng(5) + 1));
        ++recolours;
    }
    void Bounce(int16_t& p, int16_t& d, int16_t bound) {
        const int n = p + d;
        if (n < 1 || n > bound) {
            d = static_cast<int16_t>(-d);
            ++bounces;
        } else {
            p = static_cast<int16_t>(n);
        }
    }
    void Mirror(std::vector<std::string>& out, const std::array<int16_t, 4>& l, const int16_t* c) {
        const int x1 = l[0], y1 = l[1], x2 = l[2], y2 = l[3];
        const int lines[4][4] = {{x1, y1, x2, y2},
                                 {Xmax - x1, y1, Xmax - x2, y2},
                                 {x1, Ymax - y1, x2, Ymax - y2},
                                 {Xmax - x1, Ymax - y1, Xmax - x2, Ymax - y2}};
        for (int k = 0; k < 4; ++k) {
            out.push_back(Call("setcolor", {c[k]}));
            out.push_back(Call("line", {lines[k][0], lines[k][1], lines[k][2], lines[k][3]}));
        }
    }
    void Cycle(std::vector<std::string>& out) {
        static const int16_t black[4] = {0, 0, 0, 0};
        Mirror(out, history[index], black);
        if (colours_in == 0) Colours();
        if (deltas_in == 0) {
            for (int16_t* d : {&dX1, &dX2, &dY1, &dY2}) *d = static_cast<int16_t>(rng(16) - 8);
            deltas_in = static_cast<int16_t>(2 * (rng(4) + 1));
        }
        Bounce(X1, dX1, Xmax);
        Bounce(X2, dX2, Xmax);
        Bounce(Y1, dY1, Ymax);
        Bounce(Y2, dY2, Ymax);
        if (rng(5) == 3) {
            X1 = static_cast<int16_t>((X1 + X2) / 2);
            Y2 = static_cast<int16_t>((Y1 + Y2) / 2);
            ++pulls;
        }
        history[index] = {X1, Y1, X2, Y2};
        Mirror(out, history[index], C);
        index = (index + 1) % 100;
        --colours_in;
        --deltas_in;
    }
};

TEST(LineDemoTest, TrailOfHundredBouncingLinesOverManyCycles) {
    constexpr int kCycles = 400;
    const std::uint32_t seed = 777;
    // Rebuilt first, to know the generator's state after kCycles; mode 3 is
    // 320 x 200 in 256 colours, small enough for many bounces.
    const int16_t x2 = 319 - 1, y2 = 199 - 13;
    const int16_t maxcolor = 255;

    LineModel m{static_cast<int16_t>(x2 - 1), static_cast<int16_t>(y2 - 3), Rng{seed}, maxcolor,
                static_cast<int16_t>(x2 / 2), static_cast<int16_t>(y2 / 2),
                static_cast<int16_t>(x2 / 2), static_cast<int16_t>(y2 / 2)};
    m.history.fill({m.X1, m.Y1, m.X2, m.Y2});
    std::vector<std::string> expected{Call("getviewsettings") + " -> {1, 13, " + std::to_string(x2) +
                                      ", " + std::to_string(y2) + ", 1}"};
    m.Colours();
    for (int i = 0; i < kCycles; ++i) m.Cycle(expected);
    EXPECT_GT(m.bounces, 10);
    EXPECT_GT(m.pulls, 10);
    EXPECT_GT(m.recolours, 10);

    const PageRun run = RunPage(LineDemo, Animated(3, seed, m.rng.state));
    ASSERT_EQ(MaxColor, maxcolor);
    ASSERT_EQ(run.body.size(), expected.size());
    TraceReader t(run.body);
    for (const auto& line : expected) t.Is(line);
    EXPECT_EQ(RandSeed, m.rng.state);
    // From cycle 101 on, each cycle first erases the line of 100 cycles before.
    const std::size_t per = 16;
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(run.body[1 + 100 * per + 2 * k + 1], run.body[1 + 8 + 2 * k + 1]);
    pagetest::Stop();
}

// The two pages that draw the same picture on every run, whole.
TEST(LinePageSheets, MoveToAndLineRel) {
    pagetest::ExpectSheetAfterPage("pages/moveto", MoveToDemo);
    pagetest::ExpectSheetAfterPage("pages/linerel", LineRelDemo);
}

}  // namespace
