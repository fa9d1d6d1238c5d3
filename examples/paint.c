/* A paint program through the mouse driver's interrupt 0x33, in the VGA's
 * 320 x 200 mode of 256 colours: a bar of sixteen colours along the top,
 * the left button paints in the chosen colour (a line from where the
 * pointer was, so a fast stroke stays whole), the right button picks a
 * colour from the bar or clears the canvas below it. The driver counts
 * across 640 in this mode, so x is halved. Esc ends it. */
#include <conio.h>
#include <dos.h>
#include <stdlib.h>

#define BAR 12

static unsigned char far *vga = MK_FP(0xA000, 0);

static void mouse(int ax, int *buttons, int *x, int *y) {
    union REGS r;
    r.x.ax = (unsigned short)ax;
    int86(0x33, &r, &r);
    if (buttons) *buttons = r.x.bx;
    if (x) *x = r.x.cx / 2;
    if (y) *y = r.x.dx;
}

static void plot(int x, int y, unsigned char c) {
    if (x >= 0 && x < 320 && y >= BAR && y < 200) vga[y * 320 + x] = c;
}

/* A line of two-pixel-wide dots from (x0, y0) to (x1, y1). */
static void stroke(int x0, int y0, int x1, int y1, unsigned char c) {
    int dx = abs(x1 - x0), dy = -abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy, e2;
    for (;;) {
        plot(x0, y0, c);
        plot(x0 + 1, y0, c);
        plot(x0, y0 + 1, c);
        plot(x0 + 1, y0 + 1, c);
        if (x0 == x1 && y0 == y1) break;
        e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

static void draw_bar(unsigned char chosen) {
    int x, y;
    for (y = 0; y < BAR; ++y)
        for (x = 0; x < 320; ++x) {
            unsigned char c = (unsigned char)(x / 20);
            /* The chosen colour has a white frame. */
            int edge = (x % 20 == 0 || x % 20 == 19 || y == 0 || y == BAR - 1) && c == chosen;
            vga[y * 320 + x] = edge ? 15 : c;
        }
}

int main(void) {
    union REGS r;
    int buttons, x, y, last_x = -1, last_y = -1, key = 0;
    unsigned char colour = 12;

    r.x.ax = 0x0013;
    int86(0x10, &r, &r);
    r.x.ax = 0x0000;
    int86(0x33, &r, &r);
    if (r.x.ax != 0xFFFF) {
        r.x.ax = 0x0003;
        int86(0x10, &r, &r);
        cputs("No mouse driver.\r\n");
        return 1;
    }
    draw_bar(colour);
    mouse(0x0001, NULL, NULL, NULL); /* show the pointer */
    while (key != 27) {
        mouse(0x0003, &buttons, &x, &y);
        if ((buttons & 1) && y >= BAR) {
            stroke(last_x >= 0 ? last_x : x, last_x >= 0 ? last_y : y, x, y, colour);
            last_x = x;
            last_y = y;
        } else {
            last_x = last_y = -1;
        }
        if (buttons & 2) {
            if (y < BAR) {
                colour = (unsigned char)(x / 20);
                draw_bar(colour);
            } else {
                for (y = BAR; y < 200; ++y)
                    for (x = 0; x < 320; ++x) vga[y * 320 + x] = 0;
            }
            do mouse(0x0003, &buttons, NULL, NULL);
            while ((buttons & 2) && !kbhit());
        }
        if (kbhit()) key = getch();
        else delay(5);
    }
    mouse(0x0002, NULL, NULL, NULL);
    r.x.ax = 0x0003;
    int86(0x10, &r, &r);
    return 0;
}
