// A window on a surface of character cells and the cursor in it: how the
// classic console's output calls move, wrap, scroll and clear, the same on
// the text screen and on the graphics page.
#pragma once

#include "text_screen.h"

namespace console::text {

// Where a window's characters land: the text screen's cells, or cells of
// pixels on the graphics page.
class Surface {
public:
    virtual ~Surface() = default;
    virtual int cols() const = 0;
    virtual int rows() const = 0;
    // Callers keep every cell and rectangle on the surface.
    virtual void put(int x, int y, Cell c) = 0;
    virtual void fill(const Rect& r, Cell c) = 0;
    // Moves r's cells up by `lines` (down when negative); blanks come in.
    virtual void scroll(const Rect& r, int lines, Cell blank) = 0;
};

// The text screen's cells as a surface.
class ScreenSurface final : public Surface {
public:
    explicit ScreenSurface(Screen& screen) : screen_(screen) {}
    int cols() const override { return screen_.cols(); }
    int rows() const override { return screen_.rows(); }
    void put(int x, int y, Cell c) override { screen_.set(x, y, c); }
    void fill(const Rect& r, Cell c) override { screen_.fill(r, c); }
    void scroll(const Rect& r, int lines, Cell blank) override { screen_.scroll(r, lines, blank); }

private:
    Screen& screen_;
};

// What writing one character did.
enum class Wrote {
    Character,  // a cell took it
    Control,    // the cursor moved (CR, LF, BS)
    Bell,       // BEL: the caller rings
};

class TextWindow {
public:
    // The whole of a surface this size, the cursor at its top-left.
    void reset(int cols, int rows);
    // 1-based screen coordinates of a surface this size; false, and nothing
    // changes, unless they make a rectangle on it. The cursor goes home.
    bool set(int left, int top, int right, int bottom, int cols, int rows);
    const Rect& rect() const { return win_; }

    // 1-based window coordinates; false, and the cursor stays, outside it.
    bool go_to(int x, int y);
    int x() const { return x_ + 1; }
    int y() const { return y_ + 1; }
    // The cursor's cell on the surface, 0-based.
    int surface_x() const { return win_.left + x_; }
    int surface_y() const { return win_.top + y_; }

    // As putch: a character at the cursor, which moves on, wrapping at the
    // window's right edge and scrolling the window at its bottom. '\n' moves
    // down only, '\r' to the left edge, '\b' one left (not past the edge).
    Wrote put(Surface& s, std::uint8_t ch, Attribute attr);
    // clrscr: the window blank in attr, the cursor home.
    void clear(Surface& s, Attribute attr);
    // clreol: blank from the cursor to the right edge.
    void clear_to_end(Surface& s, Attribute attr);
    // delline and insline, at the cursor's row.
    void delete_line(Surface& s, Attribute attr);
    void insert_line(Surface& s, Attribute attr);

private:
    void line_feed(Surface& s, Attribute attr);

    Rect win_{0, 0, 79, 24};
    int x_ = 0, y_ = 0;  // 0-based, within the window
};

}  // namespace console::text
