// KALEIDO in a window on a private X server, as a person sees it: the image
// page's flying object is in every picture the window shows, and an X
// server that goes away mid-run ends the run as a closed window does.
#include "bad_input_support.h"
#include "pty.h"
#include "xvfb.h"

#include "graph.h"
#include "testing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace {

using namespace faults;
using Clock = std::chrono::steady_clock;

// WIN16 mode 1: 640 x 480 in 16 colours, twice as large on the server's
// 1280 x 1024 screen.
constexpr int kWidth = 640, kHeight = 480, kZoom = 2;
const std::string kTitle = "WIN16";

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The image page's figure as the page draws it before taking its image:
// which pixels of the 43 x 24 image are drawn.
struct Figure {
    static constexpr int kW = 43, kH = 24;
    bool drawn[kH][kW] = {};
    int count = 0;
};

Figure DrawnFigure() {
    graph::detail::open_test_mode(kWidth, kHeight, 16);
    graph::setcolor(15);
    graph::ellipse(100, 50, 0, 360, 20, 8);
    graph::ellipse(100, 46, 183, 357, 20, 6);
    graph::line(107, 44, 110, 38);
    graph::circle(110, 38, 2);
    graph::line(93, 44, 90, 38);
    graph::circle(90, 38, 2);
    graph::setfillstyle(1, 15);
    graph::floodfill(101, 54, 15);
    Figure f;
    for (int y = 0; y < Figure::kH; ++y)
        for (int x = 0; x < Figure::kW; ++x)
            if ((f.drawn[y][x] = graph::getpixel(79 + x, 36 + y) != 0)) ++f.count;
    graph::closegraph();
    return f;
}

