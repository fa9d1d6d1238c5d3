// KALEIDO inside a real terminal emulator that shows sixel images (xterm as
// a VT340 with 256 colour registers) on a private X server: the terminal
// device finds sixel by asking the terminal, and the page's frame, a white
// rectangle in the page's shape, shows up in a screenshot.
#include "xvfb.h"

#include "golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The frame's colour: the demonstration draws it in its last colour, which
// its 256-colour palette makes a light grey, and a picture reduced to fit
// spreads a one-pixel line over two, dimmer.
bool White(std::uint32_t rgb) { return (rgb & 0x808080) == 0x808080; }

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The page's frame: the rows that hold the longest white lines give its top
// and bottom, and its sides must be white lines between them.
bool FindFrame(const wintest::Screen& s, Box& box) {
    std::vector<int> run_start(static_cast<std::size_t>(s.height)), run_length(static_cast<std::size_t>(s.height));
    int longest = 0;
    for (int y = 0; y < s.height; ++y) {
        int start = 0, length = 0;
        for (int x = 0; x < s.width; ++x) {
            if (!White(s.at(x, y))) {
                length = 0;
                continue;
            }
            if (length++ == 0) start = x;
            if (length > run_length[static_cast<std::size_t>(y)]) {
                run_length[static_cast<std::size_t>(y)] = length;
                run_start[static_cast<std::size_t>(y)] = start;
            }
        }
        longest = std::max(longest, run_length[static_cast<std::size_t>(y)]);
    }
    if (longest < 100) return false;
    Box b{0, -1, 0, -1};
    for (int y = 0; y < s.height; ++y) {
        if (run_length[static_cast<std::size_t>(y)] * 10 < longest * 9) continue;
        if (b.top < 0) {
            b.top = y;
            b.left = run_start[static_cast<std::size_t>(y)];
            b.right = b.left + run_length[static_cast<std::size_t>(y)] - 1;
        }
        b.bottom = y;
    }
    if (b.height() < 75) return false;
    int left = 0, right = 0;
    for (int y = b.top; y <= b.bottom; ++y) {
        left += White(s.at(b.left, y));
        right += White(s.at(b.right, y));
    }
    box = b;
    return left * 10 >= b.height() * 9 && right * 10 >= b.height() * 9;
}

void SaveScreen(const wintest::Screen& s, const std::string& path) {
    golden::Image img;
    img.width = s.width;
    img.height = s.height;
    for (std::uint32_t p : s.rgb) {
        img.rgb.push_back(static_cast<std::uint8_t>(p >> 16));
        img.rgb.push_back(static_cast<std::uint8_t>(p >> 8));
        img.rgb.push_back(static_cast<std::uint8_t>(p));
    }
    golden::write_png(path, img);
}

TEST(Xterm, SixelTerminalShowsThePagesFrame) {
    if (!wintest::have_program("xterm") || !wintest::have_program("xdotool"))
        GTEST_SKIP() << "needs xterm and xdotool";
    wintest::Xvfb x;
    if (!x.start()) GTEST_SKIP() << "no Xvfb";
    const std::string title = "kaleido-on-xterm";
    const std::vector<std::string> argv = {
        "xterm", "-ti", "vt340", "-xrm", "*numColorRegisters: 256", "-xrm", "*allowSendEvents: true",
        "-fg", "white", "-bg", "black", "-geometry", "100x40+0+0", "-title", title, "-e",
        KALEIDO_EXE, DRIVERS_DIR "WIN256", "(screen=terminal)", "3"};
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int devnull = ::open("/dev/null", O_RDWR);
        ::dup2(devnull, 0);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);

    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::seconds(30);
    wintest::WindowGeometry g;
    while (!(g = wintest::find_window(title)).found && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(g.found) << "xterm did not come up";
    const std::string id = wintest::run({"xdotool", "search", "--onlyvisible", "--name", title});
    // KALEIDO's go-ahead prompt takes any key; one typed early waits for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    wintest::run({"xdotool", "key", "--window", id.substr(0, id.find('\n')), "x"});

    Box frame;
    bool found = false;
    wintest::Screen screen;
    while (!found && Clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        screen = x.screen();
        found = screen.width > 0 && FindFrame(screen, frame);
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    if (!found) SaveScreen(screen, BINARY_DIR "xterm-screen.png");
    ASSERT_TRUE(found) << "no page frame on the screen; see " BINARY_DIR "xterm-screen.png";
    // The frame and the status line below it span 640 x 468 of the 640 x 480
    // page: that shape, within a cell or so.
    const double ratio = static_cast<double>(frame.width()) / frame.height();
    EXPECT_NEAR(640.0 / 468.0, ratio, 0.05) << frame.width() << " x " << frame.height();
    EXPECT_GE(frame.width(), 320);
}

}  // namespace
