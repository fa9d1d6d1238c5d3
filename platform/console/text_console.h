// The classic console's text screen, owned by the console: its cells, the
// window and cursor on them, the text attribute and mode, and what shows
// them on standard output. Every conio call that is not drawn on graphics
// acts here; video memory at segment 0xB800 is the same cells.
//
// When the bytes go: each call hands what it changed to the output's buffer
// at once (so that a prompt stands before the C library's own read of
// standard input, which flushes that buffer); the buffer goes to the
// terminal at the sync points (a key read or poll, a delay), when it is
// full, and at the end of the program.
#pragma once

#include "screen_render.h"
#include "text_screen.h"
#include "text_window.h"

#include <string>
#include <string_view>

namespace console::text {

// The modes of textmode, as conio.h numbers them.
enum : int { kLastMode = -1, kBW40 = 0, kC40 = 1, kBW80 = 2, kC80 = 3, kMono = 7, kC4350 = 64 };

// The screen's size in a mode: 40 x 25, 80 x 50 for C4350, else 80 x 25 or
// the terminal's size where that is larger (at most 255 either way, what
// the classic records hold). {0, 0} for a number that is no mode.
View mode_size(int mode, View terminal);

// Where the console's bytes go.
struct Output {
    bool terminal = false;                      // sequences, or the characters alone
    View (*view)() = nullptr;                   // the terminal's size now
    void (*write)(std::string_view) = nullptr;  // into the output's buffer
    void (*flush)() = nullptr;                  // the buffer out to the terminal
    void (*leave)(std::string_view) = nullptr;  // what undoes the cursor's changes
};

class TextConsole {
public:
    explicit TextConsole(const Output& out);

    Screen& screen() { return screen_; }
    const TextWindow& window() const { return window_; }
    TextWindow& window() { return window_; }
    Surface& surface() { return surface_; }

    Attribute attribute() const { return attr_; }
    void set_attribute(Attribute a) { attr_ = a; }
    Attribute normal_attribute() const { return normal_; }
    int mode() const { return mode_; }
    CursorShape cursor_shape() const { return shape_; }

    // putch and cputs: each character through the window, as the teletype
    // wrote it. Bells ring on a terminal.
    void write(std::string_view text);
    // clrscr: the window cleared; whatever else drew there goes too.
    void clear();
    // textmode: false (nothing changes) for a number that is no mode.
    bool set_mode(int mode);
    void set_cursor_shape(CursorShape shape);
    // While `hidden` says so (graphics is shown), changes wait: nothing is
    // drawn over the picture, and they show at the first call after.
    void set_hidden_while(bool (*hidden)()) { hidden_ = hidden; }

    // The screen or the cursor changed (through window(), screen() or
    // surface()): what changed is shown at once, as after every call.
    void changed();
    // A sync point: the terminal's size looked at again, the changes shown
    // and the buffer flushed, with whatever the program wrote there itself.
    void sync();
    // The end of the program: the cursor given back, everything flushed.
    void finish();

private:
    // At the end, graphics still shown or not, since the way out leaves it.
    void present(bool at_end = false);

    Output out_;
    View view_{};
    Screen screen_;
    TextWindow window_;
    ScreenSurface surface_{screen_};
    Attribute attr_ = kNormalAttribute, normal_ = kNormalAttribute;
    int mode_ = kC80, last_mode_ = kC80;
    CursorShape shape_ = CursorShape::Normal;
    // Nothing is drawn on the terminal until a call changes something
    // there: a program that only reads keys leaves the terminal alone.
    bool used_ = false;
    bool bell_ = false;
    bool (*hidden_)() = nullptr;
    TerminalRenderer renderer_;
    Teletype teletype_;
    std::string pending_;
    std::string leave_;  // as last handed to Output::leave
};

// The program's console: standard output, the size of the terminal there.
// Made at first use; lives until the program ends.
TextConsole& the_console();

}  // namespace console::text
