/* A ball bouncing inside a box: the ball is drawn once, taken with getimage
 * and moved with putimage in XOR mode (put twice, the picture under it comes
 * back). It bounces until Esc; other keys are taken and ignored. */
#include <conio.h>
#include <dos.h>
#include <graphics.h>
#include <stdio.h>
#include <stdlib.h>

#define RADIUS 12

int main(void) {
    int gd = DETECT, gm, err;
    int x, y, dx = 7, dy = 5, size, left, top, right, bottom;
    void *ball;

    initgraph(&gd, &gm, "");
    err = graphresult();
    if (err != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(err));
        return 1;
    }
    left = 20;
    top = 20;
    right = getmaxx() - 20;
    bottom = getmaxy() - 20;
    /* Draw the ball in a corner, take it, and wipe the corner. */
    setcolor(YELLOW);
    setfillstyle(SOLID_FILL, LIGHTRED);
    fillellipse(RADIUS, RADIUS, RADIUS, RADIUS);
    size = imagesize(0, 0, 2 * RADIUS, 2 * RADIUS);
    ball = malloc(size);
    if (ball == NULL) {
        closegraph();
        printf("Out of memory\n");
        return 1;
    }
    getimage(0, 0, 2 * RADIUS, 2 * RADIUS, ball);
    putimage(0, 0, ball, XOR_PUT);
    setcolor(LIGHTGRAY);
    rectangle(left - 1, top - 1, right + 1, bottom + 1);

    x = left + 30;
    y = top + 50;
    putimage(x, y, ball, XOR_PUT);
    for (;;) {
        if (kbhit() && getch() == 27) break;
        putimage(x, y, ball, XOR_PUT); /* off */
        x += dx;
        y += dy;
        if (x < left || x + 2 * RADIUS > right) {
            dx = -dx;
            x += 2 * dx;
        }
        if (y < top || y + 2 * RADIUS > bottom) {
            dy = -dy;
            y += 2 * dy;
        }
        putimage(x, y, ball, XOR_PUT); /* on */
        delay(15);
    }
    free(ball);
    closegraph();
    return 0;
}
