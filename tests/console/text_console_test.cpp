// The console's text screen and its output: sizes by mode and terminal,
// nothing written before a program draws, plain characters for a file, and
// what clrscr and the bell send to a terminal.
#include "text_console.h"

#include "vt_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using console::text::Output;
using console::text::TextConsole;
using console::text::View;

// The callbacks below have no object to write to, so what a console sends is collected in these
// globals. output() empties them, which is why a test builds its console through it.
std::string g_written;
int g_flushes = 0;
std::string g_leave;

// Smaller than 80 x 25 both ways, so a console on this terminal keeps an 80 x 25 screen and the
// terminal shows its top-left 40 x 10.
View terminal_view() { return {40, 10}; }
void capture(std::string_view bytes) { g_written += bytes; }
void count_flush() { ++g_flushes; }
// Replaces where capture() appends: the last bytes handed over are the ones that count.
void keep_leave(std::string_view bytes) { g_leave = bytes; }

// The globals are emptied before the console's constructor runs, so anything written from there on
// is kept.
Output output(bool terminal) {
    g_written.clear();
    g_flushes = 0;
    g_leave.clear();
    return {terminal, terminal_view, capture, count_flush, keep_leave};
}

TEST(TextConsole, ScreenSizeByModeAndTerminal) {
    using console::text::mode_size;
    // Mode 3 takes the larger of the terminal's side and the standard one, for each side alone:
    // 100 x 20 gives 100 x 25. Both stop at 255. The 40-column modes and C4350 ignore the
    // terminal, and an unknown mode gives 0 x 0.
    struct Case {
        const char* what;
        int mode;
        View terminal, size;
    } const cases[] = {
        {"80 x 25 on a terminal that size", 3, {80, 25}, {80, 25}},
        {"a larger terminal's size", 3, {132, 43}, {132, 43}},
        {"80 x 25 on a smaller terminal", 3, {60, 20}, {80, 25}},
        {"each side on its own", 2, {100, 20}, {100, 25}},
        {"at most what the records hold", 7, {300, 300}, {255, 255}},
        {"C4350 is 80 x 50", 64, {132, 60}, {80, 50}},
        {"the 40 modes", 1, {132, 60}, {40, 25}},
        {"BW40 too", 0, {80, 25}, {40, 25}},
        {"no such mode", 5, {80, 25}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.size, mode_size(c.mode, c.terminal));
    }
}

TEST(TextConsole, NothingReachesTheTerminalBeforeTheProgramDraws) {
    TextConsole con(output(true));
    con.set_attribute(0x1E);
    con.sync();
    EXPECT_EQ("", g_written);
    EXPECT_EQ(1, g_flushes);  // the program's own output still goes out at a key read
    con.finish();
    EXPECT_EQ("", g_written);
}

TEST(TextConsole, ATerminalShowsTheScreenSizedToIt) {
    TextConsole con(output(true));
    EXPECT_EQ(80, con.screen().cols());  // a 40 x 10 terminal still has 80 x 25
    EXPECT_EQ(25, con.screen().rows());
    // The window counts from 1, so this is cell 4, 1 of the terminal model. The four letters then
    // take the cursor to x = 8.
    con.window().go_to(5, 2);
    con.set_attribute(0x1E);
    con.write("Menu");
    vt::Screen term(40, 10);
    term.feed(g_written);
    EXPECT_EQ("    Menu", term.row(1));
    EXPECT_EQ(93, term.at(4, 1).fg);
    EXPECT_EQ(44, term.at(4, 1).bg);
    EXPECT_EQ(8, term.cursor_x());
}

TEST(TextConsole, ARedirectedOutputGetsTheCharactersAlone) {
    TextConsole con(output(false));
    con.set_attribute(0x1F);
    con.clear();
    con.window().go_to(30, 5);
    con.write("Main menu");
    con.set_attribute(0x4E);
    con.window().go_to(30, 7);
    con.write("1. Start\a");
    con.window().go_to(30, 8);
    // The carriage return and line feed give the one break before "Bye". The earlier breaks in the
    // expected text come from go_to moving to another row, and the clear and the bell leave
    // nothing.
    con.write("2. Quit\r\n");
    con.set_cursor_shape(console::text::CursorShape::Hidden);
    con.write("Bye");
    con.sync();
    con.finish();
    EXPECT_EQ("Main menu\n1. Start\n2. Quit\nBye", g_written);
    EXPECT_EQ(std::string::npos, g_written.find('\x1b'));
    // Hiding the cursor means nothing to a file, so there is nothing to give back either.
    EXPECT_EQ("", g_leave);
}

TEST(TextConsole, ClrscrDrawsOverWhateverElseWroteThere) {
    TextConsole con(output(true));
    // This write brings the first render, after which the terminal counts as known and a clear of
    // blank cells could pass for no change.
    con.write("x");
    vt::Screen term(40, 10);
    term.feed(g_written);
    // Row 4 of the sequence is row 3 of the model. The console has no way to notice this text.
    term.feed("\x1b[4;1Hprintf's own words");
    g_written.clear();
    con.clear();  // the cells were blank already
    term.feed(g_written);
    EXPECT_EQ("", term.row(3));
    EXPECT_EQ("", term.row(0));
}

TEST(TextConsole, TextModeResizesClearsAndComesBack) {
    TextConsole con(output(false));
    con.set_attribute(0x4F);
    con.write("abc");
    // A change of mode starts afresh: blank cells, attribute 0x07 and the cursor at 1, 1, whatever
    // was set before.
    EXPECT_TRUE(con.set_mode(console::text::kC4350));
    EXPECT_EQ(80, con.screen().cols());
    EXPECT_EQ(50, con.screen().rows());
    EXPECT_EQ(' ', con.screen().at(0, 0).ch);
    EXPECT_EQ(0x07, con.attribute());
    EXPECT_EQ(1, con.window().x());
    EXPECT_TRUE(con.set_mode(console::text::kC40));
    EXPECT_EQ(40, con.screen().cols());
    // The mode before C40 was C4350, so that is what comes back, and mode() then names it rather
    // than kLastMode.
    EXPECT_TRUE(con.set_mode(console::text::kLastMode));
    EXPECT_EQ(console::text::kC4350, con.mode());
    EXPECT_EQ(50, con.screen().rows());
    EXPECT_FALSE(con.set_mode(42));
    EXPECT_EQ(console::text::kC4350, con.mode());
}

TEST(TextConsole, TheCursorsChangesAreHandedOverForTheWayOut) {
    TextConsole con(output(true));
    con.set_cursor_shape(console::text::CursorShape::Hidden);
    // The bytes are handed over at the change itself, before finish() is called.
    EXPECT_EQ("\x1b[?25h", g_leave);
    EXPECT_NE(std::string::npos, g_written.find("\x1b[?25l"));
    // Emptied so that the comparison below sees what finish() alone writes.
    g_written.clear();
    con.finish();
    EXPECT_EQ("\x1b[?25h", g_written);
}

TEST(TextConsole, ABellRingsOnATerminalOnly) {
    {
        // The block ends this console's life before output() empties the globals for the next one.
        TextConsole con(output(true));
        con.write("\a");
        EXPECT_NE(std::string::npos, g_written.find('\a'));
    }
    {
        TextConsole con(output(false));
        con.write("\a");
        EXPECT_EQ("", g_written);
    }
}

}  // namespace
