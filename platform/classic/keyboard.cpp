// conio.h: keys, from the window and the terminal in one queue. Each read
// is a sync point for the text shown, and gives the terminal back to line
// input when it is over (a poll: once the polls stop, see end_key_poll).
#include "../../include/conio.h"

#include "adapters/builtin_adapters.h"
#include "conio_internal.h"
#include "console.h"
#include "terminal_modes.h"

#include <cstdio>

namespace {

int g_pushed = -1;       // the key ungetch pushed back
bool g_second = false;   // the last key read was the 0 of an extended key
bool g_polled = false;   // kbhit was called

}  // namespace

namespace classic::conio {

bool polling() { return g_polled; }

int read_key() {
    graph::detail::queue_environment_keys();
    sync();
    int c = g_pushed;
    g_pushed = -1;
    if (c < 0) c = console::readkey();
    return c;
}

}  // namespace classic::conio

int getch(void) {
    const int c = classic::conio::read_key();
    console::end_key_read();
    return c;
}

int kbhit(void) {
    g_polled = true;
    if (g_pushed >= 0) return 1;
    graph::detail::queue_environment_keys();
    classic::conio::sync();
    const bool waiting = console::keypressed();
    // Key mode stays for the next poll of the loop this one most likely is.
    console::end_key_poll();
    return waiting ? 1 : 0;
}

int getche(void) {
    const int c = getch();
    // Neither the 0 of an extended key nor its second code is a character.
    const bool character = c != 0 && !g_second;
    g_second = c == 0 && !g_second;
    if (character) putch(c);
    return c;
}

int ungetch(int ch) {
    if (g_pushed >= 0 || ch == EOF) return EOF;
    g_pushed = ch & 0xFF;
    return ch;
}
