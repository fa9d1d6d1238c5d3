/* Moving a marker with the arrow keys, read with getch: an arrow key comes
 * as 0 and then its scan code. The marker leaves a trail; Enter drops a
 * ring, Esc ends it. */
#include <conio.h>
#include <graphics.h>
#include <stdio.h>

#define UP 72
#define DOWN 80
#define LEFT 75
#define RIGHT 77
#define STEP 16

int main(void) {
    int gd = DETECT, gm, err, key, x, y;

    initgraph(&gd, &gm, "");
    err = graphresult();
    if (err != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(err));
        return 1;
    }
    x = getmaxx() / 2;
    y = getmaxy() / 2;
    outtextxy(10, 10, "Arrows move, Enter drops a ring, Esc ends");
    moveto(x, y);
    for (;;) {
        setcolor(LIGHTGREEN);
        setfillstyle(SOLID_FILL, LIGHTGREEN);
        bar(x - 3, y - 3, x + 3, y + 3);
        key = getch();
        if (key == 27) break;
        if (key == 13) {
            setcolor(YELLOW);
            circle(x, y, 12);
            continue;
        }
        if (key != 0) continue;
        switch (getch()) {
        case UP: y -= STEP; break;
        case DOWN: y += STEP; break;
        case LEFT: x -= STEP; break;
        case RIGHT: x += STEP; break;
        default: continue;
        }
        setcolor(CYAN);
        lineto(x, y);
    }
    closegraph();
    return 0;
}
