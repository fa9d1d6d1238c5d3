// The four random shape pages (filled ellipses, sectors, patterned and solid
// bars) as one table: what every shape keeps to, whatever the generator
// gives; the fixed order of each shape's random draws; one printer dot a
// shape.
#include "page_run.h"

#include "console.h"
#include "dos.h"
#include "kaleido.h"
#include "pages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace pagetest;

namespace {

constexpr int kShapes = 30;

// A shape as the trace shows it: its colour, its fill and its figure's arguments.
struct Shape {
    long long colour = 0;
    std::vector<long long> fill;  // setfillstyle's pattern and colour
    std::vector<long long> figure;
};

// The bounds a page's shapes keep to, in the page's screen and viewport.
struct Bounds {
    long long maxx, maxy;  // the screen's MaxX and MaxY
    long long w, h;        // the drawing viewport's width and height
    long long r;           // the radius bound, MaxY div 10
};

struct ShapePage {
    const char* name;
    void (*page)();
    const char* title;
    const char* figure;  // the call that draws a shape
    bool reads_viewport;  // the bars take their corners from the viewport's size
    int first_pattern, last_pattern;
    int draws;  // random numbers a shape takes
    // What every shape keeps to: a failure names what it breaks.
    std::function<void(const std::vector<long long>& figure, const Bounds& b)> keeps;
    // The shape the generator gives, its numbers drawn in the page's fixed order.
    std::function<Shape(Rng& r, const Bounds& b)> draw;
};

std::uint16_t U(long long v) { return static_cast<std::uint16_t>(v); }

void Within(long long v, long long low, long long high, const char* what) {
    EXPECT_GE(v, low) << what;
    EXPECT_LT(v, high) << what;
}

void BarKeeps(const std::vector<long long>& f, const Bounds& b) {
    ASSERT_EQ(6u, f.size());
    Within(f[0], 0, b.w, "a corner's x inside the viewport");
    Within(f[1], 0, b.h, "a corner's y inside the viewport");
    Within(f[2], 0, b.w, "a corner's x inside the viewport");
    Within(f[3], 0, b.h, "a corner's y inside the viewport");
    EXPECT_EQ(0, f[4]) << "flat";
    EXPECT_EQ(0, f[5]) << "no top";
}

Shape DrawBar(Rng& r, const Bounds& b, bool patterned) {
    Shape s;
    s.colour = r(U(MaxColor)) + 1;
    s.fill = {patterned ? r(11) + 1 : 1, s.colour};
    const long long x1 = r(U(b.w)), y1 = r(U(b.h)), x2 = r(U(b.w)), y2 = r(U(b.h));
    s.figure = {x1, y1, x2, y2, 0, 0};
    return s;
}

const ShapePage kShapePages[] = {
    {"fillellipse", FillEllipseDemo, "FillEllipse demonstration", "fillellipse", false, 0, 11, 6,
     [](const std::vector<long long>& f, const Bounds& b) {
         ASSERT_EQ(4u, f.size());
         Within(f[0], 0, b.maxx, "the centre on the screen");
         Within(f[1], 0, b.maxy, "the centre on the screen");
         Within(f[2], 0, std::max(b.r, 1LL), "a radius below a tenth of the height");
         Within(f[3], 0, std::max(b.r, 1LL), "a radius below a tenth of the height");
     },
     [](Rng& r, const Bounds& b) {
         Shape s;
         s.colour = r(U(MaxColor)) + 1;
         s.fill = {r(12), s.colour};
         const long long x = r(U(b.maxx)), y = r(U(b.maxy)), xr = r(U(b.r)), yr = r(U(b.r));
         s.figure = {x, y, xr, yr};
         return s;
     }},
    {"sector", SectorDemo, "Sector demonstration", "sector", false, 0, 11, 8,
     [](const std::vector<long long>& f, const Bounds& b) {
         ASSERT_EQ(6u, f.size());
         Within(f[0], 0, b.maxx, "the centre on the screen");
         Within(f[1], 0, b.maxy, "the centre on the screen");
         Within(f[3], 0, 360, "the end angle a whole turn at most");
         EXPECT_LE(f[2], f[3]) << "the start angle before the end";
         EXPECT_GE(f[2], 0);
         Within(f[4], 1, b.r + 1, "a radius from 1 to a tenth of the height");
         Within(f[5], 1, b.r + 1, "a radius from 1 to a tenth of the height");
     },
     [](Rng& r, const Bounds& b) {
         Shape s;
         s.colour = r(U(MaxColor)) + 1;
         s.fill = {r(12), s.colour};
         const long long e = r(360);
         const long long x = r(U(b.maxx)), y = r(U(b.maxy)), st = r(U(e));
         const long long xr = r(U(b.r)) + 1, yr = r(U(b.r)) + 1;
         s.figure = {x, y, st, e, xr, yr};
         return s;
     }},
    {"random_bars", RandomBarsDemo, "Random Bars", "bar3d", true, 1, 11, 6, BarKeeps,
     [](Rng& r, const Bounds& b) { return DrawBar(r, b, true); }},
    {"random_solid_bars", RandomSolidBarsDemo, "Random Solid Bars", "bar3d", true, 1, 1, 5, BarKeeps,
     [](Rng& r, const Bounds& b) { return DrawBar(r, b, false); }},
};

// The shapes of a page's body, read from the trace alone; a failure for any
// line that is not a shape's colour, fill and figure.
std::vector<Shape> ShapesOf(const std::vector<std::string>& body, const ShapePage& p) {
    std::vector<Shape> shapes;
    std::size_t i = 0;
    if (p.reads_viewport) {
        ++i;  // the viewport, read by the caller
    } else if (body.empty() || body[0] != Call("setlinestyle", {0, 0, 1})) {
        ADD_FAILURE() << "the page does not start with a solid thin line style";
        return shapes;
    } else {
        ++i;
    }
    for (; i + 2 < body.size(); i += 3) {
        if (Name(body[i]) != "setcolor" || Name(body[i + 1]) != "setfillstyle" || Name(body[i + 2]) != p.figure) {
            ADD_FAILURE() << "not a shape at line " << i << ": " << body[i] << " / " << body[i + 1] << " / "
                          << body[i + 2];
            return shapes;
        }
        shapes.push_back({Args(body[i]).at(0), Args(body[i + 1]), Args(body[i + 2])});
    }
    if (i != body.size()) ADD_FAILURE() << "a shape cut short at the end";
    return shapes;
}

Bounds BoundsOf(const PageRun& run) {
    const Viewport vp = BodyViewport(run.body);
    return {MaxX, MaxY, vp.w(), vp.h(), MaxY / 10};
}

const int kModes[] = {1, 3, 4};

// Every shape in a colour other than the background, filled in that colour
// in one of the page's patterns, its figure where the page keeps it; one
// shape for each pass until the key, the title shown.
TEST(ShapesTest, EveryShapeKeepsToItsColourPatternAndBounds) {
    for (const ShapePage& p : kShapePages) {
        for (int mode : kModes) {
            SCOPED_TRACE(testing::Message() << p.name << " mode " << mode);
            const std::uint32_t seed = 1000 + static_cast<std::uint32_t>(mode);
            const PageRun run = RunPage(p.page, Animated(mode, seed, StateAfter(seed, p.draws * kShapes)));
            EXPECT_NE(std::find(run.head.begin(), run.head.end(), Call("outtextxy", {MaxX / 2, 2, p.title})),
                      run.head.end());
            const Bounds b = p.reads_viewport ? BoundsOf(run) : Bounds{MaxX, MaxY, 0, 0, MaxY / 10};
            const std::vector<Shape> shapes = ShapesOf(run.body, p);
            EXPECT_EQ(kShapes, static_cast<int>(shapes.size()));
            for (const Shape& s : shapes) {
                EXPECT_GE(s.colour, 1);
                EXPECT_LE(s.colour, MaxColor);
                ASSERT_EQ(2u, s.fill.size());
                EXPECT_GE(s.fill[0], p.first_pattern);
                EXPECT_LE(s.fill[0], p.last_pattern);
                EXPECT_EQ(s.colour, s.fill[1]) << "filled in its outline's colour";
                p.keeps(s.figure, b);
            }
            pagetest::Stop();
        }
    }
}

// Runs are repeatable only if each shape takes its numbers from the
// generator in the page's fixed order: the shapes are those the order gives.
TEST(ShapesTest, EachShapeDrawsItsNumbersInThePagesFixedOrder) {
    for (const ShapePage& p : kShapePages) {
        SCOPED_TRACE(p.name);
        const std::uint32_t seed = 4711;
        const PageRun run = RunPage(p.page, Animated(1, seed, StateAfter(seed, p.draws * kShapes)));
        const Bounds b = p.reads_viewport ? BoundsOf(run) : Bounds{MaxX, MaxY, 0, 0, MaxY / 10};
        const std::vector<Shape> shapes = ShapesOf(run.body, p);
        ASSERT_EQ(kShapes, static_cast<int>(shapes.size()));
        Rng r{seed};
        for (int i = 0; i < kShapes; ++i) {
            const Shape want = p.draw(r, b);
            const Shape& got = shapes[static_cast<std::size_t>(i)];
            EXPECT_EQ(want.colour, got.colour) << "shape " << i;
            EXPECT_EQ(want.fill, got.fill) << "shape " << i;
            EXPECT_EQ(want.figure, got.figure) << "shape " << i;
        }
        EXPECT_EQ(r.state, RandSeed) << "no other draws";
        pagetest::Stop();
    }
}

// A key already waiting does not keep the first pass from drawing its shape.
TEST(ShapesTest, AKeyBeforeTheFirstPassStillDrawsOneShape) {
    for (const ShapePage& p : kShapePages) {
        SCOPED_TRACE(p.name);
        // Armed on a state the generator never reaches; the key is queued
        // before the page starts.
        RunOptions o = Animated(1, 12345, 0);
        o.setup = [] { console::push_key('x'); };
        const PageRun run = RunPage(p.page, o);
        EXPECT_EQ(1u, ShapesOf(run.body, p).size());
        pagetest::Stop();
    }
}

// In the printer mode each shape adds one dot to the log, between the title
// and the end of the page.
TEST(ShapesTest, PrinterLogHasOneDotPerShape) {
    for (const ShapePage& p : kShapePages) {
        SCOPED_TRACE(p.name);
        const std::uint32_t seed = 5;
        RunOptions o = Animated(1, seed, StateAfter(seed, p.draws * 4));
        o.setup = [] { PrinterMode = true; };
        testing::internal::CaptureStdout();
        RunPage(p.page, o);
        dos::flush(1);
        const std::string log = testing::internal::GetCapturedStdout();
        PrinterMode = false;
        pagetest::Stop();
        EXPECT_EQ("\"" + std::string(p.title) + "\" ....READY PRINTING.\n", log);
    }
}

}  // namespace
