// The circle and arc pages over several shapes: the calls of each shape and
// the order in which they draw their random numbers.
#include "page_run.h"

#include "dos.h"
#include "kaleido.h"
#include "pages.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace pagetest;

namespace {

constexpr int kShapes = 40;

TEST(CirclesTest, CorrectedCirclesDrawColourCentreRadius) {
    const std::uint32_t seed = 4242;
    const PageRun run = RunPage(CorrectedCircleDemo,
                                Animated(1, seed, StateAfter(seed, 4 * kShapes)));
    TraceReader t(run.body);
    Rng r{seed};
    const auto maxr = static_cast<std::uint16_t>(MaxY / 10);
    t.Is(Call("setlinestyle", {0, 0, 1}));
    for (int i = 0; i < kShapes; ++i) {
        const int c = r(MaxColor) + 1;
        const int x = r(MaxX), y = r(MaxY), rad = r(maxr);
        t.Is(Call("setcolor", {c}));
        t.Is(Call("circle", {x, y, rad}));
    }
    t.AtEnd();
    pagetest::Stop();
}

TEST(CirclesTest, UncorrectedCirclesDrawTheRadiusBeforeTheCentre) {
    const std::uint32_t seed = 99;
    const PageRun run = RunPage(UncorrectedCircleDemo,
                                Animated(4, seed, StateAfter(seed, 4 * kShapes)));
    TraceReader t(run.body);
    Rng r{seed};
    const auto maxr = static_cast<std::uint16_t>(MaxY / 10);
    t.Is(Call("setlinestyle", {0, 0, 1}));
    for (int i = 0; i < kShapes; ++i) {
        const int c = r(MaxColor) + 1;
        const int rad = r(maxr);
        const int x = r(MaxX), y = r(MaxY);
        t.Is(Call("setcolor", {c}));
        t.Is(Call("ellipse", {x, y, 0, 360, rad, rad}));
    }
    t.AtEnd();
    pagetest::Stop();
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
