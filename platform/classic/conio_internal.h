// What the files of conio.h share: where its output lands (the graphics
// page while graphics is shown, else the console's text screen) and the
// sync point of its key reads.
#pragma once

#include "conio_graphics.h"
#include "text_console.h"
#include "text_window.h"

namespace classic::conio {

// A mode is open and shown (not after restorecrtmode, not a title mode).
bool graphics_shown();

// The console's text screen, which waits while graphics is shown.
console::text::TextConsole& text();

// The window and cursor where the output goes now.
console::text::TextWindow& current_window();
// The size in cells of where the output goes now.
int current_cols();
int current_rows();

// Runs f(surface, window) where the output goes now: on the graphics page,
// with the program's drawing state put back after, or on the text screen,
// which shows what changed after.
template <class F>
void on_screen(F&& f) {
    if (graphics_shown()) {
        GraphicsPage page;
        f(static_cast<console::text::Surface&>(page), graphics_window());
    } else {
        f(text().surface(), text().window());
        text().changed();
    }
}

// Before a key read or a pause: the text shown, standard output flushed.
void sync();

// The program has polled for keys (kbhit): its pauses keep the terminal in
// key mode and gather what is typed meanwhile.
bool polling();

// A key as getch reads it (the one ungetch pushed back first), leaving the
// terminal in key mode for the next: line editors call this key after key
// and console::end_key_read() once at the end.
int read_key();

}  // namespace classic::conio
