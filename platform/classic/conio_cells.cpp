// conio.h: cells of the text screen copied to and from a program's buffer
// and within the screen, in screen coordinates from (1, 1).
#include "../../include/conio.h"

#include "conio_internal.h"

#include <cstdint>
#include <span>

namespace {

using classic::conio::text;
using console::text::Rect;

// The 1-based corners as a rectangle of the text screen; empty when it is
// not on it.
Rect on_text_screen(int left, int top, int right, int bottom) {
    const int cols = text().screen().cols(), rows = text().screen().rows();
    if (left < 1 || top < 1 || right > cols || bottom > rows || left > right || top > bottom) return {};
    return {left - 1, top - 1, right - 1, bottom - 1};
}

std::size_t bytes(const Rect& r) {
    return 2 * static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height());
}

}  // namespace

int gettext(int left, int top, int right, int bottom, void* buffer) {
    const Rect r = on_text_screen(left, top, right, bottom);
    if (r.empty() || !buffer) return 0;
    text().screen().read(r, std::span(static_cast<std::uint8_t*>(buffer), bytes(r)));
    return 1;
}

int puttext(int left, int top, int right, int bottom, const void* buffer) {
    const Rect r = on_text_screen(left, top, right, bottom);
    if (r.empty() || !buffer) return 0;
    text().screen().write(r, std::span(static_cast<const std::uint8_t*>(buffer), bytes(r)));
    text().changed();
    return 1;
}

int movetext(int left, int top, int right, int bottom, int destleft, int desttop) {
    const Rect from = on_text_screen(left, top, right, bottom);
    if (from.empty()) return 0;
    const int cols = text().screen().cols(), rows = text().screen().rows();
    if (destleft < 1 || desttop < 1 || destleft > cols || desttop > rows) return 0;
    const Rect to = on_text_screen(destleft, desttop, destleft + from.width() - 1, desttop + from.height() - 1);
    if (to.empty()) return 0;
    text().screen().copy(from, to.left, to.top);
    text().changed();
    return 1;
}
