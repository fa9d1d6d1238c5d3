// The write mode and aspect ratio pages: the figure drawn twice in
// exclusive-or, shrinking to the centre and starting again in a new colour;
// the concentric circles of the two aspect series, cut short by a key; and
// both pages leaving the state they changed as they found it.
#include "kaleido.h"
#include "page_harness.h"
#include "page_trace.h"
#include "pages.h"

#include "graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pagetest;

namespace {

class WriteModePages : public ::testing::Test {
protected:
    void TearDown() override { pagetest::Stop(); }
};

// The page's body for a key that comes once `count` lines beginning with
// `prefix` were drawn.
std::vector<std::string> BodyWithKeyAfter(int mode, std::uint32_t seed, const std::string& prefix, int count,
                                          void (*page)()) {
    Options o;
    o.mode = mode;
    o.seed = seed;
    if (count == 0)
        o.keys = "x";  // waiting before the page starts
    else
        o.late_keys = {prefix, count, "x"};
    pagetest::Start(o);
    page();
    // The page shows its status line before it draws: its body follows the
    // second drawing viewport.
    return Body(pagetest::Trace(), PageFrame{MaxX, MaxY}, 2);
}

struct Figure {
    long long x1, y1, x2, y2;
    bool operator==(const Figure&) const = default;
};

// The figure drawn twice each pass, the second time rubbing it out; it
// shrinks by a fiftieth of the height on every side while one more step
// leaves room, then starts at full size in a colour from the generator;
// everything inside the viewport; the diagonals of the whole viewport drawn
// first in the copy mode, and the copy mode back at the end.
TEST_F(WriteModePages, FigureDrawnTwiceInExclusiveOrShrinksThenRestartsInANewColour) {
    for (int mode : {1, 5}) {
        SCOPED_TRACE(mode);
        const std::uint32_t seed = 4711;
        constexpr int kPasses = 32;  // a restart in both modes
        // The frame draws two rectangles; each pass two more.
        const auto body = BodyWithKeyAfter(mode, seed, "rectangle(", 2 + 2 * kPasses - 1, SetWriteModeDemo);
        const Viewport vp = BodyViewport(body);
        const long long W = vp.w(), H = vp.h(), step = H / 50;
        ASSERT_GT(step, 0);
        ASSERT_GE(body.size(), 5u);
        EXPECT_EQ(Call("setcolor", {MaxColor}), body[1]);
        EXPECT_EQ(Call("line", {0, 0, W, H}), body[2]);
        EXPECT_EQ(Call("line", {0, H, W, 0}), body[3]);
        EXPECT_EQ(Call("setwritemode", {WriteModeBase + 1}), body[4]) << "exclusive-or for the figures";
        EXPECT_EQ(Call("setwritemode", {WriteModeBase + 0}), body.back()) << "the copy mode back";

        std::vector<Figure> figures;
        std::vector<long long> colours;  // a new colour before a figure: its index and colour
        std::vector<std::size_t> recoloured;
        for (std::size_t i = 5; i + 1 < body.size();) {
            if (Name(body[i]) == "setcolor") {
                colours.push_back(Args(body[i]).at(0));
                recoloured.push_back(figures.size());
                ++i;
                continue;
            }
            ASSERT_LT(i + 2, body.size());
            const auto d1 = Args(body[i]), d2 = Args(body[i + 1]), rect = Args(body[i + 2]);
            ASSERT_EQ("line", Name(body[i]));
            ASSERT_EQ("line", Name(body[i + 1]));
            ASSERT_EQ("rectangle", Name(body[i + 2]));
            const Figure f{rect[0], rect[1], rect[2], rect[3]};
            EXPECT_EQ(d1, (std::vector<long long>{f.x1, f.y1, f.x2, f.y2})) << "a diagonal";
            EXPECT_EQ(d2, (std::vector<long long>{f.x1, f.y2, f.x2, f.y1})) << "the other diagonal";
            figures.push_back(f);
            i += 3;
        }
        ASSERT_EQ(static_cast<std::size_t>(2 * kPasses), figures.size());
        std::vector<Figure> passes;
        for (std::size_t k = 0; k < figures.size(); k += 2) {
            EXPECT_EQ(figures[k], figures[k + 1]) << "drawn twice, to rub it out";
            passes.push_back(figures[k]);
        }
        for (std::size_t r : recoloured) EXPECT_EQ(0u, r % 2) << "a new colour only between passes";

        const Figure full{0, 0, W, H};
        EXPECT_EQ(full, passes[0]);
        Rng rng{seed};
        std::size_t next_colour = 0;
        for (std::size_t k = 1; k < passes.size(); ++k) {
            SCOPED_TRACE(k);
            const Figure& a = passes[k - 1];
            const Figure& b = passes[k];
            // The last step before a restart may take the sides past each other.
            for (long long x : {b.x1, b.x2}) EXPECT_TRUE(x >= 0 && x <= W) << "inside the viewport";
            for (long long y : {b.y1, b.y2}) EXPECT_TRUE(y >= 0 && y <= H) << "inside the viewport";
            const bool room = a.x1 + step < a.x2 && a.y1 + step < a.y2;
            if (room) {
                EXPECT_EQ(b, (Figure{a.x1 + step, a.y1 + step, a.x2 - step, a.y2 - step})) << "a step smaller";
            } else {
                EXPECT_EQ(full, b) << "full size again";
                ASSERT_LT(next_colour, colours.size()) << "no new colour";
                EXPECT_EQ(2 * k, recoloured[next_colour]);
                EXPECT_EQ(rng(static_cast<std::uint16_t>(MaxColor)) + 1, colours[next_colour]);
                ++next_colour;
            }
        }
        EXPECT_GT(next_colour, 0u) << "the run reaches a restart";
        // The pass the key came in may have ended in a restart of its own.
        if (colours.size() == next_colour + 1) {
            EXPECT_EQ(figures.size(), recoloured.back());
            EXPECT_FALSE(passes.back().x1 + step < passes.back().x2 && passes.back().y1 + step < passes.back().y2);
        } else {
            EXPECT_EQ(colours.size(), next_colour) << "a new colour only on a restart";
        }
        pagetest::Stop();
    }
}

// Concentric circles at the viewport's centre: one at the start-up aspect,
// then a series whose vertical factor grows by half the screen's width a
// circle (half of i times the width, for the i-th) while the radius shrinks by a thirtieth, then one whose horizontal
// factor grows while the radius shrinks but never to a step or below; a key
// ends the circles at once, and the aspect read at the start comes back.
TEST_F(WriteModePages, AspectSeriesOfConcentricCirclesEndOnAKeyAndTheAspectComesBack) {
    const struct {
        const char* name;
        int circles;  // drawn when the key comes
        int first, second;  // circles of each series
    } cases[] = {
        {"a key already waiting", 0, 0, 0},
        {"key in the first series", 1 + 12, 12, 0},
        {"key in the second series", 1 + 30 + 9, 30, 9},
        {"no key until both series end", 1 + 30 + 30, 30, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto body = BodyWithKeyAfter(1, 4711, "circle(", c.circles, SetAspectRatioDemo);
        const Viewport vp = BodyViewport(body);
        const long long cx = vp.w() / 2, cy = vp.h() / 2, r0 = vp.h() / 2 - 4, step = r0 / 30;
        ASSERT_GT(step, 0);

        std::vector<long long> read;
        std::vector<std::vector<long long>> aspects;  // set before each circle after the first
        std::vector<long long> radii;
        for (std::size_t i = 1; i < body.size(); ++i) {
            const std::string op = Name(body[i]);
            if (op == "getaspectratio") read = Results(body[i]);
            else if (op == "setaspectratio") aspects.push_back(Args(body[i]));
            else if (op == "circle") {
                const auto n = Args(body[i]);
                EXPECT_EQ(cx, n[0]) << "at the centre";
                EXPECT_EQ(cy, n[1]) << "at the centre";
                radii.push_back(n[2]);
                EXPECT_EQ(radii.size() == 1 ? 0u : radii.size() - 1, aspects.size())
                    << "the first circle at the start-up aspect, each other one after a new aspect";
            } else if (op != "getmaxx") {
                ADD_FAILURE() << "not a call of the aspect page: " << body[i];
            }
        }
        ASSERT_EQ(2u, read.size());
        const int n = 1 + c.first + c.second;
        ASSERT_EQ(static_cast<std::size_t>(n), radii.size());
        ASSERT_EQ(static_cast<std::size_t>(n), aspects.size()) << "one aspect a series circle and the restore";
        EXPECT_EQ(read, aspects.back()) << "the aspect read at the start back at the end";
        EXPECT_EQ(r0, radii[0]);
        for (int i = 1; i <= c.first; ++i) {
            SCOPED_TRACE(testing::Message() << "first series circle " << i);
            const auto& a = aspects[static_cast<std::size_t>(i - 1)];
            EXPECT_EQ(read[0] / 2, a[0]);
            EXPECT_EQ((read[1] / 2 + i * MaxX / 2) & 0xFFFF, a[1]) << "the vertical factor grows";
            EXPECT_EQ(r0 - (i - 1) * step, radii[static_cast<std::size_t>(i)]) << "a step smaller each circle";
        }
        for (int i = 1; i <= c.second; ++i) {
            SCOPED_TRACE(testing::Message() << "second series circle " << i);
            const auto& a = aspects[static_cast<std::size_t>(c.first + i - 1)];
            EXPECT_EQ((read[0] / 2 + i * MaxX / 2) & 0xFFFF, a[0]) << "the horizontal factor grows";
            EXPECT_EQ(read[1] / 2, a[1]);
            const long long r = radii[static_cast<std::size_t>(c.first + i)];
            const long long before = i == 1 ? r0 : radii[static_cast<std::size_t>(c.first + i - 1)];
            EXPECT_EQ(before > step ? before - step : before, r) << "reduced before it is drawn";
            EXPECT_GT(r, 0);
        }
        int xasp = 0, yasp = 0;
        graph::getaspectratio(xasp, yasp);
        EXPECT_EQ(read, (std::vector<long long>{xasp, yasp})) << "left as it was found";
        pagetest::Stop();
    }
}

}  // namespace
