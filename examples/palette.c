/* Palette cycling: fifteen rings in the colours 1..15, and the palette
 * turned one step at a time, so the rings seem to flow outwards without a
 * pixel being drawn again. Esc ends it; other keys are taken and ignored. */
#include <conio.h>
#include <dos.h>
#include <graphics.h>
#include <stdio.h>

int main(void) {
    int gd = DETECT, gm, err, i, step = 0;
    struct palettetype pal;

    initgraph(&gd, &gm, "");
    err = graphresult();
    if (err != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(err));
        return 1;
    }
    for (i = 15; i >= 1; --i) {
        setcolor(i);
        setfillstyle(SOLID_FILL, i);
        fillellipse(getmaxx() / 2, getmaxy() / 2, i * 20, i * 15);
    }
    getpalette(&pal);
    for (;;) {
        if (kbhit() && getch() == 27) break;
        ++step;
        for (i = 1; i <= 15; ++i) setpalette(i, pal.colors[1 + (i - 1 + step) % 15]);
        delay(60);
    }
    closegraph();
    return 0;
}
