// What the renderer writes for a whole screen: nothing when the cells were
// written again unchanged, and for a screen of new text no more than half
// as much again as its characters take, plus one colour change for each
// run of equal attributes.
#include "screen_render.h"

#include "code_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using console::text::Attribute;
using console::text::Cell;
using console::text::CursorShape;
using console::text::Screen;
using console::text::TerminalRenderer;
using console::text::View;

constexpr int kCols = 80, kRows = 25;

std::string render(TerminalRenderer& r, const Screen& s) {
    std::string out;
    r.render(s, 3, 4, CursorShape::Normal, View{kCols, kRows}, out);
    return out;
}

// The cell at (x, y) of a screen's text, given its index in reading order.
using Text = std::function<Cell(int k)>;

void write(Screen& s, const Text& text) {
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x) s.set(x, y, text(y * kCols + x));
}

// The bytes the characters take and the colour changes of its runs.
std::size_t least_bytes(const Text& text) {
    std::string chars;
    std::size_t colours = 0;
    int pen = -1;
    for (int k = 0; k < kCols * kRows; ++k) {
        const Cell c = text(k);
        console::text::append_utf8(c.ch, chars);
        if (c.attr != pen) colours += console::text::sgr(c.attr).size();
        pen = c.attr;
    }
    return chars.size() * 3 / 2 + colours;
}

TEST(ScreenRenderBytes, AWholeScreenCostsItsTextAndItsRunsOfColour) {
    const auto letter = [](int k) { return static_cast<std::uint8_t>('A' + k % 26); };
    const auto attr = [](int v) { return static_cast<Attribute>(v & 0xFF); };
    struct Case {
        const char* name;
        Text text;
    };
    const Case cases[] = {
        {"one colour", [&](int k) { return Cell{letter(k), 0x1E}; }},
        {"runs of 16", [&](int k) { return Cell{letter(k), attr(0x07 + 16 * (k / 16 % 7))}; }},
        {"a colour a cell", [&](int k) { return Cell{letter(k), attr(k % 2 ? 0x4F : 0x8A)}; }},
        {"box drawing, three bytes a character", [&](int k) { return Cell{static_cast<std::uint8_t>(0xB3 + k % 40), 0x70}; }},
        {"spaces in runs of 5", [&](int k) { return Cell{' ', attr(k / 5 % 2 ? 0x17 : 0x71)}; }},
    };
    for (const Case& c : cases) {
        Screen screen(kCols, kRows);
        TerminalRenderer renderer;
        write(screen, [](int k) { return Cell{static_cast<std::uint8_t>('0' + k % 10), 0x02}; });
        render(renderer, screen);

        write(screen, c.text);
        const std::string changed = render(renderer, screen);
        EXPECT_LE(changed.size(), least_bytes(c.text)) << c.name;

        write(screen, c.text);
        EXPECT_EQ("", render(renderer, screen)) << c.name << ": the same cells again";
    }
}

}  // namespace
