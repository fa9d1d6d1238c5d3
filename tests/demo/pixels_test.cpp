// The pixel pages: the replay that takes back exactly the pixels still
// showing their colour, and the image that walks over the stars without
// leaving the viewport.
#include "page_run.h"

#include "dos.h"
#include "kaleido.h"
#include "pages.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

using namespace pagetest;

namespace {

// The pixels of both phases, rebuilt: phase 1 paints, phase 2 reads back and
// erases a pixel when it still shows the colour the replay gives it.
std::vector<std::string> PutPixelRounds(int rounds, int xrange, int yrange,
                                        long* erased_in_first_round) {
    std::vector<std::string> out;
    std::map<std::pair<int, int>, int> page;
    Rng r{0};
    for (int round = 0; round < rounds; ++round) {
        r.state = 1962;
        for (int i = 0; i < 2000; ++i) {
            const int x = r(xrange) + 1, y = r(yrange) + 1, c = r(MaxColor) + 1;
            out.push_back(Call("putpixel", {x, y, c}));
            page[{x, y}] = c;
        }
        r.state = 1962;
        long erased = 0;
        for (int i = 0; i < 2000; ++i) {
            const int x = r(xrange) + 1, y = r(yrange) + 1;
            const int shown = page[{x, y}];
            out.push_back(Call("getpixel", {x, y}) + " -> " + std::to_string(shown));
            const int c = r(MaxColor) + 1;
            if (c == shown) {
                out.push_back(Call("putpixel", {x, y, 0}));
                page[{x, y}] = 0;
                ++erased;
            }
        }
        if (round == 0) *erased_in_first_round = erased;
    }
    return out;
}

TEST(PutPixelTest, ReplayErasesExactlyThePixelsThatStillShowTheirColour) {
    struct Case {
        const char* name;
        int mode;
        int stop_after;   // points into the phase where the key comes
        int occurrence;   // 1: first phase of round 1; 3: first phase of round 2
    };
    for (const Case c : {Case{"key in the first phase", 1, 300, 1},
                         Case{"key in the second round", 3, 300, 3}}) {
        SCOPED_TRACE(c.name);
        const PageRun run = RunPage(PutPixelDemo, Animated(c.mode, 12345, StateAfter(1962, 3 * c.stop_after), c.occurrence));
        TraceReader t(run.body);
        const auto vp = t.Returns("getviewsettings()");
        ASSERT_EQ(vp.size(), 5u);
        long erased = 0;
        const auto expected = PutPixelRounds(2, vp[2] - vp[0] - 1, vp[3] - vp[1] - 1, &erased);
        EXPECT_GT(erased, 100);
        EXPECT_LT(erased, 2000) << "some pixels were painted over in another colour";
        // The page stops where the key came: its trace is the start of the
        // rebuilt one and ends in a first phase, 300 points in.
        const std::size_t n = run.body.size() - 1;
        ASSERT_LE(n, expected.size());
        for (std::size_t i = 0; i < n && t.ok(); ++i) t.Is(expected[i]);
        t.AtEnd();
        const std::size_t round1 = 2000 + 2000 + static_cast<std::size_t>(erased);
        EXPECT_EQ(n, (c.occurrence == 1 ? 0 : round1) + 300);
        EXPECT_EQ(RandSeed, 1962u) << "the second phase seeds again before it looks for the key";
        pagetest::Stop();
    }
}

TEST(GetImageTest, ImageWalksOverTheStarsInsideTheViewport) {
    constexpr int kSteps = 40;
    const std::uint32_t seed = 6;
    const dos::ExitProc before = dos::exit_proc();
    const PageRun run = RunPage(GetImageDemo, Animated(3, seed, StateAfter(seed, 3000 + 2 * kSteps)));
    EXPECT_EQ(dos::exit_proc(), before) << "the page's exit hook is taken out again";

    ASSERT_GE(run.all.size(), 3u);
    EXPECT_EQ(run.all[0], "cleardevice()");
    EXPECT_EQ(run.all[1], Call("setviewport", {0, 0, MaxX, MaxY, 1}));
    EXPECT_EQ(run.all[2], "cleardevice()");

    TraceReader t(run.body);
    const auto vp = t.Returns("getviewsettings()");
    ASSERT_EQ(vp.size(), 5u);
    t.Is(Call("ellipse", {100, 50, 0, 360, 20, 8}));
    t.Is(Call("ellipse", {100, 46, 183, 357, 20, 6}));
    t.Is(Call("line", {107, 44, 110, 38}));
    t.Is(Call("circle", {110, 38, 2}));
    t.Is(Call("line", {93, 44, 90, 38}));
    t.Is(Call("circle", {90, 38, 2}));
    t.Is(Call("setfillstyle", {1, MaxColor}));
    t.Is(Call("getcolor") + " -> " + std::to_string(MaxColor));
    t.Is(Call("floodfill", {101, 54, MaxColor}));
    const auto size = t.Returns("imagesize(79, 36, 121, 59)");
    ASSERT_TRUE(t.ok());
    // The library's classic size: 6 bytes and the rows packed at the mode's depth.
    const int bits = MaxColor >= 255 ? 8 : MaxColor >= 15 ? 4 : MaxColor >= 3 ? 2 : 1;
    EXPECT_EQ(size[0], 6 + 24 * ((43 * bits + 7) / 8));
    const std::string image = "<43 x 24>";
    t.Is(Call("getimage", {79, 36, 121, 59, Raw(image)}));
    t.Is(Call("putimage", {79, 36, Raw(image), 1}));
    Rng r{seed};
    for (int i = 0; i < 1000; ++i) {
        const int x = r(MaxX), y = r(MaxY), c = r(MaxColor) + 1;
        t.Is(Call("putpixel", {x, y, c}));
    }

    const int xmax = vp[2] - vp[0] - 42, ymax = vp[3] - vp[1] - 23;
    int X = MaxX / 2, Y = MaxY / 2, at_edge_x = 0, at_edge_y = 0;
    for (int i = 0; i < kSteps; ++i) {
        t.Is(Call("putimage", {X, Y, Raw(image), 1}));
        t.Is(Call("putimage", {X, Y, Raw(image), 1}));
        int s = r(40);
        X += s % 2 ? -s : s;
        s = r(20);
        Y += s % 2 ? -s : s;
        if (X > xmax) X = xmax; else if (X < 0) X = 0;
        if (Y > ymax) Y = ymax; else if (Y < 0) Y = 0;
        at_edge_x += X == 0 || X == xmax;
        at_edge_y += Y == 0 || Y == ymax;
    }
    t.AtEnd();
    EXPECT_GT(at_edge_x, 0) << "the walk reaches a side edge";
    EXPECT_GT(at_edge_y, 0) << "the walk reaches the top or the bottom";
    pagetest::Stop();
}

}  // namespace
