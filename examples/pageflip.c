/* Page flipping: VGAMED has two pages. Each frame is drawn on the page that
 * is not shown and then shown, so the turning wheel never flickers. Esc
 * ends it; other keys are taken and ignored. */
#include <conio.h>
#include <dos.h>
#include <graphics.h>
#include <stdio.h>

int main(void) {
    int gd = VGA, gm = VGAMED, err, page = 0, frame = 0, i, cx, cy, start;

    initgraph(&gd, &gm, "");
    err = graphresult();
    if (err != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(err));
        return 1;
    }
    cx = getmaxx() / 2;
    cy = getmaxy() / 2;
    for (;;) {
        if (kbhit() && getch() == 27) break;
        setactivepage(page);
        cleardevice();
        setcolor(WHITE);
        outtextxy(10, 10, page == 0 ? "drawn on page 0" : "drawn on page 1");
        for (i = 0; i < 6; ++i) {
            start = (frame * 6 + i * 60) % 360;
            setcolor(WHITE);
            setfillstyle(SOLID_FILL, 9 + i);
            pieslice(cx, cy, start, start + 30, 140);
        }
        setvisualpage(page);
        page = 1 - page;
        ++frame;
        delay(30);
    }
    closegraph();
    return 0;
}
