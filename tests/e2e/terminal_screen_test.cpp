// KALEIDO on the terminal device, as over SSH: a pseudo-terminal and no
// display. The pages are shown on the terminal, every key works, and the
// terminal is given back as it was on every way out: its modes (stty -a
// before and after), the alternate screen left and the cursor shown.
#include "bad_input_support.h"
#include "pty.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

using namespace faults;

const std::vector<std::string> kNoDisplay = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "TERM=xterm"};
constexpr std::string_view kTake = "\x1b[?1049h", kLeave = "\x1b[?1049l";
constexpr int kPause = 150;

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The screen was taken, and given back last, with the cursor shown and the
// mouse reports stopped.
::testing::AssertionResult ScreenGivenBack(const std::string& terminal) {
    const std::size_t take = terminal.rfind(kTake), leave = terminal.rfind(kLeave);
    if (take == std::string::npos) return ::testing::AssertionFailure() << "the screen was never taken";
    if (leave == std::string::npos || leave < take)
        return ::testing::AssertionFailure() << "the alternate screen was not left at the end";
    if (terminal.rfind("\x1b[?25h") < terminal.rfind("\x1b[?25l"))
        return ::testing::AssertionFailure() << "the cursor was left hidden";
    // The mouse reports asked for with the screen stop with it.
    const std::size_t mouse_on = terminal.rfind("\x1b[?1006h"), mouse_off = terminal.rfind("\x1b[?1006l");
    if (mouse_on == std::string::npos || mouse_on < take)
        return ::testing::AssertionFailure() << "the mouse was not asked for with the screen";
    if (mouse_off == std::string::npos || mouse_off < mouse_on || terminal.rfind("\x1b[?1003l") < mouse_on)
        return ::testing::AssertionFailure() << "the terminal was left sending mouse reports";
    return ::testing::AssertionSuccess();
}

bool SameTermios(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// stty -a, KALEIDO in 640 x 480 with 256 colours, stty -a again, all on one
// terminal; the shell outlives a Ctrl-C to the program.
pty::Options SttyAround(const Folder& dir, const std::string& settings) {
    pty::Options o;
    o.argv = {"/bin/sh", "-c",
              "trap : INT; stty -a > before; \"$@\"; echo \"exit $?\"; stty -a > after", "sh", kKaleido,
              kDrivers + "WIN256", settings, "3"};
    o.cwd = dir.path.string();
    o.env = kNoDisplay;
    o.xpixel = 640;
    o.ypixel = 400;
    return o;
}

TEST(TerminalScreen, SymbolsRunGivesTheTerminalBackAsSttySawIt) {
    struct Way {
        const char* what;
        std::string key;
        int exit_code;
    };
    for (const Way& way : {Way{"Esc", "\x1b", 0}, Way{"Ctrl-C", "\x03", 130}}) {
        SCOPED_TRACE(way.what);
        Folder dir;
        pty::Options o = SttyAround(dir, "(term=symbols)");
        o.steps = {pty::after(kGoAhead, "x", kPause), pty::after("\x1b[?25l", way.key, 500)};
        const pty::Result r = pty::run(o);
        EXPECT_EQ(2, r.steps_done);
        EXPECT_NE(std::string::npos, r.terminal.find("exit " + std::to_string(way.exit_code))) << pty::plain(r.terminal);
        const std::string before = Read(dir / "before"), after = Read(dir / "after");
        EXPECT_FALSE(before.empty());
        EXPECT_EQ(before, after);
        EXPECT_TRUE(ScreenGivenBack(r.terminal));
        // Drawn in symbols: rows placed one by one, no image sequences.
        EXPECT_NE(std::string::npos, r.terminal.find("\x1b[1;", r.terminal.find(kTake)));
        EXPECT_EQ(std::string::npos, r.terminal.find("\x1bP"));
    }
}

TEST(TerminalScreen, SignalsAndCrashesGiveTheScreenBack) {
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGSEGV, SIGABRT}) {
        SCOPED_TRACE(strsignal(sig));
        Folder dir;
        pty::Options o;
        o.timeout_ms = 30000;  // whole runs of the programs under the sanitizers
        o.cwd = dir.path.string();
        o.argv = {kKaleido, kDrivers + "WIN256", "(screen=terminal,term=sixel)", "3"};
        o.steps = {pty::after(kGoAhead, "x", kPause), pty::signal_after("\x1b\\", sig, 300)};
        const pty::Result r = pty::run(o);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(2, r.steps_done);
        EXPECT_TRUE(SameTermios(r.before, r.after)) << "terminal modes not restored";
        EXPECT_TRUE(ScreenGivenBack(r.terminal));
        if (sig == SIGSEGV || sig == SIGABRT) EXPECT_TRUE(r.signal == sig || r.exit_code > 0);
        else EXPECT_EQ(128 + sig, r.exit_code);
    }
}

// No display, a terminal: the window driver shows there without being told,
// and the whole run goes through with a key for each page. The text page
// between restorecrtmode and setgraphmode is written on the terminal's own
// screen.
TEST(TerminalScreen, WholeRunShowsOnTheTerminalWithoutADisplay) {
    Folder dir;
    pty::Options o;
    o.argv = {kKaleido, kDrivers + "WIN256", "3"};
    o.cwd = dir.path.string();
    o.env = kNoDisplay;
    o.xpixel = 640;
    o.ypixel = 400;
    o.timeout_ms = 120000;
    // More keys than the run takes: whatever is left over comes after its end.
    o.steps = {pty::after(kGoAhead, "x", kPause)};
    for (int i = 0; i < 60; ++i) o.steps.push_back(pty::send("x", 250));
    const pty::Result r = pty::run(o);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(0, r.exit_code) << pty::plain(r.terminal).substr(0, 2000);
    const std::string& t = r.terminal;
    const std::size_t text = t.find("Now you are in text mode.");
    ASSERT_NE(std::string::npos, text);
    EXPECT_LT(t.rfind(kTake, text), t.rfind(kLeave, text)) << "the text page was written over the picture";
    EXPECT_NE(std::string::npos, t.find(kTake, text)) << "graphics did not take the screen again";
    EXPECT_TRUE(ScreenGivenBack(t));
    EXPECT_EQ(std::string::npos, t.find("Graphics error"));
}

}  // namespace
