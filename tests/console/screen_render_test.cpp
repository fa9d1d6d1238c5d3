// The text screen on a terminal: colours as their SGR numbers, nothing
// written for cells that did not change, and bytes that, fed to a model of
// a terminal, show exactly the cells; and the teletype's plain text for a
// file.
#include "screen_render.h"

#include "code_page.h"
#include "vt_screen.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using console::text::Cell;
using console::text::CursorShape;
using console::text::Rect;
using console::text::Screen;
using console::text::TerminalRenderer;
using console::text::View;

// Each call starts from an empty string, so the result holds the bytes of that one render. What
// earlier renders put on the terminal is remembered in r, which makes the order of the calls in a
// test matter. x and y count from 0, while the sequences count from 1.
std::string render(TerminalRenderer& r, const Screen& s, int x = 0, int y = 0,
                   CursorShape shape = CursorShape::Normal, View view = {80, 25}) {
    std::string out;
    r.render(s, x, y, shape, view, out);
    return out;
}

TEST(ScreenRender, EveryColourHasItsSgrNumber) {
    // The PC's order: black, blue, green, cyan, red, magenta, brown, light grey.
    const int fg[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
    const int bg[8] = {40, 44, 42, 46, 41, 45, 43, 47};
    for (int f = 0; f < 16; ++f)
        for (int b = 0; b < 8; ++b) {
            // The shift binds before the or: the colour of the character goes to bits 0 to 3 and
            // the background to bits 4 to 6. Bit 7 stays clear because b stops at 7. For example f
            // = 14 and b = 1 give 0x1E, expected as 0;93;44.
            const auto attr = static_cast<std::uint8_t>(f | b << 4);
            EXPECT_EQ("\x1b[0;" + std::to_string(fg[f]) + ";" + std::to_string(bg[b]) + "m", console::text::sgr(attr))
                << "attribute " << int{attr};
        }
    // 0x9E is 0x1E with bit 7 set, which adds the 5 at the end. The leading 0 resets the terminal
    // first, so blinking from an earlier cell can't carry over.
    EXPECT_EQ("\x1b[0;93;44;5m", console::text::sgr(0x9E));  // yellow on blue, blinking
}

TEST(ScreenRender, AnUnchangedRedrawWritesNothing) {
    Screen s(80, 25);
    TerminalRenderer r;
    s.set(3, 4, {'A', 0x1E});
    EXPECT_FALSE(render(r, s, 5, 6).empty());
    // Empty needs the same cursor position as before too, since a cursor that moves writes a
    // sequence of its own.
    EXPECT_EQ("", render(r, s, 5, 6));
    s.set(3, 4, {'A', 0x1E});  // what it holds already
    // A new screen already holds these blanks, so the fill alters no cell.
    s.fill({10, 10, 20, 12}, {' ', 0x07});
    EXPECT_EQ("", render(r, s, 5, 6));
    s.set(3, 4, {'B', 0x1E});
    // The row was written to twice but ends as the terminal shows it. What counts is the cells at
    // the time of the render, not that a write took place.
    s.set(3, 4, {'A', 0x1E});  // changed and changed back
    EXPECT_EQ("", render(r, s, 5, 6));
}

TEST(ScreenRender, OneChangedCellIsAMoveItsColoursAndTheCharacter) {
    Screen s(80, 25);
    TerminalRenderer r;
    // The first render draws the whole screen. Its bytes are dropped here so that the later ones
    // are differences alone.
    render(r, s);
    s.set(5, 2, {'A', 0x1E});
    // Cell 5, 2 counted from 0 is row 3, column 6 in the sequence. Printing the A carries the
    // terminal's cursor on to x = 6, the place asked for, so no move follows the reset.
    EXPECT_EQ("\x1b[3;6H\x1b[0;93;44mA\x1b[0m", render(r, s, 6, 2));  // the cursor is right after it already
    s.set(6, 2, {'B', 0x1E});
    s.set(7, 2, {0xC9, 0x1E});
    // Neighbouring cells of one attribute share a single move and a single colour sequence. The
    // PC's 0xC9 goes out as the three UTF-8 bytes of its box corner, and the cursor, wanted
    // elsewhere this time, gets a move at the end.
    EXPECT_EQ("\x1b[3;7H\x1b[0;93;44mB\xE2\x95\x94\x1b[0m\x1b[10;1H", render(r, s, 0, 9));
    EXPECT_EQ("\x1b[1;1H", render(r, s, 0, 0));  // the cursor alone
}

TEST(ScreenRender, TheFirstRenderClearsTheTerminalAndDrawsEveryCell) {
    Screen s(10, 3);
    TerminalRenderer r;
    vt::Screen term(10, 3);
    // The text is longer than the terminal's 30 cells, so a first render that took the terminal to
    // be blank would leave some of it standing.
    term.feed("old text everywhere on the terminal");
    term.feed(render(r, s, 0, 0, CursorShape::Normal, {10, 3}));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(U' ', term.at(x, y).ch);
            EXPECT_EQ(37, term.at(x, y).fg);
            EXPECT_EQ(40, term.at(x, y).bg);
        }
}

