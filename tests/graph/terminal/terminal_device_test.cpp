// The terminal device as a person at a terminal sees it: the probe program
// shows the test scene under a pseudo-terminal without a display, and the
// frames it sent are cut out of the terminal's output and decoded.
#include "device/terminal/render.h"

#include "frames.h"
#include "pty.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using graph::detail::terminal::Protocol;

// 80 x 25 cells of 8 x 20 pixels: the 640 x 480 scene fills 80 x 24 cells
// (the last row stays free), at its own size.
constexpr int kCols = 80, kRows = 25, kCellW = 8, kCellH = 20;

pty::Options Probe(const std::string& settings, std::vector<std::string> actions) {
    pty::Options o;
    o.argv = {TERMINAL_PROBE, DRIVERS_DIR, settings};
    o.argv.insert(o.argv.end(), actions.begin(), actions.end());
    // No display, and a terminal the database knows nothing special about.
    o.env = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "TERM=xterm", "COLORTERM=", "TERM_PROGRAM="};
    o.cols = kCols;
    o.rows = kRows;
    o.xpixel = kCols * kCellW;
    o.ypixel = kRows * kCellH;
    o.timeout_ms = 20000;
    return o;
}

// The keys the probe read, in order.
std::vector<int> Keys(const std::string& terminal) {
    std::vector<int> keys;
    for (std::size_t at = 0; (at = terminal.find("key ", at)) != std::string::npos; at += 4)
        keys.push_back(std::atoi(terminal.c_str() + at + 4));
    return keys;
}

constexpr std::string_view kTake = "\x1b[?1049h", kLeave = "\x1b[?1049l";

// The screen was taken and, at the end, given back with the cursor shown.
void ExpectScreenGivenBack(const std::string& terminal) {
    const std::size_t take = terminal.rfind(kTake), leave = terminal.rfind(kLeave);
    ASSERT_NE(std::string::npos, take);
    ASSERT_NE(std::string::npos, leave);
    EXPECT_LT(take, leave);
    EXPECT_LT(terminal.rfind("\x1b[?25l"), terminal.rfind("\x1b[?25h"));
}

// The last sixel image decodes to the scene at width x height.
void ExpectLastSixelIsTheScene(const std::string& terminal, int width, int height) {
    const auto images = frames::sixel_images(terminal);
    ASSERT_FALSE(images.empty());
    golden::Image got;
    std::string error;
    ASSERT_TRUE(frames::decode_sixel(images.back(), got, error)) << error;
    ASSERT_EQ(width, got.width);
    ASSERT_EQ(height, got.height);
    // Sixel colours are percentages: within 2 of 255.
    EXPECT_LE(frames::max_difference(frames::expected_scene(width, height), got), 2);
}

TEST(TerminalDevice, SixelFrameIsTheMemoryDevicesFrameScaled) {
    pty::Options o = Probe("term=sixel", {"key"});
    o.steps = {pty::after("\x1b\\", "x", 500)};
    const pty::Result r = pty::run(o);
    EXPECT_EQ(0, r.exit_code) << pty::plain(r.terminal).substr(0, 300);
    EXPECT_EQ(std::vector<int>{'x'}, Keys(r.terminal));
    ExpectLastSixelIsTheScene(r.terminal, 640, 480);
    ExpectScreenGivenBack(r.terminal);
}

TEST(TerminalDevice, KittyFramesHaveTheLayoutsSize) {
    pty::Options o = Probe("term=kitty", {"key"});
    o.steps = {pty::after("m=0\x1b\\", "x", 500)};
    const pty::Result r = pty::run(o);
    EXPECT_EQ(0, r.exit_code);
    const auto images = frames::kitty_images(r.terminal);
    ASSERT_FALSE(images.empty());
    for (const frames::KittyImage& k : images) {
        EXPECT_EQ(640, k.width);
        EXPECT_EQ(480, k.height);
        EXPECT_EQ(80, k.cols);
        EXPECT_EQ(24, k.rows);
        EXPECT_EQ(640u * 480u * 4u, k.rgba.size());
    }
    EXPECT_EQ(0, frames::max_difference(frames::expected_scene(640, 480), frames::rgb_of(images.back())));
    // The images go with the screen.
    EXPECT_NE(std::string::npos, r.terminal.find("\x1b_Ga=d", r.terminal.rfind("m=0\x1b\\")));
    ExpectScreenGivenBack(r.terminal);
}

// A true-colour window on the terminal: its 32-bit frames reach the
// terminal in their own colours.
TEST(TerminalDevice, TrueColourWindowsShowInTheirOwnColours) {
    pty::Options o = Probe("term=kitty", {"key"});
    o.argv[1] = "initwindow";
    o.steps = {pty::after("m=0\x1b\\", "x", 500)};
    const pty::Result r = pty::run(o);
    EXPECT_EQ(0, r.exit_code) << pty::plain(r.terminal).substr(0, 300);
    const auto images = frames::kitty_images(r.terminal);
    ASSERT_FALSE(images.empty());
    EXPECT_EQ(640, images.back().width);
    EXPECT_EQ(0, frames::max_difference(frames::expected_scene(640, 480), frames::rgb_of(images.back())));
    ExpectScreenGivenBack(r.terminal);
}

