/* A classic program that calls the maths library without naming it, as
 * programs for the classic compiler did: a star of spokes whose angles come
 * from the screen's size, so the compiler cannot work sin and cos out
 * itself. Built with `cc maths.c -ldosgraph` and with pkg-config alike. */
#include <conio.h>
#include <graphics.h>
#include <math.h>
#include <stdio.h>

int main(void) {
    int gd = DETECT, gm, err, i, cx, cy, r;
    double step;

    initgraph(&gd, &gm, "");
    err = graphresult();
    if (err != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(err));
        return 1;
    }
    cx = getmaxx() / 2;
    cy = getmaxy() / 2;
    r = cy - 10;
    step = atan2(1.0, 1.0) * 8.0 / (getmaxcolor() + 1);
    for (i = 0; i <= getmaxcolor(); i++) {
        setcolor(i);
        line(cx, cy, cx + (int)lround(r * cos(i * step)), cy - (int)lround(r * sin(i * step)));
    }
    getch();
    closegraph();
    return 0;
}
