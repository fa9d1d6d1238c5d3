/* A plasma in the VGA's 320 x 200 mode of 256 colours, as demos drew one:
 * the BIOS sets the mode, the picture goes straight into video memory at
 * segment 0xA000 once, and then only the colours move: the DAC's 256
 * registers are written through its ports, one turn further each frame,
 * in step with the vertical retrace. After two seconds of it (or at the
 * first key) it waits for a key and gives the text screen back. */
#include <conio.h>
#include <dos.h>
#include <math.h>

#define FRAMES 140

static unsigned char far *vga = MK_FP(0xA000, 0);

static void set_mode(unsigned char mode) {
    union REGS r;
    r.h.ah = 0x00;
    r.h.al = mode;
    int86(0x10, &r, &r);
}

/* Waits for the start of the next vertical retrace. */
static void wait_retrace(void) {
    while (inportb(0x3DA) & 8)
        ;
    while (!(inportb(0x3DA) & 8))
        ;
}

int main(void) {
    static unsigned char palette[256][3];
    int x, y, i, frame;

    set_mode(0x13);
    for (y = 0; y < 200; ++y)
        for (x = 0; x < 320; ++x) {
            double v = sin(x / 16.0) + sin(y / 8.0) + sin((x + y) / 16.0) + sin(sqrt((double)(x * x + y * y)) / 8.0);
            vga[y * 320 + x] = (unsigned char)(128.0 + 31.0 * v);
        }
    /* Three waves of red, green and blue, 6 bits each. */
    for (i = 0; i < 256; ++i) {
        palette[i][0] = (unsigned char)(32 + 31 * sin(i * 3.14159265 / 128.0));
        palette[i][1] = (unsigned char)(32 + 31 * sin(i * 3.14159265 / 64.0));
        palette[i][2] = (unsigned char)(32 + 31 * cos(i * 3.14159265 / 128.0));
    }
    for (frame = 0; frame < FRAMES && !kbhit(); ++frame) {
        wait_retrace();
        outportb(0x3C8, 0);
        for (i = 0; i < 256; ++i) {
            int c = (i + frame) & 255;
            outportb(0x3C9, palette[c][0]);
            outportb(0x3C9, palette[c][1]);
            outportb(0x3C9, palette[c][2]);
        }
    }
    getch();
    set_mode(0x03);
    return 0;
}
