// The flood fill page: the trail's rules against the walk written out from
// them, the fill's colours and its error path, and Esc at the fill prompt.
#include "kaleido.h"
#include "page_harness.h"
#include "pages.h"
#include "page_run.h"
#include "fills_flood_trail_model.h"

#include "graph.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pagetest::Call;

class FloodFillPage : public ::testing::Test {
protected:
    void TearDown() override {
        console::clear_window_hooks();
        graph::setgraphbufsize(32768);  // as start-up sets it, for the next initgraph
        pagetest::Stop();
    }
};

// The trail's part of the trace: the viewport it reads, then its pixels up
// to the one the fill starts on, which step 5 clears.
struct TrailTrace {
    int W = 0, H = 0;
    std::vector<std::string> lines;
};
TrailTrace TrailLines(const std::vector<std::string>& t) {
    TrailTrace out;
    std::size_t start = t.size();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (pagetest::StartsWith(t[i], "getviewsettings()")) start = i;  // the last one before the walk
        if (pagetest::StartsWith(t[i], "getpixel(") || pagetest::StartsWith(t[i], "putpixel(")) break;
    }
    if (start == t.size()) return out;
    const auto vp = pagetest::Results(t[start]);
    if (vp.size() == 5) {
        out.W = static_cast<int>(vp[2] - vp[0]);
        out.H = static_cast<int>(vp[3] - vp[1]);
    }
    for (std::size_t i = start + 1; i < t.size(); ++i) {
        if (!pagetest::StartsWith(t[i], "getpixel(") && !pagetest::StartsWith(t[i], "putpixel(")) break;
        out.lines.push_back(t[i]);
    }
    return out;
}

struct TrailCase {
    const char* what;
    int mode;
    int colours;
    int max_colour;  // -1: as the mode has it; else the trail colour the page is given
    int passes;      // a key arrives when the walk polls for the n-th time
};

