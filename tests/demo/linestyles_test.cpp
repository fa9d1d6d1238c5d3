// The line style pages against their layout: the background bar, the eight
// labelled lines of the built-in styles, the growing user patterns.
#include "page_run.h"
#include "page_sheet.h"

#include "kaleido.h"
#include "pages.h"

#include <gtest/gtest.h>

using namespace pagetest;

namespace {

// Mode 1 has colours to spare for the background; mode 4 has two colours.
void ExpectBackground(TraceReader& t, int W, int H) {
    if (MaxColor > 1) {
        t.Is(Call("setcolor", {1}));
        t.Is(Call("setfillstyle", {1, 1}));
        t.Is(Call("bar", {0, 0, W, H}));
    }
    t.Is(Call("setcolor", {MaxColor}));
}

TEST(LineStylesTest, PreDefinedStylesAtBothWidths) {
    for (int mode : {1, 4}) {
        SCOPED_TRACE(mode);
        const PageRun run = RunPage(PreDefinedLineStylesDemo, Static(mode));
        TraceReader t(run.body);
        const auto vp = t.Returns("getviewsettings()");
        ASSERT_EQ(vp.size(), 5u);
        const int W = vp[2] - vp[0], H = vp[3] - vp[1], y2 = vp[3];
        ExpectBackground(t, W, H);
        const int step = W / 11;
        const struct { const char* heading; int thickness; int first; } groups[] = {
            {"NormWidth", 1, 0}, {"ThickWidth", 3, 6}};
        for (const auto& g : groups) {
            const int x0 = 35 + g.first * step;
            t.Is(Call("settextjustify", {0, 2}));
            t.Is(Call("outtextxy", {x0, 10, g.heading}));
            t.Is(Call("settextjustify", {1, 2}));
            for (int k = 0; k < 4; ++k) {
                const int x = x0 + k * step;
                t.Is(Call("setlinestyle", {k, 0, g.thickness}));
                t.Is(Call("line", {x, 30, x, y2 - 40}));
                t.Is(Call("outtextxy", {x, y2 - 30, std::to_string(k)}));
            }
        }
        t.AtEnd();
        pagetest::Stop();
    }
}

TEST(LineStylesTest, UserPatternsGainOneBitPerLineInCyclesOfSixteen) {
    for (int mode : {1, 4}) {
        SCOPED_TRACE(mode);
        const PageRun run = RunPage(UserDefinedLineStylesDemo, Static(mode));
        TraceReader t(run.body);
        const auto vp = t.Returns("getviewsettings()");
        ASSERT_EQ(vp.size(), 5u);
        const int W = vp[2] - vp[0], H = vp[3] - vp[1];
        ExpectBackground(t, W, H);
        int lines = 0;
        for (int x = 4; x < vp[2] - 4; x += 5, ++lines) {
            const int k = lines % 16 + 1;  // the k lowest bits
            t.Is(Call("setlinestyle", {4, (1u << k) - 1, 1}));
            t.Is(Call("line", {x, 10, x, H - 10}));
        }
        EXPECT_GT(lines, 32) << "more than two cycles of patterns";
        t.AtEnd();
        pagetest::Stop();
    }
}

// Both style pages, whole.
TEST(LineStylePageSheets, PredefinedAndUser) {
    pagetest::ExpectSheetAfterPage("pages/linestyles_predefined", PreDefinedLineStylesDemo);
    pagetest::ExpectSheetAfterPage("pages/linestyles_user", UserDefinedLineStylesDemo);
}

}  // namespace
