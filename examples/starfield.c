/* A starfield as hobby disks had them: star positions in a far buffer from
 * farmalloc, random(n) for every new star, sin and cos for the spin, and a
 * kbhit loop that moves the stars for two hundred frames or until a key is
 * pressed, then waits for a key. The stars are seeded with srand so every
 * run is the same; randomize() would make each run new. */
#include <alloc.h>
#include <conio.h>
#include <dos.h>
#include <graphics.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#define STARS 200

struct star {
    int x, y, z;
    int px, py; /* where it was drawn */
};

static void place(struct star far *s) {
    s->x = random(2000) - 1000;
    s->y = random(2000) - 1000;
    s->z = random(900) + 100;
    s->px = s->py = -1;
}

int main(void) {
    int gd = DETECT, gm, i, frame, cx, cy;
    struct star far *stars;
    double turn;

    stars = (struct star far *)farmalloc((unsigned long)STARS * sizeof(struct star));
    if (stars == NULL) {
        printf("Not enough memory (%lu bytes free)\n", coreleft());
        return 1;
    }
    srand(1994);
    for (i = 0; i < STARS; ++i) place(&stars[i]);

    initgraph(&gd, &gm, "");
    if (graphresult() != grOk) {
        farfree(stars);
        return 1;
    }
    cx = getmaxx() / 2;
    cy = getmaxy() / 2;
    for (frame = 0; frame < 200 && !kbhit(); ++frame) {
        turn = frame * 0.01;
        for (i = 0; i < STARS; ++i) {
            struct star far *s = &stars[i];
            putpixel(s->px, s->py, BLACK);
            s->z -= 4;
            if (s->z < 10) place(s);
            s->px = cx + (int)((s->x * cos(turn) - s->y * sin(turn)) * 100 / s->z);
            s->py = cy + (int)((s->x * sin(turn) + s->y * cos(turn)) * 100 / s->z);
            putpixel(s->px, s->py, s->z < 300 ? WHITE : s->z < 600 ? LIGHTGRAY : DARKGRAY);
        }
        delay(10);
    }
    getch();
    closegraph();
    farfree(stars);
    return 0;
}
