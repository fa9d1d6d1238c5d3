// The text screen as the PC's video memory held it: rows of cells, each a
// character of the PC's code page and an attribute. This is the model alone;
// what shows it (the terminal renderer, the graphics page) lives elsewhere,
// and a writer that bypasses these calls (video memory at segment 0xB800)
// writes into cells() and says which rows it touched.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace console::text {

// Bits 0-3 the character's colour, 4-6 the background, 7 blink.
using Attribute = std::uint8_t;
inline constexpr Attribute kNormalAttribute = 0x07;  // light grey on black

struct Cell {
    std::uint8_t ch = ' ';
    Attribute attr = kNormalAttribute;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// A rectangle of cells, 0-based and inclusive.
struct Rect {
    int left = 0, top = 0, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool empty() const { return right < left || bottom < top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class Screen {
public:
    Screen(int cols = 80, int rows = 25) { resize(cols, rows); }

    // A screen of this size, every cell a blank in the normal attribute.
    void resize(int cols, int rows);
    int cols() const { return cols_; }
    int rows() const { return rows_; }
    Rect whole() const { return {0, 0, cols_ - 1, rows_ - 1}; }
    // The rectangle lies on the screen.
    bool holds(const Rect& r) const;

    // Callers keep x and y on the screen.
    const Cell& at(int x, int y) const { return cells_[index(x, y)]; }
    void set(int x, int y, Cell c);
    // Rectangles below are clipped to the screen.
    void fill(const Rect& r, Cell c);
    // Moves the cells of r up by `lines` (down when negative); the rows that
    // come in are `blank`.
    void scroll(const Rect& r, int lines, Cell blank);
    // Copies r so that its top-left lands on (x, y), as if through a buffer.
    // Both rectangles must lie on the screen.
    void copy(const Rect& r, int x, int y);
    // Two bytes a cell, row by row: character, attribute. r must lie on the
    // screen and the span must hold 2 * its cells.
    void read(const Rect& r, std::span<std::uint8_t> out) const;
    void write(const Rect& r, std::span<const std::uint8_t> in);

    // --- for writers that go round the calls above, and for renderers ---
    std::span<Cell> cells() { return cells_; }
    std::span<const Cell> cells() const { return cells_; }
    // Row y changed: its version moves on.
    void touched(int y) { versions_[static_cast<std::size_t>(y)] = ++clock_; }
    // Goes up whenever the row changes; a renderer compares only rows whose
    // version moved since it last looked. Every resize starts new versions.
    std::uint64_t version(int y) const { return versions_[static_cast<std::size_t>(y)]; }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(x);
    }
    void touch_rows(int top, int bottom);

    int cols_ = 0, rows_ = 0;
    std::vector<Cell> cells_;
    std::vector<std::uint64_t> versions_;
    std::uint64_t clock_ = 0;
};

}  // namespace console::text