// Random edits, each rendered and fed to a terminal model, which must then
// show every cell of the view as the screen holds it, cursor included.
TEST(ScreenRender, BytesFedToATerminalShowTheCells) {
    struct Case {
        const char* what;
        int cols, rows;
        View view;
    } const cases[] = {
        {"a screen the terminal's size", 20, 6, {20, 6}},
        {"a screen larger than the terminal shows its top-left part", 30, 9, {20, 6}},
        {"a screen narrower than the terminal", 12, 6, {20, 6}},
    };
    // The model keeps colours as SGR numbers, so attributes are translated through tables of the
    // test's own. Taking them from sgr() would let a mistake there agree with itself.
    static const int kAnsiFg[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
    static const int kAnsiBg[8] = {40, 44, 42, 46, 41, 45, 43, 47};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With a fixed seed each case makes the same edits on every run, and the step number in a
        // failure is enough to find it again. The standard fixes this engine's numbers, while
        // those of a std::uniform_int_distribution may differ between libraries, hence the plain
        // remainder in pick.
        std::mt19937 rng(7);
        Screen s(c.cols, c.rows);
        TerminalRenderer r;
        vt::Screen term(c.view.cols, c.view.rows);
        const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        // Screen, renderer and model live through all the steps. Only the first step draws from
        // nothing; the later ones send differences, and a cell wrongly skipped shows up as a
        // mismatch.
        for (int step = 0; step < 60; ++step) {
            // All 256 codes can come up, control codes such as 10 and 27 among them. They have to
            // reach the terminal as the PC's glyphs, because sent raw they would move its cursor
            // or start a sequence.
            const Cell cell{static_cast<std::uint8_t>(pick(256)), static_cast<std::uint8_t>(pick(256))};
            const int x = pick(c.cols), y = pick(c.rows);
            switch (pick(4)) {
            // The right and bottom edges may lie up to 5 columns and 2 rows further on than x and
            // y, past the end of the screen, so this leans on fill's clipping.
            case 0: s.fill({x, y, x + pick(6), y + pick(3)}, cell); break;
            // The amount is -1, 0 or 1: down, not at all, or up.
            case 1: s.scroll({0, y, c.cols - 1, c.rows - 1}, pick(3) - 1, cell); break;
            default: s.set(x, y, cell); break;
            }
            const int cx = pick(c.cols), cy = pick(c.rows);
            term.feed(render(r, s, cx, cy, CursorShape::Normal, c.view));
            // Only the part that both have is compared. A 30 x 9 screen in a 20 x 6 view gives 20
            // x 6, and a 12 x 6 screen leaves the terminal's columns 12 to 19 unchecked.
            const int shown_cols = std::min(c.cols, c.view.cols), shown_rows = std::min(c.rows, c.view.rows);
            for (int yy = 0; yy < shown_rows; ++yy)
                for (int xx = 0; xx < shown_cols; ++xx) {
                    const Cell& want = s.at(xx, yy);
                    const vt::Cell& got = term.at(xx, yy);
                    ASSERT_EQ(console::text::pc_glyph(want.ch), got.ch) << "step " << step << " at " << xx << "," << yy;
                    ASSERT_EQ(kAnsiFg[want.attr & 15], got.fg);
                    // Three bits only: bit 7 means blinking here, not a bright background, and is
                    // checked on its own.
                    ASSERT_EQ(kAnsiBg[(want.attr >> 4) & 7], got.bg);
                    ASSERT_EQ((want.attr & 0x80) != 0, got.blink);
                }
            // The cursor is picked over the whole screen and may lie outside the view, where it is
            // held at the last cell shown: x = 27 in a view 20 wide becomes 19.
            ASSERT_EQ(std::min(cx, shown_cols - 1), term.cursor_x());
            ASSERT_EQ(std::min(cy, shown_rows - 1), term.cursor_y());
        }
    }
}

