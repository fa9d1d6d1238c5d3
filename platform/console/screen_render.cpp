/*
 * Turns the cells of a text screen into output bytes, appended to the caller's string. For a
 * terminal, render compares cells with its record of what was last drawn and sends the
 * differences; a new view or screen size goes through lay_out first, which clears the terminal and
 * discards that record. Row versions let unchanged rows be passed over, unless forget has marked
 * them stale. For other outputs, Teletype passes the characters on and adds line breaks.
 */
#include "screen_render.h"

#include "code_page.h"

#include <algorithm>

namespace console::text {
namespace {

// The PC's colour order (blue before red) in the terminal's (red first).
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

// Bits 0-3 are the foreground, 4-6 the background and bit 7 blink. 0x1E gives foreground 14, so 90
// + kAnsi[6] = 93, and background 1, so 40 + kAnsi[1] = 44: ESC[0;93;44m. The leading 0 is what
// ends an earlier blink.
std::string sgr(Attribute attr) {
    const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    std::string s = "\x1b[0;";
    s += std::to_string(fg < 8 ? 30 + kAnsi[fg] : 90 + kAnsi[fg - 8]);
    s += ';';
    s += std::to_string(40 + kAnsi[bg]);
    if (attr & 0x80) s += ";5";
    s += 'm';
    return s;
}

void TerminalRenderer::lay_out(const Screen& screen, View view, std::string& out) {
    laid_out_ = true;
    view_ = view;
    screen_cols_ = screen.cols();
    screen_rows_ = screen.rows();
    cols_ = std::max(std::min(screen.cols(), view.cols), 0);
    rows_ = std::max(std::min(screen.rows(), view.rows), 0);
    shown_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), kUnknown);
    versions_.assign(static_cast<std::size_t>(rows_), 0);
    // The stale mark gets each row drawn, however its version compares with the 0 just stored.
    stale_.assign(static_cast<std::size_t>(rows_), true);
    cursor_x_ = cursor_y_ = -1;
    // Whatever stood there before, outside the cells too (a screen narrower
    // than the terminal), goes.
    out += "\x1b[0m\x1b[2J";
}

void TerminalRenderer::move_to(int x, int y, std::string& out) {
    if (at_x_ == x && at_y_ == y) return;
    out += "\x1b[";
    out += std::to_string(y + 1);
    out += ';';
    out += std::to_string(x + 1);
    out += 'H';
    at_x_ = x;
    at_y_ = y;
}

void TerminalRenderer::render(const Screen& screen, int cursor_x, int cursor_y, CursorShape shape, View view,
                              std::string& out) {
    const std::size_t start = out.size();
    if (!laid_out_ || !(view == view_) || screen.cols() != screen_cols_ || screen.rows() != screen_rows_)
        lay_out(screen, view, out);
    // Between renders anything may have moved the terminal's cursor (the
    // program's own standard output, the echo of a typed line).
    at_x_ = at_y_ = -1;
    pen_ = -1;
    for (int y = 0; y < rows_; ++y) {
        const auto row = static_cast<std::size_t>(y);
        if (!stale_[row] && versions_[row] == screen.version(y)) continue;
        for (int x = 0; x < cols_; ++x) {
            const Cell& c = screen.at(x, y);
            std::uint32_t& shown = shown_[row * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(x)];
            if (shown == packed(c)) continue;
            move_to(x, y, out);
            if (pen_ != c.attr) {
                out += sgr(c.attr);
                pen_ = c.attr;
            }
            append_utf8(c.ch, out);
            shown = packed(c);
            // In the terminal's last column the cursor waits to wrap: where
            // it stands then differs from one terminal to the next.
            at_x_ = x + 1 < view.cols ? x + 1 : -1;
        }
        versions_[row] = screen.version(y);
        stale_[row] = false;
    }
    // The colours are reset so that the program's own output does not take on those of the last
    // cell.
    if (pen_ != -1) out += "\x1b[0m";

    if (cols_ > 0 && rows_ > 0) {
        const int cx = std::clamp(cursor_x, 0, cols_ - 1), cy = std::clamp(cursor_y, 0, rows_ - 1);
        // Drawing moves the terminal's cursor, so bytes added above mean it must be placed again
        // even if the wanted position is unchanged.
        if (out.size() != start || cx != cursor_x_ || cy != cursor_y_) {
            move_to(cx, cy, out);
            cursor_x_ = cx;
            cursor_y_ = cy;
        }
    }
    if (shape != shape_) {
        const bool was_visible = shape_ != CursorShape::Hidden, visible = shape != CursorShape::Hidden;
        if (visible != was_visible) out += visible ? "\x1b[?25h" : "\x1b[?25l";
        // Hiding leaves the block setting alone and solid_ remembers it: going Solid, Hidden,
        // Normal sends ESC[?25l at the second step, then ESC[?25h and ESC[0 q at the third.
        if (visible && (shape == CursorShape::Solid) != solid_) {
            solid_ = shape == CursorShape::Solid;
            out += solid_ ? "\x1b[2 q" : "\x1b[0 q";
        }
        shape_ = shape;
    }
}

// Clipped to what is drawn, with right and bottom inclusive. The stale mark is needed besides
// kUnknown: the screen's row version has not moved, so render would skip the row.
void TerminalRenderer::forget(const Rect& r) {
    const int top = std::max(r.top, 0), bottom = std::min(r.bottom, rows_ - 1);
    const int left = std::max(r.left, 0), right = std::min(r.right, cols_ - 1);
    if (left > right) return;
    for (int y = top; y <= bottom; ++y) {
        const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(cols_);
        std::fill(shown_.begin() + static_cast<std::ptrdiff_t>(row) + left,
                  shown_.begin() + static_cast<std::ptrdiff_t>(row) + right + 1, kUnknown);
        stale_[static_cast<std::size_t>(y)] = true;
    }
}

std::string TerminalRenderer::leave() const {
    std::string s;
    if (shape_ == CursorShape::Hidden) s += "\x1b[?25h";
    if (solid_) s += "\x1b[0 q";
    return s;
}

void Teletype::put(std::uint8_t ch, Wrote what, int row, std::string& out) {
    switch (what) {
    case Wrote::Character:
        // 'A' on row 3 followed by 'B' on row 4 gives A, a line break, B. After a '\n' the line is
        // closed, so the change of row adds no second break.
        if (line_open_ && row != row_) out += '\n';
        out += static_cast<char>(ch);
        line_open_ = true;
        row_ = row;
        break;
    case Wrote::Control:
        if (ch == '\n') {
            out += '\n';
            line_open_ = false;
        }
        break;
    case Wrote::Bell: break;
    }
}

}  // namespace console::text
