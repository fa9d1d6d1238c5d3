// The line pages against the calls their definitions prescribe: the chord
// star, the relative block figure and the bouncing line with its trail.
#include "page_run.h"
#include "page_sheet.h"

#include "graph.h"
#include "kaleido.h"
#include "pages.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

using namespace pagetest;
using std::int16_t;
using std::int32_t;
using std::uint16_t;

namespace {

struct AspectCase {
    const char* name;
    int mode;
    int xasp, yasp;  // set before the page; 0, 0: the mode's own
    int radius;      // the radius the search must end on; 0: the first that reaches the margin
    bool endless = false;  // no 16-bit radius reaches the margin
};
void PrintTo(const AspectCase& c, std::ostream* os) { *os << c.name; }

class MoveToTest : public testing::TestWithParam<AspectCase> {};

TEST_P(MoveToTest, ChordsOfFifteenPointsOnTheAspectCorrectedCircle) {
    const AspectCase c = GetParam();
    RunOptions o;
    o.mode = c.mode;
    if (c.xasp || c.yasp) o.setup = [c] { SetAspect(c.xasp, c.yasp); };
    const PageRun run = RunPage(MoveToDemo, o);

    EXPECT_NE(std::find(run.head.begin(), run.head.end(),
                        Call("outtextxy", {MaxX / 2, 2, "MoveTo, LineTo demonstration"})),
              run.head.end());
    TraceReader t(run.body);
    const auto asp = t.Returns("getaspectratio()");
    const auto vp = t.Returns("getviewsettings()");
    ASSERT_TRUE(t.ok());
    ASSERT_EQ(asp.size(), 2u);
    EXPECT_EQ(vp, (std::vector<long>{1, 13, MaxX - 1, MaxY - 13, 1}));
    if (c.xasp == 0 && c.yasp != 0) {
        EXPECT_EQ(asp[0], 0) << "the driver's zero reaches the page";
    }
    auto Xasp = static_cast<uint16_t>(asp[0]), Yasp = static_cast<uint16_t>(asp[1]);
    if (Xasp == 0 || Yasp == 0) Xasp = Yasp = 1;  // drawn as square pixels
    auto sba = [&](int32_t v) { return static_cast<int16_t>(int32_t{static_cast<int16_t>(v)} * Xasp / Yasp); };

    const auto W = static_cast<int16_t>(vp[2] - vp[0]), H = static_cast<int16_t>(vp[3] - vp[1]);
    const int16_t cx = W / 2, cy = H / 2;
    // The corrected height, in 16 bits as the page adds it, against the margin.
    auto reaches = [&](int radius) { return static_cast<int16_t>(cy + sba(radius)) >= H - 20; };
    int r = c.radius;
    if (c.endless) {
        // No 16-bit radius reaches the margin: the search stops back at its start.
        int reached = 0;
        for (int k = 0; k < 65536; ++k) reached += reaches(k);
        EXPECT_EQ(0, reached);
        EXPECT_EQ(cy, r);
    } else {
        if (r == 0)
            for (r = cy; r < 65535 && !reaches(r);) ++r;
        // The first radius from H div 2 on, counting up, that reaches it.
        EXPECT_TRUE(reaches(r));
        int earlier = 0;
        for (int k = cy; k < r; ++k) earlier += reaches(k);
        EXPECT_EQ(0, earlier);
    }
    t.Is(Call("circle", {cx, cy, r}));
    std::array<std::array<int16_t, 2>, 15> p{};
    for (int i = 0; i < 15; ++i) {
        const double a = 24.0 * i * std::numbers::pi / 180.0;
        p[i] = {static_cast<int16_t>(cx + Nearest(r * std::cos(a))),
                static_cast<int16_t>(cy - sba(Nearest(r * std::sin(a))))};
    }
    EXPECT_EQ(p[0][0], static_cast<int16_t>(cx + r));
    EXPECT_EQ(p[0][1], cy);
    for (int i = 0; i < 15; ++i)
        for (int j = i; j < 15; ++j) {
            t.Is(Call("moveto", {p[i][0], p[i][1]}));
            t.Is(Call("lineto", {p[j][0], p[j][1]}));
        }
    t.AtEnd();
    pagetest::Stop();
}

// Mode 1 has H = 453 (CentreY 226), mode 2 H = 741 (370), mode 3 H = 173 (86).
// At 65535 / 1 the corrected radius of R is -R in 16 bits, and CentreY - R
// first wraps to the margin or beyond at R = CentreY + 32769; at 32767 / 1
// every odd radius wraps into reach. At 32768 / 1 the corrected radius is 0
// or -32768, at 1 / 200 at most 163 and at 1 / 65535 always 0: no radius
// reaches the margin.
INSTANTIATE_TEST_SUITE_P(Aspects, MoveToTest,
                         testing::Values(AspectCase{"square", 1, 0, 0, 226},
                                         AspectCase{"wide_pixels", 4, 0, 0, 0},
                                         AspectCase{"tall_pixels", 5, 12000, 10000, 0},
                                         AspectCase{"zero_x", 1, 0, 10000, 226},
                                         AspectCase{"ratio_65535_1", 1, 65535, 1, 32995},
                                         AspectCase{"ratio_65535_1_large", 2, 65535, 1, 33139},
                                         AspectCase{"ratio_32767_1", 1, 32767, 1, 227},
                                         AspectCase{"ratio_32768_1", 1, 32768, 1, 226, true},
                                         AspectCase{"ratio_1_200", 1, 1, 200, 226, true},
                                         AspectCase{"ratio_1_65535", 3, 1, 65535, 86, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineRelTest, BlockFigureInPatternedFieldFromRelativeSteps) {
    for (int mode : {1, 4}) {
        SCOPED_TRACE(mode);
        const PageRun run = RunPage(LineRelDemo, Static(mode));
        TraceReader t(run.body);
        const auto vp = t.Returns("getviewsettings()");
        ASSERT_EQ(vp.size(), 5u);
        t.Is(Call("setviewport", {vp[0] - 1, vp[1] - 1, vp[2] + 1, vp[3] + 1, 1}));
        const auto wide = t.Returns("getviewsettings()");
        ASSERT_TRUE(t.ok());
        EXPECT_EQ(wide, (std::vector<long>{0, 12, MaxX, MaxY - 12, 1})) << "the frame's rectangle";
        const int W = wide[2] - wide[0], H = wide[3] - wide[1];
        const int U = W / 9, V = H / 8;
        const int X0 = W / 2 - static_cast<int>(std::lround(2.5 * U)), Y0 = H / 2 - 3 * V;

        t.Is(Call("moveto", {X0, Y0}));
        const int steps[7][2] = {{0, V}, {U, -V}, {4 * U, 0}, {0, 5 * V}, {-U, V}, {-4 * U, 0}, {0, -5 * V}};
        std::string points = "[0, 0, " + std::to_string(W) + ", 0, " + std::to_string(W) + ", " +
                             std::to_string(H) + ", 0, " + std::to_string(H) + ", 0, 0";
        int x = X0, y = Y0;
        for (const auto& s : steps) {
            x += s[0];
            y += s[1];
            t.Is(Call("moverel", {s[0], s[1]}));
            t.Is(Call("getx") + " -> " + std::to_string(x));
            t.Is(Call("gety") + " -> " + std::to_string(y));
            points += ", " + std::to_string(x) + ", " + std::to_string(y);
        }
        EXPECT_EQ(x, X0);
        EXPECT_EQ(y, Y0 + V) << "the outline closes where it began";
        t.Is(Call("setfillpattern", {Raw("[0, 16, 40, 68, 40, 16, 0, 0]"), MaxColor}));
        t.Is(Call("fillpoly", {12, Raw(points + "]")}));

        const struct { const char* op; int dx, dy; } inner[] = {
            {"moverel", U, -V}, {"linerel", 0, 5 * V},  {"linerel", 2 * U, 0},  {"linerel", 0, -3 * V},
            {"linerel", U, -V}, {"linerel", 0, 5 * V},  {"moverel", 0, -5 * V}, {"linerel", -2 * U, 0},
            {"linerel", 0, 3 * V}, {"linerel", -U, V},  {"moverel", U, -V},     {"linerel", U, 0},
            {"moverel", 0, -2 * V}, {"linerel", -U, 0},
        };
        for (const auto& s : inner) t.Is(Call(s.op, {s.dx, s.dy}));
        t.Is(Call("floodfill", {W / 2, H / 2, MaxColor}));
        t.AtEnd();
        // The centre lies in the small rectangle the inner edges enclose.
        EXPECT_GT(W / 2, X0 + 2 * U);
        EXPECT_LT(W / 2, X0 + 3 * U);
        EXPECT_GT(H / 2, Y0 + 2 * V);
        EXPECT_LT(H / 2, Y0 + 4 * V);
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
