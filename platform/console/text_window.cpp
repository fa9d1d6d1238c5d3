/*
 * Turns console output into put, fill and scroll calls on a character surface, confined to one
 * rectangle. The rectangle and a cursor relative to it are the state kept between calls; the
 * surface is passed in for each drawing call.
 */
#include "text_window.h"

namespace console::text {
namespace {

Cell blank(Attribute attr) { return {' ', attr}; }

}  // namespace

void TextWindow::reset(int cols, int rows) {
    win_ = {0, 0, cols - 1, rows - 1};
    x_ = y_ = 0;
}

bool TextWindow::set(int left, int top, int right, int bottom, int cols, int rows) {
    // Whatever passes has at least one cell, which the wrap test in put relies on.
    if (left < 1 || top < 1 || right > cols || bottom > rows || left > right || top > bottom) return false;
    win_ = {left - 1, top - 1, right - 1, bottom - 1};
    x_ = y_ = 0;
    return true;
}

bool TextWindow::go_to(int x, int y) {
    if (x < 1 || y < 1 || x > win_.width() || y > win_.height()) return false;
    x_ = x - 1;
    y_ = y - 1;
    return true;
}

void TextWindow::line_feed(Surface& s, Attribute attr) {
    // On the last row the cursor stays and the text moves up instead; the column is kept either
    // way.
    if (y_ + 1 < win_.height()) ++y_;
    else s.scroll(win_, 1, blank(attr));
}

Wrote TextWindow::put(Surface& s, std::uint8_t ch, Attribute attr) {
    switch (ch) {
    case '\a': return Wrote::Bell;
    case '\b':
        if (x_ > 0) --x_;
        return Wrote::Control;
    case '\n':
        line_feed(s, attr);
        return Wrote::Control;
    case '\r':
        x_ = 0;
        return Wrote::Control;
    default: break;
    }
    s.put(surface_x(), surface_y(), {ch, attr});
    // Past the last column the cursor is at once on the next line, as the
    // PC's teletype put it, so the bottom-right cell scrolls the window.
    if (++x_ == win_.width()) {
        // With 80 columns, a character written at x_ 79 makes x_ 80, so it returns to 0.
        x_ = 0;
        line_feed(s, attr);
    }
    return Wrote::Character;
}

void TextWindow::clear(Surface& s, Attribute attr) {
    s.fill(win_, blank(attr));
    x_ = y_ = 0;
}

void TextWindow::clear_to_end(Surface& s, Attribute attr) {
    s.fill({surface_x(), surface_y(), win_.right, surface_y()}, blank(attr));
}

void TextWindow::delete_line(Surface& s, Attribute attr) {
    // Rows above the cursor stay put; the blank one enters at the window's bottom.
    s.scroll({win_.left, surface_y(), win_.right, win_.bottom}, 1, blank(attr));
}

void TextWindow::insert_line(Surface& s, Attribute attr) {
    // Rows move down, so the window's last one is lost.
    s.scroll({win_.left, surface_y(), win_.right, win_.bottom}, -1, blank(attr));
}

}  // namespace console::text