// Without a protocol in the settings or pixels from the kernel, the device
// asks the terminal; the answers come in with the keys and must stay out of
// them (a device attributes answer decodes as an arrow key otherwise).
TEST(TerminalDevice, AnswersToItsQueriesChooseAndNeverReachTheProgram) {
    struct Case {
        const char* what;
        std::string answer;
        bool sixel;
        int width, height;
    };
    const Case cases[] = {
        {"sixel and a 10 x 20 cell", "\x1b[6;20;10t\x1b[?62;4;22c", true, 640, 480},
        {"no sixel", "\x1b[?62;22c", false, 0, 0},
        {"no answer at all", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pty::Options o = Probe("", {"key"});
        o.xpixel = o.ypixel = 0;
        o.steps = {pty::after("\x1b[c", c.answer), pty::after("\x1b[?25l", "x", 700)};
        const pty::Result r = pty::run(o);
        EXPECT_EQ(0, r.exit_code);
        EXPECT_EQ(2, r.steps_done);
        EXPECT_EQ(std::vector<int>{'x'}, Keys(r.terminal));
        // Read with echo off: the answer is not shown either.
        EXPECT_EQ(std::string::npos, r.terminal.find("?62;")) << testing::PrintToString(r.terminal.substr(0, 200));
        if (c.sixel) ExpectLastSixelIsTheScene(r.terminal, c.width, c.height);
        else EXPECT_TRUE(frames::sixel_images(r.terminal).empty());
        ExpectScreenGivenBack(r.terminal);
    }
}

TEST(TerminalDevice, TitleModeLeavesTheScreenAndRestoreCrtModeGivesItBack) {
    pty::Options o = Probe("term=symbols", {"key", "hide", "key", "show", "key"});
    o.steps = {pty::after("\x1b[?25l", "a", 400), pty::after("TEXT SCREEN", "b", 200),
               pty::after("\x1b[?25l", "c", 400)};
    const pty::Result r = pty::run(o);
    EXPECT_EQ(0, r.exit_code);
    EXPECT_EQ((std::vector<int>{'a', 'b', 'c'}), Keys(r.terminal));
    const std::string& t = r.terminal;
    const std::size_t title = t.find("title open"), first_take = t.find(kTake);
    ASSERT_NE(std::string::npos, title);
    EXPECT_LT(title, first_take) << "the title mode took the screen";
    // The text line stands on the terminal's own screen, between a leave and
    // the next take.
    const std::size_t text = t.find("TEXT SCREEN");
    ASSERT_NE(std::string::npos, text);
    const std::size_t leave_before = t.rfind(kLeave, text), take_before = t.rfind(kTake, text);
    ASSERT_NE(std::string::npos, leave_before);
    EXPECT_LT(take_before, leave_before);
    const std::size_t take_after = t.find(kTake, text);
    ASSERT_NE(std::string::npos, take_after);
    // Drawn again once taken again.
    EXPECT_NE(std::string::npos, t.find("\x1b[1;", take_after));
    ExpectScreenGivenBack(t);
}

TEST(TerminalDevice, ResizedTerminalGetsTheFrameAtItsNewSize) {
    // Twice the pixels: the scene at twice its size.
    constexpr int kNewCols = 160, kNewRows = 50;
    pty::Options o = Probe("term=sixel", {"key", "resize=160x50x1280x1000", "key"});
    o.steps = {pty::after("\x1b\\", "a", 400), pty::send("b", 1200)};
    const pty::Result r = pty::run(o);
    EXPECT_EQ(0, r.exit_code);
    EXPECT_EQ((std::vector<int>{'a', 'b'}), Keys(r.terminal));
    const auto l = graph::detail::terminal::fit(640, 480, 10000, 10000, {kNewCols, kNewRows, kCellW, kCellH},
                                                Protocol::Sixel);
    ASSERT_EQ(1280, l.width);
    ASSERT_EQ(960, l.height);
    ExpectLastSixelIsTheScene(r.terminal, l.width, l.height);
}

// The terminal is asked for its mouse reports with the screen and told to
// stop with it; a press, a move and a release (cut in two by a slow link)
// reach the program in the mode's pixels, under each cell's centre, and
// none of them becomes a key.
TEST(TerminalDevice, MouseReportsReachTheProgramInTheModesPixels) {
    pty::Options o = Probe("term=sixel", {"click", "key"});
    o.steps = {pty::after("\x1b\\", "\x1b[<0;11;4M\x1b[<32;41;13M", 400), pty::send("\x1b[<0;80", 100),
               pty::send(";24m", 50), pty::send("k", 300)};
    const pty::Result r = pty::run(o);
    EXPECT_EQ(0, r.exit_code);
    // 80 x 24 cells of 8 x 20 pixels for 640 x 480: a cell is 8 x 20 of the
    // mode's pixels, and its centre is 4 and 10 pixels in.
    const auto l = graph::detail::terminal::fit(640, 480, 10000, 10000, {kCols, kRows, kCellW, kCellH},
                                                Protocol::Sixel);
    ASSERT_EQ(0, l.col);
    ASSERT_EQ(80, l.cols);
    ASSERT_EQ(24, l.rows);
    const std::string plain = pty::plain(r.terminal);
    EXPECT_NE(std::string::npos, r.terminal.find("click 84 70 up 636 470 at 636 470"))
        << plain.substr(plain.size() > 400 ? plain.size() - 400 : 0);
    EXPECT_EQ(std::vector<int>{'k'}, Keys(r.terminal)) << "a report became a key";
    const std::string& t = r.terminal;
    const std::size_t take = t.find(kTake), on = t.find("\x1b[?1006h"), off = t.rfind("\x1b[?1006l");
    ASSERT_NE(std::string::npos, on);
    ASSERT_NE(std::string::npos, off);
    EXPECT_LT(take, on);
    EXPECT_NE(std::string::npos, t.find("\x1b[?1003h", take)) << "moves were not asked for";
    EXPECT_LT(off, t.rfind(kLeave));
    EXPECT_LT(on, off);
    ExpectScreenGivenBack(t);
}

}  // namespace
