/* The fire effect: a row of random embers under the screen, and every
 * frame each pixel of video memory becomes the average of the four below
 * it, a little cooler, so the flames rise and fade. The colours, black
 * through red and yellow to white, go in at once with the video BIOS's
 * call for a block of DAC registers; the frames keep pace with the
 * vertical retrace. After 150 frames (or at the first key) the fire holds
 * still until a key, and the text screen comes back. */
#include <conio.h>
#include <dos.h>

#define W 320
#define H 200
#define FRAMES 150

/* The same embers on every run: a small generator of the program's own. */
static unsigned long seed = 1991;
static unsigned ember(void) {
    seed = seed * 1103515245UL + 12345UL;
    return (unsigned)(seed >> 16) & 0x7FFF;
}

static void set_mode(unsigned char mode) {
    union REGS r;
    r.h.ah = 0x00;
    r.h.al = mode;
    int86(0x10, &r, &r);
}

static void wait_retrace(void) {
    while (inportb(0x3DA) & 8)
        ;
    while (!(inportb(0x3DA) & 8))
        ;
}

int main(void) {
    static unsigned char heat[H + 2][W];
    static unsigned char palette[256 * 3];
    unsigned char far *vga = (unsigned char far *)MK_FP(0xA000, 0);
    union REGS r;
    struct SREGS s;
    int x, y, i, frame;

    set_mode(0x13);
    for (i = 0; i < 256; ++i) {
        int red = i < 64 ? i : 63, green = i < 64 ? 0 : i < 128 ? i - 64 : 63, blue = i < 128 ? 0 : i < 192 ? i - 128 : 63;
        palette[i * 3] = (unsigned char)red;
        palette[i * 3 + 1] = (unsigned char)green;
        palette[i * 3 + 2] = (unsigned char)blue;
    }
    segread(&s);
    r.x.ax = 0x1012;
    r.x.bx = 0;
    r.x.cx = 256;
    s.es = FP_SEG(palette);
    r.x.dx = FP_OFF(palette);
    int86x(0x10, &r, &r, &s);

    for (frame = 0; frame < FRAMES && !kbhit(); ++frame) {
        for (x = 0; x < W; ++x) {
            heat[H][x] = (unsigned char)(ember() % 4 == 0 ? 255 : ember() % 64);
            heat[H + 1][x] = heat[H][x];
        }
        for (y = 0; y < H; ++y)
            for (x = 0; x < W; ++x) {
                int left = x > 0 ? x - 1 : x, right = x < W - 1 ? x + 1 : x;
                int sum = heat[y + 1][left] + heat[y + 1][x] + heat[y + 1][right] + heat[y + 2][x];
                int v = sum / 4 - 1;
                heat[y][x] = (unsigned char)(v > 0 ? v : 0);
            }
        wait_retrace();
        for (y = 0; y < H; ++y)
            for (x = 0; x < W; ++x) vga[y * W + x] = heat[y][x];
    }
    getch();
    set_mode(0x03);
    return 0;
}
