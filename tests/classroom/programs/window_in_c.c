/* The later interface from C: initwindow with two to seven arguments,
 * COLOR and its macros, double buffering, closegraph(void). */
#include <graphics.h>
#include <conio.h>
#include <stdio.h>

int main(void) {
    int w = initwindow(200, 120);
    int c = COLOR(255, 128, 0);
    closegraph();
    w = initwindow(240, 160, "From C", 10, 10, 1, 1);
    if (w < 0 || !IS_RGB_COLOR(c) || !IS_BGI_COLOR(COLOR(0, 0, 170)) || RED_VALUE(c) != 255) return 2;
    setbkcolor(COLOR(10, 60, 30));
    cleardevice();
    setfillstyle(SOLID_FILL, c);
    fillellipse(120, 80, 60, 40);
    setcolor(YELLOW);
    outtextxy(8, 8, "initwindow from C");
    if (getactivepage() != 1 || (int)getpixel(120, 80) != c) return 3;
    swapbuffers();
    if (getvisualpage() != 1 || getpixel(120, 80) != 0) return 4;
    getch();
    closegraph();
    return 0;
}