TEST(ScreenRender, CellsOutsideTheViewWriteNothing) {
    Screen s(30, 9);
    TerminalRenderer r;
    render(r, s, 0, 0, CursorShape::Normal, {20, 6});
    // One cell lies right of the view, whose last column is 19, and the next one below it, whose
    // last row is 5.
    s.set(25, 2, {'x', 0x07});
    s.set(3, 7, {'y', 0x07});
    EXPECT_EQ("", render(r, s, 0, 0, CursorShape::Normal, {20, 6}));
    // A larger terminal: everything it can show now is drawn again.
    vt::Screen term(30, 9);
    // The model is new and blank, so both letters must be in these bytes. Cells passed over while
    // out of view may therefore not be remembered as drawn.
    term.feed(render(r, s, 0, 0, CursorShape::Normal, {30, 9}));
    EXPECT_EQ("x", term.text(25, 2, 1));
    EXPECT_EQ("y", term.text(3, 7, 1));
}

TEST(ScreenRender, ForgottenCellsAreDrawnAgain) {
    Screen s(80, 25);
    TerminalRenderer r;
    render(r, s);
    vt::Screen term(80, 25);
    // These bytes go to the model directly, so neither the screen nor the renderer knows that row
    // 1 now looks different.
    term.feed("\x1b[2;3Hprintf's text");  // another writer
    // The corners are inclusive and count from 0: the whole of row 1. Without this call the next
    // render would find no changed cell and leave the foreign text.
    r.forget({0, 1, 79, 1});
    term.feed(render(r, s));
    EXPECT_EQ("", term.row(1));
    // Forgetting holds until the cells are drawn once; after that they count as known again.
    EXPECT_EQ("", render(r, s));
}

TEST(ScreenRender, TheCursorsShapeAndWhatGivesItBack) {
    Screen s(80, 25);
    TerminalRenderer r;
    render(r, s);
    // leave() returns what would undo the cursor's changes, which is nothing while its shape is
    // still the normal one.
    EXPECT_EQ("", r.leave());
    EXPECT_EQ("\x1b[?25l", render(r, s, 0, 0, CursorShape::Hidden));
    EXPECT_EQ("\x1b[?25h", r.leave());
    // The renderer still takes the cursor as hidden although leave() was called in between, so it
    // shows it again before it sets the shape. leave() only tells the bytes and does not record
    // them as sent; the render in the normal shape below depends on that too.
    EXPECT_EQ("\x1b[?25h\x1b[2 q", render(r, s, 0, 0, CursorShape::Solid));
    EXPECT_EQ("\x1b[0 q", r.leave());
    EXPECT_EQ("\x1b[0 q", render(r, s, 0, 0, CursorShape::Normal));
    EXPECT_EQ("", r.leave());
}

TEST(Teletype, FilesGetTheCharactersAndTheirLineBreaks) {
    using console::text::Wrote;
    struct Put {
        char ch;
        Wrote what;
        int row;
    };
    // The puts carry what the window reported for each character and the row it was on; text is
    // all that the file should then hold. Going from row 4 to row 9 gives one line break, not
    // five, and none is added if a line feed has just given one.
    struct Case {
        const char* what;
        std::vector<Put> puts;
        std::string text;
    } const cases[] = {
        {"characters as they are", {{'a', Wrote::Character, 0}, {'\xC9', Wrote::Character, 0}}, "a\xC9"},
        {"a line feed is a line break, a carriage return nothing",
         {{'a', Wrote::Character, 0}, {'\r', Wrote::Control, 0}, {'\n', Wrote::Control, 0}, {'b', Wrote::Character, 1}},
         "a\nb"},
        {"going on on another row breaks the line once",
         {{'a', Wrote::Character, 4}, {'b', Wrote::Character, 9}, {'c', Wrote::Character, 9}}, "a\nbc"},
        {"a line break already there is enough",
         {{'a', Wrote::Character, 4}, {'\n', Wrote::Control, 4}, {'b', Wrote::Character, 9}}, "a\nb"},
        {"blank lines the program wrote stay",
         {{'\n', Wrote::Control, 0}, {'\n', Wrote::Control, 1}, {'a', Wrote::Character, 2}}, "\n\na"},
        {"bells and backspaces leave no trace",
         {{'a', Wrote::Character, 0}, {'\a', Wrote::Bell, 0}, {'\b', Wrote::Control, 0}, {'b', Wrote::Character, 0}},
         "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new teletype for each case, because it remembers where the last character stood.
        console::text::Teletype t;
        std::string out;
        for (const Put& p : c.puts) t.put(static_cast<std::uint8_t>(p.ch), p.what, p.row, out);
        EXPECT_EQ(c.text, out);
    }
}

}  // namespace
