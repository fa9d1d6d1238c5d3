/* The browser test's mouse program: waits for a left click on the picture
 * and prints where it was, in the mode's coordinates, with the pointer's
 * position then. */
#include <dos.h>
#include <graphics.h>
#include <stdio.h>

int main(void) {
    int gd = DETECT, gm, x, y;
    initgraph(&gd, &gm, "");
    if (graphresult() != grOk) return 1;
    rectangle(0, 0, getmaxx(), getmaxy());
    outtextxy(10, 10, "Click");
    while (!ismouseclick(WM_LBUTTONDOWN)) delay(10);
    getmouseclick(WM_LBUTTONDOWN, &x, &y);
    closegraph();
    printf("click %d %d of %d %d at %d %d\n", x, y, gm, gd, mousex(), mousey());
    return 0;
}
