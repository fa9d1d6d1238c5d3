// The window device on a private X server: what it shows is the visual page
// through the colour registers, scaled evenly and with its aspect ratio at
// any window size; what was drawn shows while the program computes; keys
// typed into it reach the keyboard; it hides and shows; closing it or losing
// the display breaks.
#include "console.h"
#include "state/context.h"
#include "state/page_store.h"
#include "device/present.h"
#include "device/sharp_scale.h"
#include "device/window_picture.h"
#include "testing.h"
#include "dos.h"
#include "graph.h"
#include "xvfb.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define WINDOW_TEST_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WINDOW_TEST_LSAN 1
#endif
#endif
#ifdef WINDOW_TEST_LSAN
#include <sanitizer/lsan_interface.h>
#endif

#include <dlfcn.h>

namespace {

// SDL unloads the display libraries it loaded when it quits, and what they
// allocated for themselves then looks lost to the leak checker. Holding them
// loaded for the whole test keeps their memory where they can see it.
const bool g_display_libraries_held = [] {
    for (const char* lib : {"libGL.so.1", "libGLX_mesa.so.0", "libdbus-1.so.3",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        (void)::dlopen(lib, RTLD_NOW | RTLD_GLOBAL);
    return true;
}();

}  // namespace

#ifdef WINDOW_TEST_LSAN
// The desktop bus library keeps a buffer until its own shutdown call, which
// SDL leaves to the program and nothing here has a reason to make.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace {

using namespace graph;
using graph::detail::context;
using Clock = std::chrono::steady_clock;

// The colour a pixel value should show, as the colour registers give it.
std::uint32_t expected_colour(int value) {
    const graph::detail::Rgb& c = context().colours.rgb()[static_cast<std::size_t>(value & 255)];
    return (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
}

int page_pixel(int page, int x, int y) {
    const graph::detail::PageStore& pages = context().pages;
    const std::uint8_t* p = pages.pixels(page);
    return p ? p[static_cast<std::size_t>(y) * static_cast<std::size_t>(pages.width()) + static_cast<std::size_t>(x)] : 0;
}

// What a pixel of the page should look like on the screen: through the
// colour registers, or (a true-colour page) its own colour.
std::uint32_t page_colour(int page, int x, int y) {
    const graph::detail::PageStore& pages = context().pages;
    if (!pages.true_colour()) return expected_colour(page_pixel(page, x, y));
    const auto* p = reinterpret_cast<const std::uint32_t*>(pages.pixels(page));
    const std::uint32_t v = p ? p[static_cast<std::size_t>(y) * static_cast<std::size_t>(pages.width()) + static_cast<std::size_t>(x)] : 0;
    return (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF);
}

// Lets the console pump the window until `done` holds or two seconds pass.
template <class F>
bool pump_until(F done) {
    const auto end = Clock::now() + std::chrono::seconds(2);
    while (Clock::now() < end) {
        (void)console::keypressed();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// A scene with every colour, edges, and lines one pixel wide.
void draw_scene() {
    for (int c = 0; c < 16; ++c) {
        setfillstyle(1, c);
        bar(c * 40, 0, c * 40 + 39, 99);
    }
    setcolor(14);
    circle(320, 290, 150);
    setcolor(3);
    line(0, 479, 639, 120);
    setfillstyle(9, 12);
    bar(20, 380, 200, 460);
    for (int x = 0; x < 640; x += 3) putpixel(x, 110, x & 15);
}

struct Mismatch {
    long count = 0;
    int x = -1, y = -1;
    std::uint32_t got = 0, want = 0;
};

// Every window pixel against the page pixel it shows at a whole factor.
Mismatch compare(const wintest::Screen& screen, const wintest::WindowGeometry& g, int page, int zoom) {
    Mismatch m;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const std::uint32_t want = page_colour(page, x / zoom, y / zoom);
            const std::uint32_t got = screen.at(g.x + x, g.y + y);
            if (got != want && m.count++ == 0) m = {1, x, y, got, want};
        }
    return m;
}

// The smallest rectangle of the window that holds every pixel that is not
// black, in window coordinates (of the part on the screen).
graph::detail::Rect lit_box(const wintest::Screen& screen, const wintest::WindowGeometry& g) {
    int x0 = g.width, y0 = g.height, x1 = -1, y1 = -1;
    const int w = std::min(g.width, screen.width - g.x), h = std::min(g.height, screen.height - g.y);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (screen.at(g.x + x, g.y + y) != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool operator==(const graph::detail::Rect& a, const graph::detail::Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

std::string text(const graph::detail::Rect& r) {
    return std::to_string(r.w) + "x" + std::to_string(r.h) + " at " + std::to_string(r.x) + "," + std::to_string(r.y);
}

void fill_page(int colour) {
    setfillstyle(1, colour);
    bar(0, 0, getmaxx(), getmaxy());
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfb_.start()) GTEST_SKIP() << "Xvfb is not installed or does not start";
        context_ = std::make_unique<graph::detail::OwnContext>();
    }
    void TearDown() override { context_.reset(); }

    // The window once it is on screen (mapped, at its final size).
    // Opens a 640 x 480 window, waits for it at double size and gives it the
    // keyboard's focus; false (with the failure said) where any step fails.
    bool open_focused() {
        if (graph::detail::open_test_window(640, 480, 16, 1) != 0) {
            ADD_FAILURE() << "the test window did not open";
            return false;
        }
        if (!window("TESTWIN", 1280, 960).found) {
            ADD_FAILURE() << "the window never showed at 1280 x 960";
            return false;
        }
        const std::string id = wintest::run({"xdotool", "search", "--onlyvisible", "--name", "TESTWIN"});
        bool ok = false;
        wintest::run({"xdotool", "windowfocus", "--sync", id.substr(0, id.find('\n'))}, &ok);
        if (!ok) ADD_FAILURE() << "the window did not take the focus";
        return ok;
    }
    wintest::WindowGeometry window(const std::string& title, int width, int height) {
        wintest::WindowGeometry g;
        pump_until([&] {
            g = wintest::find_window(title);
            return g.found && g.width == width && g.height == height;
        });
        return g;
    }

    // Pumps until the window shows `page` exactly.
    Mismatch shows(const wintest::WindowGeometry& g, int page, int zoom) {
        Mismatch m;
        pump_until([&] {
            m = compare(xvfb_.screen(), g, page, zoom);
            return m.count == 0;
        });
        return m;
    }

    // Runs work(n) over and over for three seconds from `since`, with no sync
    // point, while the screen at (sx, sy) is watched for `want`: the
    // milliseconds from `since` until it showed, -1 for never.
    template <typename Work>
    long ms_until_shown(int sx, int sy, std::uint32_t want, Clock::time_point since, Work work) {
        std::atomic<bool> stop{false};
        std::atomic<long> shown_after_ms{-1};
        std::thread watcher([&] {
            while (!stop) {
                const wintest::Screen s = xvfb_.screen(sx, sy, 1, 1);
                if (!s.rgb.empty() && s.rgb[0] == want) {
                    shown_after_ms = static_cast<long>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        volatile unsigned long n = 0;
        while (Clock::now() - since < std::chrono::seconds(3)) {
            n = n + 1;
            work(n);
        }
        stop = true;
        watcher.join();
        return shown_after_ms.load();
    }

    wintest::Xvfb xvfb_;
    std::unique_ptr<graph::detail::OwnContext> context_;
};

#define EXPECT_SHOWS(g, page, zoom)                                                          \
    do {                                                                                     \
        const Mismatch m_ = shows(g, page, zoom);                                            \
        EXPECT_EQ(0, m_.count) << "first at " << m_.x << "," << m_.y << std::hex << ": got " \
                               << m_.got << " want " << m_.want;                             \
    } while (0)

TEST_F(WindowTest, ShowsTheVisualPageThroughTheColourRegisters) {
    ASSERT_EQ(0, graph::detail::open_test_window(640, 480, 16, 2));
    draw_scene();
    // 1280 x 1024 without a window frame: twice the mode fits.
    const auto g = window("TESTWIN", 1280, 960);
    ASSERT_TRUE(g.found);
    EXPECT_SHOWS(g, 0, 2);

    // Colours: a new DAC entry and a remapped palette register show at once.
    setrgbpalette(14, 63, 1, 33);
    setpalette(1, 14);
    EXPECT_SHOWS(g, 0, 2);

    // Drawing on the hidden page shows nothing until it becomes visible.
    setactivepage(1);
    setfillstyle(1, 5);
    bar(100, 100, 300, 300);
    EXPECT_SHOWS(g, 0, 2);
    setvisualpage(1);
    EXPECT_SHOWS(g, 1, 2);
}

TEST_F(WindowTest, ShowsATrueColourPageInItsOwnColours) {
    ASSERT_EQ(0, graph::detail::open_test_window(640, 480, 16, 2, 10000, 10000, true));
    draw_scene();
    // More colours than a table of 256 holds: every one shows as it is.
    for (int x = 0; x < 640; ++x)
        for (int y = 200; y < 210; ++y) putpixel(x, y, graph::kRgbFlag | (x * 97 % 256) << 16 | (y * 31 % 256) << 8 | x % 256);
    const auto g = window("TESTWIN", 1280, 960);
    ASSERT_TRUE(g.found);
    EXPECT_SHOWS(g, 0, 2);
    setactivepage(1);
    swapbuffers();  // page 1 shown, never drawn on: black
    EXPECT_SHOWS(g, 1, 2);
}

TEST_F(WindowTest, ZoomSettingAndOptionCodeChooseTheFactor) {
    context().registry.take_settings_text("zoom=1", "TESTWIN", graph::detail::DeviceKind::Window, "");
    ASSERT_EQ(0, graph::detail::open_test_window(320, 200, 256, 1));
    for (int c = 0; c < 256; ++c) putpixel(c, c % 200, c);
    setfillstyle(1, 200);
    bar(10, 150, 60, 190);
    auto g = window("TESTWIN", 320, 200);
    ASSERT_TRUE(g.found);
    EXPECT_SHOWS(g, 0, 1);

    setwritemode(3 << 3);  // option code 3
    g = window("TESTWIN", 960, 600);
    ASSERT_TRUE(g.found);
    EXPECT_SHOWS(g, 0, 3);
}

TEST_F(WindowTest, NonSquareModesAreStretchedToTheirMonitor) {
    ASSERT_EQ(0, graph::detail::open_test_window(640, 350, 16, 1, 7750, 10000));
    for (int band = 0; band < 35; ++band) {
        setfillstyle(1, band % 15 + 1);
        bar(0, band * 10, 639, band * 10 + 9);
    }
    const graph::detail::Size d = graph::detail::display_size(640, 350, 7750, 10000, 2);
    ASSERT_EQ(903, d.h);
    const auto g = window("TESTWIN", d.w, d.h);
    ASSERT_TRUE(g.found);
    // The middle row of every band, where the stretch puts it.
    const auto band_ok = [&] {
        const auto screen = xvfb_.screen();
        for (int band = 0; band < 35; ++band) {
            const int y = (band * 10 + 5) * d.h / 350;
            if (screen.at(g.x + 640, g.y + y) != expected_colour(band % 15 + 1)) return false;
        }
        return true;
    };
    EXPECT_TRUE(pump_until(band_ok));
}

TEST_F(WindowTest, KeysTypedIntoTheWindowReachTheKeyboard) {
    if (!wintest::have_program("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(open_focused());
    bool ok = false;
    wintest::run({"xdotool", "type", "--delay", "5", "Az9 "}, &ok);
    ASSERT_TRUE(ok);
    wintest::run({"xdotool", "key", "--delay", "5", "Return", "BackSpace", "Tab", "Escape", "F1", "F10",
                  "F11", "F12", "Home", "Up", "Prior", "Left", "Right", "End", "Down", "Next",
                  "Insert", "Delete", "alt+x", "ctrl+b"},
                 &ok);
    ASSERT_TRUE(ok);
    const int want[] = {'A', 'z', '9', ' ', 13, 8, 9, 27, 0, 59, 0, 68, 0, 133, 0, 134, 0, 71, 0, 72,
                        0, 73, 0, 75, 0, 77, 0, 79, 0, 80, 0, 81, 0, 82, 0, 83, 0, 45, 2};
    for (std::size_t i = 0; i < std::size(want); ++i) {
        ASSERT_TRUE(pump_until([] { return console::keypressed(); })) << "key " << i << " never came";
        EXPECT_EQ(want[i], console::readkey()) << "key " << i;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(console::keypressed());  // nothing doubled (Alt's text)
}

std::vector<int> g_released;
void note_release(int scan) { g_released.push_back(scan); }

TEST_F(WindowTest, KeysLetGoInTheWindowReportTheirScanCodes) {
    if (!wintest::have_program("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(open_focused());
    g_released.clear();
    console::set_release_hook(&note_release);
    bool ok = false;
    wintest::run({"xdotool", "key", "--delay", "5", "a", "Return", "F11", "Up", "Tab"}, &ok);
    ASSERT_TRUE(ok);
    const std::vector<int> want = {0x1E, 0x1C, 0x57, 0x48, 0x0F};
    pump_until([&] { return g_released.size() >= want.size(); });
    console::set_release_hook(nullptr);
    EXPECT_EQ(want, g_released);
    while (console::keypressed()) console::readkey();
}

TEST_F(WindowTest, ModifiedKeysTypedIntoTheWindowGiveTheirExtendedCodes) {
    if (!wintest::have_program("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(open_focused());
    bool ok = false;
    wintest::run({"xdotool", "key", "--delay", "5", "shift+F3", "ctrl+F1", "alt+F10", "shift+F11",
                  "alt+F12", "ctrl+Up", "ctrl+Down", "ctrl+Left", "ctrl+Next", "alt+Home",
                  "shift+Tab", "alt+1", "alt+minus", "alt+bracketright", "ctrl+bracketright"},
                 &ok);
    ASSERT_TRUE(ok);
    const int want[] = {0, 86, 0, 94, 0, 113, 0, 135, 0, 140, 0, 141, 0, 145, 0, 115, 0, 118,
                        0, 151, 0, 15, 0, 120, 0, 130, 0, 27, 29};
    for (std::size_t i = 0; i < std::size(want); ++i) {
        ASSERT_TRUE(pump_until([] { return console::keypressed(); })) << "key " << i << " never came";
        EXPECT_EQ(want[i], console::readkey()) << "key " << i;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(console::keypressed());  // no text doubled for the Alt and Ctrl keys
}

TEST_F(WindowTest, ToneWithTheMachinesOwnAudioSaysNothingOnStandardError) {
    ::unsetenv("SDL_AUDIODRIVER");  // whatever the machine has, or no sound card at all
    ASSERT_EQ(0, graph::detail::open_test_window(640, 480, 16, 1));
    char path[] = "/tmp/kaleido-tone-XXXXXX";
    const int file = ::mkstemp(path);
    ASSERT_GE(file, 0);
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(file, 2);
    console::sound(1000);
    console::delay(20);
    console::nosound();
    closegraph();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    EXPECT_EQ(0, ::lseek(file, 0, SEEK_END)) << "standard error got something";
    ::close(file);
    ::unlink(path);
}

TEST_F(WindowTest, HideAndShow) {
    ASSERT_EQ(0, graph::detail::open_test_window(640, 480, 16, 1));
    draw_scene();
    auto g = window("TESTWIN", 1280, 960);
    ASSERT_TRUE(g.found);
    context().open_mode.device()->hide();
    EXPECT_TRUE(pump_until([] { return !wintest::find_window("TESTWIN").found; }));
    context().open_mode.device()->show(context().frame(0));
    g = window("TESTWIN", 1280, 960);
    ASSERT_TRUE(g.found);
    EXPECT_SHOWS(g, 0, 2);
}

TEST_F(WindowTest, ClosingTheWindowIsTheBreakKey) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            // As the programs do: graphics closed on the way out.
            dos::add_end_hook([] { graph::closegraph(); });
            if (graph::detail::open_test_window(640, 480, 16, 1) != 0) std::exit(99);
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            SDL_PushEvent(&e);
            pump_until([] { return false; });
            std::exit(98);
        },
        ::testing::ExitedWithCode(128 + SIGINT), "");
}

// initwindow's closeflag: true ends the program with status 0, false
// keeps it running.
TEST_F(WindowTest, ClosingAnInitwindowWindowEndsTheProgramOrIsIgnored) {
    GTEST_FLAG_SET(death_test_style, "fast");
    for (bool closeflag : {true, false}) {
        EXPECT_EXIT(
            {
                setenv("DOSGRAPH_SETTINGS", "screen=window", 1);
                if (graph::initwindow(320, 200, "closing", 0, 0, false, closeflag) < 0) std::exit(99);
                SDL_Event e{};
                e.type = SDL_WINDOWEVENT;
                e.window.event = SDL_WINDOWEVENT_CLOSE;
                SDL_PushEvent(&e);
                pump_until([] { return false; });
                std::exit(98);
            },
            ::testing::ExitedWithCode(closeflag ? 0 : 98), "")
            << closeflag;
    }
}

// initwindow's windows are on the screen together, each showing its own
// pages; closing one leaves the other working (drawn on and shown), and a
// second round opens both again: SDL's video is shared, not quit under a
// window that is still open.
TEST_F(WindowTest, InitwindowWindowsAreOnTheScreenTogether) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            setenv("DOSGRAPH_SETTINGS", "screen=window,zoom=1", 1);
            static std::string said;
            graph::setmessagehandler([](std::string_view line) { said += std::string(line) + "\n"; });
            // Whether window `n` shows its own visual page (the windows are
            // side by side, at zoom 1).
            const auto shows_own = [&](int n, const char* title) {
                graph::setcurrentwindow(n);
                wintest::WindowGeometry g;
                pump_until([&] { return (g = wintest::find_window(title)).found && g.width % 200 == 0; });
                if (!g.found || g.width == 0) return false;
                return shows(g, graph::getvisualpage(), g.width / 200).count == 0;
            };
            for (int round = 0; round < 3; ++round) {
                if (graph::initwindow(200, 100, "first", 0, 0) != 0 || graph::detail::memory_frame()) std::exit(90);
                fill_page(4);
                if (graph::initwindow(200, 100, "second", 700, 0) != 1 || graph::detail::memory_frame()) std::exit(91);
                fill_page(2);
                setcolor(15);
                line(0, 0, 199, 99);
                if (!shows_own(0, "first")) std::exit(92);
                if (!shows_own(1, "second")) std::exit(93);
                graph::closegraph(0);
                if (!pump_until([] { return !wintest::find_window("first").found; })) std::exit(94);
                graph::setcurrentwindow(1);
                fill_page(5);
                if (!shows_own(1, "second")) std::exit(95);
                graph::closegraph();
                if (!pump_until([] { return !wintest::find_window("second").found; })) std::exit(96);
            }
            std::exit(said.find("kept in memory") == std::string::npos ? 0 : 97);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(WindowTest, LosingTheDisplayIsTheBreakKey) {
    // The X server goes away under the window (a session ends, a tunnel
    // drops): the program ends as on a closed window.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            dos::add_end_hook([] { graph::closegraph(); });
            if (graph::detail::open_test_window(640, 480, 16, 1) != 0) std::exit(99);
            draw_scene();
            for (int i = 0; i < 20; ++i) {
                (void)console::keypressed();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            xvfb_.kill();
            pump_until([] { return false; });
            std::exit(98);
        },
        ::testing::ExitedWithCode(128 + SIGINT), "");
}

TEST_F(WindowTest, WhatWasDrawnShowsWhileTheProgramComputes) {
    // A bar, then three seconds without a sync point: computing without a
    // call to the library, or drawing on and on elsewhere on the page. The
    // window copies the page itself then, wherever its memory is: the page
    // may have been cleared just before, or shown before it was ever drawn
    // on (it gets memory only when it is made active).
    enum class Before { Nothing, Cleared, ShownUndrawn };
    struct Case {
        const char* what;
        bool drawing_on;
        Before before;
    };
    const Case cases[] = {
        {"computing", false, Before::Nothing},
        {"drawing on", true, Before::Nothing},
        {"computing after cleardevice", false, Before::Cleared},
        {"computing on a page shown before it was drawn on", false, Before::ShownUndrawn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(0, graph::detail::open_test_window(640, 480, 16, 2));
        const auto g = window("TESTWIN", 1280, 960);
        ASSERT_TRUE(g.found);
        EXPECT_SHOWS(g, 0, 2);
        if (c.before == Before::Cleared) {
            cleardevice();
        } else if (c.before == Before::ShownUndrawn) {
            ASSERT_EQ(nullptr, context().pages.pixels(1));
            setvisualpage(1);
            EXPECT_SHOWS(g, 1, 2);
            setactivepage(1);
        }

        setfillstyle(1, 12);
        bar(100, 100, 300, 200);
        const long shown_after_ms = ms_until_shown(g.x + 400, g.y + 300, expected_colour(12), Clock::now(),
                                                   [&](unsigned long n) {
                                                       if (c.drawing_on) putpixel(600, 400, static_cast<int>(n & 15));
                                                   });
        ASSERT_GE(shown_after_ms, 0) << "the bar showed only after the three seconds";
        // About 100 ms; the margin is for a loaded machine, not a target.
        EXPECT_LT(shown_after_ms, 1000);
        std::printf("%s: the bar showed %ld ms after it was drawn\n", c.what, shown_after_ms);
        closegraph();
    }
}

TEST_F(WindowTest, VideoMemoryWrittenWithoutCallsShowsWhileTheProgramComputes) {
    // The page is video memory, which the program writes without a drawing
    // call, and then it computes for three seconds without a sync point.
    static std::uint8_t memory[65536];
    graph::detail::set_video_memory(memory, sizeof memory);
    graph::detail::test_modes_on_video_memory(true);
    const int opened = graph::detail::open_test_window(320, 200, 256);
    graph::detail::test_modes_on_video_memory(false);
    ASSERT_EQ(0, opened);
    ASSERT_EQ(memory, context().pages.pixels(0));
    const auto g = window("TESTWIN", 1280, 800);
    ASSERT_TRUE(g.found);
    EXPECT_SHOWS(g, 0, 4);
    for (int y = 90; y < 110; ++y)
        for (int x = 150; x < 170; ++x) memory[y * 320 + x] = 12;
    const long shown_after_ms = ms_until_shown(g.x + 160 * 4 + 2, g.y + 100 * 4 + 2, expected_colour(12),
                                               Clock::now(), [](unsigned long) {});
    closegraph();
    graph::detail::set_video_memory(nullptr, 0);
    ASSERT_GE(shown_after_ms, 0) << "what was written showed only after the three seconds";
    EXPECT_LT(shown_after_ms, 1000);  // about 100 ms; the margin is for a loaded machine
}

TEST_F(WindowTest, WhatIsDrawnBetweenTwoPresentsReachesTheNext) {
    // Frames of an animation that change a colour register and delay: each
    // presents, and none leaves the window a moment without a frame in
    // which it would copy the page by itself. Once the frame that drew the
    // bars has presented, the frames change only colours and hand over no
    // pixels: the bars reach the screen only if the change of the page was
    // seen when they were drawn, one bar before a colour change, the other
    // before a delay.
    ASSERT_EQ(0, graph::detail::open_test_window(640, 480, 16, 1));
    const auto g = window("TESTWIN", 1280, 960);
    ASSERT_TRUE(g.found);
    EXPECT_SHOWS(g, 0, 2);
    const auto shows_at = [&](int x, int y, int colour) {
        const wintest::Screen s = xvfb_.screen(g.x + 2 * x, g.y + 2 * y, 1, 1);
        return !s.rgb.empty() && s.rgb[0] == expected_colour(colour);
    };
    bool seen = false;
    const auto end = Clock::now() + std::chrono::seconds(3);
    for (int frame = 0; !seen && Clock::now() < end; ++frame) {
        setrgbpalette(5, frame & 63, 0, 63);
        if (frame == 5) {
            setfillstyle(1, 10);
            bar(20, 20, 60, 60);  // then a delay
        }
        console::delay(10);
        if (frame == 5) {
            setfillstyle(1, 12);
            bar(100, 20, 140, 60);  // then a colour change
        }
        seen = frame > 6 && shows_at(40, 40, 10) && shows_at(120, 40, 12);
    }
    EXPECT_TRUE(seen) << "the bars never showed";
}

TEST_F(WindowTest, MonochromeTextRowsAreEvenlyTall) {
    // 720 x 348 shown 4:3 is 540 rows for 348: each mode row is about 1.55
    // rows tall. Nearest sampling would make some rows one tall and the next
    // two; scaled sharply, every row of the text is about as tall as the
    // next, on the graphics card and on the processor alike.
    for (const bool processor : {false, true}) {
        SCOPED_TRACE(processor ? "scaled by the processor" : "scaled by the renderer");
        graph::detail::WindowPicture::scale_on_processor(processor);
        ASSERT_EQ(0, graph::detail::open_test_window(720, 348, 2, 1, 6444, 10000));
        for (int row = 0; row < 40; ++row)
            outtextxy(4, 8 + row * 8, "The quick brown fox jumps over the lazy dog 0123456789 !?");
        const auto g = window("TESTWIN", 720, 540);
        ASSERT_TRUE(g.found);
        // Each lit mode row with dark rows above and below, at one column:
        // the light of the window rows within half a row of it.
        std::vector<double> shares;
        const auto measure = [&] {
            shares.clear();
            const wintest::Screen screen = xvfb_.screen();
            const double lit = expected_colour(1) & 0xFF;
            for (int y = 9; y < 340; ++y)
                for (int x = 4; x < 700; x += 37) {
                    if (page_pixel(0, x, y) != 1 || page_pixel(0, x, y - 1) != 0 || page_pixel(0, x, y + 1) != 0)
                        continue;
                    const int sx = g.x + static_cast<int>((x + 0.5) * g.width / 720);
                    double share = 0;
                    for (int oy = 0; oy < g.height; ++oy) {
                        const double at = (oy + 0.5) * 348 / g.height;
                        if (at >= y - 0.5 && at < y + 1.5) share += (screen.at(sx, g.y + oy) & 0xFF) / lit;
                    }
                    shares.push_back(share);
                }
            return !shares.empty() && *std::min_element(shares.begin(), shares.end()) > 0.5;
        };
        ASSERT_TRUE(pump_until(measure));
        const auto [lo, hi] = std::minmax_element(shares.begin(), shares.end());
        EXPECT_LT(*hi / *lo, 1.5) << "rows from " << *lo << " to " << *hi << " window rows tall";
        EXPECT_GT(*lo, 540.0 / 348 * 0.75);
        EXPECT_LT(*hi, 540.0 / 348 * 1.25);
        closegraph();
    }
    graph::detail::WindowPicture::scale_on_processor(false);
}

TEST_F(WindowTest, AResizedWindowKeepsTheAspectRatio) {
    if (!wintest::have_program("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    struct { int width, height, xasp; } modes[] = {{640, 480, 10000}, {720, 348, 6444}};
    for (auto m : modes) {
        ASSERT_EQ(0, graph::detail::open_test_window(m.width, m.height, 2, 1, m.xasp, 10000));
        fill_page(1);
        const graph::detail::Size start = graph::detail::display_size(m.width, m.height, m.xasp, 10000, 1);
        ASSERT_TRUE(window("TESTWIN", start.w * (m.width == 640 ? 2 : 1), start.h * (m.width == 640 ? 2 : 1)).found);
        const std::string id = wintest::window_id("TESTWIN");
        bool ok = false;
        wintest::run({"xdotool", "windowmove", id, "0", "0"}, &ok);
        ASSERT_TRUE(ok);
        struct { int w, h; } sizes[] = {{900, 400}, {500, 900}, {1000, 751}};
        for (auto size : sizes) {
            SCOPED_TRACE(std::to_string(m.width) + "x" + std::to_string(m.height) + " in " + std::to_string(size.w) +
                         "x" + std::to_string(size.h));
            wintest::run({"xdotool", "windowsize", id, std::to_string(size.w), std::to_string(size.h)}, &ok);
            ASSERT_TRUE(ok);
            const auto g = window("TESTWIN", size.w, size.h);
            ASSERT_TRUE(g.found);
            const graph::detail::Rect want = graph::detail::fit_rect(m.width, m.height, m.xasp, 10000, {size.w, size.h});
            graph::detail::Rect got;
            pump_until([&] { return (got = lit_box(xvfb_.screen(), g)) == want; });
            EXPECT_TRUE(got == want) << "picture " << text(got) << ", want " << text(want);
            // The picture fills the window on one side, black bars on the other.
            EXPECT_TRUE(want.w == size.w || want.h == size.h);
        }
        closegraph();
    }
}

TEST_F(WindowTest, FullscreenKeepsTheAspectRatioAndAltEnterSwitchesIt) {
    if (!wintest::have_program("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    // No window manager runs on this server: the window still covers it.
    context().registry.take_settings_text("fullscreen", "TESTWIN", graph::detail::DeviceKind::Window, "");
    ASSERT_EQ(0, graph::detail::open_test_window(640, 480, 2, 1));
    fill_page(1);
    const graph::detail::Rect fullscreen{0, 32, 1280, 960}, windowed{0, 0, 1280, 960};
    auto g = window("TESTWIN", 1280, 1024);
    ASSERT_TRUE(g.found);
    EXPECT_EQ(0, g.x);
    EXPECT_EQ(0, g.y);
    graph::detail::Rect got;
    EXPECT_TRUE(pump_until([&] { return (got = lit_box(xvfb_.screen(), g)) == fullscreen; })) << text(got);

    bool ok = false;
    wintest::run({"xdotool", "windowfocus", "--sync", wintest::window_id("TESTWIN")}, &ok);
    ASSERT_TRUE(ok);
    wintest::run({"xdotool", "key", "alt+Return"}, &ok);
    ASSERT_TRUE(ok);
    g = window("TESTWIN", 1280, 960);
    ASSERT_TRUE(g.found) << "Alt+Enter did not leave fullscreen";
    EXPECT_TRUE(pump_until([&] { return (got = lit_box(xvfb_.screen(), g)) == windowed; })) << text(got);

    wintest::run({"xdotool", "windowfocus", "--sync", wintest::window_id("TESTWIN")}, &ok);
    wintest::run({"xdotool", "key", "alt+KP_Enter"}, &ok);
    g = window("TESTWIN", 1280, 1024);
    ASSERT_TRUE(g.found) << "Alt+Enter did not enter fullscreen";
    EXPECT_TRUE(pump_until([&] { return (got = lit_box(xvfb_.screen(), g)) == fullscreen; })) << text(got);
    // The switch is the window's own: the program got no key.
    pump_until([] { return false; });
    EXPECT_FALSE(console::keypressed());
}

TEST_F(WindowTest, AZoomLargerThanTheDesktopIsClampedWithOneLine) {
    context().registry.take_settings_text("zoom=5", "TESTWIN", graph::detail::DeviceKind::Window, "");
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(0, graph::detail::open_test_window(640, 480, 16, 1));
    // 3200 x 2400 does not fit 1280 x 1024; 2 is the largest that does.
    const auto g = window("TESTWIN", 1280, 960);
    setwritemode(3 << 3);  // the option code asks for 3: no better
    pump_until([] { return false; });
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(g.found);
    EXPECT_EQ(2, std::count(said.begin(), said.end(), '\n')) << said;
    EXPECT_NE(std::string::npos, said.find("Zoom 5 ")) << said;
    EXPECT_NE(std::string::npos, said.find("Zoom 3 ")) << said;
}

// Through initgraph and the window driver files, as the programs do it.
class WindowDriverTest : public WindowTest {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(DRIVERS_DIR) + "WIN16.BGI"))
            GTEST_SKIP() << "the window drivers are not built";
        WindowTest::SetUp();
    }
};

TEST_F(WindowDriverTest, InitgraphShowsTheSamePageAsTheMemoryDevice) {
    // The same drawing on the memory device first.
    graph::detail::open_test_mode(640, 480, 16, 2);
    draw_scene();
    const std::vector<std::uint8_t> memory(context().pages.pixels(0), context().pages.pixels(0) + 640 * 480);
    closegraph();

    int driver = installuserdriver("WIN16", nullptr), mode = 1;  // mode 1: 640 x 480
    initgraph(driver, mode, DRIVERS_DIR);
    ASSERT_EQ(0, graphresult());
    ASSERT_EQ(639, getmaxx());
    draw_scene();
    ASSERT_TRUE(std::equal(memory.begin(), memory.end(), context().pages.pixels(0)));
    const std::string title = "WIN16 - " + getmodename(mode);
    auto g = window(title, 1280, 960);
    ASSERT_TRUE(g.found) << title;
    EXPECT_SHOWS(g, 0, 2);

    restorecrtmode();
    EXPECT_TRUE(pump_until([&] { return !wintest::find_window(title).found; }));
    setgraphmode(mode);
    draw_scene();
    g = window(title, 1280, 960);
    ASSERT_TRUE(g.found);
    EXPECT_SHOWS(g, 0, 2);
}

// With a terminal the window drivers show there instead (tests/graph/terminal),
// so this runs in a session of its own, without one. Exit code: 0, or the
// check that failed.
int OpenWithoutDisplayOrTerminal() {
    ::setsid();
    for (const char* n : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) ::unsetenv(n);
    if (graph::detail::open_test_window(640, 480, 16, 1) != grNotDetected) return 1;
    if (std::filesystem::exists(std::string(DRIVERS_DIR) + "WIN16.BGI")) {
        int driver = installuserdriver("WIN16", nullptr), mode = 1;
        initgraph(driver, mode, DRIVERS_DIR);
        if (driver != grNotDetected || graphresult() != grNotDetected) return 2;
        // Asking for the terminal where there is none fails the same way.
        driver = installuserdriver("WIN16", nullptr);
        mode = 0;
        initgraph(driver, mode, DRIVERS_DIR);
        outtext("screen=terminal");
        setgraphmode(1);
        if (graphresult() != grNotDetected) return 3;
    }
    closegraph();
    return 0;
}

TEST(WindowWithoutDisplay, OpenFailsWithNotDetected) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(std::_Exit(OpenWithoutDisplayOrTerminal()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
