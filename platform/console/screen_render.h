// What shows the text screen: on a terminal, the bytes that bring it from
// what it showed last to what the cells hold now; on anything else (a file,
// a pipe), the characters alone as a teletype would have printed them.
// Both only make bytes; whoever owns the output writes them.
#pragma once

#include "text_screen.h"
#include "text_window.h"

#include <cstdint>
#include <string>
#include <vector>

namespace console::text {

// The cursor as _setcursortype asks for it.
enum class CursorShape { Hidden, Solid, Normal };

// The terminal's size in cells.
struct View {
    int cols = 80, rows = 25;
    friend bool operator==(const View&, const View&) = default;
};

// The attribute as one SGR sequence: 30-37 or 90-97 for the colour, 40-47
// for the background, 5 for blink, after a reset (0).
std::string sgr(Attribute attr);

class TerminalRenderer {
public:
    // Appends to `out` what draws the cells that changed since the last
    // render (all of them the first time, or when the view or the screen's
    // size changed), then puts the terminal's cursor at (cursor_x, cursor_y)
    // in the shape asked for. Only the view's top-left part of a larger
    // screen is drawn. Nothing at all when nothing changed.
    void render(const Screen& screen, int cursor_x, int cursor_y, CursorShape shape, View view, std::string& out);
    // Another writer may have drawn over these cells: the next render draws
    // them whatever it believes they show.
    void forget(const Rect& r);
    // What gives the terminal back its cursor after a render changed it;
    // empty when it never did.
    std::string leave() const;

private:
    // One shown cell: character and attribute, or kUnknown.
    static constexpr std::uint32_t kUnknown = 0xFFFFFFFF;
    static std::uint32_t packed(const Cell& c) { return c.ch | static_cast<std::uint32_t>(c.attr) << 8; }

    void lay_out(const Screen& screen, View view, std::string& out);
    void move_to(int x, int y, std::string& out);

    bool laid_out_ = false;
    int cols_ = 0, rows_ = 0;                 // what is drawn: screen and view overlapping
    int screen_cols_ = 0, screen_rows_ = 0;   // the screen's size then
    View view_{};
    std::vector<std::uint32_t> shown_;        // cols_ * rows_
    std::vector<std::uint64_t> versions_;     // per row: the screen's version last drawn
    std::vector<bool> stale_;                 // per row: forgotten cells to draw
    int cursor_x_ = -1, cursor_y_ = -1;       // where the last render left the cursor
    CursorShape shape_ = CursorShape::Normal;
    bool solid_ = false;                      // the terminal's cursor was made a block
    // During one render: the terminal's cursor (-1: unknown) and colours.
    int at_x_ = -1, at_y_ = -1;
    int pen_ = -1;
};

// The screen written to a file or a pipe: characters as they are, a line
// break where the program wrote '\n' and where its output went on on
// another row; cursor moves, carriage returns, bells and colours leave no
// trace.
class Teletype {
public:
    // `ch` did `what` at row `row` (the cursor's row before it).
    void put(std::uint8_t ch, Wrote what, int row, std::string& out);

private:
    bool line_open_ = false;  // characters written since the last line break
    int row_ = 0;             // the row they were written on
};

}  // namespace console::text
