// The chart pages: the pie's radius search over the aspects a driver could
// report, its four slices that make one whole with labels outside the rim
// that add up to a hundred per cent; the bar charts' axes, evenly spaced
// ticks and bars standing on the axis at their heights, inside their
// viewport; and the fixed order of the fill colours' random draws.
#include "page_aspect.h"
#include "page_run.h"

#include "graph.h"
#include "kaleido.h"
#include "pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

using namespace pagetest;

namespace {

// Two 16-bit coordinates that differ by rounding alone.
bool Near16(long long a, long long b) {
    return std::abs(static_cast<std::int16_t>(static_cast<std::int16_t>(a) - static_cast<std::int16_t>(b))) <= 1;
}

struct Slice {
    long long style = 0, colour = 0;
    long long x = 0, y = 0, from = 0, to = 0, radius = 0;
    long long label_x = 0, label_y = 0, h = 0, v = 0, gap = 0;  // gap: textwidth("H") measured for the label
    std::string text;
    bool labelled = false;
};

class PieSliceTest : public testing::TestWithParam<AspectCase> {};

TEST_P(PieSliceTest, FourSlicesMakeAWholeLabelledOutsideTheRim) {
    const AspectCase c = GetParam();
    const std::uint32_t seed = 2024;
    const PageRun run = RunPage(PieSliceDemo, AspectRun(c, seed));
    ASSERT_GE(run.body.size(), 2u);
    const AspectScale scale = ScaleOf(Results(run.body[0]), c);
    const Viewport vp = BodyViewport({run.body.begin() + 1, run.body.end()});
    const long long W = vp.w(), H = vp.h(), cx = W / 2, cy = H / 2 + 20;

    std::vector<Slice> slices;
    std::vector<long long> fill, justify;
    long long tw = 0;
    int titles = 0;
    for (std::size_t i = 2; i < run.body.size(); ++i) {
        const std::string& line = run.body[i];
        const std::string op = Name(line);
        const auto n = Args(line);
        if (op == "setfillstyle") fill = n;
        if (op == "settextjustify") justify = n;
        if (StartsWith(line, "textwidth(\"H\")")) tw = Result(line);
        if (op == "pieslice") {
            Slice s;
            s.style = fill.at(0), s.colour = fill.at(1);
            s.x = n[0], s.y = n[1], s.from = n[2], s.to = n[3], s.radius = n[4];
            slices.push_back(s);
        }
        if (op == "outtextxy" && slices.empty()) {
            ++titles;
            EXPECT_EQ(Call("outtextxy", {cx, 0, "This is a pie chart!"}), line);
            EXPECT_EQ(justify, (std::vector<long long>{1, 2})) << "the title centred at the top";
        } else if (op == "outtextxy") {
            Slice& s = slices.back();
            ASSERT_FALSE(s.labelled) << "one label per slice";
            s.labelled = true;
            s.label_x = n[0], s.label_y = n[1], s.h = justify.at(0), s.v = justify.at(1), s.gap = tw;
            s.text = TextOf(line);
        }
    }
    EXPECT_EQ(1, titles);
    ASSERT_EQ(4u, slices.size());

    // One radius for all, where the search for the corrected height ends.
    const int radius = static_cast<int>(slices[0].radius);
    for (const Slice& s : slices) EXPECT_EQ(radius, s.radius);
    const long long wanted = std::lround(H / 3.6);
    ExpectRadiusSearch(static_cast<int>(H / 3), radius, [&](int r) { return scale(r) >= wanted; });
    if (scale.xasp == scale.yasp) {
        EXPECT_EQ(H / 3, radius) << "square pixels: a third of the height";
    }

    // The slices make one whole circle with no overlap, each its own fill
    // style in a colour drawn from the generator slice by slice.
    std::vector<const Slice*> by_angle;
    for (const Slice& s : slices) by_angle.push_back(&s);
    std::sort(by_angle.begin(), by_angle.end(), [](auto a, auto b) { return a->from < b->from; });
    long long at = 0;
    for (const Slice* s : by_angle) {
        EXPECT_EQ(at, s->from);
        EXPECT_LT(s->from, s->to);
        at = s->to;
    }
    EXPECT_EQ(360, at);
    Rng r{seed};
    double percent = 0;
    for (std::size_t i = 0; i < slices.size(); ++i) {
        const Slice& s = slices[i];
        SCOPED_TRACE(testing::Message() << "slice " << s.from << " to " << s.to);
        EXPECT_EQ(r(MaxColor) + 1, s.colour) << "the fill colours' order of draws";
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(slices[j].style, s.style);
        // Pulled out at most 10 pixels from the pie's centre.
        EXPECT_LE(std::abs(s.x - cx), 10);
        EXPECT_TRUE(Near16(s.y, cy) || Near16(s.y, cy - scale(10)));

        // The label tells the slice's share and stands at its middle angle,
        // one "H" beyond the rim on the outer side.
        const double share = 100.0 * (s.to - s.from) / 360;
        percent += share;
        char text[16];
        std::snprintf(text, sizeof text, share == std::floor(share) ? "%.0f %%" : "%.1f %%", share);
        EXPECT_EQ(text, s.text);
        const double middle = (s.from + s.to) / 2.0;
        const bool found = [&] {
            for (double a : {std::floor(middle), std::ceil(middle)}) {
                const double rad = a * std::numbers::pi / 180;
                const long long X = Nearest(radius * std::cos(rad)), Y = Nearest(radius * std::sin(rad));
                const bool right = std::cos(rad) >= 0;
                if (s.h != (right ? 0 : 2)) continue;  // justified away from the pie
                if (s.label_x != static_cast<std::int16_t>(s.x + X + (right ? s.gap : -s.gap))) continue;
                if (Near16(s.label_y, s.y - scale(static_cast<std::int32_t>(Y)))) return true;
            }
            return false;
        }();
        EXPECT_TRUE(found) << "label " << s.text << " at " << s.label_x << ", " << s.label_y << " justified "
                           << s.h << ", " << s.v;
        EXPECT_TRUE(s.labelled);
        EXPECT_GT(s.gap, 0);
    }
    EXPECT_DOUBLE_EQ(100.0, percent);
    pagetest::Stop();
}

// Mode 1 has H = 453: the search starts at 151 and wants 126, and 65535 / 1
// reaches it first at 32769 (-32767 as a 16-bit value).
INSTANTIATE_TEST_SUITE_P(Aspects, PieSliceTest, testing::ValuesIn(DriverAspects()),
                         AspectCaseName);

struct BarCase {
    const char* name;
    void (*page)();
    const char* caption;
    int top;  // the chart viewport's top below the drawing viewport's
    bool three_d;
    int first_label;  // the x axis's first tick label
    std::vector<double> heights;  // in steps of the y scale
    std::vector<int> styles;
};
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

struct Tick {
    long long x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string label;
    long long label_x = 0, label_y = 0;
};
struct Bar {
    long long style = 0, colour = 0, left = 0, top = 0, right = 0, bottom = 0, depth = 0;
    std::vector<std::vector<long long>> seeds;  // the flood fills of a 3-D bar's faces
    bool outlined = false;
};

class BarChartTest : public testing::TestWithParam<BarCase> {};

// Reads a bar chart and checks what every one keeps to: the caption, the
// chart viewport inside the drawing viewport, two axes a margin in, six
// evenly spaced y ticks labelled 0 to 5 upwards, x ticks evenly spaced from
// the y axis to the far end of the x axis, and a bar between every two x
// ticks standing just above the axis at its height, filled in its style in a
// colour drawn from the generator bar by bar and outlined in MaxColor.
TEST_P(BarChartTest, AxesEvenTicksAndBarsStandingOnTheAxisAtTheirHeights) {
    const BarCase c = GetParam();
    const std::uint32_t seed = 8;
    const PageRun run = RunPage(c.page, Static(1, seed));
    ASSERT_GE(run.body.size(), 2u);
    const long long M = 3 * Result(run.body[0]);
    const Viewport drawing = BodyViewport({run.body.begin() + 1, run.body.end()});
    const std::size_t caption = Find(run.body, "outtextxy(");
    ASSERT_LT(caption, run.body.size());
    EXPECT_EQ(Call("outtextxy", {MaxX / 2, 6, c.caption}), run.body[caption]);
    const std::size_t open = Find(run.body, "setviewport(");
    ASSERT_LT(open + 1, run.body.size());
    EXPECT_EQ(Call("setviewport", {drawing.x1 + 50, drawing.y1 + c.top, drawing.x2 - 50, drawing.y2 - 10, 1}),
              run.body[open]);
    const auto v = Results(run.body[open + 1]);
    ASSERT_EQ(5u, v.size());
    const long long W = v[2] - v[0], H = v[3] - v[1];

    std::vector<std::vector<long long>> axes;
    std::vector<Tick> yticks, xticks;
    std::vector<Bar> bars;
    std::vector<long long> fill;
    long long colour = MaxColor;
    for (std::size_t i = open + 2; i < run.body.size(); ++i) {
        const std::string& line = run.body[i];
        const std::string op = Name(line);
        const auto n = Args(line);
        if (op == "setcolor") colour = n.at(0);
        else if (op == "setfillstyle") fill = n;
        else if (op == "line" && n[0] == M && n[1] == M) axes.push_back(n);
        else if (op == "line" && n[0] == M && n[1] == H - M && n[2] == W - M) axes.push_back(n);
        else if (op == "line" && n[1] == n[3]) yticks.push_back({n[0], n[1], n[2], n[3], {}, 0, 0});
        else if (op == "line") xticks.push_back({n[0], n[1], n[2], n[3], {}, 0, 0});
        else if (op == "outtextxy") {
            Tick& t = xticks.empty() ? yticks.back() : xticks.back();
            t.label = TextOf(line), t.label_x = n[0], t.label_y = n[1];
        } else if (op == "bar" || op == "bar3d") {
            EXPECT_EQ(MaxColor, colour) << "outlined in MaxColor";
            bars.push_back({fill.at(0), fill.at(1), n[0], n[1], n[2], n[3], op == "bar3d" ? n[4] : 0, {}});
            if (op == "bar3d") {
                EXPECT_EQ(1, n[5]) << "its top drawn";
            }
        } else if (op == "rectangle") {
            ASSERT_FALSE(bars.empty());
            EXPECT_EQ(n, (std::vector<long long>{bars.back().left, bars.back().top, bars.back().right,
                                                  bars.back().bottom}));
            bars.back().outlined = true;
        } else if (op == "floodfill") {
            ASSERT_FALSE(bars.empty());
            EXPECT_EQ(MaxColor, n[2]) << "filled up to the outline";
            bars.back().seeds.push_back(n);
        }
        if (op == "line" || op == "outtextxy") {
            EXPECT_EQ(MaxColor, colour) << line;
        }
    }
    EXPECT_EQ(axes, (std::vector<std::vector<long long>>{{M, M, M, H - M}, {M, H - M, W - M, H - M}}));

    const double ystep = (H - 2.0 * M) / 5;
    ASSERT_EQ(6u, yticks.size());
    for (std::size_t i = 0; i < yticks.size(); ++i) {
        const Tick& t = yticks[i];
        EXPECT_EQ(std::to_string(i), t.label);
        EXPECT_EQ(M / 2, t.x1);
        EXPECT_EQ(M, t.x2) << "a tick out of the y axis";
        EXPECT_LE(std::abs(t.y1 - (H - M - ystep * static_cast<double>(i))), 1.0) << "y tick " << i;
        EXPECT_EQ(0, t.label_x);
        EXPECT_EQ(t.y1, t.label_y);
    }
    const std::size_t ticks = xticks.size();
    ASSERT_EQ(c.heights.size() + 1, ticks) << "a tick either side of every bar";
    const double xstep = (W - 2.0 * M) / static_cast<double>(ticks - 1);
    for (std::size_t i = 0; i < ticks; ++i) {
        const Tick& t = xticks[i];
        EXPECT_EQ(std::to_string(c.first_label + static_cast<int>(i)), t.label);
        EXPECT_EQ(t.x1, t.x2) << "upright";
        EXPECT_EQ(H - M, t.y1) << "from the x axis";
        EXPECT_GT(t.y2, H - M) << "down";
        EXPECT_LE(std::abs(t.x1 - (M + xstep * static_cast<double>(i))), 1.0) << "x tick " << i;
        EXPECT_EQ(t.x1, t.label_x);
        EXPECT_GT(t.label_y, t.y2) << "the label under its tick";
        EXPECT_LE(t.label_y, H);
    }
    EXPECT_LE(std::abs(xticks.back().x1 - (W - M)), 1) << "the last tick at the x axis's end";

    ASSERT_EQ(c.heights.size(), bars.size());
    Rng r{seed};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "bar " << i);
        const Bar& b = bars[i];
        EXPECT_EQ(c.styles[i], b.style);
        EXPECT_EQ(r(MaxColor) + 1, b.colour) << "the fill colours' order of draws";
        EXPECT_EQ(xticks[i].x1, b.left) << "from its tick";
        EXPECT_LE(std::abs(b.right + b.depth - xticks[i + 1].x1), 1) << "to the next";
        EXPECT_EQ(H - M - 1, b.bottom) << "just above the axis";
        EXPECT_LE(std::abs(b.top - (H - M - c.heights[i] * ystep)), 1.0) << "at its height";
        EXPECT_GE(b.top - b.depth, 0) << "inside the chart viewport";
        EXPECT_LE(b.right + b.depth, W);
        if (c.three_d) {
            EXPECT_EQ(static_cast<long long>(xstep / 4), b.depth);
            // One seed in the top face, above the front; one in the side
            // face, right of it; both inside the bar's depth.
            ASSERT_EQ(2u, b.seeds.size());
            const auto& top = b.seeds[0];
            const auto& side = b.seeds[1];
            EXPECT_TRUE(top[1] < b.top && top[1] >= b.top - b.depth && top[0] >= b.left && top[0] <= b.right)
                << "top face seed " << top[0] << ", " << top[1];
            EXPECT_TRUE(side[0] > b.right && side[0] <= b.right + b.depth && side[1] >= b.top &&
                        side[1] <= b.bottom)
                << "side face seed " << side[0] << ", " << side[1];
        } else {
            EXPECT_EQ(0, b.depth);
            EXPECT_TRUE(b.outlined);
            EXPECT_TRUE(b.seeds.empty());
        }
    }
    pagetest::Stop();
}

INSTANTIATE_TEST_SUITE_P(
    Charts, BarChartTest,
    testing::Values(BarCase{"three_d", Bar3DDemo, "These are 3D bars !", 40, true, 0,
                            {1.0, 4.5, 3.0, 2.2, 3.9, 1.8, 0.7}, {1, 2, 3, 4, 5, 6, 7}},
                    BarCase{"flat", BarDemo, "These are 2D bars !", 30, false, 1,
                            {1, 3, 5, 2, 4}, {1, 3, 10, 5, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