// Each case runs the page with the walk stopped (or ended) after a known
// number of passes and compares every pixel read and written with the rules.
TEST_F(FloodFillPage, TrailFollowsItsRules) {
    const TrailCase cases[] = {
        // Every pixel is the trail colour: all eight directions are blocked
        // by their first pixel read, and the walk ends after one pass.
        {"cannot move", 1, 16, 0, 1},
        // Long enough for the history to drop its oldest entries and back up
        // along the shifted history afterwards.
        {"long trail", 1, 16, -1, 1500},
        // The trail colour 31 is stored as 15 in 16 colours: pixels of any
        // other value than the trail colour itself, its own included, never block.
        {"exact colour only", 1, 16, 31, 300},
        {"small screen", 3, 256, -1, 400},
    };
    for (const TrailCase& c : cases) {
        SCOPED_TRACE(c.what);
        pagetest::Start(pagetest::Opts(c.mode, {}, 4711));
        if (c.max_colour >= 0) MaxColor = static_cast<std::int16_t>(c.max_colour);
        // The walk polls once per pass; the fill prompt and the page prompt
        // take the next keys.
        pagetest::KeysAtPolls({{c.passes, 'x'}, {c.passes + 1, 'y'}});
        FloodFillDemo();
        const auto t = pagetest::Trace();

        const TrailTrace trail = TrailLines(t);
        EXPECT_EQ(MaxX - 2, trail.W);  // the drawing viewport
        const int cx = MaxX / 2, cy = MaxY / 2;
        floodtrail::TrailRun expected =
            floodtrail::SimulateTrail(trail.W, trail.H, cx, cy, MaxColor, c.colours, 4711, c.passes);
        expected.lines.push_back(Call("putpixel", {cx, cy, 0}));
        const auto& actual = trail.lines;

        ASSERT_EQ(expected.lines.size(), actual.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            ASSERT_EQ(expected.lines[i], actual[i]) << "call " << i;

        if (c.passes == 1) {
            EXPECT_TRUE(expected.ended);
            EXPECT_EQ(8u, pagetest::Only(actual, {"getpixel"}).size());
            EXPECT_EQ(1u, pagetest::Only(actual, {"putpixel"}).size());  // only the fill's start
        } else {
            EXPECT_FALSE(expected.ended);
            EXPECT_EQ(c.passes, expected.passes);
        }
        if (c.max_colour == 31) {
            EXPECT_GT(expected.other_colours, 0);
            EXPECT_EQ(0, expected.backups);
        }
        if (c.passes == 1500) {
            EXPECT_TRUE(expected.shifted);
            EXPECT_GT(expected.backups, 0);
        }
        pagetest::Stop();
    }
}

TEST_F(FloodFillPage, FillColourAndBorder) {
    struct Case { int mode, max_colour, fill; };
    // MaxColor 15: colour 1; 255: colour 7; any other: MaxColor itself.
    const Case cases[] = {{1, 15, 1}, {3, 255, 7}, {4, 1, 1}, {5, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A key waiting from the start stops the walk after its first pass.
        pagetest::Start(pagetest::Opts(c.mode, "xy"));
        ASSERT_EQ(c.max_colour, MaxColor);
        FloodFillDemo();
        const auto t = pagetest::Trace();
        const int cx = MaxX / 2, cy = MaxY / 2;
        const std::size_t i = pagetest::Find(t, Call("putpixel", {cx, cy, 0}));
        ASSERT_LT(i + 4, t.size());
        EXPECT_EQ(Call("setfillstyle", {1, c.fill}), t[i + 1]);
        EXPECT_TRUE(pagetest::StartsWith(t[i + 2], "graphresult()"));
        EXPECT_EQ(Call("floodfill", {cx, cy, c.max_colour}), t[i + 3]);
        EXPECT_EQ("graphresult() -> 0", t[i + 4]);
        EXPECT_EQ(t.size(), pagetest::Find(t, "outtextxy(" + std::to_string(MaxX / 2) + ", " +
                                            std::to_string(MaxY - 10) + ", \"Area too complex"));
        pagetest::Stop();
    }
}

// When the library gives up on the fill (-7, which it does only with less
// working memory than one pending span) the page says so in its status line
// and beeps at 1000 Hz for 300 ms.
namespace tone {
std::vector<int> g_events;  // hz of each tone, 0 for each silence
bool Tone(unsigned hz) {
    g_events.push_back(static_cast<int>(hz));
    return true;
}
void Silence() { g_events.push_back(0); }
}  // namespace tone

TEST_F(FloodFillPage, AreaTooComplex) {
    pagetest::Start(pagetest::Opts(1));  // the harness sets its buffer size on its first start
    graph::setgraphbufsize(0);      // no room for a pending run, from the next start
    pagetest::Start(pagetest::Opts(1));
    console::WindowHooks hooks;
    hooks.tone = tone::Tone;
    hooks.silence = tone::Silence;
    // A trail of some length, then the fill.
    pagetest::KeysAtPolls({{300, 'x'}, {301, 'y'}}, hooks);
    tone::g_events.clear();
    FloodFillDemo();
    const auto t = pagetest::Trace();
    const std::size_t i = pagetest::Find(t, Call("floodfill", {319, 239, 15}));
    ASSERT_LT(i + 1, t.size());
    EXPECT_EQ("graphresult() -> -7", t[i + 1]);
    const std::size_t status = pagetest::Find(t, "outtextxy(319, 469, \"Area too complex ...\")", i);
    EXPECT_LT(status, t.size());
    // The page's own status line comes before the prompt's.
    EXPECT_LT(status, pagetest::Find(t, "outtextxy(319, 469, \"Esc aborts or press a key ...\")", i));
    EXPECT_EQ((std::vector<int>{1000, 0}), tone::g_events);
}

TEST_F(FloodFillPage, EscAtTheFillPromptEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An extended key whose second code is 27 counts as Esc.
    for (const std::string& k : {std::string("\x1b"), std::string("\0\x1b", 2)}) {
        EXPECT_EXIT(
            {
                pagetest::Start(pagetest::Opts(1, k));
                FloodFillDemo();
                std::exit(3);  // not reached
            },
            ::testing::ExitedWithCode(0), "");
    }
}

}  // namespace
