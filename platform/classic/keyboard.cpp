// conio.h: keys, from the window and the terminal in one queue.
#include "../../include/conio.h"

#include "console.h"

int getch(void) { return console::readkey(); }
int kbhit(void) { return console::keypressed() ? 1 : 0; }
