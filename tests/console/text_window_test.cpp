// The window on the text screen: how putch's characters clip, wrap and
// scroll inside it, how the cursor counts from its corner, and what the
// clearing and line calls touch. Screens are drawn as text, one string a
// row; '.' is a cell nothing wrote.
#include "text_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using console::text::Cell;
using console::text::Screen;
using console::text::ScreenSurface;
using console::text::TextWindow;
using console::text::Wrote;

constexpr int kCols = 10, kRows = 4;

// The surface is built from the screen, so the screen has to be declared before it.
struct Fixture {
    Screen screen{kCols, kRows};
    ScreenSurface surface{screen};
    TextWindow window;
    Fixture() {
        // Dots instead of spaces, so that a blank written by a clear or a scroll can be told from
        // a cell left alone.
        screen.fill(screen.whole(), {'.', 0x07});
        // The window starts as the whole screen with its cursor at 1, 1, which cases that set no
        // window rely on.
        window.reset(kCols, kRows);
    }
    void write(const std::string& s, std::uint8_t attr = 0x07) {
        for (char c : s) window.put(surface, static_cast<std::uint8_t>(c), attr);
    }
    // Each row filled with its own number, to see where rows move.
    void number_rows() {
        for (int y = 0; y < kRows; ++y) screen.fill({0, y, kCols - 1, y}, {static_cast<std::uint8_t>('0' + y), 7});
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (int y = 0; y < kRows; ++y) {
            std::string row;
            for (int x = 0; x < kCols; ++x) row += static_cast<char>(screen.at(x, y).ch);
            out.push_back(row);
        }
        return out;
    }
};

// act runs on a fixture of its own and may hold checks itself; rows and the cursor are compared
// once it is done. The cursor counts from 1 at the window's corner, so it does not tell a place on
// the screen by itself.
struct Case {
    const char* what;
    std::function<void(Fixture&)> act;
    std::vector<std::string> rows;
    int x, y;  // the cursor afterwards, in window coordinates
};

