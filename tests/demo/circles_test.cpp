// The circle and arc pages over several shapes: what every shape keeps to,
// the fixed order in which a shape draws its random numbers, and the arcs'
// closing lines.
#include "page_run.h"

#include "dos.h"
#include "kaleido.h"
#include "pages.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <stdio.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace pagetest;

namespace {

constexpr int kShapes = 40;

// The two circle pages differ in their figure and in the order in which a
// shape draws its random numbers; the rest is one rule.
enum class Draw { Colour, X, Y, Radius };
struct CirclePage {
    const char* name;
    void (*page)();
    int mode;
    std::uint32_t seed;
    std::array<Draw, 4> order;  // the fixed order of a shape's random draws
    const char* figure;         // the call that draws a shape
};
const CirclePage kCirclePages[] = {
    {"corrected", CorrectedCircleDemo, 1, 4242, {Draw::Colour, Draw::X, Draw::Y, Draw::Radius}, "circle"},
    {"uncorrected", UncorrectedCircleDemo, 4, 99, {Draw::Colour, Draw::Radius, Draw::X, Draw::Y}, "ellipse"},
};

// A shape as the trace shows it.
struct Shape {
    long long colour, x, y, radius;
};

// The shapes of a circle page's body, read from the trace alone; a failure
// for any line that is not a shape's colour and figure. The uncorrected
// page's ellipse must be a whole round one (0 to 360, equal radii).
std::vector<Shape> ShapesOf(const std::vector<std::string>& body, const CirclePage& p) {
    std::vector<Shape> shapes;
    if (body.empty() || body[0] != Call("setlinestyle", {0, 0, 1})) {
        ADD_FAILURE() << "the page does not start with a solid thin line style";
        return shapes;
    }
    for (std::size_t i = 1; i + 1 < body.size(); i += 2) {
        const auto colour = Numbers(body[i]);
        const auto figure = Numbers(body[i + 1]);
        if (Name(body[i]) != "setcolor" || colour.size() != 1 || Name(body[i + 1]) != p.figure) {
            ADD_FAILURE() << "not a shape at line " << i << ": " << body[i] << " / " << body[i + 1];
            return shapes;
        }
        if (std::string(p.figure) == "ellipse") {
            if (figure.size() != 6 || figure[2] != 0 || figure[3] != 360 || figure[4] != figure[5]) {
                ADD_FAILURE() << "not a whole round ellipse: " << body[i + 1];
                return shapes;
            }
        } else if (figure.size() != 3) {
            ADD_FAILURE() << "not a circle: " << body[i + 1];
            return shapes;
        }
        shapes.push_back({colour[0], figure[0], figure[1], figure.back()});
    }
    if (body.size() % 2 == 0) ADD_FAILURE() << "a colour without its figure at the end";
    return shapes;
}

// What every shape of both pages keeps to, whatever the generator gives:
// a colour other than the background, a centre on the screen, a radius below
// a tenth of the screen's height, one shape for each pass until the key.
TEST(CirclesTest, EveryShapeIsAColouredCircleOnTheScreenSmallerThanATenthOfItsHeight) {
    for (const CirclePage& p : kCirclePages) {
        SCOPED_TRACE(p.name);
        const PageRun run = RunPage(p.page, Animated(p.mode, p.seed, StateAfter(p.seed, 4 * kShapes)));
        const std::vector<Shape> shapes = ShapesOf(run.body, p);
        EXPECT_EQ(kShapes, static_cast<int>(shapes.size()));
        for (const Shape& s : shapes) {
            EXPECT_GE(s.colour, 1);
            EXPECT_LE(s.colour, MaxColor);
            EXPECT_GE(s.x, 0);
            EXPECT_LT(s.x, MaxX);
            EXPECT_GE(s.y, 0);
            EXPECT_LT(s.y, MaxY);
            EXPECT_GE(s.radius, 0);
            EXPECT_LT(s.radius, MaxY / 10);
        }
        pagetest::Stop();
    }
}

// Runs are repeatable only if each shape takes its numbers from the
// generator in the page's fixed order: the shapes are those the order gives.
TEST(CirclesTest, EachShapeDrawsItsNumbersInThePagesFixedOrder) {
    for (const CirclePage& p : kCirclePages) {
        SCOPED_TRACE(p.name);
        const PageRun run = RunPage(p.page, Animated(p.mode, p.seed, StateAfter(p.seed, 4 * kShapes)));
        const std::vector<Shape> shapes = ShapesOf(run.body, p);
        ASSERT_EQ(kShapes, static_cast<int>(shapes.size()));
        Rng r{p.seed};
        const auto maxr = static_cast<std::uint16_t>(MaxY / 10);
        for (int i = 0; i < kShapes; ++i) {
            Shape want{};
            for (Draw d : p.order) {
                switch (d) {
                    case Draw::Colour: want.colour = r(MaxColor) + 1; break;
                    case Draw::X: want.x = r(MaxX); break;
                    case Draw::Y: want.y = r(MaxY); break;
                    case Draw::Radius: want.radius = r(maxr); break;
                }
            }
            const Shape& got = shapes[static_cast<std::size_t>(i)];
            EXPECT_EQ(want.colour, got.colour) << "shape " << i;
            EXPECT_EQ(want.x, got.x) << "shape " << i;
            EXPECT_EQ(want.y, got.y) << "shape " << i;
            EXPECT_EQ(want.radius, got.radius) << "shape " << i;
        }
        pagetest::Stop();
    }
}

TEST(CirclesTest, ArcsClosedByLinesToTheReportedEnds) {
    const std::uint32_t seed = 31337;
    const PageRun run = RunPage(ArcDemo, Animated(1, seed, StateAfter(seed, 6 * kShapes)));
    TraceReader t(run.body);
    Rng r{seed};
    const auto maxr = static_cast<std::uint16_t>(MaxY / 10);
    for (int i = 0; i < kShapes && t.ok(); ++i) {
        const int c = r(MaxColor) + 1;
        const int end = r(360);
        const int x = r(MaxX), y = r(MaxY), start = r(end), rad = r(maxr);
        EXPECT_LE(start, end);
        t.Is(Call("setcolor", {c}));
        t.Is(Call("setlinestyle", {0, 0, 1}));
        t.Is(Call("arc", {x, y, start, end, rad}));
        const auto ac = t.Returns("getarccoords()");
        if (!t.ok()) break;
        ASSERT_EQ(ac.size(), 6u);
        EXPECT_EQ(ac[0], x);
        EXPECT_EQ(ac[1], y);
        EXPECT_LE(std::abs(ac[2] - x), rad + 1);
        t.Is(Call("line", {ac[0], ac[1], ac[2], ac[3]}));
        t.Is(Call("line", {ac[0], ac[1], ac[4], ac[5]}));
    }
    t.AtEnd();
    pagetest::Stop();
}

// The printer log gets one dot per shape between the title and "READY ".
TEST(CirclesTest, PrinterLogHasOneDotPerShape) {
    const std::uint32_t seed = 5;
    fflush(stdout);
    char name[] = "/tmp/kaleido-log-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    const int saved = dup(1);
    dup2(fd, 1);
    RunOptions o = Animated(1, seed, StateAfter(seed, 4 * 7));
    o.setup = [] { PrinterMode = true; };
    RunPage(CorrectedCircleDemo, o);
    dos::flush(1);
    dup2(saved, 1);
    close(saved);
    PrinterMode = false;
    pagetest::Stop();
    std::FILE* f = fdopen(fd, "r");
    ASSERT_NE(f, nullptr);
    std::rewind(f);
    char buf[256] = {};
    const std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    std::remove(name);
    EXPECT_EQ(std::string(buf, n), "\"Corrected circle demonstration\" .......READY PRINTING.\n");
}

}  // namespace