// Whether the window's picture holds the figure somewhere: exclusive-or
// drawing over a sparse star field, so nearly every pixel of the figure is
// lit and nearly every other pixel of its box is dark.
bool ShowsFigure(const wintest::Screen& s, const wintest::WindowGeometry& g, const Figure& f) {
    std::vector<int> lit(static_cast<std::size_t>((kWidth + 1) * (kHeight + 1)), 0);  // summed area
    const auto at = [&](int x, int y) -> int& { return lit[static_cast<std::size_t>(y * (kWidth + 1) + x)]; };
    std::vector<std::uint8_t> on(static_cast<std::size_t>(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool b = s.at(g.x + x * kZoom, g.y + y * kZoom) != 0;
            on[static_cast<std::size_t>(y * kWidth + x)] = b;
            at(x + 1, y + 1) = at(x, y + 1) + at(x + 1, y) - at(x, y) + b;
        }
    const int box = Figure::kW * Figure::kH, others = box - f.count;
    for (int y = 0; y + Figure::kH <= kHeight; ++y)
        for (int x = 0; x + Figure::kW <= kWidth; ++x) {
            const int n = at(x + Figure::kW, y + Figure::kH) - at(x, y + Figure::kH) - at(x + Figure::kW, y) + at(x, y);
            if (n < f.count * 95 / 100 || n > f.count + others * 15 / 100) continue;
            int hits = 0, stray = 0;
            for (int fy = 0; fy < Figure::kH; ++fy)
                for (int fx = 0; fx < Figure::kW; ++fx) {
                    const bool b = on[static_cast<std::size_t>((y + fy) * kWidth + x + fx)];
                    if (f.drawn[fy][fx]) hits += b;
                    else stray += b;
                }
            if (hits >= f.count * 95 / 100 && stray <= others * 15 / 100) return true;
        }
    return false;
}

class KaleidoWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!wintest::have_program("xdotool")) GTEST_SKIP() << "xdotool is not installed";
        if (!xvfb_.start()) GTEST_SKIP() << "Xvfb is not installed or does not start";
        // SDL unloads the display libraries it loaded when it quits, and what
        // they allocated for themselves then looks lost to the leak checker
        // of a sanitized build (the window tests keep them loaded instead).
        // The leak checker read its options when this test started.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    }
    void TearDown() override {
        if (run_.joinable()) run_.join();
    }

    // KALEIDO on WIN16 mode 1 with a trace, past its go-ahead prompt.
    void Start() {
        pty::Options o;
        o.argv = {kKaleido, kDrivers + "WIN16", "(trace=" + trace_ + ")", "1"};
        o.cwd = dir_.path.string();
        o.steps = {pty::after(kGoAhead, "x", 150)};
        o.timeout_ms = 60000;
        run_ = std::thread([this, o] { result_ = pty::run(o); });
    }

    // The window once it is on screen at its size.
    wintest::WindowGeometry Window() {
        const auto end = Clock::now() + std::chrono::seconds(20);
        wintest::WindowGeometry g;
        while (Clock::now() < end) {
            g = wintest::find_window(kTitle);
            if (g.found && g.width == kWidth * kZoom && g.height == kHeight * kZoom) return g;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return {};
    }

    bool Key(const std::string& key) {
        bool ok = false;
        wintest::run({"xdotool", "windowfocus", "--sync", wintest::window_id(kTitle)}, &ok);
        if (ok) wintest::run({"xdotool", "key", key}, &ok);
        return ok;
    }

    bool TraceHas(const std::string& text) { return Read(trace_).find(text) != std::string::npos; }

    // Waits until the trace has `text`, for up to `seconds`.
    bool WaitForTrace(const std::string& text, int seconds) {
        const auto end = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < end) {
            if (TraceHas(text)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return TraceHas(text);
    }

    pty::Result Finish() {
        run_.join();
        return result_;
    }

    wintest::Xvfb xvfb_;
    Folder dir_;
    std::string trace_ = dir_ / "trace.txt";
    std::thread run_;
    pty::Result result_;
};

TEST_F(KaleidoWindow, TheImagePageShowsItsObjectInEveryScreenshot) {
    const Figure figure = DrawnFigure();
    ASSERT_GT(figure.count, 100);
    Start();
    const wintest::WindowGeometry g = Window();
    ASSERT_TRUE(g.found) << "no window";
    // A key a page until the image page has taken its image; each page
    // waits for one key.
    for (int page = 0; page < 12 && !TraceHas("getimage("); ++page) {
        ASSERT_TRUE(Key("x"));
        WaitForTrace("getimage(", 1);
    }
    ASSERT_TRUE(TraceHas("getimage(")) << "the image page did not come";
    ASSERT_TRUE(WaitForTrace("putimage(", 5));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pause_ms(10, 150);
    int missing = 0;
    constexpr int kShots = 40;
    for (int shot = 0; shot < kShots; ++shot) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms(random)));
        const wintest::Screen s = xvfb_.screen(g.x, g.y, g.width, g.height);
        ASSERT_EQ(g.width, s.width);
        if (!ShowsFigure(s, g, figure)) ++missing;
    }
    EXPECT_EQ(0, missing) << "the object was missing from " << missing << " of " << kShots
                          << " screenshots (seed " << seed << ")";

    ASSERT_TRUE(Key("Escape"));
    const pty::Result r = Finish();
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(0, r.exit_code) << r.terminal;
    EXPECT_TRUE(pty::same_modes(r.before, r.after)) << "terminal modes not restored";
}

TEST_F(KaleidoWindow, LosingTheDisplayEndsTheRunAsAClosedWindow) {
    Start();
    ASSERT_TRUE(Window().found) << "no window";
    ASSERT_TRUE(WaitForTrace("outtextxy(", 10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    xvfb_.kill();
    const pty::Result r = Finish();
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(0, r.signal) << "ended by signal " << r.signal;
    EXPECT_EQ(130, r.exit_code) << r.terminal;
    EXPECT_TRUE(pty::same_modes(r.before, r.after)) << "terminal modes not restored";
    // Nothing from the X library or the run time on the terminal.
    EXPECT_EQ(std::string::npos, r.terminal.find("XIO")) << r.terminal;
    EXPECT_EQ(std::string::npos, r.terminal.find("terminate")) << r.terminal;
    // The trace is whole: graphics was closed on the way out.
    const std::string trace = Read(trace_);
    EXPECT_TRUE(trace.ends_with("closegraph()\n")) << trace.substr(trace.size() > 200 ? trace.size() - 200 : 0);
}

}  // namespace
