/* A classic mouse program for the end-to-end tests (mouse_anywhere_test.cpp):
 * it polls the mouse alone, pausing 10 ms a pass, until the left button went
 * down and up, then draws a white line from where it went down to where it
 * came up, prints "down X Y up X Y at X Y" (the press, the release, where
 * the pointer is) and closes graphics. */
#include <dos.h>
#include <graphics.h>
#include <stdio.h>

int main(void) {
    int gd = DETECT, gm, err, x0, y0, x1, y1;

    initgraph(&gd, &gm, "");
    err = graphresult();
    if (err != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(err));
        return 2;
    }
    while (!ismouseclick(WM_LBUTTONUP)) delay(10);
    getmouseclick(WM_LBUTTONDOWN, &x0, &y0);
    getmouseclick(WM_LBUTTONUP, &x1, &y1);
    setcolor(WHITE);
    line(x0, y0, x1, y1);
    printf("down %d %d up %d %d at %d %d\n", x0, y0, x1, y1, mousex(), mousey());
    closegraph();
    return 0;
}
