// A colouring book with COLOR and the mouse: the right button picks the
// next paint, the left one fills the shape under the pointer. Q ends.
#include <graphics.h>

int main() {
    initwindow(400, 300, "Colouring book");
    setbkcolor(WHITE);
    cleardevice();
    const int paints[6] = {COLOR(230, 25, 75), COLOR(60, 180, 75), COLOR(255, 225, 25),
                           COLOR(0, 130, 200), COLOR(245, 130, 48), COLOR(145, 30, 180)};
    int paint = 0;
    setcolor(BLACK);
    circle(100, 120, 60);
    rectangle(200, 60, 350, 180);
    line(200, 60, 350, 180);
    ellipse(200, 250, 0, 360, 150, 30);
    for (;;) {
        setfillstyle(SOLID_FILL, paints[paint]);
        bar(5, 5, 35, 35);
        setcolor(BLACK);
        rectangle(5, 5, 35, 35);
        if (ismouseclick(WM_RBUTTONDOWN)) {
            clearmouseclick(WM_RBUTTONDOWN);
            paint = (paint + 1) % 6;
        }
        if (ismouseclick(WM_LBUTTONDOWN)) {
            int x, y;
            getmouseclick(WM_LBUTTONDOWN, x, y);
            if (getpixel(x, y) != BLACK) {
                setfillstyle(SOLID_FILL, paints[paint]);
                floodfill(x, y, BLACK);
            }
        }
        if (kbhit() && (getch() | 0x20) == 'q') break;
        delay(10);
    }
    closegraph();
    return 0;
}
