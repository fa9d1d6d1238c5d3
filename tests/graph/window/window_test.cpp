// The window device on a private X server: what it shows is the visual page
// through the colour registers, keys typed into it reach the keyboard, it
// hides and shows, and closing it breaks.
#include "console.h"
#include "context.h"
#include "device/present.h"
#include "testing.h"
#include "dos.h"
#include "graph.h"
#include "xvfb.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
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
            const std::uint32_t want = expected_colour(page_pixel(page, x / zoom, y / zoom));
            const std::uint32_t got = screen.at(g.x + x, g.y + y);
            if (got != want && m.count++ == 0) m = {1, x, y, got, want};
        }
    return m;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfb_.start()) GTEST_SKIP() << "Xvfb is not installed or does not start";
        context_ = std::make_unique<graph::detail::OwnContext>();
    }
    void TearDown() override { context_.reset(); }

    // The window once it is on screen (mapped, at its final size).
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
    ASSERT_EQ(0, graph::detail::open_test_window(640, 480, 16, 1));
    const auto g = window("TESTWIN", 1280, 960);
    ASSERT_TRUE(g.found);
    const std::string id = wintest::run({"xdotool", "search", "--onlyvisible", "--name", "TESTWIN"});
    bool ok = false;
    wintest::run({"xdotool", "windowfocus", "--sync", id.substr(0, id.find('\n'))}, &ok);
    ASSERT_TRUE(ok);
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

TEST_F(WindowTest, ModifiedKeysTypedIntoTheWindowGiveTheirExtendedCodes) {
    if (!wintest::have_program("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    ASSERT_EQ(0, graph::detail::open_test_window(640, 480, 16, 1));
    const auto g = window("TESTWIN", 1280, 960);
    ASSERT_TRUE(g.found);
    const std::string id = wintest::run({"xdotool", "search", "--onlyvisible", "--name", "TESTWIN"});
    bool ok = false;
    wintest::run({"xdotool", "windowfocus", "--sync", id.substr(0, id.find('\n'))}, &ok);
    ASSERT_TRUE(ok);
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

TEST(WindowWithoutDisplay, OpenFailsWithNotDetected) {
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    for (const char* n : names) ::unsetenv(n);
    EXPECT_EQ(grNotDetected, graph::detail::open_test_window(640, 480, 16, 1));
    if (std::filesystem::exists(std::string(DRIVERS_DIR) + "WIN16.BGI")) {
        int driver = installuserdriver("WIN16", nullptr), mode = 1;
        initgraph(driver, mode, DRIVERS_DIR);
        EXPECT_EQ(grNotDetected, driver);
        EXPECT_EQ(grNotDetected, graphresult());
    }
    closegraph();
}

}  // namespace
