/* A starfield in the VGA's 320 x 200 mode of 256 colours, paced by the
 * timer: a handler on the user tick (interrupt 0x1C, 18.2 times a second)
 * counts the ticks, and the main loop moves the stars one step for each
 * tick, plotting them with pokeb into video memory in the default
 * palette's greys. It chains to the handler it found and puts it back at
 * the end. After 40 steps (or at the first key) it waits for a key. */
#include <conio.h>
#include <dos.h>

#define STARS 150
#define STEPS 40

struct star {
    int x, y, z;
};

static volatile unsigned ticks;
static void interrupt (*old_tick)();

static void interrupt on_tick() {
    ++ticks;
    old_tick();
}

static unsigned long seed = 1987;
static int next_random(int n) {
    seed = seed * 1103515245UL + 12345UL;
    return (int)((seed >> 16) & 0x7FFF) % n;
}

static void set_mode(unsigned char mode) {
    union REGS r;
    r.h.ah = 0x00;
    r.h.al = mode;
    int86(0x10, &r, &r);
}

static void plot(struct star *s, unsigned char colour) {
    int sx = 160 + s->x * 64 / s->z, sy = 100 + s->y * 64 / s->z;
    if (sx >= 0 && sx < 320 && sy >= 0 && sy < 200) pokeb(0xA000, (unsigned)(sy * 320 + sx), (char)colour);
}

int main(void) {
    struct star stars[STARS];
    unsigned seen;
    int i, step;

    for (i = 0; i < STARS; ++i) {
        stars[i].x = next_random(400) - 200;
        stars[i].y = next_random(250) - 125;
        stars[i].z = next_random(120) + 8;
    }
    set_mode(0x13);
    old_tick = getvect(0x1C);
    setvect(0x1C, on_tick);
    seen = ticks;
    for (step = 0; step < STEPS && !kbhit();) {
        if (ticks == seen) continue; /* kbhit is where the ticks come */
        seen = ticks;
        ++step;
        for (i = 0; i < STARS; ++i) {
            plot(&stars[i], 0);
            stars[i].z -= 2;
            if (stars[i].z < 4) stars[i].z += 120;
            /* Greys 16..31 of the default palette: nearer is brighter. */
            plot(&stars[i], (unsigned char)(31 - stars[i].z * 15 / 128));
        }
    }
    setvect(0x1C, old_tick);
    getch();
    set_mode(0x03);
    return 0;
}
