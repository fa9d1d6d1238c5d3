/*
 * Opens the screen for the per-call benchmarks and prepares the data they share with their
 * references. One screen is open at a time, and use_screen closes the current one before it opens
 * another. Figure places, lines, read-back pixels and the plain page are made on first use and
 * kept in function statics, so later calls return the same data. The two read-back functions
 * switch to the memory screen themselves.
 */
#include "call_screen.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <random>
#include <sys/mman.h>
#include <unistd.h>

#include <graphics.h>

namespace callbench {
namespace {

// The screen open now, if any.
bool g_open = false;
// Means something only while g_open is true.
Screen g_screen = Screen::Memory;

// The drawing the window benchmarks do while it comes up, so that what
// they time is drawing with a window open, not the opening.
void draw_while_window_comes_up() {
    // The clock is read between whole bars, so the wait can run over by one bar.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    int c = 0;
    while (std::chrono::steady_clock::now() < until) {
        setfillstyle(SOLID_FILL, ++c & 15);
        bar(0, 0, kWidth - 1, kHeight - 1);
    }
    cleardevice();
}

}  // namespace

bool use_screen(Screen screen, std::string& why) {
    // Nothing is reset here: pixels, colours and styles stay as the last user left them, so
    // callers set what they depend on.
    if (g_open && g_screen == screen) return true;
    if (g_open) closegraph();
    // Cleared before any return below, so a failed switch is not taken for an open screen by the
    // next call.
    g_open = false;
    if (screen == Screen::Window && !std::getenv("DISPLAY")) {
        why = "no display: run under xvfb-run to measure calls with a window open";
        return false;
    }
    // The drivers' first mode is their title mode; 1 is 640 x 480 in 16 colours.
    int driver = installuserdriver(screen == Screen::Window ? "WIN16" : "MEMORY", nullptr);
    int mode = 1;
    initgraph(&driver, &mode, DRIVERS_DIR);
    // Classic graphresult resets the error once read, so the code is kept in rc for the message.
    if (const int rc = graphresult(); rc != grOk) {
        why = std::string("initgraph: ") + grapherrormsg(rc);
        return false;
    }
    if (getmaxx() != kWidth - 1 || getmaxy() != kHeight - 1 || getmaxcolor() != kColours - 1) {
        closegraph();
        why = "the driver's mode 1 is not 640 x 480 in 16 colours";
        return false;
    }
    g_open = true;
    g_screen = screen;
    if (screen == Screen::Window) draw_while_window_comes_up();
    return true;
}

const std::vector<Place>& figure_places(int side) {
    static std::map<int, std::vector<Place>> at;
    // Map nodes do not move, so a reference returned for side 8 stays valid when side 9 is added.
    std::vector<Place>& places = at[side];
    if (places.empty()) {
        // The seed depends on the side alone, so the order of requests does not change a list. For
        // side 8 it is 63357, and x runs from 0 to 632, putting the last column at 639.
        std::mt19937 rng(static_cast<unsigned>(side) * 7919u + 5u);
        places.resize(kBatch);
        for (Place& p : places)
            p = {static_cast<int>(rng() % (kWidth - side + 1)), static_cast<int>(rng() % (kHeight - side + 1))};
    }
    return places;
}

const std::vector<Segment>& short_lines() {
    static const std::vector<Segment> lines = [] {
        std::mt19937 rng(88);
        std::vector<Segment> out(kBatch);
        for (Segment& s : out) {
            // One end on the square of side 15 around the other: 8 pixels
            // whichever way the line goes.
            int dx = static_cast<int>(rng() % 15) - 7, dy = static_cast<int>(rng() % 15) - 7;
            // One axis is forced to 7 steps and the other keeps at most 7: (3, -2) becomes (7, -2)
            // or (3, -7), 8 pixels either way.
            if (rng() & 1) dx = dx < 0 ? -7 : 7;
            else dy = dy < 0 ? -7 : 7;
            // x runs from 7 to 632, so an offset of 7 either way stays within 0 to 639.
            const int x = 7 + static_cast<int>(rng() % (kWidth - 14)), y = 7 + static_cast<int>(rng() % (kHeight - 14));
            s = {x, y, x + dx, y + dy};
        }
        return out;
    }();
    return lines;
}

const std::vector<Place>& circle4_pixels() {
    static const std::vector<Place> pixels = [] {
        std::string why;
        std::vector<Place> out;
        // The empty list is kept for good, as the static is set only once; the circle's reference
        // checks for it.
        if (!use_screen(Screen::Memory, why)) return out;
        // The centre (6, 6) puts the circle in columns 2 to 10 of the 0 to 12 square scanned
        // below, so no pixel is cut off.
        constexpr int radius = 4, c = radius + 2;
        cleardevice();
        setcolor(WHITE);
        circle(c, c, radius);
        for (int y = 0; y <= 2 * c; ++y)
            for (int x = 0; x <= 2 * c; ++x)
                if (getpixel(x, y) != 0) out.push_back({x - c, y - c});
        cleardevice();
        return out;
    }();
    return pixels;
}

const std::vector<std::uint8_t>& glyph_a_rows() {
    static const std::vector<std::uint8_t> rows = [] {
        std::string why;
        std::vector<std::uint8_t> out(8, 0);
        // On failure the eight rows stay zero, so the size is 8 in every case.
        if (!use_screen(Screen::Memory, why)) return out;
        cleardevice();
        setcolor(WHITE);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        settextjustify(LEFT_TEXT, TOP_TEXT);
        outtextxy(0, 0, "A");
        // Column 0 sets 0x80 and column 7 sets 0x01, the order in which plain_glyph tests the
        // bits.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (getpixel(x, y) != 0) out[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
        cleardevice();
        return out;
    }();
    return rows;
}

std::uint8_t* plain_page() {
    static std::uint8_t* const page = [] {
        // An anonymous mapping starts zeroed and page-aligned. mmap reports failure as MAP_FAILED,
        // not null, hence the translation below.
        void* mem = ::mmap(nullptr, static_cast<std::size_t>(kWidth) * kHeight, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return mem == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(mem);
    }();
    return page;
}

int terminal_fd() {
    // Asked again until there is one: main may give the process its own.
    static int fd = -1;
    // Opening /dev/tty fails without a controlling terminal, so the open itself is the test. A
    // descriptor once found is kept for the life of the process.
    if (fd < 0) fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    return fd;
}

}  // namespace callbench
