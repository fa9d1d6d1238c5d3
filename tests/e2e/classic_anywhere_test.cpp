// A classic C program on the built-in adapters wherever it runs: over SSH (a
// pseudo-terminal, no display) it shows on the terminal; headless (no
// terminal, no display) it draws on the memory device, its keys= come with
// the pauses a person makes, and its png= frame is written however it ends.
// The program (classic_anywhere.c) draws one white pixel a pass of its
// kbhit loop, so the frame tells how many passes ran.
#include "golden.h"
#include "pty.h"
#include "temp_folder.h"
#include "xvfb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>

namespace {

using Folder = testsupport::TempFolder;
const std::string kProgram = CLASSIC_ANYWHERE;
const std::vector<std::string> kNoDisplay = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="};
constexpr std::string_view kTake = "\x1b[?1049h", kLeave = "\x1b[?1049l";

pty::Options Headless(const Folder& dir, const std::string& end, const std::string& settings) {
    pty::Options o;
    o.argv = {kProgram, end};
    o.cwd = dir.path.string();
    o.env = kNoDisplay;
    o.env.push_back("DOSGRAPH_SETTINGS=" + settings);
    o.no_tty = true;
    o.stdout_to = pty::Output::Pipe;
    o.stderr_to = pty::Output::Pipe;
    o.timeout_ms = 30000;
    return o;
}

// The passes the program printed, or -1.
int PrintedPasses(const std::string& out) {
    const std::size_t at = out.find("passes ");
    return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 7);
}

struct Frame {
    bool read = false;
    int white = 0;    // the passes' pixels
    int magenta = 0;  // the lower half
    int pixels = 0;
};

Frame ReadFrame(const std::string& png) {
    Frame f;
    golden::Image image;
    if (!golden::read_png(png, image)) return f;
    f.read = true;
    f.pixels = image.width * image.height;
    for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
        const int r = image.rgb[i], g = image.rgb[i + 1], b = image.rgb[i + 2];
        if (r == 255 && g == 255 && b == 255) ++f.white;
        if (r == 255 && g == 85 && b == 255) ++f.magenta;
    }
    return f;
}

struct Ending {
    const char* end;  // the program's argument
    int exit_code;
    const char* said;  // on standard error, or ""
};
void PrintTo(const Ending& e, std::ostream* os) { *os << e.end; }

class TimedKey : public ::testing::TestWithParam<Ending> {};

// keys={wait 2000}x: the loop runs until the key comes, two seconds in, and
// the frame holds every pass, whichever way the program ends.
TEST_P(TimedKey, EndsAKbhitLoopAndTheFrameIsWritten) {
    const Ending& e = GetParam();
    Folder dir;
    const std::string png = dir / "last.png";
    const auto start = std::chrono::steady_clock::now();
    const pty::Result r = pty::run(Headless(dir, e.end, "png=" + png + ",keys={wait 2000}x"));
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(e.exit_code, r.exit_code) << r.stdout_text << r.stderr_text;
    EXPECT_NE(std::string::npos, r.stderr_text.find(e.said)) << r.stderr_text;
    EXPECT_GE(took, std::chrono::milliseconds(2000)) << "the key came before its pause was over";
    const int passes = PrintedPasses(r.stdout_text);
    EXPECT_GT(passes, 10) << "the loop stopped before its key: " << r.stdout_text;
    const Frame f = ReadFrame(png);
    ASSERT_TRUE(f.read) << "no frame in " << png << "; " << r.stderr_text;
    EXPECT_EQ(640 * 480, f.pixels);
    EXPECT_EQ(passes, f.white);
    EXPECT_EQ(640 * 240, f.magenta);
}

INSTANTIATE_TEST_SUITE_P(Ways, TimedKey,
                         ::testing::Values(Ending{"close", 0, ""}, Ending{"return", 0, ""}, Ending{"exit", 0, ""},
                                           Ending{"getch", 1, "No keyboard"}),
                         [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.end); });

