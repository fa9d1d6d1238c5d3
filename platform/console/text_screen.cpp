/*
 * Holds the cells and does the block operations on them, marking changed rows through touched so
 * that the renderer can skip the others. fill and scroll clip their rectangle to the screen; set,
 * copy, read and write do not, so their callers must pass positions that lie inside, as holds
 * tests for rectangles.
 */
#include "text_screen.h"

#include <algorithm>

namespace console::text {

void Screen::resize(int cols, int rows) {
    cols_ = std::max(cols, 1);
    rows_ = std::max(rows, 1);
    cells_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), Cell{});
    versions_.assign(static_cast<std::size_t>(rows_), 0);
    touch_rows(0, rows_ - 1);
}

bool Screen::holds(const Rect& r) const {
    return !r.empty() && r.left >= 0 && r.top >= 0 && r.right < cols_ && r.bottom < rows_;
}

void Screen::touch_rows(int top, int bottom) {
    for (int y = top; y <= bottom; ++y) touched(y);
}

// An equal cell leaves the row untouched, which spares the renderer a look at it.
void Screen::set(int x, int y, Cell c) {
    Cell& at = cells_[index(x, y)];
    if (at == c) return;
    at = c;
    touched(y);
}

void Screen::fill(const Rect& r, Cell c) {
    const Rect k{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, cols_ - 1), std::min(r.bottom, rows_ - 1)};
    if (k.empty()) return;
    for (int y = k.top; y <= k.bottom; ++y)
        std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(index(k.left, y)), k.width(), c);
    touch_rows(k.top, k.bottom);
}

void Screen::scroll(const Rect& r, int lines, Cell blank) {
    const Rect k{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, cols_ - 1), std::min(r.bottom, rows_ - 1)};
    if (k.empty() || lines == 0) return;
    if (lines >= k.height() || -lines >= k.height()) {
        fill(k, blank);
        return;
    }
    const auto row = [&](int y) { return cells_.begin() + static_cast<std::ptrdiff_t>(index(k.left, y)); };
    if (lines > 0) {
        for (int y = k.top; y + lines <= k.bottom; ++y) std::copy_n(row(y + lines), k.width(), row(y));
        fill({k.left, k.bottom - lines + 1, k.right, k.bottom}, blank);
    } else {
        const int down = -lines;
        // Moving down needs the reverse order for the same reason.
        for (int y = k.bottom; y - down >= k.top; --y) std::copy_n(row(y - down), k.width(), row(y));
        fill({k.left, k.top, k.right, k.top + down - 1}, blank);
    }
    touch_rows(k.top, k.bottom);
}

void Screen::copy(const Rect& r, int x, int y) {
    // The whole block is read before a cell is written, so source and target may overlap.
    std::vector<Cell> buffer;
    buffer.reserve(static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height()));
    for (int row = r.top; row <= r.bottom; ++row)
        for (int col = r.left; col <= r.right; ++col) buffer.push_back(at(col, row));
    auto from = buffer.begin();
    for (int row = 0; row < r.height(); ++row) {
        std::copy_n(from, r.width(), cells_.begin() + static_cast<std::ptrdiff_t>(index(x, y + row)));
        from += r.width();
    }
    touch_rows(y, y + r.height() - 1);
}

// Each cell takes two bytes, character then attribute, so out needs 2 * width * height bytes: 4000
// for 80 x 25.
void Screen::read(const Rect& r, std::span<std::uint8_t> out) const {
    std::size_t i = 0;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x) {
            const Cell& c = at(x, y);
            out[i++] = c.ch;
            out[i++] = c.attr;
        }
}

void Screen::write(const Rect& r, std::span<const std::uint8_t> in) {
    std::size_t i = 0;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x) {
            cells_[index(x, y)] = {in[i], in[i + 1]};
            i += 2;
        }
    touch_rows(r.top, r.bottom);
}

}  // namespace console::text
