// A program driven by mouse handlers: a left click drops a star, a right
// click clears the sky, a double click draws a moon. The handlers run
// while the program waits in delay and kbhit. Q ends.
#include <graphics.h>

static int stars = 0;

static void on_left(int x, int y) {
    setcolor(YELLOW);
    line(x - 6, y, x + 6, y);
    line(x, y - 6, x, y + 6);
    ++stars;
}

static void on_right(int, int) {
    cleardevice();
    stars = 0;
}

static void on_double(int x, int y) {
    setcolor(COLOR(240, 240, 200));
    setfillstyle(SOLID_FILL, COLOR(240, 240, 200));
    fillellipse(x, y, 25, 25);
}

int main() {
    initwindow(400, 300, "Night sky");
    setbkcolor(COLOR(10, 10, 50));
    cleardevice();
    registermousehandler(WM_LBUTTONDOWN, on_left);
    registermousehandler(WM_RBUTTONDOWN, on_right);
    registermousehandler(WM_LBUTTONDBLCLK, on_double);
    setcolor(WHITE);
    outtextxy(10, 280, "Click: a star. Double-click: the moon. Q: end");
    for (;;) {
        if (kbhit() && (getch() | 0x20) == 'q') break;
        delay(20);
    }
    closegraph();
    return 0;
}