TEST(TextWindow, CharactersClipWrapAndScrollInsideTheWindow) {
    const Case cases[] = {
        {"text wraps at the window's right edge", [](Fixture& f) {
             // Left, top, right and bottom count from 1 and are inclusive: 4 columns by 2 rows.
             // "abcd" fills the first row, "efg" follows, and the cursor waits on the last cell.
             f.window.set(3, 2, 6, 3, kCols, kRows);
             f.write("abcdefg");
         },
         {"..........", "..abcd....", "..efg.....", ".........."}, 4, 2},
        {"the bottom-right cell scrolls the window at once, not the screen", [](Fixture& f) {
             // A marked row above the window, which would move if the whole screen scrolled.
             f.screen.fill({0, 0, kCols - 1, 0}, {'#', 0x07});
             f.window.set(3, 2, 6, 3, kCols, kRows);
             // The h fills the last cell and the scroll comes with it, without waiting for a ninth
             // character. "efgh" is thus on the upper row already, over a row of blanks, and the
             // cursor is back at the left.
             f.write("abcdefgh");
         },
         {"##########", "..efgh....", "..    ....", ".........."}, 1, 2},
        {"line feed moves down only", [](Fixture& f) { f.write("ab\ncd"); },
         {"ab........", "..cd......", "..........", ".........."}, 5, 2},
        {"carriage return goes to the window's left edge", [](Fixture& f) {
             f.window.set(4, 1, 8, 2, kCols, kRows);
             f.write("abc\rX");
         },
         {"...Xbc....", "..........", "..........", ".........."}, 2, 1},
        {"backspace stops at the left edge", [](Fixture& f) { f.write("\b\bab\b\bX"); },
         {"Xb........", "..........", "..........", ".........."}, 2, 1},
        {"line feed on the last row scrolls the whole screen", [](Fixture& f) {
             // Both characters are needed for a new line, since a line feed keeps the column. The
             // one after the 4 finds the cursor on the last row and scrolls, and the row that
             // comes in is spaces, not dots.
             f.write("1\r\n2\r\n3\r\n4\r\n5");
         },
         {"2.........", "3.........", "4.........", "5         "}, 2, 4},
        {"a bell writes nothing and stays", [](Fixture& f) { f.write("a\ab"); },
         {"ab........", "..........", "..........", ".........."}, 3, 1},
        {"gotoxy counts from the window's corner", [](Fixture& f) {
             f.window.set(3, 2, 6, 3, kCols, kRows);
             // Column 2 of a window that starts at column 3 is the screen's column 4, index 3 in
             // the drawing.
             f.window.go_to(2, 2);
             f.write("x");
         },
         {"..........", "..........", "...x......", ".........."}, 3, 2},
        {"gotoxy outside the window leaves the cursor", [](Fixture& f) {
             f.window.set(3, 2, 6, 3, kCols, kRows);
             f.window.go_to(2, 1);
             // The window is 4 wide and 2 high, so 5, 3 and 0 each lie just outside. The x then
             // lands at 2, 1, where the last valid call left the cursor.
             EXPECT_FALSE(f.window.go_to(5, 1));
             EXPECT_FALSE(f.window.go_to(1, 3));
             EXPECT_FALSE(f.window.go_to(0, 1));
             f.write("x");
         },
         {"..........", "...x......", "..........", ".........."}, 3, 1},
        {"a window off the screen is refused and the old one stays", [](Fixture& f) {
             f.window.set(2, 2, 4, 3, kCols, kRows);
             // Three reasons to refuse: a right edge past column 10, a left edge beyond the right
             // one, and a column 0.
             EXPECT_FALSE(f.window.set(1, 1, 11, 2, kCols, kRows));
             EXPECT_FALSE(f.window.set(5, 1, 4, 2, kCols, kRows));
             EXPECT_FALSE(f.window.set(0, 1, 4, 2, kCols, kRows));
             f.write("x");
         },
         {"..........", ".x........", "..........", ".........."}, 2, 1},
        {"clrscr blanks the window alone and goes home", [](Fixture& f) {
             f.window.set(2, 2, 4, 3, kCols, kRows);
             f.write("ab");
             f.window.clear(f.surface, 0x07);
         },
         {"..........", ".   ......", ".   ......", ".........."}, 1, 1},
        {"clreol blanks from the cursor to the window's edge", [](Fixture& f) {
             f.window.set(2, 1, 6, 2, kCols, kRows);
             f.window.go_to(3, 1);
             // The window's column 3 is the screen's column 4, and the window ends at column 6, so
             // three cells turn blank. The cursor stays where it was.
             f.window.clear_to_end(f.surface, 0x07);
         },
         {"...   ....", "..........", "..........", ".........."}, 3, 1},
        {"delline pulls the lines below up inside the window", [](Fixture& f) {
             f.number_rows();
             f.window.set(3, 1, 5, 4, kCols, kRows);
             f.window.go_to(1, 2);
             // The cursor's line goes, the two below it move up within columns 3 to 5, and a blank
             // line comes in at the bottom. The line above and the columns outside keep their
             // digits.
             f.window.delete_line(f.surface, 0x07);
         },
         {"0000000000", "1122211111", "2233322222", "33   33333"}, 1, 2},
        {"insline pushes the lines below down inside the window", [](Fixture& f) {
             f.number_rows();
             f.window.set(3, 1, 5, 4, kCols, kRows);
             f.window.go_to(1, 2);
             // The cursor's line and those below move down one, and the window's last line, its
             // three 3s, is lost.
             f.window.insert_line(f.surface, 0x07);
         },
         {"0000000000", "11   11111", "2211122222", "3322233333"}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        c.act(f);
        EXPECT_EQ(c.rows, f.rows());
        EXPECT_EQ(c.x, f.window.x());
        EXPECT_EQ(c.y, f.window.y());
    }
}

TEST(TextWindow, CellsTakeTheAttributeAndScrollingBlanksInIt) {
    Fixture f;
    // The window covers the screen's last two rows, so its row 2 is index 3 and the a is written
    // on the bottom row.
    f.window.set(1, 3, kCols, 4, kCols, kRows);
    f.window.go_to(1, 2);
    f.write("a", 0x1E);
    // The scroll takes the a up to index 2 in the colours it was written with; 0x4F goes to the
    // new row alone. The row above the window keeps its dots.
    f.write("\n", 0x4F);  // scrolls: the new row is blank in the attribute given
    EXPECT_EQ((Cell{'a', 0x1E}), f.screen.at(0, 2));
    EXPECT_EQ((Cell{' ', 0x4F}), f.screen.at(0, 3));
    EXPECT_EQ((Cell{'.', 0x07}), f.screen.at(0, 1));
}

TEST(TextWindow, WhatEachCharacterDidIsToldForTheTeletype) {
    Fixture f;
    EXPECT_EQ(Wrote::Character, f.window.put(f.surface, 'a', 7));
    EXPECT_EQ(Wrote::Character, f.window.put(f.surface, 0, 7));  // a cell takes code 0 too
    EXPECT_EQ(Wrote::Control, f.window.put(f.surface, '\n', 7));
    EXPECT_EQ(Wrote::Control, f.window.put(f.surface, '\r', 7));
    EXPECT_EQ(Wrote::Control, f.window.put(f.surface, '\b', 7));
    EXPECT_EQ(Wrote::Bell, f.window.put(f.surface, '\a', 7));
    // No tab stops: a tab fills one cell like a letter, so it is told as a character and not as a
    // control.
    EXPECT_EQ(Wrote::Character, f.window.put(f.surface, '\t', 7));  // the PC's glyph, as it drew it
}

}  // namespace
