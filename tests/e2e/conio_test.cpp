// Classic text programs under a pseudo-terminal, the screen read back
// through a model of the terminal: a menu drawn with gotoxy, cprintf and
// textcolor, a key read with getch, and then the C library's scanf reading
// a whole, echoed line; the same run into a file gets the characters alone;
// and a key typed while graphics holds the terminal waits unechoed for the
// program, which reads a line once graphics is closed; keys typed between
// the polls of a loop of kbhit and delay come as typed, unechoed; and scanf
// right after a busy kbhit loop still reads an echoed line.
#include "pty.h"
#include "vt_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kPause = 150;

// The screen and the way out of one run of the menu on a terminal.
struct MenuRun {
    pty::Result result;
    vt::Screen screen{80, 25};
};

MenuRun RunMenu() {
    pty::Options o;
    o.argv = {CONIO_MENU};
    o.steps = {pty::after("Choice: ", "1", kPause), pty::after("Your name: ", "Ada\r", kPause)};
    MenuRun run;
    run.result = pty::run(o);
    run.screen.feed(run.result.terminal);
    return run;
}

TEST(ConioText, MenuThenScanfOnATerminal) {
    const MenuRun run = RunMenu();
    const pty::Result& r = run.result;
    ASSERT_FALSE(r.timed_out) << pty::plain(r.terminal);
    EXPECT_EQ(0, r.exit_code);
    EXPECT_EQ(2, r.steps_done);
    const vt::Screen& s = run.screen;

    struct Text {
        int x, y;
        const char* text;
        int fg, bg;
    } const texts[] = {
        {29, 4, "Main menu", 93, 44},   // yellow on blue
        {29, 6, "1. Greet", 97, 44},    // white on blue
        {29, 7, "2. Quit", 97, 44},
        {29, 9, "Choice: ", 92, 44},    // light green on blue
        {0, 11, "Your name: ", 37, 40}, // normvideo: light grey on black
        {0, 13, "Hello, Ada (choice 1)", 37, 40},
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(t.text);
        const std::string text = t.text;
        EXPECT_EQ(text, s.text(t.x, t.y, static_cast<int>(text.size())));
        EXPECT_EQ(t.fg, s.at(t.x, t.y).fg);
        EXPECT_EQ(t.bg, s.at(t.x, t.y).bg);
    }
    // clrscr painted the whole screen in the background colour.
    EXPECT_EQ(44, s.at(0, 0).bg);
    EXPECT_EQ(44, s.at(79, 24).bg);
    // The name came from the terminal's own echo, right after the prompt:
    // scanf read a whole line in line mode, after getch's key mode.
    EXPECT_EQ("Ada", s.text(11, 11, 3));
    // getch's key was not echoed after the prompt.
    EXPECT_EQ(" ", s.text(37, 9, 1));
    EXPECT_TRUE(pty::same_modes(r.before, r.after)) << "the terminal's modes were not given back";
}

TEST(ConioText, MenuIntoAFileGetsTheCharactersAlone) {
    pty::Options o;
    o.argv = {CONIO_MENU};
    o.stdout_to = pty::Output::Pipe;
    // The key read flushes the output: the prompt arrives before the key.
    o.steps = {pty::on_stdout(pty::after("Choice: ", "1", kPause)), pty::send("Ada\r", 300)};
    const pty::Result r = pty::run(o);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(0, r.exit_code);
    EXPECT_EQ("Main menu\n1. Greet\n2. Quit\nChoice: \nYour name: \nHello, Ada (choice 1)", r.stdout_text);
    EXPECT_TRUE(pty::same_modes(r.before, r.after));
}

// kbhit keeps the key mode for the next poll of its loop; once the polls
// stop, the line mode comes back by itself.
TEST(ConioText, ScanfAfterABusyKbhitLoopReadsAnEchoedLine) {
    pty::Options o;
    o.argv = {CONIO_POLL_SCANF};
    o.steps = {pty::after("polling", "q", 200), pty::after("Your name: ", "Ada\r", 300)};
    const pty::Result r = pty::run(o);
    ASSERT_FALSE(r.timed_out) << pty::plain(r.terminal);
    EXPECT_EQ(0, r.exit_code);
    EXPECT_EQ(2, r.steps_done);
    vt::Screen s(80, 25);
    s.feed(r.terminal);
    EXPECT_EQ("polling", s.row(0)) << "the key that ended the loop was echoed";
    EXPECT_EQ("Your name: Ada", s.row(1)) << "scanf's line was not echoed";
    EXPECT_EQ("Hello, Ada (polled)", s.row(2));
    EXPECT_TRUE(pty::same_modes(r.before, r.after)) << "the terminal's modes were not given back";

    // Ended while the key mode lingers: the terminal is given back as found.
    o.argv = {CONIO_POLL_SCANF, "end"};
    o.steps = {pty::after("polling", "q", 200)};
    const pty::Result ended = pty::run(o);
    ASSERT_FALSE(ended.timed_out);
    EXPECT_EQ(0, ended.exit_code);
    EXPECT_TRUE(pty::same_modes(ended.before, ended.after)) << "the key mode outlived the program";
}

TEST(ConioText, KeysTypedBetweenPollsComeAsTypedAndUnechoed) {
    pty::Options o;
    o.argv = {CONIO_POLL};
    o.steps = {pty::after("polling", "\r", 200), pty::send("\x7f", 200), pty::send("x", 200)};
    const pty::Result r = pty::run(o);
    ASSERT_FALSE(r.timed_out) << pty::plain(r.terminal);
    EXPECT_EQ(0, r.exit_code);
    vt::Screen s(80, 25);
    s.feed(r.terminal);
    EXPECT_EQ("polling", s.row(0));
    EXPECT_EQ("keys 13 8 120", s.row(3));
    EXPECT_EQ("", s.row(2)) << "a key was echoed";
    EXPECT_TRUE(pty::same_modes(r.before, r.after));
}

TEST(ConioGraphics, KeysTypedDuringGraphicsWaitUnechoedAndLineInputComesBack) {
    pty::Options o;
    o.argv = {CONIO_GRAPHICS_KEYS};
    o.env = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "TERM=xterm",
             "DOSGRAPH_SETTINGS=screen=terminal,term=symbols"};
    o.timeout_ms = 30000;
    constexpr std::string_view kTake = "\x1b[?1049h", kLeave = "\x1b[?1049l";
    o.steps = {pty::after(std::string(kTake), "j", 400), pty::after("word? ", "zed\r", kPause)};
    const pty::Result r = pty::run(o);
    ASSERT_FALSE(r.timed_out) << pty::plain(r.terminal);
    EXPECT_EQ(0, r.exit_code) << pty::plain(r.terminal);
    const std::string& t = r.terminal;
    const std::size_t take = t.find(kTake), leave = t.find(kLeave, take);
    ASSERT_NE(std::string::npos, leave);
    EXPECT_EQ(std::string::npos, t.substr(take, leave - take).find('j')) << "the key was echoed over the picture";
    EXPECT_NE(std::string::npos, t.find("key j", leave));
    // After closegraph the line is echoed as typed and read whole.
    const std::size_t prompt = t.find("word? ", leave), answer = t.find("word zed", leave);
    ASSERT_NE(std::string::npos, answer);
    EXPECT_LT(t.find("zed", prompt), answer);
    EXPECT_TRUE(pty::same_modes(r.before, r.after));
}

}  // namespace