// No keys and no keyboard: the first key wait ends the run with the frame
// written, at once rather than after a wait.
TEST(NoKeys, TheFirstWaitEndsTheRunWithItsFrame) {
    Folder dir;
    const std::string png = dir / "last.png";
    const pty::Result r = pty::run(Headless(dir, "hidden", "png=" + png));
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(1, r.exit_code);
    EXPECT_NE(std::string::npos, r.stderr_text.find("No keyboard")) << r.stderr_text;
    EXPECT_EQ("drawing\n", r.stdout_text);
    EXPECT_EQ(640 * 240, ReadFrame(png).magenta);
}

// Ctrl-C in the middle of the loop: exit 130 and the frame of the passes so far.
TEST(BreakKey, LeavesTheFrame) {
    Folder dir;
    const std::string png = dir / "last.png";
    pty::Options o;
    o.argv = {kProgram, "close"};
    o.cwd = dir.path.string();
    o.env = kNoDisplay;
    o.env.push_back("DOSGRAPH_SETTINGS=screen=memory,png=" + png);
    o.steps = {pty::after("drawing", "\x03", 300)};
    const pty::Result r = pty::run(o);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(130, r.exit_code) << pty::plain(r.terminal);
    const Frame f = ReadFrame(png);
    ASSERT_TRUE(f.read);
    EXPECT_GT(f.white, 0);
    EXPECT_EQ(640 * 240, f.magenta);
}

// Over SSH: a terminal and no display. Without a screen= item the program
// shows on the terminal, in the picture's own colours, and gives the
// terminal back.
TEST(OverSsh, ThePictureShowsOnTheTerminal) {
    Folder dir;
    pty::Options o;
    o.argv = {kProgram, "close"};
    o.cwd = dir.path.string();
    o.env = kNoDisplay;
    for (const char* v : {"DOSGRAPH_SETTINGS=", "TERM=xterm-256color", "COLORTERM=truecolor"}) o.env.push_back(v);
    o.stdout_to = pty::Output::Pipe;
    o.steps = {pty::after(std::string(kTake), "x", 800)};
    o.timeout_ms = 30000;
    const pty::Result r = pty::run(o);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(0, r.exit_code) << pty::plain(r.terminal).substr(0, 2000);
    EXPECT_GT(PrintedPasses(r.stdout_text), 0) << r.stdout_text;
    const std::string& t = r.terminal;
    const std::size_t take = t.find(kTake);
    ASSERT_NE(std::string::npos, take);
    // The lower half in light magenta, as direct colour cells.
    EXPECT_NE(std::string::npos, t.find("255;85;255", take)) << "the picture never reached the terminal";
    EXPECT_LT(take, t.rfind(kLeave)) << "the screen was not given back";
}

// A hidden window (after restorecrtmode) and no terminal: getch ends the
// run as "No keyboard" instead of waiting for ever, with the frame written.
TEST(HiddenWindow, WithoutATerminalEndsTheKeyWait) {
    wintest::Xvfb xvfb;
    if (!xvfb.start()) GTEST_SKIP() << "Xvfb is not installed or does not start";
    Folder dir;
    const std::string png = dir / "last.png";
    pty::Options o = Headless(dir, "hidden", "screen=window,png=" + png);
    o.env = {"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0",
             "DOSGRAPH_SETTINGS=screen=window,png=" + png};
    const pty::Result r = pty::run(o);
    ASSERT_FALSE(r.timed_out) << "the key wait did not end";
    EXPECT_EQ(1, r.exit_code) << r.stdout_text << r.stderr_text;
    EXPECT_EQ("drawing\n", r.stdout_text);
    EXPECT_NE(std::string::npos, r.stderr_text.find("No keyboard")) << r.stderr_text;
    EXPECT_EQ(640 * 240, ReadFrame(png).magenta);
}

}  // namespace
