// The chart pages against their construction: the pie's radius search,
// slices and labels, and the scales and bars of both bar charts.
#include "page_run.h"

#include "graph.h"
#include "kaleido.h"
#include "pages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace pagetest;
using std::int16_t;
using std::int32_t;
using std::uint16_t;

namespace {

struct PieCase {
    const char* name;
    int mode;
    int xasp, yasp;  // 0, 0: the mode's own
    int radius;      // the radius the search must end on; 0: the first that reaches the wanted height
    bool endless = false;  // no 16-bit radius reaches it
};
void PrintTo(const PieCase& c, std::ostream* os) { *os << c.name; }

class PieSliceTest : public testing::TestWithParam<PieCase> {};

TEST_P(PieSliceTest, FourSlicesWithLabelsOutsideTheRim) {
    const PieCase c = GetParam();
    const std::uint32_t seed = 2024;
    RunOptions o = Static(c.mode, seed);
    if (c.xasp || c.yasp) o.setup = [c] { SetAspect(c.xasp, c.yasp); };
    const PageRun run = RunPage(PieSliceDemo, o);
    TraceReader t(run.body);
    const auto asp = t.Returns("getaspectratio()");
    const auto vp = t.Returns("getviewsettings()");
    ASSERT_TRUE(t.ok());
    if (c.xasp == 0 && c.yasp != 0) {
        EXPECT_EQ(asp[0], 0) << "the driver's zero reaches the page";
    }
    auto Xasp = static_cast<uint16_t>(asp[0]), Yasp = static_cast<uint16_t>(asp[1]);
    if (Xasp == 0 || Yasp == 0) Xasp = Yasp = 1;  // drawn as square pixels
    auto sba = [&](int v) { return static_cast<int16_t>(int32_t{static_cast<int16_t>(v)} * Xasp / Yasp); };
    const int W = vp[2] - vp[0], H = vp[3] - vp[1];
    const int cx = W / 2, cy = H / 2 + 20;
    const int wanted = static_cast<int>(std::lround(H / 3.6));
    auto reaches = [&](int r) { return sba(r) >= wanted; };
    int radius = c.radius;
    if (c.endless) {
        // No 16-bit radius reaches it: the search stops back at its start.
        int reached = 0;
        for (int k = 0; k < 65536; ++k) reached += reaches(k);
        EXPECT_EQ(0, reached);
        EXPECT_EQ(H / 3, radius);
    } else {
        if (radius == 0)
            for (radius = H / 3; radius < 65535 && !reaches(radius);) ++radius;
        // The first radius from H div 3 on, counting up, that reaches it.
        EXPECT_TRUE(reaches(radius));
        int earlier = 0;
        for (int k = H / 3; k < radius; ++k) earlier += reaches(k);
        EXPECT_EQ(0, earlier);
    }
    // Label positions are 16-bit coordinates, wrapped as the page adds them.
    auto coord = [](int v) { return static_cast<int16_t>(v); };
    t.Is(Call("settextstyle", {1, 0, 4}));
    t.Is(Call("settextjustify", {1, 2}));
    t.Is(Call("outtextxy", {cx, 0, "This is a pie chart!"}));
    t.Is(Call("settextstyle", {1, 0, 3}));
    Rng r{seed};
    struct Slice {
        int style, x, y, from, to, angle, h, v, shift, lift;
        const char* text;
    };
    const Slice slices[] = {
        {1, cx + 10, cy - sba(10), 0, 90, 45, 0, 0, 10, 10, "25 %"},
        {7, cx, cy, 225, 360, 293, 0, 2, 0, 0, "37.5 %"},
        {9, cx - 10, cy, 135, 225, 180, 2, 1, -10, 0, "25 %"},
        {10, cx, cy, 90, 135, 112, 2, 0, 0, 0, "12.5 %"},
    };
    for (const Slice& s : slices) {
        t.Is(Call("setfillstyle", {s.style, r(MaxColor) + 1}));
        t.Is(Call("pieslice", {s.x, s.y, s.from, s.to, radius}));
        const double a = s.angle * std::numbers::pi / 180.0;
        const int X = Nearest(radius * std::cos(a)), Y = Nearest(radius * std::sin(a));
        t.Is(Call("settextjustify", {s.h, s.v}));
        const auto tw = t.Returns("textwidth(\"H\")");
        if (!t.ok()) break;
        // Left-justified labels sit one "H" to the right, right-justified ones
        // one "H" to the left.
        const int gap = s.h == 0 ? tw[0] : -tw[0];
        t.Is(Call("outtextxy", {coord(cx + s.shift + X + gap), coord(cy - sba(Y + s.lift)), s.text}));
    }
    t.AtEnd();
    pagetest::Stop();
}

// Mode 1 has H = 453: the search starts at 151 and wants 126. At 65535 / 1
// the corrected radius of R is -R in 16 bits, positive first at R = 32769
// (-32767 as a 16-bit value); at 32767 / 1 every odd radius is. At 32768 / 1
// the corrected radius is 0 or -32768, at 1 / 300 at most 109 and at
// 1 / 65535 always 0: no radius reaches 126.
INSTANTIATE_TEST_SUITE_P(Aspects, PieSliceTest,
                         testing::Values(PieCase{"square", 1, 0, 0, 151},
                                         PieCase{"wide_pixels", 4, 0, 0, 0},
                                         PieCase{"zero_x", 1, 0, 10000, 151},
                                         PieCase{"ratio_65535_1", 1, 65535, 1, 32769},
                                         PieCase{"ratio_32767_1", 1, 32767, 1, 151},
                                         PieCase{"ratio_32768_1", 1, 32768, 1, 151, true},
                                         PieCase{"ratio_1_300", 1, 1, 300, 151, true},
                                         PieCase{"ratio_1_65535", 1, 1, 65535, 151, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BarCase {
    const char* name;
    void (*page)();
    const char* caption;
    int top;
    int columns;
    bool three_d;
    int first_label;
    std::vector<double> heights;
    std::vector<int> styles;
};
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class BarChartTest : public testing::TestWithParam<BarCase> {};

TEST_P(BarChartTest, AxesScaleTicksAndBars) {
    const BarCase c = GetParam();
    const std::uint32_t seed = 8;
    const PageRun run = RunPage(c.page, Static(1, seed));
    TraceReader t(run.body);
    const auto th = t.Returns("textheight(\"M\")");
    const auto V = t.Returns("getviewsettings()");
    ASSERT_TRUE(t.ok());
    const int M = 3 * th[0];
    t.Is(Call("settextjustify", {1, 2}));
    t.Is(Call("settextstyle", {1, 0, 4}));
    t.Is(Call("outtextxy", {MaxX / 2, 6, c.caption}));
    t.Is(Call("settextstyle", {0, 0, 1}));
    t.Is(Call("setviewport", {V[0] + 50, V[1] + c.top, V[2] - 50, V[3] - 10, 1}));
    const auto vp = t.Returns("getviewsettings()");
    ASSERT_TRUE(t.ok());
    const int W = vp[2] - vp[0], H = vp[3] - vp[1];
    t.Is(Call("line", {M, M, M, H - M}));
    t.Is(Call("line", {M, H - M, W - M, H - M}));
    const double ystep = (H - 2.0 * M) / 5, xstep = (W - 2.0 * M) / c.columns;

    t.Is(Call("settextjustify", {0, 1}));
    int y = H - M;
    for (int i = 0; i <= 5; ++i) {
        t.Is(Call("line", {M / 2, y, M, y}));
        t.Is(Call("outtextxy", {0, y, std::to_string(i)}));
        y = Nearest(y - ystep);
    }
    const int depth = c.three_d ? static_cast<int>(xstep / 4) : 0;
    t.Is(Call("settextjustify", {1, 2}));
    Rng r{seed};
    int x = M;
    for (int i = 1; i <= c.columns + 1; ++i) {
        t.Is(Call("setcolor", {MaxColor}));
        t.Is(Call("line", {x, H - M, x, H - 3 - M / 2}));
        t.Is(Call("outtextxy", {x, H - M / 2, std::to_string(c.first_label + i - 1)}));
        if (i <= static_cast<int>(c.heights.size())) {
            t.Is(Call("setfillstyle", {c.styles[i - 1], r(MaxColor) + 1}));
            t.Is(Call("setcolor", {MaxColor}));
            const int top = Nearest((H - M) - c.heights[i - 1] * ystep);
            const int right = Nearest(x + xstep - depth);
            if (c.three_d) {
                t.Is(Call("bar3d", {x, top, right, H - M - 1, depth, 1}));
                t.Is(Call("floodfill", {right, top - 1, MaxColor}));
                t.Is(Call("floodfill", {right + 1, top, MaxColor}));
            } else {
                t.Is(Call("bar", {x, top, right, H - M - 1}));
                t.Is(Call("rectangle", {x, top, right, H - M - 1}));
            }
        }
        x = Nearest(x + xstep);
    }
    t.AtEnd();
    pagetest::Stop();
}

INSTANTIATE_TEST_SUITE_P(
    Charts, BarChartTest,
    testing::Values(BarCase{"three_d", Bar3DDemo, "These are 3D bars !", 40, 7, true, 0,
                            {1.0, 4.5, 3.0, 2.2, 3.9, 1.8, 0.7}, {1, 2, 3, 4, 5, 6, 7}},
                    BarCase{"flat", BarDemo, "These are 2D bars !", 30, 5, false, 1,
                            {1, 3, 5, 2, 4}, {1, 3, 10, 5, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
