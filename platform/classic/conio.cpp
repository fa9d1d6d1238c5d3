// conio.h: output at the cursor, the window, attributes, the text mode and
// what gettextinfo tells, on the text screen or, while graphics is shown,
// on the graphics page.
#include "../../include/conio.h"

#include "conio_internal.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>
#include <unistd.h>

namespace classic::conio {

// The static's initialiser runs on the first call only, so the console knows the graphics_shown
// callback before code here can write through it; later calls just return the same reference.
console::text::TextConsole& text() {
    static console::text::TextConsole& console = []() -> console::text::TextConsole& {
        console::text::the_console().set_hidden_while(graphics_shown);
        return console::text::the_console();
    }();
    return console;
}

// Chosen afresh at each call, so a reference kept across a mode change may name the window that
// output no longer goes to.
console::text::TextWindow& current_window() { return graphics_shown() ? graphics_window() : text().window(); }
int current_cols() { return graphics_shown() ? graphics_cols() : text().screen().cols(); }
int current_rows() { return graphics_shown() ? graphics_rows() : text().screen().rows(); }

void sync() { text().sync(); }

}  // namespace classic::conio

namespace {

using namespace classic::conio;
using console::text::Attribute;

// Writes text at the cursor; the text screen rings its own bells.
void write_text(std::string_view s) {
    // The test comes first because on_screen builds a GraphicsPage, while the text console takes
    // the whole string at once.
    if (!graphics_shown()) {
        text().write(s);
        return;
    }
    // Only noted during the loop: one write sounds at most one bell however many it meets, and
    // does so after the page's settings are back.
    bool bell = false;
    on_screen([&](console::text::Surface& surface, console::text::TextWindow& w) {
        for (char c : s)
            if (w.put(surface, static_cast<std::uint8_t>(c), text().attribute()) == console::text::Wrote::Bell)
                bell = true;
    });
    // Never into a file: the bell belongs to a terminal.
    if (bell && ::isatty(STDOUT_FILENO)) std::fputc('\a', stdout);
}

// Attributes are eight bits, so higher bits are dropped: 0x11F is stored as 0x1F.
void set_attribute(int a) { text().set_attribute(static_cast<Attribute>(a & 0xFF)); }

// A cursor moved or a window set shows at once on the text screen.
void cursor_moved() {
    if (!graphics_shown()) text().changed();
}

// The fields of text_info are single bytes. A page 320 cells wide is reported as 255, where a bare
// cast would wrap it to 64.
unsigned char byte(int v) { return static_cast<unsigned char>(std::clamp(v, 0, 255)); }

}  // namespace

int putch(int ch) {
    const char c = static_cast<char>(ch);
    write_text(std::string_view(&c, 1));
    return ch;
}

int cputs(const char* s) {
    if (!s) return 0;
    const std::string_view text(s);
    write_text(text);
    // An empty view has no last character to ask for, hence the 0. The cast keeps characters above
    // 127 from coming back negative.
    return text.empty() ? 0 : static_cast<unsigned char>(text.back());
}

int cprintf(const char* format, ...) {
    if (!format) return EOF;
    va_list args;
    va_start(args, format);
    // The measuring pass uses up args, so the writing pass needs a copy taken before it.
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    if (n > 0) {
        // vsnprintf ends its output with a null that n does not count. For "%d" and 42, n is 2,
        // three bytes are filled, and pop_back drops the null so that it is not written to the
        // screen.
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, again);
        out.pop_back();
        write_text(out);
    }
    va_end(again);
    return n < 0 ? EOF : n;
}

void clrscr(void) {
    if (!graphics_shown()) {
        text().clear();
        return;
    }
    on_screen([](console::text::Surface& s, console::text::TextWindow& w) { w.clear(s, text().attribute()); });
}

void clreol(void) {
    on_screen([](console::text::Surface& s, console::text::TextWindow& w) { w.clear_to_end(s, text().attribute()); });
}

void delline(void) {
    on_screen([](console::text::Surface& s, console::text::TextWindow& w) { w.delete_line(s, text().attribute()); });
}

void insline(void) {
    on_screen([](console::text::Surface& s, console::text::TextWindow& w) { w.insert_line(s, text().attribute()); });
}

void gotoxy(int x, int y) {
    // When go_to returns false the screen is not refreshed.
    if (current_window().go_to(x, y)) cursor_moved();
}

int wherex(void) { return current_window().x(); }
int wherey(void) { return current_window().y(); }

void window(int left, int top, int right, int bottom) {
    if (current_window().set(left, top, right, bottom, current_cols(), current_rows())) cursor_moved();
}

void textcolor(int color) {
    // Keeps the background bits 4 to 6 and takes the low four bits and bit 7 from color, so a
    // plain colour also clears bit 7: textcolor(4) turns 0x9E into 0x14.
    set_attribute((text().attribute() & 0x70) | (color & 0x8F));
}

void textbackground(int color) {
    // The mirror of textcolor: bit 7 and the foreground stay, and only three bits of color count.
    // textbackground(4) turns 0x9E into 0xCE.
    set_attribute((text().attribute() & 0x8F) | ((color & 0x07) << 4));
}

void textattr(int attribute) { set_attribute(attribute); }
// Bit 3 is the foreground's intensity: 0x07 becomes 0x0F, and lowvideo takes it back.
void highvideo(void) { set_attribute(text().attribute() | 0x08); }
void lowvideo(void) { set_attribute(text().attribute() & ~0x08); }
void normvideo(void) { set_attribute(text().normal_attribute()); }

void textmode(int mode) { text().set_mode(mode); }

void gettextinfo(struct text_info* info) {
    if (!info) return;
    const console::text::TextWindow& w = current_window();
    const console::text::Rect& r = w.rect();
    // The rectangle counts cells from 0 and includes its last ones, while text_info counts from 1:
    // a full 80 x 25 window reads 1, 1, 80, 25.
    info->winleft = byte(r.left + 1);
    info->wintop = byte(r.top + 1);
    info->winright = byte(r.right + 1);
    info->winbottom = byte(r.bottom + 1);
    info->attribute = text().attribute();
    info->normattr = text().normal_attribute();
    info->currmode = byte(text().mode());
    info->screenheight = byte(current_rows());
    info->screenwidth = byte(current_cols());
    // No + 1 here: these are the same values wherex and wherey return.
    info->curx = byte(w.x());
    info->cury = byte(w.y());
}

void _setcursortype(int type) {
    using console::text::CursorShape;
    // A type that is none of the three leaves the cursor's shape as it was.
    switch (type) {
    case _NOCURSOR: text().set_cursor_shape(CursorShape::Hidden); break;
    case _SOLIDCURSOR: text().set_cursor_shape(CursorShape::Solid); break;
    case _NORMALCURSOR: text().set_cursor_shape(CursorShape::Normal); break;
    default: break;
    }
}
