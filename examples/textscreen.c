/* A text screen written straight into video memory at segment 0xB800, as
 * fast menus and status screens were: each cell is a character and its
 * attribute (the colour in the low four bits, the background above). It
 * draws a framed window with a title, a row of the sixteen colours and a
 * line of help, reads the mode and columns from the BIOS data area, and
 * waits for a key with the keyboard BIOS, whose word it shows. */
#include <dos.h>
#include <stdio.h>

static unsigned char far *screen = MK_FP(0xB800, 0);
static int columns = 80;

static void put(int x, int y, unsigned char ch, unsigned char attr) {
    screen[(y * columns + x) * 2] = ch;
    screen[(y * columns + x) * 2 + 1] = attr;
}

static void text(int x, int y, const char *s, unsigned char attr) {
    for (; *s; ++s, ++x) put(x, y, (unsigned char)*s, attr);
}

int main(void) {
    union REGS r;
    char line[40];
    int x, y;

    r.h.ah = 0x00;
    r.h.al = 0x03;
    int86(0x10, &r, &r);
    columns = peek(0x40, 0x4A);
    for (y = 0; y < 25; ++y)
        for (x = 0; x < 80; ++x) put(x, y, ' ', 0x17); /* light grey on blue */
    /* The frame, in the code page's double lines. */
    for (x = 11; x < 69; ++x) {
        put(x, 4, 0xCD, 0x1F);
        put(x, 16, 0xCD, 0x1F);
    }
    for (y = 5; y < 16; ++y) {
        put(10, y, 0xBA, 0x1F);
        put(69, y, 0xBA, 0x1F);
    }
    put(10, 4, 0xC9, 0x1F);
    put(69, 4, 0xBB, 0x1F);
    put(10, 16, 0xC8, 0x1F);
    put(69, 16, 0xBC, 0x1F);
    text(31, 4, " Video memory ", 0x1E); /* yellow on blue */
    text(14, 7, "Written straight into segment 0xB800.", 0x1F);
    sprintf(line, "Mode %02X, %d columns", (unsigned)peekb(0x40, 0x49), columns);
    text(14, 9, line, 0x1A);
    for (x = 0; x < 16; ++x) {
        put(14 + 2 * x, 12, 0xDB, (unsigned char)(0x10 | x));
        put(15 + 2 * x, 12, 0xDB, (unsigned char)(0x10 | x));
    }
    text(0, 24, " Press a key ", 0x70); /* black on light grey */

    r.h.ah = 0x00; /* wait for a key: its scan code in AH, its character in AL */
    int86(0x16, &r, &r);
    sprintf(line, "Key %04X. Goodbye.", r.x.ax);
    text(14, 14, line, 0x1B);
    return 0;
}
