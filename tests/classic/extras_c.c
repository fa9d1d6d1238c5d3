/* The mouse and image files as a C program calls them: built as C99 with
 * -Wall -Wextra -pedantic and every warning an error, and run from
 * extras_c_test.cpp. */
#include <graphics.h>

#include "extras_c.h"

void c_mouse(int kind, struct c_mouse_seen *seen) {
    seen->x = mousex();
    seen->y = mousey();
    seen->waiting = ismouseclick(kind);
    seen->click_x = seen->click_y = 99;
    getmouseclick(kind, &seen->click_x, &seen->click_y);
    seen->waiting_after = ismouseclick(kind);
    clearmouseclick(WM_MOUSEMOVE);
}

void c_save_and_load(const char *file) {
    writeimagefile(file, 0, 0, 9, 4);
    readimagefile(file, 20, 20, 39, 29);
}
